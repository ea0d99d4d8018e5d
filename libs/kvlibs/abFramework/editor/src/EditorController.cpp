/*
 * Sits between a window and the editor it owns, passing calls down to the editor and keeping the
 * size the two share. A native editor gets a picture to draw into: each update takes its dirty
 * region, draws it, and either hands the picture to the window or invalidates the region for a
 * later paint. A QML editor has no picture here and is asked to update its content instead. The
 * editor may be null, in which case open, show, close and hide return without effect.
 */
#include <ab/EditorController.h>

#include <ab/EditorQt.h>
#include <ab/NativeEditor.h>

#include <uia/Scaling.h>

namespace KV::AB {

EditorController::EditorController(std::unique_ptr<Editor> ownedEditor) : editor(std::move(ownedEditor))
{
    if (editor)
        editor->setController(this);
    if (nativeEditor() != nullptr)
        picture = std::make_unique<UIA::Picture>();
}

// The derived window is already gone at this point, so the editor loses its pointer before the
// members are destroyed; otherwise its own teardown could call back through it.
EditorController::~EditorController()
{
    if (editor)
        editor->setController(nullptr);
}

EditorQt* EditorController::qmlEditor() const
{
    return dynamic_cast<EditorQt*>(editor.get());
}

NativeEditor* EditorController::nativeEditor() const
{
    return dynamic_cast<NativeEditor*>(editor.get());
}

void EditorController::open(const GP::Size& newSize)
{
    if (!editor)
        return;
    storeSize(newSize);
    if (editor->getSize() != newSize)
        editor->setSize(newSize);
    editor->open();
}

void EditorController::show()
{
    if (editor)
        editor->show();
}

void EditorController::close()
{
    if (editor)
        editor->close();
}

void EditorController::hide()
{
    if (editor)
        editor->hide();
}

void EditorController::onWindowResized(const GP::Size& newSize)
{
    if (editor)
        editor->setSize(newSize);
    storeSize(newSize);
}

void EditorController::update()
{
    if (NativeEditor* native = nativeEditor())
        repaint(native->takeDirtyRegion());
    else if (EditorQt* qml = qmlEditor())
        qml->updateContent();
}

bool EditorController::query(int kind, std::intptr_t value, void* data)
{
    return editor && editor->query(kind, value, data);
}

void EditorController::checkWindowSize()
{
    if (!editor || !editor->tracksWindowSize())
        return;
    syncHostViewSize();

    // A single pixel can come from rounding between logical and physical sizes.
    const GP::Size now = getWindowSize();
    // A skipped change leaves lastWindowSize as it was, so small steps add up: after 100, a width
    // of 101 is ignored but 102 is reported.
    if (std::abs(now.width - lastWindowSize.width) <= 1 && std::abs(now.height - lastWindowSize.height) <= 1)
        return;
    lastWindowSize = now;
    editor->windowSizeChanged(now);
}

void EditorController::storeSize(const GP::Size& newSize)
{
    size = newSize;
    refreshPicture();
}

void EditorController::refreshPicture()
{
    if (size.width <= 0 || size.height <= 0)
        return;
    const bool hasWindow = getWindow()->getImpl() != nullptr;

    if (NativeEditor* native = nativeEditor()) {
        // A size of 400 by 300 at a scale of 1.5 needs 600 by 450 pixels. Without a window the
        // picture is still resized, just not drawn.
        const GP::Size pixels = UIA::DETAIL::scaled(size, dpiScale);
        if (picture->resize(pixels.width, pixels.height, true) && hasWindow) {
            // Resizing keeps no pixel, so what the editor still had to draw is part of this.
            native->takeDirtyRegion();
            repaint({.rects = {}, .bounds = GP::Rect::at({}, size)});
        }
    } else if (EditorQt* qml = qmlEditor(); qml != nullptr && hasWindow) {
        qml->fitRootItem();
    }
}

void EditorController::repaint(const UIA::Region& region)
{
    // Callers must have a native editor, since the picture is created for no other kind.
    if (region.bounds.isEmpty() || !picture->hasBuffer())
        return;
    nativeEditor()->draw(*picture, region);
    if (!getWindow()->updateLayered(*picture))
        invalidateRegion(region);
}

} // namespace KV::AB
