#pragma once

#include <ab/Editor.h>

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;

Q_MOC_INCLUDE(<QQmlComponent>)

namespace kv::qt {
class QrcUrlInterceptor;
class QuickWindow;
} // namespace kv::qt

namespace KV::UIA {
class HybridContentHost;
}

namespace KV::AB {

class EditorQtHybridContentHost;

/// An editor that shows a QML scene in a window of its own, and is as large as the scene's root item times that item's
/// scale. A product derives from it and opens its scene in `openContent`. The scene is gone before the editor's QObject
/// children are, so these can be its context objects. GUI thread only.
class EditorQt : public QObject, public Editor {
    Q_OBJECT
    Q_PROPERTY(QSize size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool keyboardGrabEnabled READ isKeyboardGrabEnabled WRITE setKeyboardGrabEnabled NOTIFY
                   keyboardGrabEnabledChanged)

public:
    /// By the names that the scene knows them by.
    using ContextObjects = std::map<QString, QObject*>;

    /// Answers true for an event that the window must not get.
    using WindowEventFilter = std::function<bool(QObject* receiver, QEvent* event)>;

    explicit EditorQt(IInstrument* instrument);
    ~EditorQt() override;

    void open() override { openContent(); }
    void show() override;
    void hide() override;
    void setSize(const GP::Size& newSize) override;
    bool tracksWindowSize() const override { return true; }
    GP::Size getSize() const override;
    bool getMinimumSize(GP::Size& minimum) const override;
    bool getMaximumSize(GP::Size& maximum) const override;
    bool getPreferredSize(GP::Size& preferred) const override;
    Kind getKind() const final { return Kind::Qml; }
    void setScale(float /*scale*/) override {}

    /// Looks for the last visible item there with an "automationParameter" property.
    int controlIndexAt(const GP::Point& point) const override;

    /// These two apply to the scenes that are loaded afterwards.
    void addImportPath(const QString& path) { importPaths.append(path); }
    void addUrlMapping(const QString& prefix, const QString& target);

    /// Null before the editor is opened and after it has been closed.
    QQuickWindow* quickWindow() const;
    QWindow* window() const;

    /// Without a window the point stays as it is.
    QPointF mapToGlobal(const QPointF& point) const;
    QPoint mapToGlobal(const QPoint& point) const;

    /// Invalid until the editor has a size.
    QSize size() const noexcept { return currentSize; }
    bool isKeyboardGrabEnabled() const;

    /// Only before the window is first shown.
    void setSampleCount(int samples);

    /// Replaces an earlier filter; does nothing without a window.
    void installWindowEventFilter(WindowEventFilter filter);
    void removeWindowEventFilter() { windowEventFilter = nullptr; }

    UIA::HybridContentHost& getHybridContentHost() noexcept;
    virtual void updateContent();
    void invalidateContent();

    /// For the editor window.
    void syncWindowSize();
    void fitRootItem();
    void tearDownWindow();

public slots:
    void setSize(QSize newSize);
    void setKeyboardGrabEnabled(bool keyboardGrabEnabled);

signals:
    void sizeChanged(QSize newSize);
    void keyboardGrabEnabledChanged(bool keyboardGrabEnabled);
    void onQMLLoadComplete();
    void onQMLLoadError(QQmlComponent* component);

protected:
    virtual void openContent() = 0;
    virtual void configureEngine(QQmlEngine* /*engine*/) {}
    virtual void rootObjectCreated(QQmlEngine* /*engine*/) {}

    /// A scene that cannot be loaded leaves a red window of `fallbackSize`. When `reloadUrl` is a local file or folder,
    /// a change there loads the scene again.
    void openQuickViewWithUrlAndProperties(const QUrl& url, const ContextObjects& contextObjects, QSize fallbackSize,
                                           const QUrl& reloadUrl);

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void adoptWindow(kv::qt::QuickWindow* newWindow);
    void checkWindowSize();
    QQmlEngine* createEngine();
    void instantiateComponent(const QUrl& url, const ContextObjects& contextObjects);
    void finishLoading(QQmlComponent& component);
    void showScene(QQuickItem* newRoot, QQmlEngine* newEngine);
    void showFailure(QQmlComponent& component);
    void releaseRootItem();
    QSize sizeOfRootItem() const;
    void followRootItem();
    void setupReload(const QList<QUrl>& urls, std::function<void()> action);
    void watch(const QStringList& paths);

    QPointer<QQmlEngine> engine;
    /// The engine of a scene that is still on its way.
    QPointer<QQmlEngine> loadingEngine;
    std::unique_ptr<EditorQtHybridContentHost> hybridContentHost;
    QPointer<kv::qt::QuickWindow> ownWindow;
    QPointer<QQuickItem> rootItem;
    QSize currentSize;
    bool sizePending = false;
    bool fittingRootItem = false;

    /// Shared with the engines, which outlive the editor for a moment.
    std::shared_ptr<kv::qt::QrcUrlInterceptor> urlInterceptor;
    QStringList importPaths;
    WindowEventFilter windowEventFilter;
    QFileSystemWatcher sourceWatcher;
    QTimer reloadTimer;
};

} // namespace KV::AB
