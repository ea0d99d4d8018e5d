#pragma once

#include <cstdint>

namespace KV::FXF::COMP {

class ParameterBase;
class QComponentUI;

/// Lets one QML object follow a parameter that any thread may change: it owns a bit of the parameter's change word,
/// which the UI object's poll looks at. GUI thread only.
class ParameterBridgeQt {
public:
    ParameterBridgeQt(QComponentUI& owner, ParameterBase& parameter);
    virtual ~ParameterBridgeQt();
    ParameterBridgeQt(const ParameterBridgeQt&) = delete;
    ParameterBridgeQt& operator=(const ParameterBridgeQt&) = delete;

    /// Reports what has changed since the last call, without allocating or locking.
    void poll();
    /// Lets go of a parameter that is about to be deleted. Its host is going too, and is told nothing.
    void detach();

    /// The host's slot as the last poll saw it; -1 for none.
    int getAutomationId() const noexcept { return automationId; }

protected:
    virtual void onParameterValueChanged() = 0;
    virtual void onAutomationIdChanged() = 0;

    /// Null once detached.
    ParameterBase* getParameter() const noexcept { return parameter; }

    /// The host's edit gesture. It ends on the slot on which it began, at the latest with this object.
    void beginGesture();
    void endGesture();

private:
    void pollValue();

    QComponentUI& owner;
    ParameterBase* parameter;
    /// 0 when the parameter had none to spare.
    std::uint32_t observerBit;
    int automationId;
    int gestureSlot;
};

} // namespace KV::FXF::COMP
