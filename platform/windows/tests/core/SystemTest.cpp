/*
 * Checks what the program learns about its surroundings: known folders, loaded modules, its
 * version resource and the machine's hardware. The hardware tests share the `Machine` fixture,
 * which writes small files laid out like Linux's `/sys` below the test's home and has the system
 * calls read those, so the results do not depend on the computer that runs them.
 */
#include <windows/Bstr.h>
#include <windows/ComPtr.h>
#include <windows/Dxgi.h>
#include <windows/KnownFolders.h>
#include <windows/Modules.h>
#include <windows/PathText.h>
#include <windows/SystemFacts.h>
#include <windows/SystemRoot.h>
#include <windows/VersionResource.h>
#include <windows/Wmi.h>

#include <gmock/gmock.h>
#include <support/ScopedVariable.h>
#include <support/TemporaryHome.h>
#include <support/TextFile.h>

namespace fs = std::filesystem;
using support::ScopedVariable;
using support::writeTextFile;
using windows::Bstr;
using windows::ComPtr;

// Gives this test program the version that the VersionResource test reads back from its file.
WINDOWS_VERSION_RESOURCE("4.5.6");

namespace {

fs::path folder(const KNOWNFOLDERID& id)
{
    LPWSTR text = nullptr;
    fs::path result = SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &text)) ? text : u"";
    // The text is the caller's to free, and has been copied into `result` by now. CoTaskMemFree
    // accepts the null left by a failure.
    CoTaskMemFree(text);
    return result;
}

WideString fileOf(HMODULE module)
{
    WCHAR file[1024];
    // GetModuleFileNameW returns the length without the terminator, which serves as the count of
    // characters to copy.
    return {file, GetModuleFileNameW(module, file, std::size(file))};
}

TEST(KnownFolders, FollowTheDesktopsSettingsWithoutAPrivateHome)
{
    const fs::path home = support::home();
    writeTextFile(home / ".config/user-dirs.dirs", "# Written by hand\nXDG_DOCUMENTS_DIR=\"$HOME/Meine Entwürfe\"\n");
    const ScopedVariable variables[] = {
        {"TESSARO_HOME", nullptr}, {"HOME", home.c_str()}, {"XDG_CONFIG_HOME", nullptr}, {"XDG_DATA_HOME", "relative"}};
    EXPECT_EQ(folder(FOLDERID_Documents), home / "Meine Entwürfe");
    // The settings file names only the documents folder, so this one falls back to its default.
    EXPECT_EQ(folder(FOLDERID_PublicDocuments), home / "Public");
    // XDG_DATA_HOME holds a relative path, which does not count, so the default applies.
    EXPECT_EQ(folder(FOLDERID_LocalAppData), home / ".local/share");
    // Found from the program's place: /opt/x/bin/test would lead to /opt/x/share.
    EXPECT_EQ(folder(FOLDERID_ProgramFilesCommon),
              fs::canonical("/proc/self/exe").parent_path().parent_path() / "share");
}

TEST(KnownFolders, LieBelowAFolderOfAnyName)
{
    const fs::path home = support::home() / "caf\xE9";
    const ScopedVariable variable("TESSARO_HOME", home.c_str());
    LPWSTR text = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &text), S_OK);
    // The byte E9 is not UTF-8 and arrives as a lone surrogate, so `fromWidePath` turns the text
    // back and the comparison is made on bytes.
    EXPECT_EQ(windows::fromWidePath(text), (home / "Documents").native());
    CoTaskMemFree(text);
}

TEST(Modules, AnAddressLeadsToItsModulesFile)
{
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, moduleVersionResource, &module));
    EXPECT_EQ(fileOf(module), fs::canonical("/proc/self/exe"));
    WCHAR tooSmall[4];
    // Three characters and the terminator fit. A result equal to the buffer's size is how the
    // caller learns that the path was cut.
    EXPECT_EQ(GetModuleFileNameW(module, tooSmall, 4), 4U);
    EXPECT_EQ(tooSmall[3], 0);
    EXPECT_EQ(GetModuleHandleW(u"libnot-loaded.so"), nullptr);
}

TEST(VersionResource, IsReadFromTheFileThatHasOne)
{
    const WideString program = fileOf(nullptr);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(program.c_str(), nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, block.size(), block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), uR"(\StringFileInfo\000004b0\FileVersion)", &value, &length));
    // The length counts the terminator: 6 for "4.5.6". The value points into `block`, which must
    // stay alive while it is used.
    EXPECT_EQ(WideStringView(static_cast<LPCWSTR>(value), length - 1), u"4.5.6");
    EXPECT_FALSE(VerQueryValueW(block.data(), uR"(\StringFileInfo\000004b0\Comments)", &value, &length));
    // A file without a version resource is reported as size 0.
    EXPECT_EQ(GetFileVersionInfoSizeW(fileOf(GetModuleHandleW(u"kernel32")).c_str(), nullptr), 0U);
}

class Machine : public testing::Test {
protected:
    static void has(const std::string& file, const std::string& text) { writeTextFile(support::home() / file, text); }

    // Redirects the lookups to the test's home for as long as the fixture lives.
    windows::SystemRoot root{support::home()};
};

TEST_F(Machine, ThreadsOfOneCoreShareAnEntry)
{
    for (int number = 0; number < 4; ++number) {
        const std::string processor = "sys/devices/system/cpu/cpu" + std::to_string(number);
        has(processor + "/topology/physical_package_id", "0\n");
        // Processors 0 and 2 get core 0, and 1 and 3 get core 1, which gives the masks 0101 and
        // 1010 below.
        has(processor + "/topology/core_id", std::to_string(number % 2));
        has(processor + "/cpufreq/cpuinfo_max_freq", "4200000\n");
    }
    // A processor that is offline must not add an entry.
    has("sys/devices/system/cpu/cpu4/online", "0\n");

    SYSTEM_LOGICAL_PROCESSOR_INFORMATION entries[3];
    DWORD size = 0;
    // The first call fails for want of room but reports the size needed: two cores and one
    // package.
    EXPECT_FALSE(GetLogicalProcessorInformation(nullptr, &size));
    ASSERT_EQ(size, sizeof entries);
    ASSERT_TRUE(GetLogicalProcessorInformation(entries, &size));
    EXPECT_EQ(entries[0].ProcessorMask, 0b0101U);
    EXPECT_EQ(entries[1].ProcessorMask, 0b1010U);
    EXPECT_EQ(entries[2].Relationship, RelationProcessorPackage);

    PROCESSOR_POWER_INFORMATION power[4];
    ASSERT_EQ(CallNtPowerInformation(ProcessorInformation, nullptr, 0, power, sizeof power), STATUS_SUCCESS);
    // The file gives kHz, the structure MHz: 4200000 becomes 4200. There is one entry for each
    // logical processor, not for each core.
    EXPECT_EQ(power[3].MaxMhz, 4200U);
}

TEST_F(Machine, AMousesBatteryIsNotTheSystems)
{
    SYSTEM_POWER_CAPABILITIES power{};
    has("sys/class/power_supply/mouse/type", "Battery\n");
    // The scope "Device" marks a battery that feeds only a peripheral; BAT0 below has no scope and
    // counts as the system's.
    has("sys/class/power_supply/mouse/scope", "Device\n");
    EXPECT_TRUE(GetPwrCapabilities(&power) && !power.SystemBatteriesPresent);
    has("sys/class/power_supply/BAT0/type", "Battery\n");
    EXPECT_TRUE(GetPwrCapabilities(&power) && power.SystemBatteriesPresent);
}

TEST_F(Machine, EachCardIsOneAdapterHoweverManyOutputsItHas)
{
    has("sys/class/drm/card0/device/uevent", "DRIVER=somegpu\nPCI_ID=1234:ABCD\n");
    has("sys/class/drm/card0/device/mem_info_vram_total", "8589934592\n");
    // A connector's folder begins with the name of its card but is no adapter, so asking for a
    // second one finds nothing.
    has("sys/class/drm/card0-DP-1/status", "connected\n");
    ComPtr<IDXGIFactory> factory;
    ComPtr<IDXGIAdapter> adapter;
    DXGI_ADAPTER_DESC description{};
    ASSERT_EQ(CreateDXGIFactory(IID_IDXGIFactory, factory.putVoid()), S_OK);
    ASSERT_EQ(factory->EnumAdapters(0, adapter.put()), S_OK);
    adapter->GetDesc(&description);
    EXPECT_EQ(WideStringView(description.Description), u"somegpu 1234:ABCD");
    EXPECT_EQ(description.DedicatedVideoMemory, 8ULL << 30);
    EXPECT_EQ(factory->EnumAdapters(1, adapter.put()), DXGI_ERROR_NOT_FOUND);
}

TEST_F(Machine, AQueryFindsTheRealDisksOnceComRuns)
{
    // A loop device has a size but no `device` folder, and is not listed as a disk.
    has("sys/block/loop0/size", "8\n");
    has("sys/block/nvme0n1/device/serial", "S123  \n");
    ComPtr<IWbemLocator> locator;
    const auto create = [&] {
        return CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, locator.putVoid());
    };
    // COM objects can be created only after CoInitialize, so the same call is made before and
    // after it.
    EXPECT_EQ(create(), CO_E_NOTINITIALIZED);
    CoInitialize(nullptr);
    ASSERT_EQ(create(), S_OK);
    CoUninitialize();

    ComPtr<IWbemServices> services;
    ComPtr<IEnumWbemClassObject> disks;
    ComPtr<IWbemClassObject> disk;
    ULONG count = 0;
    ASSERT_EQ(locator->ConnectServer(Bstr(u"root\\cimv2").get(), {}, {}, {}, 0, {}, {}, services.put()), S_OK);
    ASSERT_EQ(services->ExecQuery(Bstr(u"WQL").get(), Bstr(u"SELECT * FROM Win32_DiskDrive").get(), 0, {}, disks.put()),
              S_OK);
    ASSERT_EQ(disks->Next(WBEM_INFINITE, 1, disk.put(), &count), S_OK);
    VARIANT value{};
    disk->Get(u"index", 0, &value, nullptr, nullptr);
    // The property is found although its name is in lower case. A number owns no memory, so
    // `value` can be reused without being cleared.
    EXPECT_TRUE(value.vt == VT_I4 && value.lVal == 0);
    disk->Get(u"SerialNumber", 0, &value, nullptr, nullptr);
    // The blanks and the line break that pad the serial number in the file are gone.
    EXPECT_EQ(windows::textOf(value.bstrVal), u"S123");
    // Frees the string that the variant now owns.
    VariantClear(&value);
    // S_FALSE says that fewer objects came than were asked for, here none: the loop device was
    // left out.
    EXPECT_EQ(disks->Next(WBEM_INFINITE, 1, disk.put(), &count), S_FALSE);
}

} // namespace
