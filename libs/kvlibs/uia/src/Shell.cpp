#include <uia/Shell.h>

#include <gp/Module.h>
#include <gp/TextConversion.h>
#include <windows/Modules.h>
#include <windows/ShellExecute.h>
#include <windows/VersionResource.h>

#include <vector>

namespace KV::UIA {
namespace {

std::string readFileVersion()
{
    constexpr DWORD longestPath = 4096;
    std::vector<WCHAR> path(longestPath);
    GetModuleFileNameW(GP::getModuleHandle(), path.data(), longestPath);

    std::vector<BYTE> info(GetFileVersionInfoSizeW(path.data(), nullptr));
    void* value = nullptr;
    UINT length = 0;
    if (info.empty() || !GetFileVersionInfoW(path.data(), 0, static_cast<DWORD>(info.size()), info.data()) ||
        !VerQueryValueW(info.data(), u"\\StringFileInfo\\000004b0\\FileVersion", &value, &length) || length == 0)
        return {};
    return GP::wideToUTF8(static_cast<const WCHAR*>(value));
}

} // namespace

bool openUrl(const char* url)
{
    constexpr INT_PTR lastErrorCode = 32;
    return url && reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL)) >
                      lastErrorCode;
}

bool getModuleFileVersion(std::string& out)
{
    const std::string version = readFileVersion();
    out += version.empty() ? "?.?\?.???" : version;
    return !version.empty();
}

} // namespace KV::UIA
