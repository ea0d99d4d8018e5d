/*
 * Reads and changes the calling thread's floating-point settings, in the runtime's bit layout, for
 * both the SSE and the x87 unit. The SSE register is the source from which the control word is
 * computed; the x87 word is then given the same exception masks and rounding. Denormal modes go to
 * SSE alone.
 */
#include <windows/FloatingPoint.h>

#include <fpu_control.h>
#include <xmmintrin.h>

#include <cfenv>
#include <iterator>

namespace {

/// The runtime's bit for each exception, in the processor's order: invalid, denormal, division by zero, overflow,
/// underflow, inexact.
constexpr unsigned int exceptionBits[] = {0x10, 0x80000, 0x08, 0x04, 0x02, 0x01};

/// The runtime's value for each setting of the SSE bits flush-to-zero (high) and denormals-are-zero (low).
constexpr unsigned int denormalModes[] = {_DN_SAVE, 0x02000000, 0x03000000, _DN_FLUSH};

constexpr unsigned int allExceptions = 0x3F;
constexpr int roundingShift = 8;
constexpr int x87RoundingShift = 10;
constexpr int sseMaskShift = 7;
constexpr int sseRoundingShift = 13;
constexpr int sseFlushShift = 15;
constexpr int sseDenormalsAreZeroShift = 6;

unsigned int toProcessorExceptions(unsigned int control)
{
    unsigned int bits = 0;
    for (unsigned int index = 0; index < std::size(exceptionBits); ++index)
        bits |= control & exceptionBits[index] ? 1U << index : 0;
    return bits;
}

unsigned int fromProcessorExceptions(unsigned int bits)
{
    unsigned int control = 0;
    for (unsigned int index = 0; index < std::size(exceptionBits); ++index)
        control |= bits >> index & 1 ? exceptionBits[index] : 0;
    return control;
}

unsigned int controlWordOf(unsigned int sse)
{
    // Flush-to-zero counts 2 and denormals-are-zero 1: with the first alone the index is 2, which
    // picks 0x03000000.
    const unsigned int denormals = (sse >> sseFlushShift & 1) << 1 | (sse >> sseDenormalsAreZeroShift & 1);
    return fromProcessorExceptions(sse >> sseMaskShift) | (sse >> sseRoundingShift & 3) << roundingShift |
           denormalModes[denormals];
}

} // namespace

unsigned int _control87(unsigned int control, unsigned int mask)
{
    const unsigned int sse = _mm_getcsr();
    control = (controlWordOf(sse) & ~mask) | (control & mask);

    const unsigned int masked = toProcessorExceptions(control);
    const unsigned int rounding = (control & _MCW_RC) >> roundingShift;
    unsigned int denormals = 0;
    // The search has no end check, so the table must hold each value that `_MCW_DN` can leave.
    while (denormalModes[denormals] != (control & _MCW_DN))
        ++denormals;
    // The low six bits are exceptions already raised; they are carried over, since changing the
    // settings must not clear them.
    _mm_setcsr((sse & allExceptions) | masked << sseMaskShift | rounding << sseRoundingShift |
               (denormals >> 1) << sseFlushShift | (denormals & 1) << sseDenormalsAreZeroShift);

    fpu_control_t x87 = 0;
    _FPU_GETCW(x87);
    // Here the masks are the low six bits themselves, unshifted. The precision bits between them
    // and the rounding stay as they were.
    x87 = static_cast<fpu_control_t>((x87 & ~(allExceptions | 3U << x87RoundingShift)) | masked |
                                     rounding << x87RoundingShift);
    _FPU_SETCW(x87);
    return controlWordOf(_mm_getcsr());
}

unsigned int _clearfp()
{
    const unsigned int sse = _mm_getcsr();
    // Read before anything is cleared. `FE_ALL_EXCEPT` leaves out the denormal exception, so that
    // one comes from the SSE register.
    const auto pending = static_cast<unsigned int>(std::fetestexcept(FE_ALL_EXCEPT)) | sse;
    __asm__ volatile("fnclex");
    _mm_setcsr(sse & ~allExceptions);
    return fromProcessorExceptions(pending);
}
