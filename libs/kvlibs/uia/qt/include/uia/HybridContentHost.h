#pragma once

#include <gp/Geometry.h>
#include <uia/HybridContentManager.h>

namespace KV::UIA {

class Window;

/// The side of a Qt view that a `HybridContentManager` drives. GUI thread only.
class HybridContentHost {
public:
    virtual ~HybridContentHost() = default;

    virtual GP::Rect mapRect(const GP::Rect& rect) const { return rect; }
    virtual Window* getHostWindow() const = 0;
    virtual void setKeyboardFocus(bool /*on*/) {}

    /// These take the manager's size, its scale and its address to the view.
    virtual void resizeContentToManager() = 0;
    virtual void setScale() = 0;
    virtual void installManagerProperty() = 0;

    /// Tells the manager's listener, unless there is none or the manager is blocked.
    void resizeContent(const QSizeF& size);

    HybridContentManager* manager = nullptr;
};

} // namespace KV::UIA
