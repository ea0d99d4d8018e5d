/*
 * Passes each call that a component makes on its host straight to the plug-in instance, so that
 * the component needs to know `IHost` alone.
 */
#pragma once

#include <ab/InterfaceBase.h>
#include <fxf/component/IHost.h>

namespace KV::FXF::APP {

/// Presents a plug-in instance to its component. Threads as for both interfaces.
class ComponentHost final : public COMP::IHost {
public:
    // Keeps a reference, so the instance must outlive this object.
    explicit ComponentHost(AB::InterfaceBase& instance) : instance(instance) {}

    void beginParameterEdit(int slot) override { instance.beginParameterEdit(slot); }
    void automateParameter(int slot, float normalized) override { instance.automateParameter(slot, normalized); }
    void endParameterEdit(int slot) override { instance.endParameterEdit(slot); }
    void parametersChanged(int slot, int properties) override { instance.parametersChanged(slot, properties); }
    void refreshParameterValues() override { instance.refreshParameterValues(); }
    // This is the instance's own mutex: a lock taken through here also shuts out those who lock it
    // at the instance.
    std::recursive_mutex& getProcessingMutex() override { return instance.getProcessingMutex(); }

    bool sendHostMessage(int message, std::span<const std::byte> data) override
    {
        return instance.sendHostMessage(message, data);
    }

private:
    AB::InterfaceBase& instance;
};

} // namespace KV::FXF::APP
