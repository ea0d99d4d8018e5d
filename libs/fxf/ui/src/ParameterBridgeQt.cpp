#include <fxf/ui/ParameterBridgeQt.h>

#include <fxf/component/IComponentAudio.h>
#include <fxf/component/MutedHostReport.h>
#include <fxf/ui/QComponentUI.h>

#include <algorithm>
#include <utility>

namespace KV::FXF::COMP {
namespace {

constexpr int noSlot = ParameterBase::noHostIndex;

IHost* hostOf(const QComponentUI& ui)
{
    const IComponentAudio* audio = ui.getComponentAudio();
    return audio ? audio->getHost().host : nullptr;
}

} // namespace

ParameterBridgeQt::ParameterBridgeQt(QComponentUI& owner, ParameterBase& parameter)
    : owner(owner),
      parameter(&parameter),
      observerBit(parameter.allocateObserverBit()),
      automationId(parameter.hostIndex),
      gestureSlot(noSlot)
{
    owner.bridges.push_back(this);
}

ParameterBridgeQt::~ParameterBridgeQt()
{
    endGesture();
    detach();
    *std::ranges::find(owner.bridges, this) = owner.bridges.back();
    owner.bridges.pop_back();
}

void ParameterBridgeQt::poll()
{
    if (!parameter)
        return;
    pollValue();
    if (const int slot = parameter->hostIndex; slot != automationId) {
        automationId = slot;
        onAutomationIdChanged();
    }
}

/// A value that the engine has moved by itself is no edit, so the host does not hear of it.
void ParameterBridgeQt::pollValue()
{
    const MutedHostReport muted(*parameter);
    parameter->refreshValue();
    if (parameter->takeChange(observerBit))
        onParameterValueChanged();
}

void ParameterBridgeQt::detach()
{
    if (parameter)
        parameter->releaseObserverBit(observerBit);
    parameter = nullptr;
}

void ParameterBridgeQt::beginGesture()
{
    IHost* host = hostOf(owner);
    gestureSlot = host ? parameter->hostIndex.load() : noSlot;
    if (gestureSlot != noSlot)
        host->beginParameterEdit(gestureSlot);
}

/// Automation of a mode can take the parameter off its slot in the middle of a drag.
void ParameterBridgeQt::endGesture()
{
    const int slot = std::exchange(gestureSlot, noSlot);
    if (IHost* host = hostOf(owner); host && slot != noSlot)
        host->endParameterEdit(slot);
}

} // namespace KV::FXF::COMP
