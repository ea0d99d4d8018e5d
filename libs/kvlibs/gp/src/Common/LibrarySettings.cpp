/*
 * Holds the application name, the UI language code and the shutdown flag for the whole process.
 * The setters cut texts to fixed buffers, and the getters hand out pointers into those buffers, so
 * a later set changes the text behind a pointer already held.
 */
#include <gp/Init_GP.h>

#include <gp/MakerName.h>

#include <windows/SystemFacts.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace KV::GP {
namespace {

/// As much of the text as fits before a terminator.
template <std::size_t size>
constexpr std::array<char, size> clipped(std::string_view text)
{
    // The zero fill supplies the terminator, as at most size - 1 characters are copied: 15 for the
    // language buffer of 16.
    std::array<char, size> buffer{};
    text.copy(buffer.data(), size - 1);
    return buffer;
}

constinit auto applicationName = clipped<256>(makerName);
constinit auto uiLanguage = clipped<16>("");
std::atomic<bool> shutdownFlag{true};

const char* userLanguageCode()
{
    constexpr std::pair<LANGID, const char*> codes[] = {
        {LANG_GERMAN, "DEU"},  {LANG_SPANISH, "SPA"},  {LANG_FRENCH, "FRA"},
        {LANG_ITALIAN, "ITA"}, {LANG_JAPANESE, "JPN"},
    };
    // Dropping the sublanguage lets Austrian German, 0x0C07, match LANG_GERMAN, 0x07, and yield
    // "DEU".
    const LANGID userLanguage = PRIMARYLANGID(GetUserDefaultLangID());
    for (const auto& [language, code] : codes) {
        if (language == userLanguage)
            return code;
    }
    return "ENG";
}

} // namespace

void setApplicationName(const char* name)
{
    applicationName = clipped<applicationName.size()>(name ? name : "");
}

const char* getApplicationName()
{
    return applicationName.data();
}

void setShutdownFlag(bool shutDown)
{
    shutdownFlag = shutDown;
}

bool getShutdownFlag()
{
    return shutdownFlag;
}

void setUILanguage(const char* code)
{
    uiLanguage = clipped<uiLanguage.size()>(code && *code ? code : userLanguageCode());
}

const char* getUILanguage()
{
    return uiLanguage.data();
}

} // namespace KV::GP
