#pragma once

#include <QPainterPath>

#include <string_view>

namespace art {

/// The measures of the house lettering: capitals of one stroke width with cut corners, like tiles.
struct Lettering {
    /// Of one letter, between the centre lines of its strokes.
    QSizeF letter;
    double gap;
    double weight;

    double width(std::string_view text) const;
    /// The outline of the text, whose ink starts at `topLeft`. Throws for a letter that has no design.
    QPainterPath outline(std::string_view text, QPointF topLeft) const;
};

/// The product's name in its two words, 14 high, with the top left corner at the origin.
struct Wordmark {
    QPainterPath name;
    QPainterPath model;
};

Wordmark wordmark();

/// The maker's mark, a K with a raven's wing, in the square from -1 to 1.
QPainterPath makersMark();

} // namespace art
