#include <gp/SystemInfo.h>

#include <gp/TextConversion.h>
#include <gp/WMIConnection.h>

#include <windows/Dxgi.h>
#include <windows/Modules.h>
#include <windows/SystemFacts.h>

#include <fmt/core.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <span>

namespace KV::GP {
namespace {

using ProcessorEntry = SYSTEM_LOGICAL_PROCESSOR_INFORMATION;

std::vector<ProcessorEntry> readProcessorEntries()
{
    const auto query = reinterpret_cast<decltype(&GetLogicalProcessorInformation)>(
        GetProcAddress(GetModuleHandleW(u"kernel32"), "GetLogicalProcessorInformation"));
    if (!query)
        return {};
    std::vector<ProcessorEntry> entries;
    DWORD size = 0;
    while (!query(entries.data(), &size)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        entries.resize(size / sizeof(ProcessorEntry));
    }
    entries.resize(size / sizeof(ProcessorEntry));
    return entries;
}

std::string readCpuName()
{
    constexpr unsigned highestExtendedLeaf = 0x80000000;
    constexpr unsigned firstBrandLeaf = 0x80000002;
    constexpr unsigned brandLeaves = 3;
    int registers[brandLeaves][4] = {};
    __cpuid(registers[0], static_cast<int>(highestExtendedLeaf));
    if (static_cast<unsigned>(registers[0][0]) < firstBrandLeaf + brandLeaves - 1)
        return {};
    for (unsigned i = 0; i < brandLeaves; ++i)
        __cpuid(registers[i], static_cast<int>(firstBrandLeaf + i));

    constexpr char whiteSpace[] = " \t\n\v\f\r";
    std::string name(reinterpret_cast<const char*>(registers), sizeof registers);
    name.erase(name.find_last_not_of(whiteSpace) + 1);
    name.erase(0, name.find_first_not_of(whiteSpace));
    return name.substr(0, name.find('\0'));
}

std::uint32_t readMaxClockMHz(std::uint32_t logicalProcessorCount)
{
    std::vector<PROCESSOR_POWER_INFORMATION> records(logicalProcessorCount);
    const auto size = static_cast<ULONG>(std::span(records).size_bytes());
    const NTSTATUS status = CallNtPowerInformation(ProcessorInformation, nullptr, 0, records.data(), size);
    return status == STATUS_SUCCESS && !records.empty() ? records.front().MaxMhz : 0;
}

VersionNumber readOSVersion()
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        return {};
    return {version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber};
}

struct GraphicsAdapter {
    std::string name;
    std::uint64_t memory;
};

std::vector<GraphicsAdapter> readGraphicsAdapters()
{
    windows::ComPtr<IDXGIFactory> factory;
    if (FAILED(CreateDXGIFactory(IID_IDXGIFactory, factory.putVoid())))
        return {};
    std::vector<GraphicsAdapter> adapters;
    windows::ComPtr<IDXGIAdapter> adapter;
    for (UINT index = 0; SUCCEEDED(factory->EnumAdapters(index, adapter.put())); ++index) {
        if (DXGI_ADAPTER_DESC description{}; SUCCEEDED(adapter->GetDesc(&description)))
            adapters.push_back({utf16ToUTF8(description.Description), description.DedicatedVideoMemory});
    }
    return adapters;
}

const std::vector<GraphicsAdapter>& graphicsAdapters()
{
    static const std::vector<GraphicsAdapter> adapters = readGraphicsAdapters();
    return adapters;
}

/// The first name is that of every code without one of its own.
template <typename Code>
const std::string& nameOf(Code code, std::span<const std::string> names)
{
    const auto index = static_cast<std::size_t>(code);
    return names[index < names.size() ? index : 0];
}

std::string unknownModel(const std::string& reason)
{
    std::fputs(("system_info " + reason).c_str(), stderr);
    return "unknown";
}

} // namespace

SystemInfo::SystemInfo()
{
    if (SYSTEM_POWER_CAPABILITIES power{}; GetPwrCapabilities(&power)) {
        formFactor = power.LidPresent || power.SystemBatteriesPresent ? FormFactor::Laptop : FormFactor::Desktop;
        modelIdentifier = readModelIdentifier();
    }
    for (const ProcessorEntry& entry : readProcessorEntries()) {
        if (entry.Relationship == RelationProcessorCore) {
            ++coreCount;
            logicalProcessorCount += static_cast<std::uint32_t>(std::popcount(entry.ProcessorMask));
        } else if (entry.Relationship == RelationProcessorPackage) {
            ++packageCount;
        }
    }
    cpuName = readCpuName();
    maxClockMHz = readMaxClockMHz(logicalProcessorCount);
    if (ULONGLONG kilobytes = 0; GetPhysicallyInstalledSystemMemory(&kilobytes))
        physicalMemory = kilobytes << 10;
    osVersion = readOSVersion();
}

const SystemInfo& SystemInfo::instance()
{
    static const SystemInfo info;
    return info;
}

const std::string& SystemInfo::formFactorName(FormFactor code)
{
    static const std::string names[] = {"unknown", "Desktop", "Laptop", "Mobile"};
    return nameOf(code, names);
}

const std::string& SystemInfo::architectureName(Architecture code)
{
    static const std::string names[] = {"unknown", "ia32", "x64", "armv7", "armv8"};
    return nameOf(code, names);
}

const VersionNumber& SystemInfo::getOSVersion()
{
    return instance().osVersion;
}

const VersionNumber& SystemInfo::getOpenGLVersion()
{
    static const VersionNumber version(2, 0, 0);
    return version;
}

std::size_t SystemInfo::getGraphicsAdapterCount()
{
    return graphicsAdapters().size();
}

const std::string& SystemInfo::getGraphicsAdapterName(unsigned index)
{
    return graphicsAdapters().at(index).name;
}

std::uint64_t SystemInfo::getGraphicsAdapterMemory(unsigned index)
{
    return graphicsAdapters().at(index).memory;
}

std::string SystemInfo::readModelIdentifier()
{
    const std::string className = "Win32_ComputerSystemProduct";
    const std::string vendor = "Vendor";
    const std::string name = "Name";
    try {
        const WMIConnection connection("ROOT\\CIMV2");
        const auto products = connection.queryInstances(className);
        if (products.empty())
            return unknownModel(fmt::format("Failed to locate '{0}' object", className));
        auto properties = WMIConnection::getStringProperties(products.front(), {vendor, name});
        if (properties.size() != 2)
            return unknownModel(
                fmt::format("Failed to get '{0}' and {1} properties from {2}", vendor, name, className));
        return fmt::format("{} {}", properties[vendor], properties[name]);
    } catch (const std::runtime_error& error) {
        return unknownModel(fmt::format("Error encountered while fetching model identifier: {0}", error.what()));
    }
}

} // namespace KV::GP
