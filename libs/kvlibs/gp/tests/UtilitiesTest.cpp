/*
 * Tests the helpers that real-time code leans on, with identifiers, the clock and the module
 * lookup. Guards count heap and lock calls from where they are constructed, so whatever may
 * allocate is set up before them. Tests that change the state of their thread put it back at the
 * end, as later tests may run on the same thread.
 */
#include <gp/InplaceFunction.h>
#include <gp/Module.h>
#include <gp/Realtime.h>
#include <gp/Uuid.h>

#include <support/RealtimeGuard.h>
#include <windows/FloatingPoint.h>
#include <windows/Modules.h>

#include <gmock/gmock.h>

#include <xmmintrin.h>

#include <cfenv>
#include <set>
#include <thread>

using namespace KV::GP;

namespace {

using Function = kv::inplace_function<void(), 48>;

TEST(InplaceFunction, CopiesAndDestroysItsCallableWithoutTheHeap)
{
    // Allocated before the guard starts counting. The use count later shows that each copy of the
    // callable was destroyed.
    const auto calls = std::make_shared<int>(0);
    const support::RealtimeGuard guard;
    {
        const Function original = [calls] { ++*calls; };
        Function copy = original;
        copy();
        copy = original;
        copy();
        copy = Function();
        original();
    }
    EXPECT_EQ(guard.heapCalls(), 0U);
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(calls.use_count(), 1);
    EXPECT_THROW(Function()(), std::bad_function_call);
}

TEST(InplaceFunction, RefusesACallableThatDoesNotFit)
{
    // Of the 48 bytes, 40 are left for the callable; one more is refused when the function is
    // constructed.
    EXPECT_NO_THROW(Function([bytes = std::array<char, 40>{}] { return bytes[0]; }));
    EXPECT_THROW(Function([bytes = std::array<char, 41>{}] { return bytes[0]; }), std::length_error);
}

TEST(Uuid, BothGeneratorsGiveDistinctVersionFourIdentifiers)
{
    std::set<std::string> texts;
    for (int round = 0; round < 100; ++round)
        texts.insert({uuidToString(createRandomUuid()), uuidToString(kv::commons::fastRandomUuid())});
    EXPECT_EQ(texts.size(), 200U);
    // The third group starts with the version, 4, and the fourth with the variant, 8 to b.
    EXPECT_THAT(texts, testing::Each(testing::MatchesRegex(
                           "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

TEST(Realtime, TheFloatingPointStateIsSetForAudioWhateverTheHostLeft)
{
    std::fenv_t saved;
    std::fegetenv(&saved);
    // Raised before a trap is enabled, and division by zero is not among them, so nothing traps
    // here.
    std::feraiseexcept(FE_INEXACT | FE_OVERFLOW);
    feenableexcept(FE_DIVBYZERO);
    _control87(_RC_CHOP | _DN_FLUSH, _MCW_RC | _MCW_DN);
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);

    resetFloatingPointState();
    // 0x8000 flushes tiny results to zero, 0x0040 reads tiny inputs as zero and 0x1F80 masks the
    // exceptions. Rounding to nearest and clear flags add nothing.
    EXPECT_EQ(_mm_getcsr(), 0x9FC0U);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    std::fesetenv(&saved);
}

TEST(RealtimeThreads, TheSectionMarksOneThreadAndNeedsNoHeap)
{
    enterRealtimeSection();
    // Started while this thread is in its section, which the new thread must not see; its own
    // leaving must not end this one's.
    std::thread([] {
        const support::RealtimeGuard guard;
        const bool before = isInRealtimeSection();
        enterRealtimeSection();
        leaveRealtimeSection();
        EXPECT_EQ(guard.heapCalls() + guard.lockCalls(), 0U);
        EXPECT_FALSE(before || isInRealtimeSection());
    }).join();
    EXPECT_TRUE(isInRealtimeSection());
    leaveRealtimeSection();
}

TEST(Realtime, TheClockCountsNanoseconds)
{
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t before = getHighResolutionTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::chrono::nanoseconds elapsed(getHighResolutionTime() - before);
    // Half the sleep is enough to expose a coarser unit: 2 ms counted in microseconds would pass
    // for 2000 ns.
    EXPECT_GE(elapsed, std::chrono::milliseconds(1));
    EXPECT_LE(elapsed, 2 * (std::chrono::steady_clock::now() - start));
}

TEST(Module, IsTheOneThatTheFoundationIsLinkedInto)
{
    HMODULE module = nullptr;
    // A null name asks for the program itself, so the foundation must be linked into the test
    // program.
    EXPECT_EQ(getModuleHandleInto(module), GetModuleHandleW(nullptr));
    EXPECT_NE(module, GetModuleHandleW(u"kernel32"));
}

} // namespace
