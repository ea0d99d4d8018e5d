#include <uia/AsyncEventTargetRegistry.h>
#include <uia/CursorTable.h>
#include <uia/DefaultDpiAwareness.h>
#include <uia/Initialize.h>
#include <uia/WindowImplWin32.h>

#include <gp/Module.h>

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace KV::UIA;

namespace {

TEST(Initialize, StartsAgainAfterAShutdownThatCameAfterQtsEnd)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 0;
    for (int round = 0; round < 2; ++round) {
        auto application = std::make_unique<QGuiApplication>(count, nullptr);
        ASSERT_TRUE(initialize());
        EXPECT_EQ(CursorTable::get(CursorTable::Blank)->shape(), Qt::BlankCursor);
        EXPECT_EQ(CursorTable::get(CursorTable::DragLink)->shape(), Qt::DragLinkCursor);
        EXPECT_EQ(CursorTable::get(17), nullptr);
        application.reset();
        shutdown();
        EXPECT_FALSE(isInitialised());
        EXPECT_EQ(CursorTable::get(0), nullptr);
    }
}

TEST(Initialize, AClassNameThatIsTakenFailsTheStartAndLeavesNothingBehind)
{
    ASSERT_TRUE(initialize());
    Window window;
    window.makeImpl<DETAIL::WindowImplWin32>().createWin32Window({}, DETAIL::WindowImplWin32::Overlay, WS_POPUP, 0);
    WCHAR name[256];
    ASSERT_GT(GetClassNameW(window.getNativeHandle(), name, 256), 0);
    window.close();
    shutdown();

    WNDCLASSW squatter{};
    squatter.lpfnWndProc = DefWindowProcW;
    squatter.hInstance = KV::GP::getModuleHandle();
    squatter.lpszClassName = name;
    ASSERT_NE(RegisterClassW(&squatter), 0);
    EXPECT_FALSE(initialize());
    EXPECT_EQ(AsyncEventTargetRegistry::instance(), nullptr);

    ASSERT_TRUE(UnregisterClassW(name, squatter.hInstance));
    EXPECT_TRUE(initialize());
    shutdown();
}

TEST(Initialize, APlugInsDefaultDpiAwarenessFollowsAHostThatIsNotAwarePerMonitor)
{
    const auto defaultUnder = [](DPI_AWARENESS_CONTEXT host, bool plugIn) {
        QCoreApplication::setAttribute(Qt::AA_PluginApplication, plugIn);
        int count = 0;
        const QCoreApplication application(count, nullptr);
        const ScopedDpiContext context(host);
        DETAIL::initDefaultDpiAwarenessContext();
        return DETAIL::defaultDpiAwarenessContext();
    };
    EXPECT_EQ(defaultUnder(DPI_AWARENESS_CONTEXT_UNAWARE, true), DPI_AWARENESS_CONTEXT_UNAWARE);
    EXPECT_EQ(defaultUnder(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, true), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    EXPECT_EQ(defaultUnder(DPI_AWARENESS_CONTEXT_UNAWARE, false), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

} // namespace
