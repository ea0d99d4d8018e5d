#pragma once

// The settings that a preset's text can name. Constant: any thread.

#include "Units.h"

#include <span>
#include <variant>

namespace generator {

/// One of the texts that a switch or selector shows.
struct Choice {};

/// Milliseconds or a note, which also decides the time mode.
struct DelayTime {
    const char* modeId;
};

/// Hertz or a note, which also decides the sync switch.
struct Rate {
    const char* syncId;
};

struct Switch {
    const char* id = nullptr;
    bool on = false;
};

/// A key has a term for each parameter that it can mean; the preset's routing, style and effect pick one.
struct Term {
    std::string_view key;
    const char* id;
    std::variant<Choice, const Scale*, Sides, DelayTime, Rate> form;
    /// A link that the setting opens or closes.
    Switch link{};
};

std::span<const Term> vocabulary();

struct Routing {
    std::string_view name;
    Switch first{};
    Switch second{};
};

/// The values of the key "routing", with the switches that differ from the default.
std::span<const Routing> routings();

} // namespace generator
