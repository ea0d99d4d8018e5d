#include <gp/Realtime.h>

#include <windows/FloatingPoint.h>
#include <windows/PerformanceCounter.h>
#include <windows/ThreadSlots.h>

#include <xmmintrin.h>

namespace KV::GP {

namespace {

/// All exceptions masked and none pending, rounding to nearest, flush-to-zero and denormals-are-zero.
constexpr unsigned int sseStateForAudio = 0x9FC0;

/// Not `thread_local`: in a library that is loaded at run time, that allocates on a thread's first use.
struct RealtimeSlot {
    ~RealtimeSlot() { TlsFree(index); }

    DWORD index = TlsAlloc();
} realtimeSlot;

double nanosecondsPerTick()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1e9 / static_cast<double>(frequency.QuadPart);
}

} // namespace

std::int64_t& getHighResolutionTime(std::int64_t& nanoseconds)
{
    static const double factor = nanosecondsPerTick();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return nanoseconds = static_cast<std::int64_t>(static_cast<double>(counter.QuadPart) * factor);
}

void resetFloatingPointState() noexcept
{
    _control87(_MCW_EM | _RC_NEAR | _DN_SAVE, _MCW_EM | _MCW_RC | _MCW_DN);
    _clearfp();
    _mm_setcsr(sseStateForAudio);
}

void enterRealtimeSection() noexcept
{
    TlsSetValue(realtimeSlot.index, &realtimeSlot);
}

void leaveRealtimeSection() noexcept
{
    TlsSetValue(realtimeSlot.index, nullptr);
}

bool isInRealtimeSection() noexcept
{
    return TlsGetValue(realtimeSlot.index) != nullptr;
}

} // namespace KV::GP
