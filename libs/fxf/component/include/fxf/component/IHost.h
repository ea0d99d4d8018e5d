#pragma once

#include <cstddef>
#include <mutex>
#include <span>

namespace KV::FXF::COMP {

/// What a component and its preset manager ask of the plug-in instance around them.
///
/// The calls begin while the component initialises, before the host has any parameter. `parametersChanged` also comes
/// from the audio thread, when automation changes a mode, and must neither allocate nor wait there.
class IHost {
public:
    static constexpr int allSlots = -1;
    static constexpr int allProperties = -1;

    virtual ~IHost() = default;

    virtual void beginParameterEdit(int slot) = 0;
    /// A change made on the plug-in's side, for the host to record as automation.
    virtual void automateParameter(int slot, float normalized) = 0;
    virtual void endParameterEdit(int slot) = 0;

    /// The host must read the description of a slot again.
    virtual void parametersChanged(int slot, int properties) = 0;
    /// The host must read every slot's value again.
    virtual void refreshParameterValues() = 0;

    virtual bool sendHostMessage(int message, std::span<const std::byte> data) = 0;

    /// The mutex that is held for the length of every audio block.
    virtual std::recursive_mutex& getProcessingMutex() = 0;
};

} // namespace KV::FXF::COMP
