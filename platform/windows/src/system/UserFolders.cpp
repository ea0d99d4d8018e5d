/*
 * Finds the user's folders and returns them under their Windows identifiers. A private home, if
 * set, takes the place of the personal folders; otherwise the desktop's settings and the XDG
 * variables decide, with fixed names below the home folder as a fallback. An empty path means not
 * found throughout, and the exported function turns it into an error.
 */
#include "system/UserFolders.h"

#include "Text.h"
#include "system/SystemFiles.h"

#include <windows/KnownFolders.h>
#include <windows/Modules.h>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iomanip>
#include <sstream>

using namespace windows;
using std::filesystem::path;

namespace {

path pathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}

path homeFolder()
{
    // An unset or relative HOME is passed over in favour of the account database.
    if (path home = pathIn("HOME"); home.is_absolute())
        return home;
    passwd account{};
    passwd* found = nullptr;
    char texts[4096];
    getpwuid_r(getuid(), &account, texts, sizeof texts, &found);
    // The folder's name lies in the local buffer, so it is copied into the path on return.
    return found ? found->pw_dir : "";
}

path inHome(const path& relative)
{
    const path home = homeFolder();
    // An empty home stays empty; joining it would give a path relative to the working directory.
    return home.empty() ? home : home / relative;
}

path baseFolder(const char* variable, const char* fallback)
{
    const path named = pathIn(variable);
    return named.is_absolute() ? named : inHome(fallback);
}

/// The desktop names these folders in the user's language, in lines like XDG_DOCUMENTS_DIR="$HOME/Dokumente".
path desktopFolder(const char* setting, const char* fallback)
{
    constexpr std::string_view homePrefix = "$HOME/";
    const std::string quoted = fieldOf(readText(configFolder() / "user-dirs.dirs"), setting, '=');
    std::string named;
    // Takes off the quotation marks and backslash escapes. "$HOME/Dokumente" then becomes
    // Dokumente in the home folder, an absolute path is used as it is, and everything else gives
    // the fallback.
    std::istringstream(quoted) >> std::quoted(named);
    if (named.starts_with(homePrefix))
        return inHome(named.substr(homePrefix.size()));
    return named.starts_with('/') ? path(named) : inHome(fallback);
}

path commonFilesFolder()
{
    WCHAR library[PATH_MAX];
    if (GetModuleFileNameW(GetModuleHandleW(u"kernel32"), library, PATH_MAX) == 0)
        return {};
    // Goes up from the library's file to its folder and on to that folder's parent:
    // /opt/app/lib/a.so leads to /opt/app/share.
    return path(fromWidePath(library)).parent_path().parent_path() / "share";
}

path knownFolder(const KNOWNFOLDERID& id)
{
    const path home = privateHome();
    if (id == FOLDERID_Documents)
        return home.empty() ? desktopFolder("XDG_DOCUMENTS_DIR", "Documents") : home / "Documents";
    if (id == FOLDERID_PublicDocuments)
        return home.empty() ? desktopFolder("XDG_PUBLICSHARE_DIR", "Public") : home / "Public";
    if (id == FOLDERID_LocalAppData)
        return home.empty() ? baseFolder("XDG_DATA_HOME", ".local/share") : home / "AppData";
    return id == FOLDERID_ProgramFilesCommon ? commonFilesFolder() : path();
}

} // namespace

path windows::privateHome()
{
    std::error_code ignored;
    // A relative value is resolved against the working directory. To knownFolder an empty result
    // means that no private home is set.
    return std::filesystem::absolute(pathIn("TESSARO_HOME"), ignored);
}

path windows::configFolder()
{
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

// The caller owns the returned text and frees it with CoTaskMemFree. An identifier that
// knownFolder does not list ends as ERROR_FILE_NOT_FOUND with a null result.
HRESULT SHGetKnownFolderPath(const KNOWNFOLDERID& id, DWORD, HANDLE, LPWSTR* result)
{
    *result = nullptr;
    const std::string folder = knownFolder(id).native();
    const WideString text = toWidePath(folder);
    if (folder.empty())
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    *result = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
    copyTerminated(text, *result, text.size() + 1);
    return *result ? S_OK : E_OUTOFMEMORY;
}
