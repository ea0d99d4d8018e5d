#include "GeneralProperties.h"

#include "EventQueueManager.h"
#include "Identity.h"

#include <uret/Vocabulary.h>

#include <gp/MakerName.h>
#include <gp/SystemInfo.h>
#include <gp/VolumeManager.h>

#include <random>

using KV::GP::SystemInfo;
using KV::GP::VersionNumber;

namespace kv::uret {

namespace {

constexpr std::int32_t libraryVersion = 10300004;
constexpr std::uint64_t bytesPerMiB = 1 << 20;
constexpr double gibPerKiB = 0x1p-20;

PropertyValue integer(std::uint64_t number)
{
    return static_cast<std::int64_t>(number);
}

std::string flavourName(ApplicationFlavour flavour)
{
    switch (flavour) {
    case ApplicationFlavour::Productive:
        return flavour_name::productive;
    case ApplicationFlavour::Beta:
        return flavour_name::beta;
    case ApplicationFlavour::Test:
        return flavour_name::test;
    }
    return {};
}

PropertyMap versionProperties(const std::string& subject, const VersionNumber& version)
{
    return {{subject + " version major", integer(version.major)},
            {subject + " version minor", integer(version.minor)},
            {subject + " version micro", integer(version.patch)},
            {subject + " version build", integer(version.build)}};
}

PropertyMap identityProperties()
{
    const DistinctId distinctId = computeDistinctId();
    return {{"Hashing", distinctId.source},
            {"distinct_id", distinctId.hashedId},
            {"URET orvane id", getOrvaneId()},
            {property::sessionId, integer(std::random_device()())},
            {"URET version", VersionNumber::toString(VersionNumber::fromInteger(libraryVersion), 3)},
            {"URET machine id", getPersistentId(machineIdValue)}};
}

PropertyMap applicationProperties(const ApplicationInfo& application)
{
    PropertyMap properties = versionProperties("App", application.version);
    properties["App name"] = std::string(KV::GP::makerName);
    properties["App flavour"] = flavourName(application.flavour);
    properties["App architecture"] = std::string(architecture_name::x64);
    if (application.productId)
        properties["App UPID"] = KV::GP::uuidToString(*application.productId);
    return properties;
}

PropertyMap machineProperties()
{
    const SystemInfo& system = SystemInfo::instance();
    return {{"OS name", std::string(os_name::windows)},
            {"Device type", SystemInfo::formFactorName(system.formFactor)},
            {"Model identifier", system.modelIdentifier},
            {"OS architecture", SystemInfo::architectureName(system.architecture)},
            {"CPU name", system.cpuName},
            {"CPU speed (MHz)", integer(system.maxClockMHz)},
            {"CPU packs", integer(system.packageCount)},
            {"CPU physical cores", integer(system.coreCount)},
            {"CPU logical cores", integer(system.logicalProcessorCount)},
            {"RAM size (MiB)", integer(system.physicalMemory / bytesPerMiB)}};
}

PropertyMap graphicsProperties()
{
    PropertyList names;
    PropertyList memorySizes;
    for (unsigned adapter = 0; adapter < SystemInfo::getGraphicsAdapterCount(); ++adapter) {
        names.emplace_back(SystemInfo::getGraphicsAdapterName(adapter));
        memorySizes.push_back(integer(SystemInfo::getGraphicsAdapterMemory(adapter) / bytesPerMiB));
    }
    return {{"GPU count", integer(names.size())},
            {"GPU names", names},
            {"GPU memory sizes (MiB)", memorySizes},
            {"OpenGL version major", integer(SystemInfo::getOpenGLVersion().major)},
            {"OpenGL version minor", integer(SystemInfo::getOpenGLVersion().minor)}};
}

PropertyMap diskProperties()
{
    namespace volumes = KV::GP::VolumeManager;
    std::uint64_t count = 0;
    std::uint64_t freeKiB = 0;
    std::uint64_t totalKiB = 0;
    for (std::uint32_t index = 0; index < volumes::getVolumeCount(); ++index) {
        KV::GP::Volume volume;
        if (!volumes::getVolume(index, volume) || volume.kind != KV::GP::Volume::Kind::Fixed)
            continue;
        ++count;
        freeKiB += volume.getFreeSpaceKiB();
        totalKiB += volume.getTotalSpaceKiB();
    }
    return {{"Disk count", integer(count)},
            {"Disk free (GiB)", static_cast<double>(freeKiB) * gibPerKiB},
            {"Disk total (GiB)", static_cast<double>(totalKiB) * gibPerKiB}};
}

PropertyValue secondsSince1970(void* /*context*/)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::int64_t{std::chrono::duration_cast<std::chrono::seconds>(now).count()};
}

} // namespace

void addGpSuperProperties(EventQueueManager& queue, const ApplicationInfo& application)
{
    queue.addDynSuperProperty("time", secondsSince1970);
    for (const PropertyMap& group :
         {identityProperties(), applicationProperties(application), versionProperties("OS", SystemInfo::getOSVersion()),
          machineProperties(), graphicsProperties(), diskProperties()}) {
        for (const auto& [name, value] : group)
            queue.addSuperProperty(name, value);
    }
}

} // namespace kv::uret
