#include "Webp.h"

#include <QScopeGuard>

#include <webp/encode.h>

#include <stdexcept>

namespace art {

// Qt's own writer offers no choice of effort, and takes many times as long over the big sheets.
QByteArray encodeWebp(const QImage& image)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        throw std::runtime_error("the WebP library does not match its header");
    config.lossless = 1;
    // The quickest method, but searching far back for repeats: a frame is much like its neighbours.
    config.method = 0;
    config.quality = 60;

    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    const auto release = qScopeGuard([&] {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&writer);
    });
    picture.use_argb = 1;
    picture.width = straight.width();
    picture.height = straight.height();
    picture.argb = reinterpret_cast<std::uint32_t*>(straight.bits());
    picture.argb_stride = straight.width();
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (!WebPEncode(&config, &picture))
        throw std::runtime_error("WebP encoding failed with code " + std::to_string(picture.error_code));
    return {reinterpret_cast<const char*>(writer.mem), static_cast<qsizetype>(writer.size)};
}

} // namespace art
