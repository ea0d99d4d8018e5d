#pragma once

#include "Canvas.h"

#include <QString>

#include <functional>
#include <vector>

namespace art {

/// How the frames of a sprite sheet are laid out. The controls that show a sheet state the same numbers.
struct Sheet {
    enum class Order { RowByRow, ColumnByColumn };

    int frames = 1;
    int columns = 1;
    Order order = Order::RowByRow;

    int rows() const { return (frames + columns - 1) / columns; }
};

/// The recipe of one picture or sprite sheet. Any thread may render it.
struct Picture {
    /// The resource path, without extension.
    QString name;
    /// Of one frame.
    QSize size;
    /// Draws what all frames share, if anything.
    std::function<void(Canvas&)> still = {};
    Sheet sheet = {};
    /// Draws over that what differs, for a position from 0 in the first frame to 1 in the last.
    std::function<void(Canvas&, double position)> moving = {};

    QImage render(int density) const;
};

std::vector<Picture> panelPictures();
std::vector<Picture> knobPictures();
std::vector<Picture> fittingPictures();
std::vector<Picture> menuIconPictures();
std::vector<Picture> symbolPictures();

} // namespace art
