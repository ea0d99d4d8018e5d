/*
 * Works out where presets lie on disk and how their files are named. setPresetFolderNames fills
 * settings shared by the whole process, and the folder functions build their paths from these, so
 * it has to run before them. The file helpers turn a relative name into a path and a path back
 * into a name.
 */
#include <fxf/presets/PresetFolders.h>

#include <fxf/presets/Init_FXF.h>
#include <gp/FileType.h>
#include <gp/KnownFolders.h>

#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace KV::FXF::DB {
namespace {

struct FolderSettings {
    std::string userName;
    std::string factoryName;
    bool useUserContentFolder = false;
};

FolderSettings& settings()
{
    static FolderSettings instance;
    return instance;
}

bool isPresent(const Path& path)
{
    // Passing an error code keeps the check from throwing.
    boost::system::error_code ignored;
    return boost::filesystem::exists(path, ignored);
}

} // namespace

bool setPresetFolderNames(const std::string& userName, const std::string& factoryName, bool useUserContentFolder)
{
    settings() = {userName, factoryName, useUserContentFolder};
    return true;
}

const std::string& userFolderName()
{
    return settings().userName;
}

const std::string& factoryFolderName()
{
    return settings().factoryName;
}

bool factoryPresetFolder(Path& folder)
{
    // The path is filled in even when the answer is false.
    folder = GP::getCommonProgramFilesFolder() / GP::utf8ToPath(factoryFolderName());
    return isPresent(folder);
}

bool userPresetFolder(Path& folder, bool create)
{
    folder = settings().useUserContentFolder ? GP::getUserContentFolder() : GP::getDocumentsFolder();
    folder /= GP::utf8ToPath(userFolderName());
    if (create && !isPresent(folder)) {
        // The error can be ignored because the check below reports whether the folder is there.
        boost::system::error_code ignored;
        boost::filesystem::create_directories(folder, ignored);
    }
    return isPresent(folder);
}

Path presetFilePath(const Path& folder, const std::string& relativeName)
{
    // Replacing the extension, not appending it, keeps a name that already carries it from getting
    // it twice.
    return folder / GP::utf8ToPath(relativeName).replace_extension(GP::FileType::getDefaultExtension(presetFileType()));
}

std::string presetNameOf(const Path& file)
{
    return GP::pathToUTF8(file.stem());
}

bool matchesFileTypeExtension(const GP::FileType& type, const Path& file)
{
    // The path's extension includes the dot and the type's list does not, hence the dot added
    // before comparing.
    const Path found = file.extension();
    return std::ranges::any_of(type.extensions, [&](const std::string& wanted) { return found == '.' + wanted; });
}

} // namespace KV::FXF::DB
