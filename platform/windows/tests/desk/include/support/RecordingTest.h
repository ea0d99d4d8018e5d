#pragma once

#include <support/Desk.h>

#include <windows/Placement.h>
#include <windows/Window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace support {

/// A test beside another program, with a visible top-level window, `own`. The windows of the class "Recorder" keep
/// every message that reaches them in `received`, in order.
struct RecordingTest : testing::Test {
    static LRESULT record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        received.push_back({window, message, wParam, lParam, 0, {}});
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void SetUp() override
    {
        received.clear();
        WNDCLASSW description{};
        description.lpfnWndProc = record;
        description.lpszClassName = u"Recorder";
        RegisterClassW(&description);
        own = CreateWindowExW(0, u"Recorder", u"Own", WS_THICKFRAME | WS_VISIBLE, 700, 100, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    }

    void TearDown() override { DestroyWindow(own); }

    /// How many of the message the window has received.
    static int count(HWND window, UINT message)
    {
        return static_cast<int>(
            std::ranges::count_if(received, [&](const MSG& m) { return m.hwnd == window && m.message == message; }));
    }

    static inline std::vector<MSG> received;
    Desk desk;
    HWND own = nullptr;
};

} // namespace support
