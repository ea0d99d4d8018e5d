/*
 * Checks that the foundation starts, stops, and undoes a failed start, and then the services
 * around it: names, fatal errors, message boxes, tracing and known folders. Much of this state
 * belongs to the whole process, so tests pair initialize() with terminate() and reset the throw
 * setting and the trace list. COM belongs to the thread instead, and probeCom() reads its state
 * without changing it. Errors that end the process run in death tests, whose child process takes
 * the exit.
 */
#include <gp/Assertion.h>
#include <gp/DeviceNotifications.h>
#include <gp/Diagnostics.h>
#include <gp/FileTypeRegistry.h>
#include <gp/Init_GP.h>
#include <gp/KnownFolders.h>
#include <gp/VolumeManager.h>

#include <windows/Com.h>
#include <windows/Window.h>

#include <boost/filesystem/exception.hpp>
#include <gmock/gmock.h>
#include <support/ScopedVariable.h>
#include <support/TemporaryHome.h>

using namespace KV::GP;
using testing::ExitedWithCode;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

/// What the thread's next start of COM answers.
HRESULT probeCom(DWORD model)
{
    // S_OK means that COM was not running on this thread, S_FALSE that it runs in the same model,
    // and RPC_E_CHANGED_MODE that it runs in the other one.
    const HRESULT result = CoInitializeEx(nullptr, model);
    // S_OK and S_FALSE both add a reference that has to be given back. A refused start adds none,
    // and an extra stop would take away somebody else's.
    if (SUCCEEDED(result))
        CoUninitialize();
    return result;
}

TEST(Foundation, StartsAndStopsTwiceAndLeavesNothingBehind)
{
    // A stop without a start is allowed.
    terminate();
    // The cast gives both entries one type, without which the list could not be deduced. A null
    // name is taken as an empty one.
    for (const char* name : {"Tessaro ZR", static_cast<const char*>(nullptr)}) {
        ASSERT_TRUE(initialize(name));
        // Kept in a variable so that IsWindow() can still be asked about the handle after
        // terminate().
        const HWND window = getDeviceNotificationWindow();
        EXPECT_STREQ(getApplicationName(), name ? name : "");
        EXPECT_TRUE(IsWindow(window) && !getShutdownFlag());
        EXPECT_GT(VolumeManager::getVolumeCount(), 0U);
        EXPECT_GT(FileTypeRegistry::instance().getTypeCount(), 0U);
        // The refusal shows that initialize() runs COM apartment-threaded here; S_OK after
        // terminate() shows that its reference was given back.
        EXPECT_EQ(probeCom(COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);

        terminate();
        EXPECT_TRUE(!IsWindow(window) && getShutdownFlag());
        EXPECT_EQ(VolumeManager::getVolumeCount() + FileTypeRegistry::instance().getTypeCount(), 0U);
        EXPECT_EQ(probeCom(COINIT_MULTITHREADED), S_OK);
    }
}

TEST(Foundation, AFailedStartIsUndoneAndCanBeTriedAgain)
{
    // Taking the name of the notification window's class makes that step fail.
    WCHAR className[64];
    // Started once only to learn the class name, then stopped so that the name is free to be
    // taken.
    ASSERT_TRUE(startDeviceNotifications());
    GetClassNameW(getDeviceNotificationWindow(), className, std::size(className));
    stopDeviceNotifications();
    WNDCLASSW squatter{};
    squatter.lpfnWndProc = DefWindowProcW;
    squatter.lpszClassName = className;
    // Registered with a null instance, which is why UnregisterClassW() below passes null as well.
    RegisterClassW(&squatter);

    EXPECT_FALSE(initialize("P"));
    // No file types remain loaded after the failed start. Once the class name is free again, the
    // same call succeeds.
    EXPECT_EQ(FileTypeRegistry::instance().getTypeCount(), 0U);
    EXPECT_TRUE(UnregisterClassW(className, nullptr));
    EXPECT_TRUE(initialize("P"));
    terminate();
}

TEST(Foundation, LeavesTheHostsOwnComAsItFoundIt)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_TRUE(initialize("P"));
    terminate();
    // S_FALSE means that the host's own reference still stands. Had terminate() released it, the
    // answer would be S_OK already here, before the host's CoUninitialize().
    EXPECT_EQ(probeCom(COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    EXPECT_EQ(probeCom(COINIT_MULTITHREADED), S_OK);
}

TEST(Foundation, NamesAreClippedAndTheLanguageFollowsTheUsers)
{
    setApplicationName(std::string(300, 'n').c_str());
    EXPECT_EQ(getApplicationName(), std::string(255, 'n'));
    setUILanguage("abcdefghijklmnopqrst");
    EXPECT_STREQ(getUILanguage(), "abcdefghijklmno");
    // An empty language is derived from LC_ALL. The region is not needed, as "ja" shows, and the
    // language code must match as a whole: "fry" begins like "fr" but falls back to ENG.
    for (const auto& [locale, code] : {std::pair{"fr_CA.UTF-8", "FRA"}, {"ja", "JPN"}, {"fry_NL", "ENG"}}) {
        const support::ScopedVariable language("LC_ALL", locale);
        setUILanguage("");
        EXPECT_STREQ(getUILanguage(), code);
    }
}

TEST(FoundationDeathTest, ASecondStartEndsTheProcess)
{
    // The first start succeeds, so && goes on to the second, which is fatal. The message carries
    // the first name, as the second never took effect.
    EXPECT_EXIT(initialize("Tessaro ZR") && initialize("Other"), ExitedWithCode(1),
                "Tessaro ZR: Error [^ ]*Init_GP.cpp:[0-9]+\n$");
}

TEST(FoundationDeathTest, AFatalErrorShowsOnlyPlainTexts)
{
    EXPECT_EXIT(fatalError("a.cpp", 7, "why"), ExitedWithCode(1), ": Error a.cpp:7\n\nwhy\n$");
    // A file name outside ASCII is printed as (null), and a text of 1024 characters is left out
    // altogether. The pattern does not fix the name before the colon, which depends on what ran
    // earlier in the process.
    EXPECT_EXIT(fatalError("é.cpp", 7, std::string(1024, 'x').c_str()), ExitedWithCode(1), ": Error \\(null\\):7\n$");
}

TEST(Diagnostics, AFatalErrorThrowsWhenToldTo)
{
    setThrowOnFatalError(true);
    EXPECT_THAT([] { fatalError("a.cpp", 7, "why"); },
                testing::ThrowsMessage<Assertion::exception>(testing::StrEq("Assertion in a.cpp:7 why")));
    // The setting is shared, so later fatal errors would throw instead of ending the process if it
    // stayed on.
    setThrowOnFatalError(false);
}

TEST(Diagnostics, AMessageBoxAnswersItsDefaultButtonIfItHasIt)
{
    // If the wanted button is not in the set, the first one of the set answers: Yes for YesNo,
    // Abort for AbortRetryIgnore. An unknown set such as ButtonSet{9} behaves as if it had only
    // Ok.
    const std::tuple<ButtonSet, Button, Button> cases[] = {
        {ButtonSet::RetryCancel, Button::Cancel, Button::Cancel},
        {ButtonSet::YesNo, Button::Cancel, Button::Yes},
        {ButtonSet::YesNoCancel, Button::No, Button::No},
        {ButtonSet::AbortRetryIgnore, Button::Ignore, Button::Ignore},
        {ButtonSet::AbortRetryIgnore, Button::Ok, Button::Abort},
        {ButtonSet{9}, Button::Cancel, Button::Ok},
    };
    for (const auto& [buttons, wanted, answer] : cases) {
        CaptureStderr();
        EXPECT_EQ(showMessageBox("Sure?", buttons, wanted, MessageIcon::Warning, "Title"), answer);
        EXPECT_EQ(GetCapturedStderr(), "Title (warning): Sure?\n");
    }
}

TEST(Diagnostics, TheTracePrintsTheChannelsThatModeAndListAllow)
{
    // Listing "uia" also allows names below it after a dot, such as "uia.hidpi", but not "uiab". A
    // leading minus silences a channel in mode All, yet a listed one still prints in mode Listed.
    // A leading plus, or no channel at all, prints even when tracing is off. The sign itself is
    // not printed.
    enableTraceChannel("uia");
    const std::tuple<TraceMode, const char*, const char*> cases[] = {
        {TraceMode::Listed, "uia.hidpi", "uia.hidpi: m\n"},
        {TraceMode::Listed, "-uia", "uia: m\n"},
        {TraceMode::Listed, "uiab", ""},
        {TraceMode::All, "gp", "gp: m\n"},
        {TraceMode::All, "-gp", ""},
        {TraceMode::Off, "uia", ""},
        {TraceMode::Off, "+x", "x: m\n"},
        {TraceMode::Off, nullptr, "m\n"},
    };
    for (const auto& [mode, channel, printed] : cases) {
        setTraceMode(mode);
        CaptureStderr();
        trace(channel, "m");
        EXPECT_EQ(GetCapturedStderr(), printed);
    }
    clearTraceChannels();
}

TEST(KnownFolders, LieInThePrivateHomeAndAreNotCreated)
{
    const std::string home = support::home();
    EXPECT_EQ(getUserContentFolder(), home + "/Documents/Korvo/User Content");
    EXPECT_EQ(getLocalAppDataFolder(), home + "/AppData/Korvo");
    EXPECT_EQ(getSharedDocumentsFolder(), home + "/Public/Korvo");
    // Asking for the folders' paths must not create them.
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_THROW(getKnownFolder(GUID{}), boost::filesystem::filesystem_error);
}

TEST(KnownFolders, EveryNameCrossesIntoAPathAndBackAsItWas)
{
    // A byte that is not part of UTF-8 crosses the system's border as a lone low surrogate of its own.
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"🎛", u"🎛"},
        {"/é/音", u"/é/音"},
        {"caf\xE9", u"caf\xDCE9"},
        {"a\xC3", u"a\xDCC3"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"\xC0\xAF/\xFF", u"\xDCC0\xDCAF/\xDCFF"},
    };
    for (const auto& [text, wide] : cases) {
        // A foreign byte b becomes 0xDC00 + b, so E9 turns into DCE9. ED A0 80 would spell a
        // surrogate and C0 AF an overlong slash; neither is valid UTF-8, so they cross byte by
        // byte, and no slash appears that the name did not have.
        EXPECT_EQ(pathToUTF8(utf8ToPath(text)), text);
        EXPECT_TRUE(pathToWide(text) == wide) << text;
        EXPECT_EQ(wideToPath(wide), text);
    }
    // Wide text that no name gives, as a state from elsewhere may hold, reads as the system's calls read it.
    EXPECT_EQ(wideToPath(u"a\xD800"
                         u"b"),
              std::string("a\uFFFDb"));

    // So the maker's folders lie where they are, whatever the name of a folder above them.
    const std::string home = support::home().string() + "/caf\xE9";
    // Has to stay alive until the folder has been asked for, as its end restores the variable.
    const support::ScopedVariable variable("TESSARO_HOME", home.c_str());
    EXPECT_EQ(getDocumentsFolder(), home + "/Documents/Korvo");
}

} // namespace
