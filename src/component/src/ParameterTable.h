#pragma once

#include <fxf/component/ParameterBase.h>
#include <fxf/component/ValueAdaptor.h>
#include <product/Modes.h>

#include <memory>
#include <optional>
#include <span>
#include <variant>

namespace KV::FXFDELAYZR::COMP {

struct Modes {
    LineMode lines;
    DelayMode style;
    ModulationMode modulation;
    bool pingPong;
};

/// When a parameter is on a host slot: for each choice, a bit for every value that allows it.
struct Exposure {
    unsigned lines = ~0u;
    unsigned styles = ~0u;
    unsigned modulations = ~0u;
    unsigned pingPong = ~0u;

    static constexpr unsigned bits(auto... values) { return ((1u << static_cast<unsigned>(values)) | ...); }

    bool holdsIn(const Modes& modes) const
    {
        return (lines & bits(modes.lines)) && (styles & bits(modes.style)) && (modulations & bits(modes.modulation)) &&
               (pingPong & bits(modes.pingPong));
    }
};

struct ParameterKind {
    /// 0 for a continuous parameter.
    unsigned steps = 0;
    bool isToggle = false;
    bool isPersistent = true;
    bool isPresetRestorable = true;
};

template <typename T>
using AdaptorFactory = std::unique_ptr<FXF::COMP::ValueAdaptor<T>> (*)();

struct ParameterRow {
    const char* id;
    const char* name;
    ParameterKind kind;
    /// Without one, a float stays at 0.5 and a bool false.
    std::optional<float> initial;
    FXF::COMP::ValueFormatter text;
    /// Also decides whether the parameter is a float or a bool.
    std::variant<AdaptorFactory<float>, AdaptorFactory<bool>> binding;
    Exposure exposed;
};

/// Every parameter, in the order of the parameter list and so of the saved state.
std::span<const ParameterRow> parameterTable();

} // namespace KV::FXFDELAYZR::COMP
