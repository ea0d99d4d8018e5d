/*
 * Tests the key routing and input marks of `QuickWindow`, and the moves of `HostWindowEmbedder`,
 * with real windows. The fixture declares the holder before the window, since the application must
 * exist first and go last. `accepts` sends a press to the window and reads the accepted flag
 * afterwards. In the embedder's test, Qt windows act as hosts and the system is asked for the
 * native parent after each move.
 */
#include <qt/HostWindowEmbedder.h>
#include <qt/NativeHandle.h>
#include <qt/QtApplicationHolder.h>
#include <qt/QuickWindow.h>

#include <gmock/gmock.h>
#include <windows/Input.h>
#include <windows/Placement.h>

#include <QQuickItem>
#include <QTest>

namespace kv::qt {
namespace {

struct KeyEater : QQuickItem {
    using QQuickItem::QQuickItem;
    // The base would ignore the event; without that call it stays accepted.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }

    std::vector<int> keys;
};

struct QmlWindow : testing::Test {
    bool accepts(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        return press.isAccepted();
    }

    const QtApplicationHolder holder{{"Echo"}};
    QuickWindow window;
};

TEST_F(QmlWindow, GivesTheSceneKeysOnlyWithTheGrabAndAFocusedItem)
{
    KeyEater item(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60000));
    window.setKeyboardGrabEnabled(true, false);
    // The focus must rest on the content item first, to show that the grab alone does not give the
    // scene the key.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.activeFocusItem() == window.contentItem(); }, 60000));
    EXPECT_FALSE(accepts(Qt::Key_A));

    window.setKeyboardGrabEnabled(false, false);
    // The grab comes back through `followFocusItem`, not through a call from here.
    item.forceActiveFocus();
    EXPECT_TRUE(window.isKeyboardGrabEnabled());
    EXPECT_TRUE(accepts(Qt::Key_B));
    EXPECT_FALSE(accepts(Qt::Key_Shift));

    // `force` has no effect when the grab goes off. The item keeps its focus, yet C does not reach
    // it. Shift did reach it, although the press came back as not accepted.
    window.setKeyboardGrabEnabled(false, true);
    EXPECT_FALSE(accepts(Qt::Key_C));
    EXPECT_THAT(item.keys, testing::ElementsAre(Qt::Key_B, Qt::Key_Shift));
}

TEST_F(QmlWindow, RecordsThatInputReachedIt)
{
    QuickWindow::resetInputDelivered();
    EXPECT_FALSE(QuickWindow::wasInputDelivered());
    window.create();
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_TRUE(QuickWindow::wasInputDelivered());
}

TEST_F(QmlWindow, AsksADialogForAllKeysButTakesNoOtherNativeEventForAMessage)
{
    struct Exposed : QuickWindow {
        using QuickWindow::nativeEvent;
    } exposed;
    MSG message{};
    message.message = WM_GETDLGCODE;
    qintptr result = 0;
    // The message is the same, but under another event type it is not read as a Windows one and
    // goes to the base.
    EXPECT_FALSE(exposed.nativeEvent("xcb_generic_event_t", &message, &result));
    EXPECT_TRUE(exposed.nativeEvent("windows_generic_MSG", &message, &result));
    EXPECT_EQ(result, DLGC_WANTALLKEYS);
}

TEST(HostWindowEmbedder, MovesAWindowBetweenHostsAndOutlastsIt)
{
    const QtApplicationHolder holder({"Echo"});
    QWindow firstHost;
    QWindow secondHost;
    firstHost.show();
    secondHost.show();
    auto window = std::make_unique<QWindow>();
    const auto nativeParent = [&window] {
        // Gives the window system time to carry out the move before it is asked for the parent.
        QGuiApplication::sync();
        return GetParent(nativeHandleOf(window.get()));
    };
    QGuiApplication::sync();

    HostWindowEmbedder embedder;
    embedder.embed(nativeHandleOf(&firstHost), window.get());
    EXPECT_EQ(nativeParent(), nativeHandleOf(&firstHost));
    embedder.release();
    // The released window must outlive its former host: it still has a native parent, now the
    // parking window, and is not visible.
    firstHost.destroy();
    EXPECT_NE(nativeParent(), nullptr);
    EXPECT_FALSE(IsWindowVisible(nativeHandleOf(window.get())));

    embedder.embed(nativeHandleOf(&secondHost), window.get());
    EXPECT_EQ(nativeParent(), nativeHandleOf(&secondHost));
    // The embedder's `QPointer` turns null here, so the `release` that follows parks nothing and
    // only drops the wrapper.
    window.reset();
    embedder.release();
}

} // namespace
} // namespace kv::qt
