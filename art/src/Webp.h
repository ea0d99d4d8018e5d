#pragma once

#include <QByteArray>
#include <QImage>

namespace art {

/// The image as a lossless WebP file. Throws `std::runtime_error` when the encoder fails.
QByteArray encodeWebp(const QImage& image);

} // namespace art
