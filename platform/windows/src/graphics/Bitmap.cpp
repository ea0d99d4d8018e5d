/*
 * Fills rectangles of a 32-bit pixel buffer and scales one picture onto another. Scaling works
 * backwards: for each destination pixel it finds the source columns and rows underneath and stores
 * their average. The column spans are worked out once per call and reused for every row.
 */
#include "graphics/Bitmap.h"

#include "screen/Rects.h"

#include <array>

namespace windows {
namespace {

/// The source pixels, along one axis, under a destination pixel. Empty outside the source.
struct Span {
    LONG first;
    LONG end;
};

Span spanUnder(LONG offset, LONG length, LONG sourceStart, LONG sourceLength, LONG sourceLimit, bool smooth)
{
    const auto edge = [&](std::int64_t at) { return sourceStart + at * sourceLength / length; };
    const std::int64_t first = edge(offset);
    // Shrinking 10 source pixels to 4 puts the edges of offset 1 at 2 and 5, so smooth takes
    // pixels 2 to 4 and the plain mode only pixel 2. When enlarging, both edges can coincide, so
    // the span is held to at least one pixel.
    const std::int64_t end = smooth ? std::max(edge(offset + 1), first + 1) : first + 1;
    return {static_cast<LONG>(std::clamp<std::int64_t>(first, 0, sourceLimit)),
            static_cast<LONG>(std::clamp<std::int64_t>(end, 0, sourceLimit))};
}

std::uint32_t average(const PixelView& source, Span columns, Span rows)
{
    // Divides the sums below, so neither span may be empty; draw checks that before it calls.
    const auto count = std::uint64_t(columns.end - columns.first) * std::uint64_t(rows.end - rows.first);
    if (count == 1)
        return source.row(rows.first)[columns.first];

    std::array<std::uint64_t, 4> sums{};
    for (LONG y = rows.first; y < rows.end; ++y) {
        for (LONG x = columns.first; x < columns.end; ++x) {
            for (std::size_t channel = 0; channel < sums.size(); ++channel)
                sums[channel] += source.row(y)[x] >> (8 * channel) & 0xFF;
        }
    }
    std::uint32_t pixel = 0;
    for (std::size_t channel = 0; channel < sums.size(); ++channel)
        pixel |= static_cast<std::uint32_t>((sums[channel] + count / 2) / count) << (8 * channel);
    return pixel;
}

} // namespace

void Bitmap::fill(const RECT& area, std::uint32_t pixel)
{
    const RECT filled = intersection(area, bounds());
    for (LONG y = filled.top; y < filled.bottom; ++y)
        std::fill(row(y) + filled.left, row(y) + filled.right, pixel);
}

void Bitmap::draw(const RECT& to, const PixelView& source, const RECT& from, const RECT& clip, bool smooth)
{
    const RECT drawn = isEmpty(from) ? RECT{} : intersection(intersection(to, clip), bounds());
    std::vector<Span> columns;
    for (LONG x = drawn.left; x < drawn.right; ++x)
        columns.push_back(spanUnder(x - to.left, widthOf(to), from.left, widthOf(from), source.width, smooth));

    for (LONG y = drawn.top; y < drawn.bottom; ++y) {
        const Span rows = spanUnder(y - to.top, heightOf(to), from.top, heightOf(from), source.height, smooth);
        std::uint32_t* pixel = row(y) + drawn.left;
        for (const Span column : columns) {
            if (rows.first < rows.end && column.first < column.end)
                *pixel = average(source, column, rows);
            // Advances past skipped pixels too, which keep their old value, so that later columns
            // stay in place.
            ++pixel;
        }
    }
}

} // namespace windows
