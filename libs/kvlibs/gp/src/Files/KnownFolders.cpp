/*
 * Builds the application's standard folders from the system's known folders, and converts paths to
 * and from UTF-8 and UTF-16. The folder functions all go through getKnownFolder, so each of them
 * throws if the system cannot name the folder; none of them creates it.
 */
#include <gp/KnownFolders.h>

#include <gp/MakerName.h>

#include <windows/KnownFolders.h>
#include <windows/PathText.h>

#include <boost/filesystem/exception.hpp>

#include <memory>

using boost::filesystem::path;

namespace KV::GP {

path getKnownFolder(const GUID& id)
{
    LPWSTR text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &text);
    // Takes the text before the result is checked, so it is also freed when the call fails or an
    // exception is thrown.
    const std::unique_ptr<WCHAR, decltype(&CoTaskMemFree)> owner(text, &CoTaskMemFree);
    if (FAILED(result) || !text)
        throw boost::filesystem::filesystem_error("Could not retrieve known folder path", boost::system::error_code());
    return wideToPath(text);
}

path getDocumentsFolder()
{
    return getKnownFolder(FOLDERID_Documents) / makerName;
}

path getUserContentFolder()
{
    return getDocumentsFolder() / "User Content";
}

path getCommonProgramFilesFolder()
{
    return getKnownFolder(FOLDERID_ProgramFilesCommon) / makerName;
}

path getLocalAppDataFolder()
{
    return getKnownFolder(FOLDERID_LocalAppData) / makerName;
}

path getSharedDocumentsFolder()
{
    return getKnownFolder(FOLDERID_PublicDocuments) / makerName;
}

const std::codecvt<WCHAR, char, std::mbstate_t>& utf8PathFacet()
{
    // The classic locale lasts as long as the program, so the reference stays valid.
    return std::use_facet<std::codecvt<WCHAR, char, std::mbstate_t>>(std::locale::classic());
}

// Paths hold UTF-8 natively here, so the text goes in unchanged, and pathToUTF8 returns it the
// same way.
path utf8ToPath(const std::string& text)
{
    return text;
}

std::string pathToUTF8(const path& path)
{
    return path.native();
}

std::u16string pathToWide(const path& path)
{
    return windows::toWidePath(path.native());
}

path wideToPath(std::u16string_view text)
{
    return windows::fromWidePath(text);
}

} // namespace KV::GP
