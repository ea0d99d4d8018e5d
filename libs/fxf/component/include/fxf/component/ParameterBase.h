#pragma once

#include <fxf/component/ChunkType.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace KV::DSP {
class EffectBase;
}
namespace KV::GP {
class Stream;
}
namespace KV::FXF {
class StateMap;
}

namespace KV::FXF::COMP {

class Component;

/// Writes the display text of a normalized value. One that needs the effect leaves `text` alone without a component.
using ValueFormatter = void (*)(float normalized, std::string& text, const Component* component);

/// One named value of a component, normalized to 0..1 or to false and true.
///
/// The value may be set and read from the GUI thread and the audio thread at once, without allocating or waiting.
/// Observer bits belong to the GUI thread; the plain fields are fixed once the component is initialised.
class ParameterBase {
public:
    enum Flag : std::uint32_t {
        Toggle = 0x1,             ///< The host shows a two-state control.
        Persistent = 0x4,         ///< Part of the saved state.
        FromHost = 0x8,           ///< Host automation is being applied, which must not be reported back.
        HostExposed = 0x40,       ///< Takes a host slot.
        NoDspUpdate = 0x400,      ///< The adaptor keeps the value from the effect.
        PresetRestorable = 0x800, ///< Takes its value from presets too.
        HostExtra = 0x1000,       ///< Only passed on in the host's description of the slot.
    };
    static constexpr int noHostIndex = -1;

    ParameterBase(std::string name, std::string id, Component& owner);
    virtual ~ParameterBase() = default;
    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;

    /// A change reaches the effect, the host, the owner and the observers, in that order. Floats are clamped to 0..1,
    /// and NaN is ignored.
    virtual void setValue(int value) = 0;
    virtual void setValue(bool value) = 0;
    virtual void setValue(float value) = 0;
    /// The value as it was last set or refreshed.
    virtual void getValue(int& value) const = 0;
    virtual void getValue(bool& value) const = 0;
    virtual void getValue(float& value) const = 0;

    virtual void setNormalized(float normalized) = 0;
    /// Applies host automation: as setNormalized, without reporting back.
    void setNormalizedFromHost(float normalized);
    /// The value that the effect holds now.
    virtual float getNormalized() const = 0;
    virtual float getNormalizedDefault() const = 0;
    /// The preset value, or the default while there is none.
    virtual float getNormalizedResetValue() const = 0;

    /// Sets the default and the value, and always counts as a change.
    virtual void setDefaultValue(int value) = 0;
    virtual void setDefaultValue(bool value) = 0;
    virtual void setDefaultValue(float value) = 0;
    virtual void getDefaultValue(int& value) const = 0;
    virtual void getDefaultValue(bool& value) const = 0;
    virtual void getDefaultValue(float& value) const = 0;

    /// Sets the value, and records it as the one to reset to.
    virtual void setPresetValue(int value) = 0;
    virtual void setPresetValue(bool value) = 0;
    virtual void setPresetValue(float value) = 0;
    virtual void getPresetOrDefaultValue(int& value) const = 0;
    virtual void getPresetOrDefaultValue(bool& value) const = 0;
    virtual void getPresetOrDefaultValue(float& value) const = 0;

    /// These three only send a value to the effect; the stored value stays.
    virtual void applyValue() = 0;
    virtual void applyDefaultValue() = 0;
    virtual void applyPresetOrDefaultValue() = 0;
    /// Takes over, as a change, a value that the effect has moved by itself.
    virtual void refreshValue() = 0;

    /// False for a parameter that is not persistent.
    virtual bool getState(StateMap& state, ChunkType type) = 0;
    virtual void getChunk(GP::Stream& stream, ChunkType type) = 0;
    /// The readers answer false when the value is missing or of the wrong kind. The host is not told of the change.
    virtual bool setState(const StateMap& state, ChunkType type) = 0;
    virtual bool setChunk(GP::Stream& stream, ChunkType type) = 0;
    virtual bool skipChunk(GP::Stream& stream) = 0;
    /// Sets the value that the last of those readers took once more.
    virtual void reapplyLoadedValue() = 0;

    virtual bool isFloat() const = 0;
    virtual bool isInt() const = 0;
    virtual bool isBool() const = 0;

    /// The range of the value as a whole number: a parameter of whole numbers has its own, and a float or bool value
    /// reads as 0 or 1.
    virtual int getIntMinimum() const { return 0; }
    virtual int getIntMaximum() const { return 1; }

    bool hasFlag(Flag flag) const noexcept { return (flags & flag) != 0; }
    void setFlag(Flag flag, bool on) noexcept;
    void setToggle(bool on) noexcept { setFlag(Toggle, on); }
    void setPersistent(bool on) noexcept { setFlag(Persistent, on); }
    void setHostExposed(bool on) noexcept { setFlag(HostExposed, on); }
    void setPresetRestorable(bool on) noexcept { setFlag(PresetRestorable, on); }

    /// The lowest free bit of the change word, or 0 when all 31 are taken.
    std::uint32_t allocateObserverBit() noexcept;
    void releaseObserverBit(std::uint32_t bit) noexcept;
    /// Clears an observer's bit, and answers whether the value has changed since it last did so.
    bool takeChange(std::uint32_t observerBit) noexcept;

    /// The formatter's text for a value; empty without a formatter.
    std::string valueText(float normalized) const;
    void notifyHost();
    DSP::EffectBase& getEffect() const;

    Component& owner;
    const std::string name;
    const std::string id;
    std::uint32_t numSteps = 0;
    /// The host is told `numSteps`.
    bool reportSteps = false;
    /// When false, the editor snaps the value to `numSteps` positions.
    bool continuous = true;
    ValueFormatter formatter = nullptr;
    /// While above 0, changes are not reported to the host. A count, as the editor's poll and a load can overlap.
    std::atomic<unsigned> muteHostReport = 0;
    /// The slot on which the host sees this parameter.
    std::atomic<int> hostIndex = noHostIndex;

protected:
    /// Tells the host, the owner and the observers that the value has changed.
    void announceChange();

private:
    std::atomic<std::uint32_t> flags = HostExposed | PresetRestorable;
    std::uint32_t observerMask = 0;
    /// All ones after every change; each observer clears its own bit.
    std::atomic<std::uint32_t> changeWord = ~0u;
};

} // namespace KV::FXF::COMP
