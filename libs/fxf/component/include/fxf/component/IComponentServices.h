#pragma once

namespace KV::FXF::COMP {

/// The process-wide facilities of the upper layers that a component uses. Called on the GUI thread.
class IComponentServices {
public:
    virtual ~IComponentServices() = default;

    /// Whether a control that is being dragged hides the mouse pointer and holds it in place.
    virtual void setPointerFreezingEnabled(bool enabled) = 0;
    /// Usage data: the view size, in percent, of an instance that is closing.
    virtual void recordInstanceViewSize(unsigned percent) = 0;
};

} // namespace KV::FXF::COMP
