#pragma once

#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace KV::FXF::COMP {

class IQmlEditor;

/// A pop-up menu that a scene opens over its editor's window, and that closes when the window goes. GUI thread only.
class QFXFMenu final : public QMenu {
    Q_OBJECT

public:
    explicit QFXFMenu(const IQmlEditor& editor);

    /// In the coordinates of the editor's window.
    Q_INVOKABLE void popupAtWidgetPos(unsigned x, unsigned y);

public Q_SLOTS:
    void onClose() {}

private:
    QPointer<QWindow> editorWindow;
};

} // namespace KV::FXF::COMP
