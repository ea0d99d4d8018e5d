/*
 * Asks Windows for the path of a process's executable, and looks for the validator's name in that
 * of the current process.
 */
#include <fxf/presets/HostProcess.h>

#include <windows/Files.h>
#include <windows/ProcessImage.h>

#include <array>

namespace KV::FXF::APP {

std::u16string processModuleFileName(std::uint32_t processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return {};
    std::array<WCHAR, MAX_PATH> name{};
    // A failed query returns length 0, which makes the result empty.
    const DWORD length = GetModuleFileNameExW(process, nullptr, name.data(), name.size());
    CloseHandle(process);
    return {name.data(), length};
}

bool isRunningInVst3Validator()
{
    // Initialised once, even when threads race to the first call.
    static const bool inValidator =
        processModuleFileName(GetCurrentProcessId()).find(u"vst3validator") != std::u16string::npos;
    return inValidator;
}

} // namespace KV::FXF::APP
