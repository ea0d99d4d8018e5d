#pragma once

// Where preset files live and what they are called. Any thread, once the framework has started.

#include <boost/filesystem/path.hpp>

#include <string>

namespace KV::GP {
struct FileType;
}

namespace KV::FXF::DB {

using Path = boost::filesystem::path;

/// Called by `KV::FXF::init`.
bool setPresetFolderNames(const std::string& userName, const std::string& factoryName, bool useUserContentFolder);
const std::string& userFolderName();
const std::string& factoryFolderName();

/// Both fill in the folder and answer whether something exists there.
bool factoryPresetFolder(Path& folder);
bool userPresetFolder(Path& folder, bool create);

/// The file of a preset whose name may begin with sub-folders. An extension that the name has gives way to the preset
/// file type's.
Path presetFilePath(const Path& folder, const std::string& relativeName);

/// A file's name without its extension, as UTF-8.
std::string presetNameOf(const Path& file);

/// Case-sensitive.
bool matchesFileTypeExtension(const GP::FileType& type, const Path& file);

} // namespace KV::FXF::DB
