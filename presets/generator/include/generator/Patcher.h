#pragma once

#include <generator/PresetText.h>
#include <product/FXFDelayZR.h>

namespace generator {

struct Switch;
struct Term;

/// Dials presets into a component of its own, one after the other. One thread at a time.
class Patcher {
public:
    Patcher();

    /// Leaves the component with the defaults and the preset's settings. Throws TextError.
    void dial(const PresetText& preset);

    /// It is running, because a preset that is saved from a stopped one would stop the effect that loads it.
    KV::FXF::COMP::Component& getComponent() noexcept { return component; }

private:
    /// Where a setting has put its parameter.
    struct Dialled {
        const Setting* setting;
        KV::FXF::COMP::ParameterBase* parameter;
        float position;
    };

    KV::FXF::COMP::ParameterBase& parameter(const char* id) const;
    void restoreDefaults();
    void apply(const Setting& setting, std::vector<Dialled>& dialled);
    void setRouting(const std::string& name);
    void flip(const Switch& wanted);
    const Term& termFor(const std::string& key) const;
    float positionOf(const Term& term, const std::string& text);
    float delayTimePosition(const char* id, const char* modeId, const std::string& text);

    KV::FXF::COMP::HostLink noHost;
    KV::FXFDELAYZR::COMP::FXFDelayZR component;
    std::vector<float> defaults;
};

} // namespace generator
