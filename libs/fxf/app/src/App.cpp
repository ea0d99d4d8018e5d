/*
 * Starts and ends what all instances of the effect share, and makes the instrument and the editor
 * of each. All of it is set up from the one `Product`. The preset database has to be running
 * before `createInstrument` is called, since an instrument relies on it from its construction on.
 */
#include <fxf/app/App.h>

#include <fxf/app/ComponentServices.h>
#include <fxf/app/EditorQt.h>

#include <ab/aax/PlugInTypes.h>
#include <fxf/component/Registry.h>
#include <fxf/presets/PresetDatabase.h>
#include <fxf/usage/UsageDataTracking.h>

namespace KV::FXF::APP {

namespace {

usage_data_tracking::Settings usageSettings(const Product& product)
{
    usage_data_tracking::Settings settings{.name = product.framework.productName, .version = product.version};
    settings.version.build = product.buildNumber;
    settings.version.hasBuild = true;

    GP::RegistryKey key;
    // The condition stops at the first failure, so without the key or its value `defaultViewSize`
    // stays as it was.
    if (std::int32_t percent = 0; openRegistryKey(key, settings.name, GP::RegistryKey::openUserForReading) &&
                                  key.readInt("DefaultViewSize", percent))
        settings.defaultViewSize = static_cast<unsigned>(percent);
    return settings;
}

} // namespace

bool App::startUp()
{
    AAX::registerProductPlugInTypes();
    DB::PresetDatabase::instance().init(product.factoryPresetNames, {product.framework.productName}, product.soundType,
                                        product.soundSubType, product.applicationId, product.framework.presetFormat);
    usage_data_tracking::initialize(*this, usageSettings(product));
    return true;
}

void App::exit(bool wasInitialised)
{
    // Tracking was handed this application, so it ends before the base shuts the application down.
    usage_data_tracking::shutdown();
    Application::exit(wasInitialised);
}

std::unique_ptr<AudioClass> App::createInstrument(PlugIn& plugIn)
{
    // Static, because components are given its address and a local object would be gone on return.
    static ComponentServices services;
    auto instrument = std::make_unique<AudioClass>(plugIn, product);
    instrument->getComponent().setServices(&services);
    return instrument;
}

AB::Editor* App::createEditor(AB::IInstrument* instrument)
{
    auto* audioClass = dynamic_cast<AudioClass*>(instrument);
    // An instrument of another type, or a lack of memory for the editor, gives null.
    return audioClass != nullptr ? new (std::nothrow) EditorQt(*audioClass) : nullptr;
}

} // namespace KV::FXF::APP
