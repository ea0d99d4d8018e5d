#include <windows/ProcessImage.h>

#include "Descriptor.h"
#include "Failure.h"
#include "Text.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

using namespace windows;

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    const int folder = open(("/proc/" + std::to_string(processId)).c_str(), O_PATH | O_CLOEXEC);
    return folder >= 0 ? handleOf(folder) : failWith<HANDLE>(ERROR_INVALID_PARAMETER);
}

DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR path, DWORD size)
{
    if (module || size == 0)
        return failWith<DWORD>(ERROR_INVALID_PARAMETER);
    std::array<char, PATH_MAX> target{};
    if (readlinkat(descriptorOf(process), "exe", target.data(), target.size() - 1) < 0)
        return failWith<DWORD>(errorFromErrno(errno));
    const WideString file = toWidePath(target.data());
    copyTerminated(file, path, size);
    return std::min(static_cast<DWORD>(file.size()), size - 1);
}
