#include <gp/KnownFolders.h>

#include <gp/MakerName.h>

#include <windows/KnownFolders.h>

#include <boost/filesystem/exception.hpp>
#include <boost/locale/utf.hpp>

#include <iterator>
#include <memory>

using boost::filesystem::path;

namespace KV::GP {
namespace {

namespace utf = boost::locale::utf;

/// The lone low surrogates that stand for the bytes 0x80 to 0xFF of a name that are not part of UTF-8.
constexpr char16_t firstEscapedByte = 0xDC80;
constexpr char16_t lastEscapedByte = 0xDCFF;
constexpr unsigned char firstHighByte = 0x80;

} // namespace

path getKnownFolder(const GUID& id)
{
    LPWSTR text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &text);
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
    return std::use_facet<std::codecvt<WCHAR, char, std::mbstate_t>>(std::locale::classic());
}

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
    std::u16string text;
    const std::string& bytes = path.native();
    for (auto next = bytes.begin(); next != bytes.end();) {
        const auto start = next;
        const utf::code_point code = utf::utf_traits<char>::decode(next, bytes.end());
        if (code == utf::illegal || code == utf::incomplete) {
            next = start + 1;
            text += static_cast<char16_t>(firstEscapedByte + (static_cast<unsigned char>(*start) - firstHighByte));
        } else {
            utf::utf_traits<char16_t>::encode(code, std::back_inserter(text));
        }
    }
    return text;
}

path wideToPath(std::u16string_view text)
{
    // A low surrogate that comes first is a lone one, as one after a high surrogate is decoded with it.
    std::string bytes;
    for (auto next = text.begin(); next != text.end();) {
        if (*next >= firstEscapedByte && *next <= lastEscapedByte) {
            bytes += static_cast<char>(*next++ - firstEscapedByte + firstHighByte);
            continue;
        }
        const utf::code_point code = utf::utf_traits<char16_t>::decode(next, text.end());
        if (code != utf::illegal && code != utf::incomplete)
            utf::utf_traits<char>::encode(code, std::back_inserter(bytes));
    }
    return bytes;
}

} // namespace KV::GP
