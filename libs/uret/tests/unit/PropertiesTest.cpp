#include "Identity.h"
#include "Library.h"

#include <uret/ApplicationProperties.h>

#include <gp/Digest.h>
#include <gp/Init_GP.h>
#include <gp/KnownFolders.h>
#include <gp/SystemInfo.h>
#include <support/ScopedVariable.h>
#include <uia/Application.h>
#include <uia/ApplicationHeadless.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Screen.h>
#include <windows/ManualClock.h>
#include <windows/SimulatedMonitors.h>
#include <windows/SystemRoot.h>

#include <sys/utsname.h>
#include <unistd.h>

namespace kv::uret {
namespace {

using namespace testing;
namespace GP = KV::GP;
namespace UIA = KV::UIA;

using GeneralProperties = Library;

TEST(Identity, AUserNameIsSaltedAndHashedWhateverItsCase)
{
    const support::ScopedVariable salt("TESSARO_USAGE_SALT", "AAAAAAAAAAAAAAAAAAAAAA==");
    const auto isAlice = FieldsAre("user", "UIDaa20599ff87528215d0bace5bbdf3ab57620069629f8913320d17f325d0aa0e8");
    storeString("Tidewell", "Username", "ALICE");
    EXPECT_THAT(computeDistinctId(), isAlice);

    storeString("Tidewell", "Username", "Bob");
    storeString("Halcyon", "LastLoggedInUsername", "Alice");
    EXPECT_THAT(computeDistinctId(), isAlice);
}

TEST(Identity, WithoutANameItIsStableOnlyWhereItCanBeStored)
{
    const DistinctId first = computeDistinctId();
    EXPECT_THAT(computeDistinctId(), FieldsAre("machine", first.hashedId));

    const support::TemporaryHome readOnlyHome;
    support::writeTextFile(support::home() / "registry", "a file in the folder's place");
    EXPECT_THAT(computeDistinctId(), FieldsAre("random", Ne(computeDistinctId().hashedId)));
    EXPECT_EQ(getPersistentId(machineIdValue), "");
}

TEST(Identity, TheMachineIsKnownByItsFirmwareOrElseByItsFirstDisk)
{
    const std::string digest =
        GP::hashString(GP::SystemInfo::instance().modelIdentifier + "; HD:S123", GP::DigestKind::Md5);
    const std::string fallback = digest.substr(0, 8) + '-' + digest.substr(8, 4) + '-' + digest.substr(12, 4) + '-' +
                                 digest.substr(16, 4) + '-' + digest.substr(20);
    const windows::SystemRoot root(support::home());
    support::writeTextFile(support::home() / "sys/block/sda/device/serial", "  S123 \n");
    support::writeTextFile(support::home() / "sys/block/sdb/device/serial", "Other");
    support::writeTextFile(support::home() / "sys/class/dmi/id/product_name", "Model");
    EXPECT_EQ(computeMachineId(), fallback);

    const std::pair<std::string, std::string> cases[] = {
        {"ffffffff-ffff-ffff-ffff-ffffffffffff", fallback},
        {"1234", fallback},
        {"4c4c4544-0042-3510-8052-b7c04f4e4d32", "4C4C4544-0042-3510-8052-B7C04F4E4D32"}};
    for (const auto& [firmwareUuid, expected] : cases) {
        support::writeTextFile(support::home() / "sys/class/dmi/id/product_uuid", firmwareUuid + '\n');
        EXPECT_EQ(computeMachineId(), expected);
    }
}

TEST(Identity, TheInstallationIsNamedByAStringInThePublicFile)
{
    EXPECT_EQ(getOrvaneId(), "");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"orvane-id":"a1"})", "a1"}, {R"({"orvane-id":1})", ""}, {R"(["orvane-id"])", ""}, {"{", ""}};
    for (const auto& [content, expected] : cases) {
        support::writeTextFile((GP::getSharedDocumentsFolder() / "tracking.json").string(), content);
        EXPECT_EQ(getOrvaneId(), expected) << content;
    }
}

TEST_F(GeneralProperties, DescribeThisMachineAndThisRun)
{
    ASSERT_TRUE(GP::initialize(product));
    storeString(product, machineIdValue, "from an older version");
    windows::ManualClock clock;
    GP::VersionNumber version(1, 3, 7);
    version.build = 34;
    setEventCache(cacheFile().string(), 10);
    init(product, version, ApplicationFlavour::Productive, true);
    clock.advance(std::chrono::milliseconds(61999));
    shutdown();
    GP::terminate();

    const Json properties = cachedEvents().at(1).at("properties");
    utsname kernel{};
    uname(&kernel);
    const std::pair<const char*, Json> expected[] = {
        {"App name", Json("Korvo")},
        {"App version minor", 3},
        {"App version micro", 7},
        {"App version build", 34},
        {"App flavour", Json("Productive")},
        {"URET version", Json("1.3.4")},
        {"URET machine id", Json("from an older version")},
        {"Hashing", Json("machine")},
        {"OS version major", std::stoi(kernel.release)},
        {"CPU logical cores", std::int64_t{sysconf(_SC_NPROCESSORS_ONLN)}},
        {"CPU name", Json(GP::SystemInfo::instance().cpuName)},
        {"Time since app start (seconds)", 61},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(properties.at(name).serialize(), value.serialize()) << name;
    EXPECT_EQ(properties.size(), 38U) << properties.serialize();
    EXPECT_EQ(readStoredString(sharedKeyName, machineIdValue), "from an older version");
    // The kernel keeps some of the installed memory for itself.
    const auto usableMiB = sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20;
    EXPECT_THAT(properties.at("RAM size (MiB)").as_integer(), AllOf(Ge(usableMiB), Lt(2 * usableMiB)));
    EXPECT_NEAR(properties.at("time").as_double(), static_cast<double>(std::time(nullptr)), 100.0);
    EXPECT_GT(properties.at("Disk total (GiB)").as_double(), properties.at("Disk free (GiB)").as_double());
}

TEST(ApplicationProperties, NameTheFormatAndTheScreensOfAnApplicationWithWindows)
{
    const windows::SimulatedMonitors monitors(
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 4480, 1440}, {1920, 0, 4480, 1440}}});
    UIA::Application::setPlugInFormat(UIA::PlugInFormat::Aax);
    EXPECT_EQ(toJson(getApplicationProperties(UIA::ApplicationHeadless())).serialize(), R"({"PlugIn Type":"AAX"})");
    EXPECT_EQ(
        toJson(getApplicationProperties(UIA::Application())).serialize(),
        R"json({"PlugIn Type":"AAX","Screen count":2,"Screen resolutions (x, y)":[[1920,1080],[2560,1440]]})json");
    UIA::DETAIL::dropScreenList();
}

} // namespace
} // namespace kv::uret
