/*
 * Runs QML editors inside a real host window and checks sizing, control lookup, failed loads,
 * import paths, reloading, lifetime and the hybrid content link. Each test writes its scene to a
 * file in a temporary home, and attaching the editor window makes SceneEditor load it. The window
 * owns the editor, so the bare `editor` pointer is good only until the window is reset.
 */
#include <ab/EditorQt.h>
#include <ab/EditorWindow.h>
#include <ab/OpenEditors.h>

#include <gmock/gmock.h>
#include <qt/NativeHandle.h>
#include <qt/QtApplicationHolder.h>
#include <support/TemporaryHome.h>
#include <uia/HybridContentHost.h>

#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <fstream>

namespace KV::AB {
namespace {

using namespace testing;

std::filesystem::path sceneFile()
{
    return support::home() / "Scene.qml";
}

void writeScene(const std::string& scene)
{
    // The stream is a temporary, so the file is complete and closed when this statement ends.
    std::ofstream(sceneFile()) << "import QtQuick\n" << scene;
}

struct SceneEditor : EditorQt {
    SceneEditor() : EditorQt(nullptr) {}

    void openContent() override
    {
        const QUrl url = QUrl::fromLocalFile(sceneFile().c_str());
        openQuickViewWithUrlAndProperties(url, {{"editor", this}}, {400, 300}, reloads ? url : QUrl());
    }

    // Null if the window shows no scene, as after a failed load.
    QQuickItem* root() const { return quickWindow()->contentItem()->childItems().value(0); }

    // Runs once the engine has its final paths, which makes it the place to record them.
    void rootObjectCreated(QQmlEngine* engine) override
    {
        importPaths = engine->importPathList();
        pluginPaths = engine->pluginPathList();
    }

    bool reloads = false;
    QStringList importPaths;
    QStringList pluginPaths;
};

struct QmlEditor : Test {
    QmlEditor() { host.create(); }

    void open(const std::string& scene)
    {
        writeScene(scene);
        ASSERT_TRUE(window->attach(kv::qt::nativeHandleOf(&host)));
    }

    // Members are destroyed in reverse order: the editor window goes first, then the host, and the
    // Qt application last, as Qt's windows need it.
    const kv::qt::QtApplicationHolder holder{{"Echo"}};
    QWindow host;
    SceneEditor* editor = new SceneEditor;
    std::optional<EditorWindow<UIA::Window>> window{std::in_place, std::unique_ptr<Editor>(editor)};
};

TEST_F(QmlEditor, FollowsItsRootItemsScaleWithoutShrinking)
{
    open("Item { width: 872; height: 379; scale: 1.25 }");
    QSignalSpy changes(editor, &EditorQt::sizeChanged);
    // Heights are cut: 379 gives 473.75, 663.25 and 568.5 at the scales 1.25, 1.75 and 1.5.
    // Returning to 473 at the end shows that the root kept its exact height.
    const std::pair<double, GP::Size> cases[] = {
        {1.25, {1090, 473}}, {1.75, {1526, 663}}, {1.5, {1308, 568}}, {1.0, {872, 379}}, {1.25, {1090, 473}}};
    for (const auto& [scale, size] : cases) {
        editor->root()->setScale(scale);
        EXPECT_EQ(editor->getSize(), size);
        EXPECT_EQ(window->getWindowSize(), size);
    }
    editor->setSize(QSize(1090, 473));
    // The first case repeats the scale already set and setSize repeats the size, so only the four
    // real changes are signalled.
    EXPECT_EQ(changes.size(), 4);

    editor->setSize(QSize(500, 251));
    // 500 and 251 divided by the scale of 1.25; the fraction is kept.
    EXPECT_EQ(editor->root()->size(), QSizeF(400, 200.8));
    EXPECT_EQ(window->getWindowSize(), (GP::Size{500, 251}));
}

TEST_F(QmlEditor, FindsTheLastVisibleControlAtAPoint)
{
    open(R"(Item {
        width: 100; height: 100; scale: 2; transformOrigin: Item.TopLeft
        component Control: Item { property var automationParameter; width: 20; height: 20 }
        Control { automationParameter: 1; width: 90 }
        Control { automationParameter: 2; x: 20 }
        Item { visible: false; Control { automationParameter: 3; x: 40 } }
        Control { automationParameter: "none"; x: 60 }
    })");
    // The scale of 2 halves the points: 60 is 30 in the scene, where control 2 covers control 1,
    // and 100 is 50, where the hidden control 3 is passed over. At 140 the text value blocks
    // control 1 beneath it, and 190 lies past the last control.
    for (const auto& [x, slot] : {std::pair{20, 1}, {60, 2}, {100, 1}, {140, -1}, {170, 1}, {190, -1}})
        EXPECT_EQ(editor->controlIndexAt({x, 20}), slot) << x;
}

TEST_F(QmlEditor, ShowsARedWindowForASceneThatIsBrokenOrNoItem)
{
    QSignalSpy errors(editor, &EditorQt::onQMLLoadError);
    for (const char* scene : {"Item { nonsense", "QtObject {}"}) {
        open(scene);
        EXPECT_EQ(editor->quickWindow()->color(), Qt::red);
        // This is the fallback size given in openContent, which replaces the size set for the
        // failure.
        EXPECT_EQ(window->getWindowSize(), (GP::Size{400, 300}));
    }
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(QmlEditor, FindsModulesInItsResourcesQtsFolderAndItsOwnPathsOnlyAndPlugInsInNoFolder)
{
    editor->addImportPath(support::home().c_str());
    open("import QtQuick.Controls.Basic\nButton { text: 'Qt\\'s own' }");
    ASSERT_NE(qobject_cast<QQuickItem*>(editor->root()), nullptr) << "a scene uses Qt's controls";
    EXPECT_THAT(editor->importPaths,
                ElementsAre(support::home().c_str(), QLibraryInfo::path(QLibraryInfo::QmlImportsPath), "qrc:/qt/qml",
                            "qrc:/qt-project.org/imports"));
    EXPECT_THAT(editor->pluginPaths, IsEmpty());
}

TEST_F(QmlEditor, ReloadsAChangedSource)
{
    editor->reloads = true;
    open("Item { width: 50; height: 50 }");
    const QPointer<QQuickItem> first = editor->root();
    writeScene("Item { width: 640; height: 80 }");
    // Waiting also runs the event loop, which the watcher, the reload timer and the deferred
    // deletion of the first root all need.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->getSize() == GP::Size{640, 80} && !first; }, 60000));
}

TEST_F(QmlEditor, CountsAsOpenForAsLongAsItsWindowLives)
{
    open("Item { width: 50; height: 50 }");
    window->show();
    EXPECT_EQ(OpenEditors::count(), 1U);

    const QPointer<QObject> deleted[] = {editor, editor->window(), editor->root()};
    window.reset();
    // No event loop runs in between, so this holds only because the teardown deletes these objects
    // directly.
    EXPECT_THAT(deleted, Each(Property(&QPointer<QObject>::isNull, true)));
    EXPECT_EQ(OpenEditors::count(), 0U);
}

TEST_F(QmlEditor, CanBeDrivenByAHybridContentManager)
{
    struct Client : UIA::HybridContentManager::Client, UIA::HybridContentManager::Listener {
        void updateContent() override { calls += "update "; }
        void invalidateContent() override { calls += "invalidate "; }
        void contentResized(QSizeF size) override { calls += std::to_string(int(size.width())); }
        std::string calls;
    } client;
    UIA::HybridContentManager manager{.contentSize = {99.5, 60.4}, .clients = {&client}, .listener = &client};
    UIA::HybridContentHost& content = editor->getHybridContentHost();
    // Set before opening, so that adopting the window installs the property checked below.
    content.manager = &manager;
    open("Item { width: 50; height: 50 }");
    EXPECT_TRUE(editor->window()->property("uia_private_hybridContentManager").isValid());

    content.resizeContentToManager();
    EXPECT_EQ(window->getWindowSize(), (GP::Size{100, 60}));
    GP::Size preferred;
    EXPECT_TRUE(content.forwardToWindow(UIA::Event::QueryZoomSize, &preferred)) << "the editor window answers";
    EXPECT_EQ(preferred, (GP::Size{100, 60}));
    // Has no controller and hence no window to forward to.
    SceneEditor unshown;
    EXPECT_FALSE(unshown.getHybridContentHost().forwardToWindow(UIA::Event::QueryZoomSize, &preferred));
    window->setKeyboardFocus(true);
    EXPECT_TRUE(editor->isKeyboardGrabEnabled());

    window->update();
    window->invalidate();
    window->onWindowResized({70, 70});
    EXPECT_EQ(client.calls, "update invalidate 70");
    // The manager and client are locals and would end before the fixture's window, which still
    // refers to them.
    window.reset();
}

} // namespace
} // namespace KV::AB
