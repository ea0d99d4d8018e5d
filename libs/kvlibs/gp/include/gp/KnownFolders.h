#pragma once

// The maker's folders inside the system's, and the crossing between paths and UTF-8. Any thread.

#include <windows/Types.h>

#include <boost/filesystem/path.hpp>

#include <locale>
#include <string>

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

// Both throw boost::system::system_error, which is a std::runtime_error, for what is not well-formed Unicode.

boost::filesystem::path utf8ToPath(const std::string& text);
std::string pathToUTF8(const boost::filesystem::path& path);

} // namespace KV::GP
