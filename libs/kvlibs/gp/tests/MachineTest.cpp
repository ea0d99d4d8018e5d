#include <gp/DeviceNotifications.h>
#include <gp/SystemInfo.h>
#include <gp/VolumeManager.h>
#include <gp/WMIConnection.h>

#include <windows/SystemRoot.h>
#include <windows/Window.h>

#include <gmock/gmock.h>
#include <support/TemporaryHome.h>
#include <support/TextFile.h>

#include <sys/sysinfo.h>

using namespace KV::GP;
using testing::ElementsAre;
using Kind = Volume::Kind;

namespace {

void has(const std::string& file, const std::string& text)
{
    support::writeTextFile(support::home() / file, text);
}

std::vector<Volume> listedVolumes()
{
    std::vector<Volume> volumes;
    for (Volume volume; VolumeManager::getVolume(volumes.size(), volume);)
        volumes.push_back(volume);
    return volumes;
}

struct Listener : DeviceNotificationListener {
    void onDeviceChange(bool removed) override
    {
        heard.emplace_back(removed ? "device gone" : "device");
        if (leaves)
            removeDeviceNotificationListener(*this);
    }

    void onDeviceInterfaceChange(bool, const DEV_BROADCAST_DEVICEINTERFACE_W& device) override
    {
        heard.push_back(std::filesystem::path(&device.dbcc_name[0]).filename());
    }

    void onVolumeChange(bool removed, const std::string& letter) override
    {
        heard.push_back(removed ? letter + " gone" : letter);
    }

    bool leaves = false;
    std::vector<std::string> heard;
};

const std::string rootMounts = "21 27 0:20 / /proc rw - proc proc rw\n"
                               "27 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n"
                               "28 27 8:1 /srv /bound rw - ext4 /dev/sda1 rw\n";
const std::string stickMount = "30 27 8:17 / /media/stick rw - vfat /dev/sdb1 rw\n";
const std::string discMount = "31 27 11:0 / /media/disc ro - iso9660 /dev/sr0 ro\n";

/// A machine with one disk, whose mount table the test can change.
class VolumesThreads : public testing::Test {
protected:
    VolumesThreads()
    {
        has("proc/self/mountinfo", rootMounts);
        has("sys/dev/block/8:17/removable", "1\n");
        has("dev/snd/timer", "");
        EXPECT_TRUE(startDeviceNotifications());
        VolumeManager::init();
        addDeviceNotificationListener(listener);
    }

    ~VolumesThreads() override
    {
        removeDeviceNotificationListener(listener);
        VolumeManager::shutdown();
        stopDeviceNotifications();
    }

    std::vector<std::string> awaitNotices(std::size_t count)
    {
        // Notices are sent, not posted: only the timer ends each wait.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
        for (MSG message; listener.heard.size() < count;)
            GetMessageW(&message, nullptr, 0, 0);
        KillTimer(nullptr, timer);
        return std::exchange(listener.heard, {});
    }

    windows::SystemRoot root{support::home()};
    Listener listener;
};

TEST_F(VolumesThreads, TheListFollowsTheMountTableAndDrivesKeepTheirLetters)
{
    std::vector<std::pair<bool, Volume>> changes;
    VolumeManager::subscribe("D:", [&](bool removed, const Volume& volume) { changes.emplace_back(removed, volume); });
    const Volume disk{"C:", Kind::Fixed};
    const Volume stick{"D:", Kind::Removable};
    const Volume disc{"E:", Kind::Optical};
    EXPECT_THAT(listedVolumes(), ElementsAre(disk));

    has("proc/self/mountinfo", rootMounts + stickMount + discMount);
    EXPECT_THAT(awaitNotices(2), ElementsAre("D", "E"));
    EXPECT_THAT(listedVolumes(), ElementsAre(disk, stick, disc));

    has("proc/self/mountinfo", rootMounts + discMount);
    EXPECT_THAT(awaitNotices(1), ElementsAre("D gone"));
    EXPECT_THAT(listedVolumes(), ElementsAre(disk, disc));
    EXPECT_THAT(changes, ElementsAre(std::pair(false, stick), std::pair(true, stick)));

    VolumeManager::update(true, {"e:"});
    EXPECT_THAT(listedVolumes(), ElementsAre(disk));
}

TEST_F(VolumesThreads, ADriveWithoutAMediumIsLeftOutAndAShareHasNoFreeSpace)
{
    std::filesystem::create_directory(support::home() / "a share");
    has("sys/dev/block/8:17/size", "0\n");
    has("sys/dev/block/2:0/removable", "1\n");
    has("proc/self/mountinfo", rootMounts + stickMount + "32 27 2:0 / /floppy rw - vfat /dev/fd0 rw\n33 27 0:9 / " +
                                   support::home().string() + "/a\\040share rw - nfs4 server:/ rw\n");
    awaitNotices(3);
    const Volume share{"E:", Kind::Remote};
    EXPECT_THAT(listedVolumes(), ElementsAre(Volume{"A:", Kind::Floppy}, Volume{"C:", Kind::Fixed}, share));
    EXPECT_EQ(share.getTotalSpaceKiB(), std::filesystem::space(support::home()).capacity / 1024);
    EXPECT_EQ(share.getFreeSpaceKiB(), 0U);
    EXPECT_GT((Volume{"E:", Kind::Fixed}.getFreeSpaceKiB()), 0U);
}

TEST_F(VolumesThreads, AListenerThatLeavesDuringANoticeCostsTheNextOneNothing)
{
    Listener leaver;
    leaver.leaves = true;
    removeDeviceNotificationListener(listener);
    addDeviceNotificationListener(leaver);
    addDeviceNotificationListener(listener);

    has("dev/snd/pcmC1D0p", "");
    EXPECT_THAT(awaitNotices(2), ElementsAre("device", "pcmC1D0p"));
    EXPECT_THAT(leaver.heard, ElementsAre("device"));
}

TEST(SystemInfo, AgreesWithWhatTheKernelSays)
{
    const SystemInfo& info = SystemInfo::instance();
    struct sysinfo kernel {};
    sysinfo(&kernel);
    EXPECT_EQ(info.logicalProcessorCount, std::min(get_nprocs(), 64));
    EXPECT_TRUE(info.packageCount >= 1 && info.packageCount <= info.coreCount);
    EXPECT_GE(info.physicalMemory, std::uint64_t{kernel.totalram} * kernel.mem_unit);
    EXPECT_THAT(info.cpuName, testing::MatchesRegex("[[:graph:]][[:print:]]+"));
    EXPECT_THAT(support::readTextFile("/proc/sys/kernel/osrelease"),
                testing::StartsWith(VersionNumber::toString(SystemInfo::getOSVersion(), 3)));
    EXPECT_EQ(SystemInfo::architectureName(info.architecture), "x64");
    EXPECT_EQ(SystemInfo::formFactorName(SystemInfo::FormFactor{7}), "unknown");
}

TEST(SystemInfo, TheModelIsVendorAndNameOrUnknown)
{
    const windows::SystemRoot root(support::home());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SystemInfo::readModelIdentifier(), "unknown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "system_info Failed to locate 'Win32_ComputerSystemProduct' object");

    has("proc/cpuinfo", "flags\t: fpu hypervisor avx\n");
    EXPECT_THAT(SystemInfo::readModelIdentifier(), testing::EndsWith(" Virtual Machine"));

    has("sys/class/dmi/id/sys_vendor", "Acme\n");
    EXPECT_EQ(SystemInfo::readModelIdentifier(), "Acme ");
    has("sys/class/dmi/id/product_name", "Studio 9\n");
    EXPECT_EQ(SystemInfo::readModelIdentifier(), "Acme Studio 9");
}

TEST(WMIConnection, GivesBackEveryStartOfComWhetherOrNotItConnects)
{
    {
        const WMIConnection outer("ROOT\\CIMV2");
        EXPECT_TRUE(WMIConnection("ROOT\\CIMV2").isConnected());
        EXPECT_FALSE(WMIConnection("ROOT\\Nowhere").isConnected());
        EXPECT_TRUE(outer.queryInstances("Win32_Nothing").empty());
    }
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_TRUE(WMIConnection("ROOT\\CIMV2").isConnected());
    CoUninitialize();
}

} // namespace
