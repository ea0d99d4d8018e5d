/*
 * Picks the preset manager that suits the database's format when a handler is built. The choice is
 * made once, so the database must have its format by then. With no format the manager is null,
 * which users of the handler must expect.
 */
#include <fxf/presets/PresetHandler.h>

#include <fxf/presets/KVSPresetManager.h>
#include <fxf/presets/KXSPresetManager.h>
#include <fxf/presets/PresetDatabase.h>

namespace KV::FXF::APP {
namespace {

std::unique_ptr<DB::PresetManager> createPresetManager(COMP::Component& component)
{
    switch (DB::PresetDatabase::instance().getFormat()) {
    case DB::PresetFormat::KVS:
        return std::make_unique<DB::KVSPresetManager>(component);
    case DB::PresetFormat::KXS:
        return std::make_unique<DB::KXSPresetManager>(component);
    case DB::PresetFormat::None:
        break;
    }
    return nullptr;
}

} // namespace

PresetHandler::PresetHandler(COMP::IHost* host, COMP::Component& component)
    : hostLink{host}, component(component), presetManager(createPresetManager(component))
{
}

} // namespace KV::FXF::APP
