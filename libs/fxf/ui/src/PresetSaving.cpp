/*
 * Turns the name of a new preset into the path of its file. The folder comes from the current
 * preset, and the name must have passed isValidPresetName() first.
 */
#include "PresetSaving.h"

#include <fxf/presets/Init_FXF.h>
#include <gp/FileType.h>
#include <gp/KnownFolders.h>

#include <boost/filesystem/operations.hpp>

namespace KV::FXF::COMP {
namespace {

DB::Path folderForNewPreset(const DB::Preset& current)
{
    DB::Path userFolder;
    DB::userPresetFolder(userFolder, true);
    if (current.isFactory || current.isNone)
        return userFolder;

    // The path may have come out of a project, which can name any place.
    boost::system::error_code error;
    // With the current preset in Bass below the user's folder this gives "Bass"; directly in the
    // user's folder it gives ".", and elsewhere a path that begins with "..".
    const DB::Path inside = boost::filesystem::relative(current.path.parent_path(), userFolder, error);
    if (error || inside.empty() || inside == "." || *inside.begin() == "..")
        return userFolder;
    return boost::filesystem::is_directory(userFolder / inside, error) ? userFolder / inside : userFolder;
}

} // namespace

bool isValidPresetName(const std::string& name)
{
    return boost::filesystem::windows_name(name);
}

DB::Path fileForNewPreset(const std::string& validName, const DB::Preset& current)
{
    const char* extension = GP::FileType::getDefaultExtension(presetFileType());
    return folderForNewPreset(current) / GP::utf8ToPath(validName + '.' + extension);
}

} // namespace KV::FXF::COMP
