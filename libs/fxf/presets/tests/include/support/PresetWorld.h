/*
 * Starts the sound and preset frameworks for one test and shuts them down again, and gives tests
 * short ways to name files and run an instance. A PresetWorld has to exist before any
 * PresetInstance, because the instance takes its manager from the running framework. Fixtures get
 * this order by having the world as a base and the instances as members.
 */
#pragma once

#include <fxf/presets/Init_FXF.h>
#include <fxf/presets/PresetDatabase.h>
#include <fxf/presets/PresetHandler.h>
#include <gp/FileTypeRegistry.h>
#include <kv-sound/Init_SOUND.h>
#include <kv-sound/RepositoryFactory.h>
#include <support/DelayInstance.h>
#include <support/StateBytes.h>

#include <boost/filesystem/operations.hpp>

namespace support {

/// The started framework, with a factory folder of its own beside the installed one. TESSARO_HOME must be set.
class PresetWorld {
public:
    using Path = KV::FXF::DB::Path;
    using PresetFormat = KV::FXF::DB::PresetFormat;

    static constexpr std::uint32_t applicationId = 30;

    explicit PresetWorld(PresetFormat format = PresetFormat::KVS) : format(format)
    {
        KV::GP::FileTypeRegistry::instance().registerBuiltInTypes();
        // The preset framework is started after the sound framework and ended before it.
        KV::SOUND::init(applicationId, {}, KV::SOUND::RepositoryFactory::instance());
        // The factory folder gets a random name, so test runs side by side do not share it and the
        // destructor removes only what this world has created.
        KV::FXF::init({.productName = "Tessaro ZR",
                       .factoryFolderName = boost::filesystem::unique_path().string(),
                       .vendorName = "Korvo",
                       .productId = "TZR",
                       .chunkId = 0x4B762443,
                       .presetFormat = format});
        // Both calls fill in the path they are given and depend on the names passed to the
        // framework above.
        KV::FXF::DB::factoryPresetFolder(factoryFolder);
        KV::FXF::DB::userPresetFolder(userFolder, false);
        startDatabase({});
    }

    ~PresetWorld()
    {
        boost::filesystem::remove_all(factoryFolder);
        KV::FXF::exit();
        KV::SOUND::exit();
    }

    bool startDatabase(const std::vector<std::string>& factoryNames)
    {
        // Tests call this again whenever the factory list should change. The application id
        // matches the one the sound framework was started with, which marks saved presets as our
        // own.
        return database.init(factoryNames, {"Tessaro ZR"}, "Delay", "Delay", applicationId, format);
    }

    Path factoryFile(const std::string& name) const { return KV::FXF::DB::presetFilePath(factoryFolder, name); }
    Path userFile(const std::string& name) const { return KV::FXF::DB::presetFilePath(userFolder, name); }

    // The database is one shared object, so all instances in a test see the same lists.
    KV::FXF::DB::PresetDatabase& database = KV::FXF::DB::PresetDatabase::instance();
    PresetFormat format;
    Path factoryFolder;
    Path userFolder;
};

/// An instance with the preset manager of the running framework's format.
struct PresetInstance : DelayInstance {
    using DelayInstance::DelayInstance;

    bool save(const KV::FXF::DB::Path& file, bool addToDatabase = false)
    {
        // Names such as "A/f" include a folder, which may not exist yet.
        boost::filesystem::create_directories(file.parent_path());
        // After a save the list holds the entries of that save alone.
        saved.clear();
        return manager.savePresetFile(file, saved, addToDatabase);
    }

    Bytes writeState()
    {
        return bytesWritten([this](auto& stream) { manager.writeState(stream); });
    }

    bool readState(const Bytes& state)
    {
        return readFrom(state, [this](auto& stream) { return manager.readState(stream); });
    }

    KV::FXF::APP::PresetHandler handler{&host, component};
    // The manager belongs to the handler, so the handler has to be declared first.
    KV::FXF::DB::PresetManager& manager = *handler.getPresetManager();
    KV::FXF::DB::PresetList saved;
};

} // namespace support
