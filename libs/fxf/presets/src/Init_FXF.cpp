/*
 * Keeps one process-wide record of the product, its preset file type and the registration token.
 * `init` checks its parameters, registers the type that fits the format, then stores the identity
 * and sets the folder names; `exit` takes the registration back. The file type pointer doubles as
 * the mark that the framework runs, so `exit` must come between two calls of `init`. The record
 * has no lock of its own.
 */
#include <fxf/presets/Init_FXF.h>

#include <fxf/presets/PresetDatabase.h>
#include <gp/Diagnostics.h>
#include <gp/FileTypeRegistry.h>

namespace KV::FXF {
namespace {

struct FileTypeNames {
    const char* singular;
    const char* plural;
    const char* extension;
};

constexpr FileTypeNames kvsNames{"KVFX Preset", "KVFX Presets", "kvfx"};
constexpr FileTypeNames kxsNames{"KXSFX Preset", "KXSFX Presets", "kxsfx"};

struct Framework {
    InitParameters product;
    /// Set for as long as the framework runs.
    const GP::FileType* fileType = nullptr;
    GP::FileTypeRegistrationToken registration;
};

Framework& framework()
{
    // Built on first use, so it does not depend on the order in which source files initialise
    // their statics.
    static Framework instance;
    return instance;
}

bool registerFileType(const FileTypeNames& names)
{
    auto& registry = GP::FileTypeRegistry::instance();
    GP::FileTypeRegistrationToken token = registry.beginRegistration();
    GP::FileType* type = registry.createType(names.singular, names.plural, names.extension);
    if (type)
        registry.addTypeToGroup(type, registry.createGroup(names.singular, names.plural));
    registry.endRegistration(token);
    // A registration that yielded no type is taken back with its token.
    if (!type)
        registry.unregister(token);
    framework().fileType = type;
    framework().registration = token;
    return type != nullptr;
}

} // namespace

bool init(const InitParameters& parameters)
{
    constexpr int reportedLine = 57;
    if (framework().fileType)
        GP::fatalError("Init_FXF", reportedLine);

    const DB::PresetFormat format = parameters.presetFormat;
    if (format != DB::PresetFormat::KVS && format != DB::PresetFormat::KXS)
        return false;
    // These checks come before the registration, so a refusal here has nothing to undo.
    if (parameters.productName.empty() || parameters.productId.empty())
        return false;
    if (!registerFileType(format == DB::PresetFormat::KVS ? kvsNames : kxsNames))
        return false;
    framework().product = parameters;
    return DB::setPresetFolderNames(parameters.productName, parameters.factoryFolderName,
                                    parameters.useUserContentFolder);
}

void exit()
{
    DB::PresetDatabase::instance().reset();
    GP::FileTypeRegistry::instance().unregister(framework().registration);
    // The product stays readable; clearing this pointer is what lets `init` run again.
    framework().fileType = nullptr;
}

const InitParameters& productInfo()
{
    return framework().product;
}

const GP::FileType* presetFileType()
{
    return framework().fileType;
}

} // namespace KV::FXF
