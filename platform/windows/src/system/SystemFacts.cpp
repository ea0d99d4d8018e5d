/*
 * Answers Windows queries about power, processors, memory, system version and language from
 * procfs, sysfs, the environment and the CPUID instruction. Both processor queries start from the
 * same list of online processors, which is read anew for each call. Facts that cannot be read
 * arrive as empty texts or zeros, and most functions turn these into a fallback or an error.
 */
#include <windows/SystemFacts.h>

#include "Failure.h"
#include "Text.h"
#include "system/SystemFiles.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

using namespace windows;
using std::filesystem::path;

namespace {

struct Processor {
    ULONG number;
    path folder;
    std::string package;
    std::string core; ///< Within its package.
};

/// Those that are online, in order, as far as one mask can name them.
std::vector<Processor> processors()
{
    constexpr std::string_view prefix = "cpu";
    constexpr ULONG maskBits = 64;
    std::vector<Processor> result;
    for (const path& folder : numberedEntriesOf(systemPath("sys/devices/system/cpu"), prefix)) {
        const auto number = static_cast<ULONG>(leadingNumber(folder.filename().native().substr(prefix.size())));
        Processor processor{number, folder, readText(folder / "topology/physical_package_id"),
                            readText(folder / "topology/core_id")};
        // An offline processor has no topology folder, so its core reads as empty. Numbers from 64
        // up have no bit in the mask, and shifting by them would be undefined.
        if (number < maskBits && !processor.core.empty())
            result.push_back(std::move(processor));
    }
    // The folders come sorted by name, with cpu10 before cpu2.
    std::ranges::sort(result, {}, &Processor::number);
    return result;
}

/// A mouse's or a headset's battery has the scope "Device".
bool isSystemBattery(const path& supply)
{
    return readText(supply / "type") == "Battery" && readText(supply / "scope") != "Device";
}

std::string_view localeName()
{
    // The usual order of precedence for locale variables; one that is set but empty counts as
    // unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return "C";
}

} // namespace

BOOLEAN GetPwrCapabilities(SYSTEM_POWER_CAPABILITIES* capabilities)
{
    // Without sysfs nothing can be said, which differs from a machine that has neither lid nor
    // battery.
    if (entriesOf(systemPath("sys/class")).empty())
        return failWith<BOOLEAN>(ERROR_NOT_SUPPORTED);
    capabilities->LidPresent = !entriesOf(systemPath("proc/acpi/button/lid")).empty();
    capabilities->SystemBatteriesPresent =
        std::ranges::any_of(entriesOf(systemPath("sys/class/power_supply")), isSystemBattery);
    return TRUE;
}

BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* entries, DWORD* size)
{
    // One entry for each core and package, with the bits of its processors. If processors 0 and 2
    // share core 0 and 1 and 3 share core 1 of package 0, the masks are 5 and 10 for the cores and
    // 15 for the package. The core's key includes the package because core numbers repeat between
    // packages.
    std::map<std::pair<LOGICAL_PROCESSOR_RELATIONSHIP, std::string>, ULONG_PTR> masks;
    for (const Processor& processor : processors()) {
        const ULONG_PTR bit = ULONG_PTR{1} << processor.number;
        masks[{RelationProcessorCore, processor.package + '/' + processor.core}] |= bit;
        masks[{RelationProcessorPackage, processor.package}] |= bit;
    }
    if (masks.empty())
        return failWith(ERROR_NOT_SUPPORTED);
    // The needed size is stored in any case, so a caller can pass 0 first, learn the size and call
    // again. The entries are untouched until the buffer is large enough.
    const DWORD offered = std::exchange(*size, static_cast<DWORD>(masks.size() * sizeof *entries));
    if (offered < *size)
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    for (const auto& [group, mask] : masks)
        *entries++ = {mask, group.first, {}};
    return TRUE;
}

NTSTATUS CallNtPowerInformation(POWER_INFORMATION_LEVEL level, const void*, ULONG, void* output, ULONG outputSize)
{
    if (level != ProcessorInformation)
        return STATUS_INVALID_PARAMETER;
    const std::vector<Processor> all = processors();
    auto* record = static_cast<PROCESSOR_POWER_INFORMATION*>(output);
    // One record is needed for each online processor, and nothing is written if they do not all
    // fit.
    if (outputSize < all.size() * sizeof *record)
        return STATUS_BUFFER_TOO_SMALL;
    // Without frequency scaling, as in a virtual machine, the one clock that there is is also the highest.
    const std::uint64_t fixedMhz = leadingNumber(fieldOf(readText(systemPath("proc/cpuinfo")), "cpu MHz", ':'));
    for (const Processor& processor : all) {
        // In kHz, so 3600000 becomes 3600 MHz. A missing file gives 0 and selects the fixed clock.
        const std::uint64_t maxKhz = leadingNumber(readText(processor.folder / "cpufreq/cpuinfo_max_freq"));
        *record++ = {processor.number, static_cast<ULONG>(maxKhz != 0 ? maxKhz / 1000 : fixedMhz)};
    }
    return STATUS_SUCCESS;
}

void __cpuid(int registers[4], int leaf)
{
    // ECX is set to 0 because some leaves take a subleaf from it and would otherwise depend on
    // what it held before.
    __asm__("cpuid"
            : "=a"(registers[0]), "=b"(registers[1]), "=c"(registers[2]), "=d"(registers[3])
            : "a"(leaf), "c"(0));
}

BOOL GetPhysicallyInstalledSystemMemory(ULONGLONG* kilobytes)
{
    // MemTotal leaves out what the firmware and the kernel keep, so it is only the second choice.
    const path blocks = systemPath("sys/devices/system/memory");
    // The file holds hexadecimal digits without a prefix: "8000000" is 128 MiB, and 64 such blocks
    // make 8388608 kilobytes.
    const std::uint64_t blockSize = leadingNumber(readText(blocks / "block_size_bytes"), 16);
    *kilobytes = numberedEntriesOf(blocks, "memory").size() * blockSize / 1024;
    // This value is in kilobytes already, so it is not divided.
    if (*kilobytes == 0)
        *kilobytes = leadingNumber(fieldOf(readText(systemPath("proc/meminfo")), "MemTotal", ':'));
    return *kilobytes != 0 ? TRUE : failWith(ERROR_NOT_SUPPORTED);
}

BOOL GetVersionExW(OSVERSIONINFOEXW* version)
{
    if (version->dwOSVersionInfoSize != sizeof *version)
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    const std::string release = readText(systemPath("proc/sys/kernel/osrelease"));
    std::string_view numbers = release;
    // "6.8.0-45-generic" gives 6, 8 and 0, as the last number ends at the hyphen.
    for (DWORD* field : {&version->dwMajorVersion, &version->dwMinorVersion, &version->dwBuildNumber})
        *field = static_cast<DWORD>(leadingNumber(takeUntil(numbers, '.')));
    return !release.empty() ? TRUE : failWith(ERROR_NOT_SUPPORTED);
}

LANGID GetUserDefaultLangID()
{
    constexpr std::pair<std::string_view, LANGID> languages[] = {
        {"C", LANG_ENGLISH},  {"POSIX", LANG_ENGLISH}, {"en", LANG_ENGLISH}, {"de", LANG_GERMAN},
        {"es", LANG_SPANISH}, {"fr", LANG_FRENCH},     {"it", LANG_ITALIAN}, {"ja", LANG_JAPANESE},
    };
    // A LANGID has the language in its low ten bits and the sublanguage above them, so German, 7,
    // becomes 0x407.
    constexpr LANGID defaultSublanguage = 1 << 10;
    const std::string_view name = localeName();
    for (const auto& [code, language] : languages) {
        // "de_DE.UTF-8" is compared as "de"; a name without any of these marks is compared whole.
        if (code == name.substr(0, name.find_first_of("_.@")))
            return language | defaultSublanguage;
    }
    return LANG_NEUTRAL;
}
