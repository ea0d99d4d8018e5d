#pragma once

#include <gp/VersionNumber.h>

#include <cstdint>
#include <string>

namespace KV::GP {

/// Facts about the machine, gathered once in a process. What cannot be found out is 0 or empty. Any thread.
class SystemInfo {
public:
    enum class FormFactor { Unknown, Desktop, Laptop, Mobile };
    enum class Architecture { Unknown, Ia32, X64, ArmV7, ArmV8 };

    static const SystemInfo& instance();

    static const std::string& formFactorName(FormFactor code);
    static const std::string& architectureName(Architecture code);

    /// The system's build number is the version's patch.
    static const VersionNumber& getOSVersion();

    /// The version that the framework asks for, 2.0; no driver is asked.
    static const VersionNumber& getOpenGLVersion();

    /// The adapters are listed on first use. An index past the count throws std::out_of_range.
    static std::size_t getGraphicsAdapterCount();
    static const std::string& getGraphicsAdapterName(unsigned index);
    static std::uint64_t getGraphicsAdapterMemory(unsigned index);

    /// Asks WMI for the machine's vendor and name; "unknown", and a note on the standard error stream, on failure.
    static std::string readModelIdentifier();

    FormFactor formFactor = FormFactor::Unknown;
    Architecture architecture = Architecture::X64;
    VersionNumber osVersion;
    std::string modelIdentifier;
    std::string cpuName;
    std::uint32_t packageCount = 0;
    std::uint32_t coreCount = 0;
    std::uint32_t logicalProcessorCount = 0;
    std::uint32_t maxClockMHz = 0;
    std::uint64_t physicalMemory = 0; ///< In bytes.

private:
    SystemInfo();
};

} // namespace KV::GP
