/*
 * Starts the preset database, the built-in file types, SOUND and FXF in the constructor, and shuts
 * the last two down again in the destructor.
 */
#include <generator/PresetFramework.h>

#include <fxf/presets/Init_FXF.h>
#include <fxf/presets/PresetDatabase.h>
#include <gp/FileTypeRegistry.h>
#include <kv-sound/Init_SOUND.h>
#include <kv-sound/RepositoryFactory.h>
#include <product/FactoryPresetNames.h>
#include <product/PresetIdentity.h>

#include <stdexcept>

namespace generator {

using namespace KV;

PresetFramework::PresetFramework()
{
    using FXFDELAYZR::presetApplicationId;
    using FXFDELAYZR::presetSoundType;

    // Saving takes the bank and the types from the database. Set up ahead of the framework, it does not scan.
    FXF::DB::PresetDatabase::instance().init(FXFDELAYZR::factoryPresetNames(), {PRODUCT_NAME}, presetSoundType,
                                             presetSoundType, presetApplicationId, FXF::DB::PresetFormat::KVS);
    GP::FileTypeRegistry::instance().registerBuiltInTypes();
    // The condition stops at the first failure, so FXF starts only once SOUND has started. Either
    // failure becomes an exception, and the destructor does not run for an object whose
    // constructor threw.
    if (!SOUND::init(presetApplicationId, {VERSION_NUMBERS}, SOUND::RepositoryFactory::instance()) ||
        !FXF::init({.productName = PRODUCT_NAME, .factoryFolderName = PRODUCT_NAME, .productId = PRODUCT_NAME}))
        throw std::runtime_error("the effect framework does not start");
}

PresetFramework::~PresetFramework()
{
    // The reverse of the order of starting.
    FXF::exit();
    SOUND::exit();
}

} // namespace generator
