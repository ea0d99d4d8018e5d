#pragma once

#include <gp/Geometry.h>
#include <uia/HybridContentManager.h>

namespace KV::UIA {

/// The side of a Qt view that a `HybridContentManager` drives. GUI thread only.
class HybridContentHost {
public:
    virtual ~HybridContentHost() = default;

    virtual GP::Rect mapRect(const GP::Rect& rect) const { return rect; }

    /// Hands an event of the content to the window that shows it, and answers whether that window handled it.
    virtual bool forwardToWindow(int type, void* data) = 0;

    /// Asks for the content to be drawn again.
    virtual void invalidate() {}

    /// These take the manager's size, its scale and its address to the view.
    virtual void resizeContentToManager() = 0;
    virtual void setScale() = 0;
    virtual void installManagerProperty() = 0;

    /// Tells the manager's listener, unless there is none or the manager is blocked.
    void resizeContent(const QSizeF& size);

    HybridContentManager* manager = nullptr;
};

} // namespace KV::UIA
