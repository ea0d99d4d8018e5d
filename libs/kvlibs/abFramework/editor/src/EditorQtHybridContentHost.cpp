/*
 * Links the editor's Qt window and the window around it with a hybrid content manager, which may
 * be absent. Scale and manager are stored as properties on the Qt window, while events and
 * invalidation go out through the controller's window.
 */
#include <ab/EditorQtHybridContentHost.h>

#include <ab/EditorController.h>
#include <ab/EditorQt.h>

#include <QVariant>

#include <cmath>

namespace KV::AB {

void EditorQtHybridContentHost::adoptWindow(QWindow* newWindow)
{
    window = newWindow;
    // A manager set before the window existed gets its properties here.
    if (manager != nullptr) {
        setScale();
        installManagerProperty();
    }
}

bool EditorQtHybridContentHost::forwardToWindow(int type, void* data)
{
    UIA::Window* shown = hostWindow();
    return shown != nullptr && shown->sendEvent(type, data);
}

void EditorQtHybridContentHost::invalidate()
{
    if (UIA::Window* shown = hostWindow())
        shown->invalidate();
}

UIA::Window* EditorQtHybridContentHost::hostWindow() const
{
    EditorController* controller = owner.getController();
    return controller != nullptr ? controller->getWindow() : nullptr;
}

void EditorQtHybridContentHost::resizeContentToManager()
{
    if (manager == nullptr)
        return;
    const QSizeF size = manager->contentSize;
    // Zero in both directions is taken as no size yet. Otherwise each side is rounded to the
    // nearest pixel: 99.5 by 60.4 becomes 100 by 60.
    if (!qFuzzyIsNull(size.width()) || !qFuzzyIsNull(size.height()))
        owner.setSize(QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))));
}

void EditorQtHybridContentHost::setScale()
{
    if (manager != nullptr && window)
        window->setProperty("scale", manager->contentScale);
}

void EditorQtHybridContentHost::installManagerProperty()
{
    if (window)
        UIA::setHybridContentManagerProperty(window, manager);
}

} // namespace KV::AB
