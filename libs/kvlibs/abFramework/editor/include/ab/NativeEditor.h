#pragma once

#include <ab/Editor.h>

#include <uia/WindowImpl.h>

namespace KV::AB {

/// An editor that draws itself into a picture, which a native child window shows. GUI thread only.
class NativeEditor : public Editor {
public:
    using Editor::Editor;

    Kind getKind() const final { return Kind::Native; }

    /// What has changed since the last call, in logical units; empty bounds for nothing. Asked at every timer tick.
    virtual UIA::Region takeDirtyRegion() = 0;

    /// Draws at least `region`. The picture has the editor's size times the scale that `setScale` gave last.
    virtual void draw(UIA::Picture& picture, const UIA::Region& region) = 0;

    /// The window's events, such as those of mouse and keyboard. The editor may delete its window from here.
    virtual bool onEvent(int /*type*/, void* /*data*/) { return false; }
};

} // namespace KV::AB
