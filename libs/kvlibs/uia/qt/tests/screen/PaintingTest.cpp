/*
 * Opens windows of several kinds, draws a two-coloured picture in them and compares single screen
 * pixels, mostly right beside an edge so that an error of one pixel shows. openInHost() makes the
 * window a child of a foreign host window whose corner is at 300,200, and its Paint handler draws
 * the fixture's picture. Other tests cover lifetime: a host destroyed first, handlers that close
 * or delete their own window, and an owner that goes before its native window.
 */
#include "OnScreen.h"

#include <uia/AttachedWindow.h>
#include <uia/AttachedWindowQtImpl.h>
#include <uia/DeviceContext.h>
#include <windows/Input.h>
#include <windows/SimulatedMonitors.h>

using namespace KV::UIA;
using namespace support;
using KV::GP::Point;
using KV::GP::Rect;
using KV::GP::Size;

namespace {

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t blue = 0x0000FF;

struct Painting : OnScreen {
    /// As an editor opens in a host's window.
    void openInHost(Size size)
    {
        AttachedWindow owner;
        owner.attach(host);
        window.data.owner = &owner;
        window.on<PaintEventData>(Event::Paint, [this](auto& paint) { paint.context->drawPicture(picture); });
        window.open(Rect::at({}, size), 0x52010000, Native::PlugInChild, WS_EX_CONTROLPARENT);
    }

    HWND host = desk.makeWindow({300, 200, 1300, 900});
};

TEST_F(Painting, AChildOfTheHostsWindowShowsItsPictureAndRepaintsOnlyWhatIsInvalid)
{
    window.data.flags = Window::CreateData::BackgroundGiven;
    window.data.backgroundColor = 0x123456;
    paintHalves({600, 400}, red, blue);
    openInHost({640, 400});
    WCHAR name[64];
    GetClassNameW(window.getNativeHandle(), name, 64);
    EXPECT_TRUE(std::u16string(name).starts_with(u"KVVSTChildWindow"));
    EXPECT_EQ(GetWindowLongPtrW(window.getNativeHandle(), GWL_STYLE), 0x52010000);
    EXPECT_EQ(GetParent(window.getNativeHandle()), host);

    // Screen 599,599 is pixel 299,399 of the child, the last one of the red half. At 900,200 the
    // picture's 600 columns have ended and the window's background shows.
    ASSERT_TRUE(shows(599, 599, red));
    EXPECT_EQ(screenPixel(600, 200), blue);
    EXPECT_EQ(screenPixel(900, 200), 0x123456U);

    paintHalves({600, 400}, blue, blue);
    picture.pixels()[20 * 600 + 10] = green;
    // The rectangle covers screen columns 310 to 329 and rows 220 to 224. Row 225 keeps the old
    // red although the picture is blue there by now, which proves that nothing more was repainted.
    window.getImpl()->invalidateRegion({.rects = {{10, 20, 30, 25}}, .bounds = {0, 0, 600, 400}});
    ASSERT_TRUE(shows(310, 220, green));
    EXPECT_EQ(screenPixel(329, 224), blue);
    EXPECT_EQ(screenPixel(329, 225), red);

    // A window laid over the child and removed again forces a repaint of the part left stale
    // above.
    desk.destroyWindow(desk.makeWindow({300, 200, 500, 400}));
    EXPECT_TRUE(shows(329, 225, blue)) << "what is uncovered is painted anew";
}

TEST_F(Painting, At120DpiADoubledPictureIsScaledToTheWindow)
{
    // Has to stay alive for the whole test, since the window's scale follows from the simulated
    // 120 dpi.
    const windows::SimulatedMonitors monitors({{{0, 0, 2560, 1440}, {0, 0, 2560, 1440}, 120}});
    window.data.hiDpiRequested = window.data.mixedHostingRequested = window.data.integerPictureScale = true;
    paintHalves({400, 200}, red, blue);
    openInHost({200, 100});
    // 120 dpi is 1.25 times 96, so 200 by 100 becomes 250 by 125. The 400 pixel wide picture is
    // shrunk to that width: red ends at 300 + 125 = 425 and the window at 550.
    EXPECT_EQ(window.getPhysicalSize(true), (Size{250, 125}));
    ASSERT_TRUE(shows(424, 324, red));
    EXPECT_EQ(screenPixel(425, 200), blue);
    EXPECT_EQ(screenPixel(549, 324), blue);
    EXPECT_EQ(screenPixel(550, 324), 0U);
}

TEST_F(Painting, ALayeredWindowTakesItsPicturePremultipliedAndUpright)
{
    paintHalves({40, 20}, 0x80FF4000, 0x00FFFFFF);
    picture.pixels()[0] = 0xFF010203;
    // Without an open layered window the update is refused.
    EXPECT_FALSE(window.updateLayered(picture));
    window.data.features = Window::CreateData::Layered;
    window.open({100, 100, 110, 110}, WS_POPUP | WS_VISIBLE, Native::Overlay);
    ASSERT_TRUE(window.updateLayered(picture));
    // The window opened at 10 by 10 and takes its size from the picture.
    EXPECT_EQ(window.getClientSize(), (Size{40, 20}));
    EXPECT_EQ(desk.pixelIn(window.getNativeHandle(), 0, 0), 0xFF010203);
    // Colours are multiplied by alpha 0x80: FF becomes 80 and 40 becomes 20. With alpha 0 the
    // white half becomes 0, and the opaque first pixel stays as it was, at the top.
    EXPECT_EQ(desk.pixelIn(window.getNativeHandle(), 0, 19), 0x80802000);
    EXPECT_EQ(desk.pixelIn(window.getNativeHandle(), 39, 19), 0U);
}

TEST_F(Painting, WhenTheHostDestroysItsWindowFirstTheChildIsTold)
{
    openInHost({100, 100});
    desk.destroyWindow(host);
    EXPECT_TRUE(window.receives(Event::WindowDestroyed));
    EXPECT_EQ(window.getImpl(), nullptr);

    // Opening in a host that no longer exists must fail quietly and leave no handle.
    openInHost({100, 100});
    EXPECT_EQ(window.getNativeHandle(), nullptr);
}

TEST_F(Painting, AHandlerMayCloseOrDeleteItsWindowInAnyEvent)
{
    paintHalves({10, 10}, red, blue);
    for (const int type :
         {Event::WindowCreated, Event::QuerySizeLimits, Event::ShowStateChanged, Event::Paint, Event::WindowActivated,
          Event::MouseEntered, Event::MouseButton, Event::KeyDown, Event::QueryClose, Event::WindowDestroyed}) {
        for (const bool deletes : {false, true}) {
            auto doomed = std::make_unique<TestWindow>();
            HWND handle = nullptr;
            doomed->data.features = Window::CreateData::DropTarget;
            doomed->handlers[type] = [&](void* data) {
                // The handle is saved first, because after the next line the window may be gone.
                // From there on the handler uses only its locals, the picture and the event's
                // data.
                handle = doomed->getNativeHandle();
                deletes ? doomed.reset() : doomed->close();
                // The paint context has to remain usable even when its window was closed or
                // deleted during the event.
                if (type == Event::Paint)
                    static_cast<PaintEventData*>(data)->context->drawPicture(picture);
                return false;
            };
            doomed->open({100, 100, 200, 200});
            // A set handle means the handler already ran while opening, and doomed may then be
            // null. Otherwise the focus change and the messages below provoke the remaining
            // events.
            HWND opened = handle ? nullptr : doomed->getNativeHandle();
            runPendingMessages();
            SetFocus(opened);
            for (const UINT message : {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_KEYDOWN, WM_CLOSE})
                SendMessageW(opened, message, 0, 0);
            EXPECT_TRUE(handle && !IsWindow(handle)) << type;
        }
    }
}

TEST_F(Painting, ANativeWindowOutlivesAnOwnerThatWasDeletedWithoutClosingIt)
{
    auto owner = std::make_unique<Window>();
    owner->makeImpl<Native>().createWin32Window({}, Native::Normal, WS_VISIBLE, 0);
    HWND handle = owner->getNativeHandle();
    owner.reset();
    runPendingMessages();
    EXPECT_TRUE(IsWindow(handle));
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(Painting, AnEmbeddedQtWindowIsMeasuredAndFocusedButNeverResized)
{
    const std::unique_ptr<QWindow> wrapper(QWindow::fromWinId(reinterpret_cast<WId>(host)));
    // The view is a child of the wrapper, which would delete it; declared later, it is destroyed
    // first on every way out.
    auto view = std::make_unique<QWindow>(wrapper.get());
    view->setGeometry(10, 20, 800, 400);
    view->show();
    ASSERT_TRUE(runUntil([&] { return view->isExposed(); }));
    auto& impl = window.makeImpl<AttachedWindowQtImpl>();
    impl.window = view.get();

    window.setSize({5, 5}, true);
    // The request for 5 by 5 is ignored and the view's own size is reported.
    EXPECT_EQ(window.getSize(false), (Size{800, 400}));
    // The host's corner, the view's offset and the point add up: 300 + 10 + 1 and 200 + 20 + 2.
    EXPECT_EQ(impl.clientToScreen(Point{1, 2}), (Point{311, 222}));
    EXPECT_EQ(impl.getDpi(), 96U);
    EXPECT_FALSE(impl.focusTopLevel());
    window.setFocus();
    EXPECT_TRUE(runUntil([&] { return QGuiApplication::focusWindow() == view.get(); }));
    EXPECT_TRUE(impl.focusTopLevel());
    EXPECT_EQ(GetFocus(), host);

    // The implementation must notice that its view was deleted and then report a null handle and
    // an empty size.
    view.reset();
    EXPECT_EQ(window.getNativeHandle(), nullptr);
    EXPECT_EQ(window.getClientSize(), Size{});
}

} // namespace
