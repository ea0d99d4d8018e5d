/*
 * Answers ticks of the steady clock and their number per second; a difference divided by that
 * number gives seconds.
 */
#include <windows/PerformanceCounter.h>

#include <chrono>

BOOL QueryPerformanceCounter(LARGE_INTEGER* ticks)
{
    ticks->QuadPart = std::chrono::steady_clock::now().time_since_epoch().count();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* ticksPerSecond)
{
    ticksPerSecond->QuadPart = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
    return TRUE;
}
