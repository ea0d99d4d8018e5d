/*
 * Builds a minimal component for tests: its effect keeps values in an array, its audio part ties
 * each parameter to an index or a setter of that effect, and the fixture connects the component to
 * a recording host. A parameter that is set can thus be checked in the effect, and what the
 * component reports can be checked in the host.
 */
#pragma once

#include <dsp/core/EffectBase.h>
#include <fxf/component/Component.h>
#include <fxf/component/ComponentAudio.h>
#include <support/RecordingHost.h>

#include <gtest/gtest.h>

#include <array>

namespace KV::FXF::COMP {

/// An effect that only keeps what it is given.
struct TinyEffect final : DSP::EffectBase {
    void setParameter(unsigned index, float value) { values.at(index) = value; }
    float getParameter(unsigned index) const { return values.at(index); }
    void setSwitch(bool on) { switchOn = on; }

    bool onInitialize() override { return true; }
    void onUninitialize() override {}
    void onPrepare() override {}
    void onReset() override { ++resets; }
    void onStartProcessing(bool) override {}
    void onStopProcessing(bool) override {}

    // G1 uses index 0, T2 index 1, M4 index 2 and the fillers index 3; `at` throws for a larger
    // one.
    std::array<float, 4> values{};
    bool switchOn = false;
    int resets = 0;
};

/// "G1" remembers its value, "T2" reads it back, "S3" is a switch, "M4" a display; `fillers` more follow.
class TinyAudio final : public ComponentAudio<TinyEffect, 56> {
public:
    TinyAudio(Component& component, const HostLink& link, int fillers)
        : ComponentAudio(component, link), fillers(fillers)
    {
    }

    void process(unsigned, float* const*) override {}
    void processControl() override {}

private:
    void createParameters() override
    {
        using Setter = EffectValueChangeAdaptorIdx<TinyEffect>;
        addFloatParameter(std::make_unique<Setter>(0), "Gain", "G1", nullptr);
        addFloatParameter(std::make_unique<EffectValueChangeAdaptorDoubleIdx<TinyEffect>>(1), "Time", "T2", nullptr);
        addBoolParameter(std::make_unique<EffectValueChangeAdaptor<bool, TinyEffect>>(&TinyEffect::setSwitch), "Switch",
                         "S3", nullptr);
        auto& meter =
            addFloatParameter(std::make_unique<EffectGetValueAdaptorIdx<TinyEffect>>(2), "Meter", "M4", nullptr);
        meter.setPersistent(false);
        meter.setHostExposed(false);
        // The fillers share index 3 and overwrite each other's value there; only their
        // identifiers, "F0", "F1" and so on, differ.
        for (int i = 0; i < fillers; ++i)
            addFloatParameter(std::make_unique<Setter>(3), "-", "F" + std::to_string(i), nullptr);
    }

    int fillers;
};

struct TinyComponent final : Component {
    const std::string& getName() const override { return name; }
    std::unique_ptr<IComponentAudio> createAudio(const HostLink& link) override
    {
        return std::make_unique<TinyAudio>(*this, link, fillers);
    }

    std::string name = "Tiny";
    // Copied into the audio part when that is created, so a later change has no effect on it.
    int fillers = 0;
};

struct WithTinyComponent : testing::Test {
    WithTinyComponent()
    {
        component.initialize(link);
        // Drops whatever initialisation reported, so that a test counts from zero.
        host.forget();
    }

    IComponentAudio& audio() { return *component.getAudio(); }
    TinyEffect& effect() { return static_cast<TinyEffect&>(audio().getEffect()); }
    // The identifier must exist, because the result is dereferenced unchecked.
    ParameterBase& parameter(std::string_view id) { return *audio().findParameter(id); }

    // The order of these members matters: the component is destroyed first, and the host that the
    // link points to last.
    support::RecordingHost host;
    HostLink link{&host};
    TinyComponent component;
};

} // namespace KV::FXF::COMP
