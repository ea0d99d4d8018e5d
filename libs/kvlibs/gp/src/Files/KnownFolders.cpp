#include <gp/KnownFolders.h>

#include <gp/MakerName.h>
#include <gp/TextConversion.h>

#include <windows/KnownFolders.h>

#include <boost/filesystem/exception.hpp>

#include <memory>

using boost::filesystem::path;

namespace KV::GP {
namespace {

/// A path holds UTF-8 here, so that converting comes down to refusing what would not convert.
const std::string& checkedUTF8(const std::string& text)
{
    if (sanitizeUTF8(text) != text)
        throw boost::system::system_error(std::codecvt_base::error, boost::filesystem::codecvt_error_category(),
                                          "The path is not valid Unicode");
    return text;
}

} // namespace

path getKnownFolder(const GUID& id)
{
    LPWSTR text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &text);
    const std::unique_ptr<WCHAR, decltype(&CoTaskMemFree)> owner(text, &CoTaskMemFree);
    if (FAILED(result) || !text)
        throw boost::filesystem::filesystem_error("Could not retrieve known folder path", boost::system::error_code());
    return utf16ToUTF8(text);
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
    return std::use_facet<std::codecvt<WCHAR, char, std::mbstate_t>>(std::locale::classic());
}

path utf8ToPath(const std::string& text)
{
    return checkedUTF8(text);
}

std::string pathToUTF8(const path& path)
{
    return checkedUTF8(path.native());
}

} // namespace KV::GP
