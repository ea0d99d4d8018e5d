/*
 * A popup menu bound to an editor's window: it opens at a point in that window's coordinates and
 * hides when the window is minimised, hidden or otherwise changes its visibility.
 */
#include <fxf/ui/QFXFMenu.h>

#include <fxf/ui/IQmlEditor.h>

namespace KV::FXF::COMP {

QFXFMenu::QFXFMenu(const IQmlEditor& editor) : editorWindow(editor.getQmlWindow())
{
    if (editorWindow)
        connect(editorWindow, &QWindow::visibilityChanged, this, &QMenu::hide);
    connect(this, &QMenu::aboutToHide, this, &QFXFMenu::onClose);
    setStyleSheet("font-size: 12px;");
}

void QFXFMenu::popupAtWidgetPos(unsigned x, unsigned y)
{
    if (editorWindow)
        popup(editorWindow->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y))));
}

} // namespace KV::FXF::COMP
