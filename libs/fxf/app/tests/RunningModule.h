/*
 * Gives each test a Qt application, a module built from `product` and a test host holding one
 * instance. A test adjusts `product`, then calls `start` and `insert`; later changes to it call
 * for another `start`. Everything is taken down from the renderer inwards to the module.
 */
#pragma once

#include <fxf/app/AppModule.h>
#include <fxf/app/AudioClass.h>

#include <ab/aax/EffectDescription.h>
#include <ab/aax/Parameters.h>
#include <gmock/gmock.h>
#include <host/Renderer.h>
#include <product/FXFDelayZR.h>
#include <qt/QtApplicationHolder.h>

namespace KV::FXF::APP {

/// The framework with the delay's component, which a test may replace before it starts, and a host to insert it.
class RunningModule : public testing::Test {
protected:
    RunningModule()
    {
        // Qt reads this when the application is created, so it has to come first; the tests then
        // need no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        toolkit.emplace(kv::qt::QtApplicationHolder::Settings{"Echo"});
    }

    ~RunningModule() override
    {
        remove();
        AppModule::stopCurrent();
    }

    bool start()
    {
        // The instance must be gone before its module stops, and the old module must stop before
        // `emplace` destroys it.
        remove();
        AppModule::stopCurrent();
        module.emplace(product);
        return AppModule::startCurrent();
    }

    /// Replaces the instance, in a module that has been started.
    void insert(const host::InstanceOptions& options = {})
    {
        remove();
        // The description is recorded at each call, so plug-in types changed since the start take
        // effect.
        instance.emplace(host::recordDescription(GetEffectDescriptions).effects.at(0), options);
        renderer.emplace(*instance);
    }

    void remove()
    {
        // The renderer was built on the instance and so goes before it.
        renderer.reset();
        instance.reset();
    }

    AudioClass& audioClass()
    {
        // The casts are unchecked and the optional must hold a value, so this is valid only after
        // `insert`.
        return static_cast<AudioClass&>(*static_cast<AAX::Parameters&>(instance->plugIn()).getInstrument());
    }

    DB::PresetManager& presets() { return *audioClass().getPresetHandler().getPresetManager(); }

    Product product{
        .framework = {.productName = "Echo", .factoryFolderName = "Echo", .productId = "1", .chunkId = 0x4B762443},
        .applicationId = 30,
        .version = {1, 0, 0},
        .hostSlotCount = 56,
        .createComponent = [] { return std::make_unique<FXFDELAYZR::COMP::FXFDelayZR>(); }};
    // Members are destroyed in reverse order, so the Qt application outlives the module, the
    // instance and the renderer.
    std::optional<kv::qt::QtApplicationHolder> toolkit;
    std::optional<AppModule> module;
    std::optional<host::Instance> instance;
    std::optional<host::Renderer> renderer;
};

} // namespace KV::FXF::APP
