#pragma once

#include <gp/Realtime.h>

#include <cfenv>
#include <xmmintrin.h>

namespace KV::AB {

/// Masks exceptions and flushes denormals on this thread while it lives, then gives the host its own mode back.
class RealtimeFloatingPoint {
public:
    RealtimeFloatingPoint() noexcept : controlWord(_mm_getcsr())
    {
        std::fegetenv(&environment);
        GP::resetFloatingPointState();
    }

    ~RealtimeFloatingPoint()
    {
        std::fesetenv(&environment);
        _mm_setcsr(controlWord);
    }

    RealtimeFloatingPoint(const RealtimeFloatingPoint&) = delete;
    RealtimeFloatingPoint& operator=(const RealtimeFloatingPoint&) = delete;

private:
    unsigned controlWord;
    std::fenv_t environment{};
};

} // namespace KV::AB
