#include "../TestWindow.h"

#include <gp/Log.h>
#include <uia/AttachedWindow.h>
#include <uia/Screen.h>
#include <windows/Input.h>
#include <windows/Menus.h>
#include <windows/SimulatedMonitors.h>

using namespace KV::UIA;
using KV::GP::Point;
using KV::GP::Rect;
using KV::GP::Size;
using testing::ElementsAre;

namespace {

constexpr windows::Monitor at120{{0, 0, 1920, 1080}, {0, 30, 1920, 1080}, 120};
constexpr windows::Monitor at192{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 192};

struct NativeWindow : testing::Test {
    NativeWindow() { window.data.hiDpiRequested = window.data.integerPictureScale = true; }

    DETAIL::WindowImpl& impl() const { return *window.getImpl(); }

    windows::SimulatedMonitors monitors{{at120, at192}};
    StartedLayer layer;
    TestWindow window;
};

TEST_F(NativeWindow, At120DpiLogicalUnitsAreScaledAndPicturesDoubled)
{
    window.open(Rect::at({100, 200}, {402, 300}), WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(impl().getDpiScale(), 1.25f);
    EXPECT_EQ(impl().getPictureScale(), 2.0f);
    EXPECT_EQ(impl().getRect({true, true}), Rect::at({101, 201}, {503, 375}));
    EXPECT_EQ(impl().getRect({true, false}), (Rect{81, 161, 483, 461}));
    EXPECT_EQ(impl().getRect({false, false}), Rect::at({100, 200}, {505, 377})) << "the desktop counts in pixels";
    EXPECT_EQ(impl().getPhysicalGeometry(true), Rect::at({102, 202}, {503, 375}));
    EXPECT_EQ(impl().clientToScreen(Rect{0, 0, 10, 2}), (Rect{101, 201, 114, 204}));
    EXPECT_EQ(impl().screenToClient({151, 226}), (Point{40, 20}));

    window.setSize({200, 100}, true);
    impl().setPosition({40, 80}, true);
    EXPECT_EQ(impl().getRect({true, true}), Rect::at({50, 100}, {250, 125}));
    impl().setRect({8, 40, 88, 80}, {true, false});
    EXPECT_EQ(impl().getRect({false, true}), (Rect{9, 49, 111, 101}));
}

TEST_F(NativeWindow, AChildThatDoesNotScaleIsStillPlacedInItsParentsUnits)
{
    window.data.mixedHostingRequested = true;
    window.open({0, 30, 400, 330});
    TestWindow child;
    child.data.owner = &window;
    child.open(Rect::at({40, 20}, {100, 50}), WS_CHILD | WS_VISIBLE, Native::Child);
    EXPECT_FALSE(child.isHiDpiAware());
    EXPECT_EQ(child.getImpl()->getRect({false, true}), Rect::at({50, 25}, {100, 50}));
    EXPECT_EQ(child.getImpl()->getRect({false, false}), Rect::at({40, 20}, {100, 50}));
}

TEST_F(NativeWindow, OnAnotherMonitorItKeepsItsLogicalSizeAndItsChildIsTold)
{
    TestWindow child;
    std::vector<float> scales;
    window.open({100, 100, 500, 400});
    child.data = window.data;
    child.data.owner = &window;
    child.data.integerPictureScale = false;
    child.open({0, 0, 10, 10}, WS_CHILD, Native::Child);
    window.collect(Event::PictureScaleChanged, scales);
    child.collect(Event::PictureScaleChanged, scales);

    impl().setPhysicalPosition({2500, 300}, false);
    EXPECT_THAT(scales, ElementsAre(2.0f, 1.0f));
    EXPECT_EQ(window.getPhysicalSize(true), (Size{800, 600}));
    EXPECT_EQ(child.getImpl()->getDpi(), 192U);

    monitors.change({at120});
    EXPECT_EQ(layer.app().count(Event::DisplayChanged), 1);
    EXPECT_EQ(DETAIL::screenList().size(), 1U);
}

TEST_F(NativeWindow, OffEveryScreenItIsBroughtBack)
{
    window.open(Rect::at({-5000, 2000}, {400, 80}));
    EXPECT_EQ(impl().getPosition(false), (Point{-250, 1030}));
    impl().setPosition({500, -700}, false);
    EXPECT_EQ(impl().getPosition(false), (Point{500, 30}));

    WindowPlacement stored = impl().getPlacement();
    stored.position = {-3000, 100};
    stored.clientSize = {9000, 100};
    impl().setPlacement(stored);
    EXPECT_EQ(impl().getRect({}), Rect::at({0, 30}, {500, 100})) << "a size beyond the desktop is ignored too";
}

TEST_F(NativeWindow, APlacementBringsBackTheShowStateAndTheRestoredRectangle)
{
    std::vector<ShowStateChange> changes;
    window.open(Rect::at({100, 200}, {400, 80}), WS_OVERLAPPEDWINDOW);
    impl().setRect(Rect::at({110, 210}, {502, 102}), {});
    EXPECT_EQ(impl().getPlacement().showState, WindowPlacement::Hidden) << "moving does not show it";
    window.collect(Event::ShowStateChanged, changes);
    impl().maximize();
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].newState, ShowStateChange::Maximized);
    EXPECT_EQ(impl().getRect({}), (Rect{0, 30, 1920, 1080}));

    TestWindow next;
    next.open({500, 500, 600, 600}, WS_OVERLAPPEDWINDOW);
    next.getImpl()->setPlacement(impl().getPlacement());
    EXPECT_TRUE(next.getImpl()->isMaximized());
    next.getImpl()->restore();
    EXPECT_EQ(next.getImpl()->getRect({}), Rect::at({110, 210}, {502, 102}));
}

TEST_F(NativeWindow, APlacementCountsTheWindowsAboveInTheSameLayer)
{
    TestWindow later;
    for (TestWindow* tool : {&window, &later})
        tool->open({100, 100, 200, 200}, WS_POPUP | WS_CAPTION, Native::Frameless, WS_EX_TOOLWINDOW);
    EXPECT_EQ(window.getPhysicalSize(true), window.getPhysicalSize(false)) << "a frameless window is all client area";
    EXPECT_EQ(impl().getPlacement().zLayer, WindowPlacement::ToolPopUp);
    EXPECT_EQ(impl().getPlacement().zIndexInLayer, 1);
    impl().raise();
    EXPECT_EQ(impl().getPlacement().zIndexInLayer, 0);
    EXPECT_EQ(window.count(Event::WindowRaised), 1);
}

TEST_F(NativeWindow, ItsOwnerLimitsItsSizeAndChoosesItsZoomedSize)
{
    window.open({100, 100, 500, 400});
    window.on<SizeLimits>(Event::QuerySizeLimits, [](auto& limits) { limits = {3, {200, 80}, {INT32_MAX, 400}}; });
    window.setSize({10, 900}, true);
    EXPECT_EQ(window.getPhysicalSize(true), (Size{250, 500}));
    MINMAXINFO info{};
    window.send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 16000);

    EXPECT_TRUE(impl().isZoomed());
    window.on<Size>(Event::QueryZoomSize, [](Size& size) { size = {320, 240}; });
    EXPECT_FALSE(impl().isZoomed());
    window.send(WM_SYSCOMMAND, Command::Zoom);
    EXPECT_EQ(window.getClientSize(), (Size{320, 240}));
}

TEST_F(NativeWindow, TheSystemMenuOffersZoomOnlyToANormalWindow)
{
    window.data.features = Window::CreateData::ZoomMenuItem | Window::CreateData::ToolbarMenuItem;
    window.open({100, 100, 500, 400}, WS_OVERLAPPEDWINDOW);
    HMENU menu = GetSystemMenu(window.getNativeHandle(), FALSE);
    WCHAR text[32];
    GetMenuStringW(menu, 1, text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), u"Show &Toolbar");

    impl().maximize();
    window.send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu));
    EXPECT_EQ(GetMenuState(menu, Command::Zoom, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_THAT(layer.app().events, ElementsAre(Event::UpdateMenu, Event::UpdateMenuItem, Event::UpdateMenuItem));
}

TEST_F(NativeWindow, ANewMenuBarDestroysTheOldOneButNotItself)
{
    window.open({100, 100, 500, 400});
    const HMenuBar first(CreateMenu());
    const HMenuBar second(CreateMenu());
    for (const HMenuBar* bar : {&first, &second, &second})
        impl().setMenuBar(*bar);
    EXPECT_EQ(first.getItemCount(), -1);
    EXPECT_EQ(second.getItemCount(), 0);
    EXPECT_EQ(window.getClientSize(), (Size{400, 300}));
}

TEST_F(NativeWindow, AnAttachedWindowMarksAForeignTitleAndLeavesTheWindowAlone)
{
    window.open({100, 100, 500, 400});
    impl().setTitle("Größe");
    {
        AttachedWindow attached;
        attached.attach(window.getNativeHandle());
        attached.getImpl()->updateTitle(true);
    }
    EXPECT_EQ(FindWindowW(nullptr, u"Größe*"), window.getNativeHandle());
}

TEST_F(NativeWindow, ClosingAndQuittingCanBeRefused)
{
    TestApplication& app = layer.app();
    window.open({100, 100, 500, 400});
    app.mainWindow = &window;
    window.on<bool>(Event::QueryClose, [](bool& allow) { allow = false; });
    app.on<bool>(Event::QueryQuit, [](bool& allow) { allow = false; });
    window.send(WM_CLOSE);
    window.send(WM_COMMAND, Command::Quit);
    EXPECT_NE(window.getNativeHandle(), nullptr);

    app.handlers.clear();
    app.quit();
    app.run();
    EXPECT_EQ(window.getImpl(), nullptr);
    EXPECT_EQ(window.getClientSize(), Size{});
}

TEST_F(NativeWindow, AcceleratorsWorkOnlyInAStandAloneProgram)
{
    std::vector<std::int32_t> commands;
    window.open({100, 100, 500, 400});
    window.collect(Event::Command, commands);
    layer.app().getAccelerators().addAccelerator(0x10001, 11);
    layer.app().getAccelerators().addAccelerator('A', 22);
    const auto type = [&](int flags) {
        window.send(WM_KEYDOWN, VK_F1, MAKELPARAM(1, flags));
        for (const UINT character : {WM_CHAR, WM_SYSCHAR}) {
            window.send(WM_KEYDOWN, 'A', MAKELPARAM(1, flags));
            window.send(character, 'a');
        }
        return std::exchange(commands, {});
    };
    EXPECT_THAT(type(0), ElementsAre());
    Application::setPlugInFormat(PlugInFormat::Standalone);
    EXPECT_THAT(type(0), ElementsAre(11, 22));
    EXPECT_THAT(type(KF_REPEAT), ElementsAre());
    impl().setSysCharAccelerators(true);
    window.on<std::string>(Event::Character, [](auto&) {});
    EXPECT_THAT(type(0), ElementsAre(11, 22)) << "a handled character is no accelerator, but a system one is now";
}

TEST_F(NativeWindow, RelativeRawMotionIsScaledByTheMouseSpeed)
{
    std::vector<RawMouseEventData> moves;
    window.open({100, 100, 500, 400});
    window.collect(Event::RawMouseMoved, moves);
    window.send(WM_MOUSEMOVE, 0, MAKELPARAM(-5, 50));
    for (const WORD flags : {WORD{0}, MOUSE_MOVE_ABSOLUTE}) {
        const RAWINPUT input{{}, {{flags, 10, -20}}};
        window.send(WM_INPUT, 0, reinterpret_cast<LPARAM>(&input));
    }
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_EQ(moves[0].position, (Point{-4, 40}));
    EXPECT_NEAR(moves[0].dy, -21.22, 0.01);
}

TEST_F(NativeWindow, ItsCreationIsTraced)
{
    namespace Log = KV::GP::Log;
    struct Lines : Log::Logger {
        using Logger::Logger;
        void deliverRecord(const Log::Record& record) override { all.emplace_back(record.message); }
        std::vector<std::string> all;
    };
    const auto lines = std::make_shared<Lines>("test");
    Log::setLoggers({{KV::GP::intern("uia.hidpi"), lines}});
    window.open({100, 100, 500, 400});
    Log::setLoggers({});
    EXPECT_THAT(lines->all,
                testing::IsSupersetOf({"---------- Top Level Window ----------", "Owner is DPI aware: no owner",
                                       "Apply pixel ratio: 1.25", "Applied physical window size: (500, 375)",
                                       "DPI awareness: DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2"}));
}

} // namespace
