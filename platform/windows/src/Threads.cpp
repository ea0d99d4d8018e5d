#include <windows/Threads.h>

#include "Failure.h"
#include "Text.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

using namespace windows;

HANDLE GetCurrentThread()
{
    return reinterpret_cast<HANDLE>(std::intptr_t{-2});
}

HRESULT SetThreadDescription(HANDLE thread, LPCWSTR description)
{
    if (thread != GetCurrentThread())
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    const std::string name = toUtf8(viewOf(description));
    return prctl(PR_SET_NAME, name.c_str()) == 0 ? S_OK : HRESULT_FROM_WIN32(errorFromErrno(errno));
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    constexpr int nicePerLevel = 10;
    constexpr int nicest = 19;
    if (thread != GetCurrentThread())
        return failWith(ERROR_INVALID_HANDLE);
    if (priority < THREAD_PRIORITY_LOWEST || priority > THREAD_PRIORITY_NORMAL)
        return failWith(ERROR_INVALID_PARAMETER);
    const int niceValue = std::min(-priority * nicePerLevel, nicest);
    return setpriority(PRIO_PROCESS, gettid(), niceValue) == 0 ? TRUE : failWith(errorFromErrno(errno));
}
