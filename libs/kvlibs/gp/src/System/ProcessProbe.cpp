#include "System/ProcessProbe.h"

#include <gp/SystemInfo.h>

#include <windows/Com.h>
#include <windows/Files.h>
#include <windows/Process.h>

#include <atomic>

namespace KV::GP {
namespace {

/// Older systems know no elevation: every process has all of its user's rights.
constexpr std::uint32_t firstVersionWithElevation = 6;

std::atomic<bool> elevated{false};
std::atomic<DWORD> comThread{0};

bool hasElevatedToken()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool read = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return read && size == sizeof elevation && elevation.TokenIsElevated != 0;
}

} // namespace

bool probeProcess()
{
    elevated = SystemInfo::getOSVersion().major < firstVersionWithElevation || hasElevatedToken();
    if (comThread != 0 || FAILED(CoInitialize(nullptr)))
        return false;
    comThread = GetCurrentThreadId();
    return true;
}

void undoProcessProbe()
{
    elevated = false;
    if (comThread.exchange(0) != 0)
        CoUninitialize();
}

bool isProcessElevated()
{
    return elevated;
}

DWORD getComThread()
{
    return comThread;
}

} // namespace KV::GP
