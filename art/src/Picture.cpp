/*
 * Turns a recipe into an image. What the frames share is drawn once; each frame then draws its own
 * part over a copy and is pasted into its cell of the sheet.
 */
#include "Picture.h"

#include <QPainter>

namespace art {

QImage Picture::render(int density) const
{
    Canvas shared(size, density);
    if (still)
        still(shared);
    if (!moving)
        return shared.image();

    const QSize cell = size * density;
    QImage image(cell.width() * sheet.columns, cell.height() * sheet.rows(), shared.image().format());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int index = 0; index < sheet.frames; ++index) {
        Canvas frame = shared;
        // Dividing by frames - 1 brings the last frame to exactly 1, so a moving picture needs at
        // least two frames.
        moving(frame, static_cast<double>(index) / (sheet.frames - 1));
        const bool byRows = sheet.order == Sheet::Order::RowByRow;
        // With 7 frames in 3 columns, frame 5 goes to column 2, row 1 by rows, but to column 1,
        // row 2 by columns.
        const int column = byRows ? index % sheet.columns : index / sheet.rows();
        const int row = byRows ? index / sheet.columns : index % sheet.rows();
        painter.drawImage(column * cell.width(), row * cell.height(), frame.image());
    }
    painter.end();
    return image;
}

} // namespace art
