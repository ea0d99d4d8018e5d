#pragma once

// The maker's folders inside the system's, and the crossing between paths and UTF-8. Any thread.

#include <windows/Types.h>

#include <boost/filesystem/path.hpp>

#include <locale>
#include <string>
#include <string_view>

namespace KV::GP {

// These neither check nor create the folder, and throw boost::filesystem::filesystem_error when the system has none.

boost::filesystem::path getKnownFolder(const GUID& id);
boost::filesystem::path getDocumentsFolder();
boost::filesystem::path getUserContentFolder();
boost::filesystem::path getCommonProgramFilesFolder();
boost::filesystem::path getLocalAppDataFolder();
boost::filesystem::path getSharedDocumentsFolder();

/// Converts between UTF-8 and UTF-16.
const std::codecvt<WCHAR, char, std::mbstate_t>& utf8PathFacet();

// A path's text is its bytes, which are UTF-8 as a rule. The crossings keep every byte, so that a text made from a path
// leads back to the same file, wherever the file lies.

boost::filesystem::path utf8ToPath(const std::string& text);
std::string pathToUTF8(const boost::filesystem::path& path);

/// A path as the system's calls take and give it, in UTF-16, and by their rule (windows/PathText.h): a byte that is
/// not part of UTF-8 crosses as a lone low surrogate, U+DC80 to U+DCFF, and any other unpaired surrogate comes back as
/// U+FFFD.
std::u16string pathToWide(const boost::filesystem::path& path);
boost::filesystem::path wideToPath(std::u16string_view text);

} // namespace KV::GP
