/*
 * Holds the contents of a preset: two value maps, the plug-in's identifiers, its name and vendor,
 * and its opaque state. The reader fills it through the setters and the writer takes it apart
 * through the getters. At least one of the two identifiers must be set before it can be written.
 */
#pragma once

#include <gp/StateValue.h>

#include <array>
#include <optional>

namespace kxsf {

using Vst3Uid = std::array<std::uint32_t, 4>;

/// A KXS preset file in memory. Any thread, one at a time.
class KXSFile {
public:
    KV::FXF::StateMap soundInfo;
    KV::FXF::StateMap controllerAssignments;

    const std::vector<std::uint8_t>& pluginState() const noexcept { return state; }
    void setPluginState(std::vector<std::uint8_t> bytes) noexcept { state = std::move(bytes); }

    const std::string& pluginName() const noexcept { return name; }
    void setPluginName(std::string text) noexcept { name = std::move(text); }
    bool hasPluginName() const noexcept { return !name.empty(); }

    const std::string& pluginVendor() const noexcept { return vendor; }
    void setPluginVendor(std::string text) noexcept { vendor = std::move(text); }
    bool hasPluginVendor() const noexcept { return !vendor.empty(); }

    /// 0 when absent.
    std::uint32_t vstMagic() const noexcept { return magic.value_or(0); }
    void setVstMagic(std::uint32_t value) noexcept { magic = value; }
    bool hasVstMagic() const noexcept { return magic.has_value(); }

    /// Zeros when absent.
    Vst3Uid vst3Uid() const noexcept { return uid.value_or(Vst3Uid{}); }
    void setVst3Uid(const Vst3Uid& value) noexcept { uid = value; }
    bool hasVst3Uid() const noexcept { return uid.has_value(); }

    /// Such a file cannot be written.
    bool lacksPluginId() const noexcept { return !hasVstMagic() && !hasVst3Uid(); }

private:
    // Optional, because 0 is a valid value: setVstMagic(0) makes hasVstMagic true, though vstMagic
    // answers 0 either way.
    std::optional<std::uint32_t> magic;
    std::optional<Vst3Uid> uid;
    // An empty name or vendor counts as absent, so setting an empty text has the same effect as
    // removing it.
    std::string name;
    std::string vendor;
    std::vector<std::uint8_t> state;
};

} // namespace kxsf
