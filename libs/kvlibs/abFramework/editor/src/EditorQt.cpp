/*
 * Runs a QML scene in a Qt Quick window and keeps the sizes of scene, window and host in step.
 * Opening a URL replaces the window, builds a fresh engine and loads a component; finishLoading
 * then either shows the new root item or turns the window red. Sizes travel both ways: a change of
 * the root item's size or scale goes through followRootItem to setSize, and a size from outside
 * reaches the root item through fitRootItem. A file watcher and a timer can repeat the load when
 * the sources change. Roots and engines that are replaced are deleted later, from the event loop,
 * while tearing down the window deletes the scene at once.
 */
#include <ab/EditorQt.h>

#include <ab/EditorController.h>
#include <ab/EditorQtHybridContentHost.h>
#include <ab/OpenEditors.h>

#include <qt/NativeHandle.h>
#include <qt/QrcUrlInterceptor.h>
#include <qt/QuickWindow.h>
#include <uia/DpiAwareness.h>

#include <QDir>
#include <QDirIterator>
#include <QLibrary>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopedValueRollback>
#include <QtPlugin>

#include <array>

namespace KV::AB {

namespace {

// Size of the red window after a failed load. If the first load fails before
// openQuickViewWithUrlAndProperties returns, the caller's fallback size replaces it.
constexpr QSize failureSize(800, 600);
constexpr QSize smallestWithoutWindow(10, 10);
constexpr QSize largestWithoutWindow(10000, 10000);
// Each change restarts the single-shot timer, so a burst of file notifications leads to one
// reload, 100 ms after the last of them.
constexpr std::chrono::milliseconds reloadDelay{100};

/// The modules of Qt's that the scenes import, directly or through one another, and whose types come in plug-ins
/// only, relative to Qt's installed QML folder.
constexpr std::array qtPluginModules{"QtQml/WorkerScript",    "QtQuick/Templates",      "QtQuick/Controls",
                                     "QtQuick/Controls/impl", "QtQuick/Controls/Basic", "QtQuick/Controls/Basic/impl"};

/// Hands the plug-ins of those modules to every engine of the process as though they were linked in. An engine looks
/// for plug-ins in no folder at all, so that none from the host's working folder or environment can get into the
/// host's process; these are loaded by their full paths below Qt's own folder, once, and stay loaded.
void offerQtPlugins()
{
    static const bool offered = [] {
        const QDir root(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
        for (const char* module : qtPluginModules) {
            for (const QFileInfo& file : QDir(root.filePath(QString::fromLatin1(module))).entryInfoList(QDir::Files)) {
                if (!QLibrary::isLibrary(file.fileName()))
                    continue;
                // Destroying a QLibrary does not unload the library, so the two function pointers
                // stay valid after this loop.
                QLibrary plugin(file.absoluteFilePath());
                const auto instance = reinterpret_cast<QtPluginInstanceFunction>(plugin.resolve("qt_plugin_instance"));
                const auto metaData =
                    reinterpret_cast<QtPluginMetaDataFunction>(plugin.resolve("qt_plugin_query_metadata_v2"));
                if (instance && metaData)
                    qRegisterStaticPluginFunction(QStaticPlugin(instance, metaData));
                else
                    qWarning() << "Not a QML plug-in of Qt's:" << file.absoluteFilePath() << plugin.errorString();
            }
        }
        return true;
    }();
    static_cast<void>(offered);
}

// Leaves `result` untouched for an invalid size. A default QSize is -1 by -1 and invalid, whereas
// 0 by 0 counts as valid.
bool giveIfValid(QSize size, GP::Size& result)
{
    if (size.isValid())
        result = {size.width(), size.height()};
    return size.isValid();
}

// Deletion waits for the event loop because the object may still be emitting the signal that led
// here. The pointer is cleared at once, so that later null checks already treat the object as
// gone.
template <typename Object>
void releaseLater(QPointer<Object>& object)
{
    if (object)
        object->deleteLater();
    object.clear();
}

} // namespace

EditorQt::EditorQt(IInstrument* instrument)
    : Editor(instrument), hybridContentHost(std::make_unique<EditorQtHybridContentHost>(*this))
{
}

EditorQt::~EditorQt()
{
    // The scene has to go before the engine that made it. The window takes the root item with it;
    // the delete below covers a root that never had a window.
    tearDownWindow();
    delete rootItem;
    releaseLater(loadingEngine);
    releaseLater(engine);
}

void EditorQt::show()
{
    // The flag is set when a size arrives while there is no window. It is consumed here, so a
    // second show does not resize again.
    if (!std::exchange(sizePending, false))
        return;
    syncWindowSize();
    if (EditorController* host = getController())
        host->requestHostViewSizeSync();
}

void EditorQt::hide()
{
    // Nothing may load a scene again once it has no window to go to.
    setupReload({}, [] {});
    // Deferred deletions run in the order they were posted, so the root item goes before its
    // engine.
    releaseRootItem();
    releaseLater(loadingEngine);
    releaseLater(engine);
}

// The window

QQuickWindow* EditorQt::quickWindow() const
{
    return ownWindow;
}

QWindow* EditorQt::window() const
{
    return ownWindow;
}

// A size the editor already has wins over that of the new window. Only if there is none, and the
// native window already exists, is the window's own size taken.
void EditorQt::adoptWindow(kv::qt::QuickWindow* newWindow)
{
    hybridContentHost->adoptWindow(newWindow);
    ownWindow = newWindow;
    if (currentSize.isValid())
        newWindow->resize(currentSize);
    else if (newWindow->handle() != nullptr)
        currentSize = newWindow->size();

    OpenEditors::raise();
    // This connection has no receiver object, so the disconnect(this) in tearDownWindow leaves it
    // in place and the count still falls when the window dies.
    connect(newWindow, &QObject::destroyed, OpenEditors::lower);
    newWindow->installEventFilter(this);
    checkWindowSize();
}

void EditorQt::tearDownWindow()
{
    if (!ownWindow)
        return;
    // Filter and connections go first, so that hiding and deleting the window cannot send move or
    // resize events back to the controller.
    ownWindow->removeEventFilter(this);
    ownWindow->disconnect(this);
    ownWindow->hide();

    // Before the window, whose end would make the scene's bindings look at a parent that is gone.
    delete rootItem;
    delete ownWindow;
}

void EditorQt::installWindowEventFilter(WindowEventFilter filter)
{
    // Without a window the filter is dropped, not kept for a window that comes later.
    if (ownWindow)
        windowEventFilter = std::move(filter);
}

bool EditorQt::eventFilter(QObject* receiver, QEvent* event)
{
    // The size check comes before the installed filter, so it also happens for events which that
    // filter swallows by returning true.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        checkWindowSize();
    return windowEventFilter && windowEventFilter(receiver, event);
}

void EditorQt::checkWindowSize()
{
    if (EditorController* host = getController())
        host->checkWindowSize();
}

QPointF EditorQt::mapToGlobal(const QPointF& point) const
{
    return ownWindow ? ownWindow->mapToGlobal(point) : point;
}

QPoint EditorQt::mapToGlobal(const QPoint& point) const
{
    return ownWindow ? ownWindow->mapToGlobal(point) : point;
}

void EditorQt::setSampleCount(int samples)
{
    if (!ownWindow)
        return;
    QSurfaceFormat format = ownWindow->format();
    // Qt resolves a window's format when it creates the native window, so a change after that has
    // no effect on the existing surface.
    format.setSamples(samples);
    ownWindow->setFormat(format);
}

bool EditorQt::isKeyboardGrabEnabled() const
{
    return ownWindow && ownWindow->isKeyboardGrabEnabled();
}

void EditorQt::setKeyboardGrabEnabled(bool keyboardGrabEnabled)
{
    if (!ownWindow)
        return;
    ownWindow->setKeyboardGrabEnabled(keyboardGrabEnabled, true);
    // Emitted on each call that finds a window, even if the state was the same before.
    emit keyboardGrabEnabledChanged(keyboardGrabEnabled);
}

UIA::HybridContentHost& EditorQt::getHybridContentHost() noexcept
{
    return *hybridContentHost;
}

void EditorQt::updateContent()
{
    if (UIA::HybridContentManager* manager = hybridContentHost->manager)
        manager->notifyClients();
}

void EditorQt::invalidateContent()
{
    if (UIA::HybridContentManager* manager = hybridContentHost->manager)
        manager->notifyClientsSecondary();
}

// The size

GP::Size EditorQt::getSize() const
{
    GP::Size result;
    giveIfValid(currentSize, result);
    return result;
}

bool EditorQt::getMinimumSize(GP::Size& minimum) const
{
    return giveIfValid(ownWindow ? ownWindow->minimumSize() : smallestWithoutWindow, minimum);
}

bool EditorQt::getMaximumSize(GP::Size& maximum) const
{
    return giveIfValid(ownWindow ? ownWindow->maximumSize() : largestWithoutWindow, maximum);
}

bool EditorQt::getPreferredSize(GP::Size& preferred) const
{
    preferred = getSize();
    return true;
}

void EditorQt::setSize(const GP::Size& newSize)
{
    // Goes through the hybrid content host rather than straight to the QSize overload, so that the
    // listener of an attached manager can hear of the new size.
    hybridContentHost->resizeContent(QSizeF(newSize.width, newSize.height));
}

// Announces real changes only. An equal size merely asks the host to sync its view, which also
// ends the round trip when a resized window or scene reports back the size just set. Without a
// window the size waits for show.
void EditorQt::setSize(QSize newSize)
{
    if (newSize == currentSize) {
        if (EditorController* host = getController())
            host->requestHostViewSizeSync();
        return;
    }
    currentSize = newSize;
    emit sizeChanged(newSize);
    if (ownWindow)
        syncWindowSize();
    else
        sizePending = true;
}

void EditorQt::syncWindowSize()
{
    // Returning when the window already has the size keeps repeated syncs from causing further
    // resize events.
    if (!ownWindow || !currentSize.isValid() || ownWindow->size() == currentSize)
        return;
    const UIA::ScopedDpiContext context(kv::qt::nativeHandleOf(ownWindow));
    ownWindow->resize(currentSize);
    fitRootItem();
}

QSize EditorQt::sizeOfRootItem() const
{
    const QSizeF scaled = rootItem->size() * rootItem->scale();
    return {static_cast<int>(scaled.width()), static_cast<int>(scaled.height())};
}

void EditorQt::fitRootItem()
{
    // Writing back a size that was cut to whole pixels would shrink the scene a little at every change of scale.
    if (!rootItem || rootItem->scale() <= 0 || sizeOfRootItem() == currentSize)
        return;
    // Setting the size emits the root item's change signals at once. Without the flag,
    // followRootItem would read back a size cut to whole pixels, possibly one short of the size
    // being set, and pass it to setSize.
    const QScopedValueRollback fitting(fittingRootItem, true);
    rootItem->setSize(QSizeF(getSize().width, getSize().height) / rootItem->scale());
}

void EditorQt::followRootItem()
{
    if (rootItem && !fittingRootItem)
        setSize(sizeOfRootItem());
}

// The scene

void EditorQt::addUrlMapping(const QString& prefix, const QString& target)
{
    if (!urlInterceptor)
        urlInterceptor = std::make_shared<kv::qt::QrcUrlInterceptor>();
    urlInterceptor->addRedirect(prefix, target);
}

// The window must exist before the load, as a local scene may be finished before
// instantiateComponent returns and is then put into it. If there is no root item by then, because
// loading failed or still goes on, the fallback size applies without a sizeChanged signal. An
// empty `reloadUrl` means that nothing is watched.
void EditorQt::openQuickViewWithUrlAndProperties(const QUrl& url, const ContextObjects& contextObjects,
                                                 QSize fallbackSize, const QUrl& reloadUrl)
{
    tearDownWindow();
    adoptWindow(new kv::qt::QuickWindow);
    instantiateComponent(url, contextObjects);
    if (!rootItem) {
        currentSize = fallbackSize;
        ownWindow->resize(fallbackSize);
    }
    setupReload({reloadUrl}, [this, url, contextObjects] { instantiateComponent(url, contextObjects); });
}

QQmlEngine* EditorQt::createEngine()
{
    // Whatever the host's environment or working folder holds must not be loaded in place of our own modules and
    // Qt's: the engine searches only our resources and Qt's own folder for modules, and no folder for plug-ins.
    offerQtPlugins();
    auto* created = new QQmlEngine;
    // addImportPath puts its path in front, so the last one added is searched first: the editor's
    // own paths, then Qt's folder, then the two resource folders.
    created->setImportPathList({});
    created->addImportPath(QStringLiteral("qrc:/qt-project.org/imports"));
    created->addImportPath(QStringLiteral("qrc:/qt/qml"));
    created->addImportPath(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    created->setPluginPathList({});

    if (urlInterceptor) {
        created->addUrlInterceptor(urlInterceptor.get());
        // The engine keeps a bare pointer to the interceptor and may outlive this editor, as its
        // deletion is deferred. The empty lambda holds a share of the interceptor until the engine
        // is destroyed.
        connect(created, &QObject::destroyed, [keptAlive = urlInterceptor] {});
    }
    configureEngine(created);
    for (const QString& path : std::as_const(importPaths))
        created->addImportPath(path);

    connect(created, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            qDebug() << warning;
    });
    return created;
}

// Each load gets an engine of its own, so a reload does not meet components that an earlier engine
// has cached. Until the load is finished the new engine stays in `loadingEngine`, and the scene on
// show keeps running on the old one.
void EditorQt::instantiateComponent(const QUrl& url, const ContextObjects& contextObjects)
{
    releaseLater(loadingEngine);
    QQmlEngine* newEngine = createEngine();
    loadingEngine = newEngine;
    for (const auto& [name, object] : contextObjects)
        newEngine->rootContext()->setContextProperty(name, object);

    // As a child of the engine, the component dies with it, also when a newer load releases the
    // engine halfway.
    auto* component = new QQmlComponent(newEngine, newEngine);
    component->loadUrl(url);
    if (component->isLoading())
        connect(component, &QQmlComponent::statusChanged, this, [this, component] { finishLoading(*component); });
    else
        finishLoading(*component);
}

// Ends a load, whether called directly or by the status signal. A component whose engine is no
// longer `loadingEngine` belongs to a load that was replaced, and is ignored.
void EditorQt::finishLoading(QQmlComponent& component)
{
    if (component.isLoading() || component.engine() != loadingEngine)
        return;

    std::unique_ptr<QObject> created(component.isReady() ? component.create() : nullptr);
    for (const QQmlError& error : component.errors())
        qWarning() << error;

    // Both casts rely on this check: a root that is no QQuickItem stays in `created`, is deleted
    // with it and counts as a failure. On success the exchange empties `loadingEngine`, so the
    // release at the end only touches an engine that showed nothing.
    if (qobject_cast<QQuickItem*>(created.get()) != nullptr)
        showScene(static_cast<QQuickItem*>(created.release()), std::exchange(loadingEngine, nullptr));
    else if (!component.isNull())
        showFailure(component);
    releaseLater(loadingEngine);
}

void EditorQt::showScene(QQuickItem* newRoot, QQmlEngine* newEngine)
{
    // The old root is let go before the old engine, and rootObjectCreated runs before the new root
    // is placed in the window.
    releaseRootItem();
    rootItem = newRoot;
    releaseLater(engine);
    engine = newEngine;
    rootObjectCreated(newEngine);

    if (ownWindow) {
        ownWindow->setColor(Qt::white);
        // The item parent makes the scene visible in the window; the QObject parent makes the
        // window own it.
        newRoot->setParentItem(ownWindow->contentItem());
        newRoot->setParent(ownWindow);
    }
    for (const auto change : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::scaleChanged})
        connect(newRoot, change, this, &EditorQt::followRootItem);
    // The signals were connected after creation, so the size the scene started with has to be
    // taken over by hand.
    followRootItem();
    emit onQMLLoadComplete();
}

void EditorQt::showFailure(QQmlComponent& component)
{
    releaseRootItem();
    if (ownWindow) {
        ownWindow->resize(failureSize);
        ownWindow->setColor(Qt::red);
    }
    emit onQMLLoadError(&component);
}

void EditorQt::releaseRootItem()
{
    // Deletion is deferred, and in the meantime a change of the old root's size must not resize
    // the editor.
    if (rootItem)
        rootItem->disconnect(this);
    releaseLater(rootItem);
}

// Searches depth first with a stack, taking the last child first, so that of overlapping siblings
// the later one wins. The point is in scene coordinates. The first visible item at the point that
// has the property ends the search, even if its value is no number, which gives noControl.
int EditorQt::controlIndexAt(const GP::Point& point) const
{
    std::vector<const QQuickItem*> pending;
    if (rootItem)
        pending.push_back(rootItem);
    while (!pending.empty()) {
        const QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item->isVisible())
            continue;

        const QVariant slot = item->property("automationParameter");
        if (slot.isValid() && item->contains(item->mapFromScene(QPointF(point.x, point.y)))) {
            bool isNumber = false;
            const int index = slot.toInt(&isNumber);
            return isNumber ? index : noControl;
        }
        // Children are searched even if the point lies outside their parent, since an item may
        // reach beyond its parent's bounds.
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return noControl;
}

// Reloading

void EditorQt::setupReload(const QList<QUrl>& urls, std::function<void()> action)
{
    // Replaces whatever was set up before: old watches and connections go first, or an earlier
    // action would still run as well. Qt warns about removing an empty list, hence the check.
    if (const QStringList watched = sourceWatcher.files() + sourceWatcher.directories(); !watched.isEmpty())
        sourceWatcher.removePaths(watched);
    sourceWatcher.disconnect(this);
    reloadTimer.disconnect(this);
    reloadTimer.setSingleShot(true);
    reloadTimer.setInterval(reloadDelay);

    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
        else if (!url.isEmpty())
            qDebug("reloadOnChange=true specified but Url is not a local file.");
    }
    watch(paths);

    const auto startReload = [this] { reloadTimer.start(); };
    connect(&sourceWatcher, &QFileSystemWatcher::fileChanged, this, startReload);
    connect(&sourceWatcher, &QFileSystemWatcher::directoryChanged, this, startReload);
    connect(&reloadTimer, &QTimer::timeout, this, [this, paths, action = std::move(action)] {
        // A text editor that saves by replacing the file has ended its watch.
        watch(paths);
        action();
    });
}

// Adds the path and, for a folder, everything below it. Paths still being watched are refused
// without harm, so calling this again before each reload only renews those that were lost.
void EditorQt::watch(const QStringList& paths)
{
    for (const QString& path : paths) {
        sourceWatcher.addPath(path);
        QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext())
            sourceWatcher.addPath(entries.next());
    }
}

} // namespace KV::AB
