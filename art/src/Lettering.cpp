/*
 * Turns text into fillable outlines. A letter is looked up as centre lines on a small grid, scaled
 * to the wanted size, moved to its place and joined to the others; a single pen then strokes the
 * whole text. The wordmark is set this way, while the maker's mark is built directly from
 * polygons.
 */
#include "Lettering.h"

#include "Geometry.h"

#include <QPen>
#include <QTransform>

#include <map>

namespace art {
namespace {

constexpr double gridSize = 6;

/// The centre lines of a letter on a grid of six by six.
QPainterPath strokesOf(char letter)
{
    using Strokes = std::vector<QList<QPointF>>;
    // Built once, on first use. The space has an entry without strokes, so it still advances the
    // text; a character without an entry makes at() throw std::out_of_range.
    static const std::map<char, Strokes> alphabet = {
        {' ', {}},
        {'3', {{{0, 0}, {4.5, 0}, {6, 1}, {6, 2}, {4.5, 3}, {2, 3}}, {{4.5, 3}, {6, 4}, {6, 5}, {4.5, 6}, {0, 6}}}},
        {'A', {{{0, 6}, {0, 1.5}, {1.5, 0}, {4.5, 0}, {6, 1.5}, {6, 6}}, {{0, 4}, {6, 4}}}},
        {'B', {{{0, 3}, {5, 3}, {6, 2}, {6, 1}, {5, 0}, {0, 0}, {0, 6}, {5, 6}, {6, 5}, {6, 4}, {5, 3}}}},
        {'D', {{{0, 0}, {4.5, 0}, {6, 1.5}, {6, 4.5}, {4.5, 6}, {0, 6}, {0, 0}}}},
        {'E', {{{6, 0}, {0, 0}, {0, 6}, {6, 6}}, {{0, 3}, {4.5, 3}}}},
        {'F', {{{6, 0}, {0, 0}, {0, 6}}, {{0, 3}, {4.5, 3}}}},
        {'G', {{{6, 0}, {1.5, 0}, {0, 1.5}, {0, 4.5}, {1.5, 6}, {6, 6}, {6, 3}, {3, 3}}}},
        {'I', {{{1.5, 0}, {4.5, 0}}, {{3, 0}, {3, 6}}, {{1.5, 6}, {4.5, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {6, 6}}}},
        {'M', {{{0, 6}, {0, 0}}, {{0.3, 0.4}, {3, 3.5}, {5.7, 0.4}}, {{6, 0}, {6, 6}}}},
        {'N', {{{0, 6}, {0, 0}}, {{0.3, 0.4}, {5.7, 5.6}}, {{6, 0}, {6, 6}}}},
        {'O', {{{3, 0}, {4.5, 0}, {6, 1.5}, {6, 4.5}, {4.5, 6}, {1.5, 6}, {0, 4.5}, {0, 1.5}, {1.5, 0}, {3, 0}}}},
        {'R', {{{0, 6}, {0, 0}, {5, 0}, {6, 1}, {6, 2}, {5, 3}, {0, 3}}, {{4, 3.2}, {6, 5.2}, {6, 6}}}},
        {'S', {{{5.5, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {5, 3}, {6, 4}, {6, 5}, {5, 6}, {0.5, 6}}}},
        {'T', {{{0, 0}, {6, 0}}, {{3, 0}, {3, 6}}}},
        {'U', {{{0, 0}, {0, 4.5}, {1.5, 6}, {4.5, 6}, {6, 4.5}, {6, 0}}}},
        {'Y', {{{0, 0}, {0, 1}, {3, 3.5}, {6, 1}, {6, 0}}, {{3, 3.5}, {3, 6}}}},
        {'Z', {{{0, 0}, {6, 0}, {6, 0.8}, {0, 5.2}, {0, 6}, {6, 6}}}},
    };
    QPainterPath path;
    // A polygon starts a new subpath, so the pen is lifted between the strokes of a letter.
    for (const QList<QPointF>& stroke : alphabet.at(letter))
        path.addPolygon(stroke);
    return path;
}

} // namespace

double Lettering::width(std::string_view text) const
{
    // No gap follows the last letter: seven letters of 12 with weight 2 and gap 4 take 7 * 18 - 4
    // = 122. Empty text gives a negative width, -gap.
    return static_cast<double>(text.size()) * (letter.width() + weight + gap) - gap;
}

QPainterPath Lettering::outline(std::string_view text, QPointF topLeft) const
{
    const QTransform toSize = QTransform::fromScale(letter.width() / gridSize, letter.height() / gridSize);
    // Centre lines start half a weight further in, because the pen adds that much around them.
    QPointF place = topLeft + QPointF(weight, weight) / 2;
    QPainterPath strokes;
    for (const char character : text) {
        // Scaled first and moved afterwards, or the place would be scaled too. The advance on the
        // next line must match the one in width.
        strokes.addPath(toSize.map(strokesOf(character)).translated(place));
        place.rx() += letter.width() + weight + gap;
    }
    return QPainterPathStroker(QPen(Qt::black, weight, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin))
        .createStroke(strokes);
}

Wordmark wordmark()
{
    constexpr Lettering lettering{.letter = {12, 12}, .gap = 4, .weight = 2};
    // The second word starts at 122 + 11 = 133.
    return {lettering.outline("TESSARO", {}), lettering.outline("ZR", {lettering.width("TESSARO") + 11, 0})};
}

QPainterPath makersMark()
{
    // The pieces do not overlap, so the path's odd-even rule leaves no holes. The farthest corner,
    // {0.78, -0.62}, lies 0.996 from the origin, so the mark also fits into a circle of radius 1.
    QPainterPath mark = polygon({{-0.62, -0.62}, {-0.34, -0.62}, {-0.34, 0.62}, {-0.62, 0.62}});
    mark.addPath(polygon({{-0.22, -0.06}, {0.3, -0.62}, {0.78, -0.62}, {0.02, -0.06}}));
    mark.addPath(polygon({{0.16, -0.06}, {0.52, -0.325}, {0.74, -0.325}, {0.38, -0.06}}));
    mark.addPath(polygon({{-0.22, 0.06}, {0.14, 0.06}, {0.66, 0.62}, {0.3, 0.62}}));
    return mark;
}

} // namespace art
