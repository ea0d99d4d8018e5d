#pragma once

#include "../TestWindow.h"

#include <uia/Picture.h>

#include <QGuiApplication>

namespace KV::UIA {

/// The layer and Qt on the test's display, with the pointer out of the way.
struct OnScreen : testing::Test {
    OnScreen() { support::xdotool("mousemove 2000 1200"); }

    /// The picture's left half gets one colour and the right half another.
    void paintHalves(GP::Size size, std::uint32_t left, std::uint32_t right)
    {
        picture.resize(size.width, size.height, true);
        int index = 0;
        for (std::uint32_t& pixel : picture.pixels())
            pixel = index++ % size.width < size.width / 2 ? left : right;
    }

    static bool shows(int x, int y, std::uint32_t colour)
    {
        return support::runUntil([&] { return support::screenPixel(x, y) == colour; });
    }

    int argumentCount = 0;
    QGuiApplication qt{argumentCount, nullptr};
    support::Desk desk;
    StartedLayer layer;
    Picture picture;
    TestWindow window;
};

} // namespace KV::UIA
