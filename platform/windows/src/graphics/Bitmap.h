#pragma once

#include <windows/Types.h>

#include <vector>

namespace windows {

/// Rows of 0xAARRGGBB pixels that somebody else owns. Row 0 is the top one, wherever it lies in memory.
struct PixelView {
    const std::uint32_t* pixels;
    LONG width;
    LONG height;
    bool bottomUp;

    const std::uint32_t* row(LONG y) const { return pixels + std::size_t(bottomUp ? height - 1 - y : y) * width; }
    RECT bounds() const { return {0, 0, width, height}; }
};

/// Pixels of its own, which start out as zero. One thread at a time.
class Bitmap {
public:
    Bitmap() = default;

    Bitmap(LONG width, LONG height, bool bottomUp = false)
        : pixels(std::size_t(width) * std::size_t(height)), width(width), height(height), bottomUp(bottomUp)
    {
    }

    PixelView view() const { return {pixels.data(), width, height, bottomUp}; }
    RECT bounds() const { return view().bounds(); }
    std::uint32_t* data() { return pixels.data(); }
    const std::uint32_t* row(LONG y) const { return view().row(y); }
    std::uint32_t* row(LONG y) { return data() + (view().row(y) - data()); }

    void fill(const RECT& area, std::uint32_t pixel);

    /// Scales `from` onto `to`, and draws what lies inside `clip` and both pictures.
    void draw(const RECT& to, const PixelView& source, const RECT& from, const RECT& clip, bool smooth);

private:
    std::vector<std::uint32_t> pixels;
    LONG width = 0;
    LONG height = 0;
    bool bottomUp = false;
};

} // namespace windows
