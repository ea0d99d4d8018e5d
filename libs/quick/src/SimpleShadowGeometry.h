#pragma once

#include <QColor>
#include <QSGGeometry>
#include <QSizeF>

namespace kv::quick {

/// The 114 triangles of a shadow: a solid rounded rectangle inside a band that fades out. Render thread only.
class SimpleShadowGeometry : public QSGGeometry {
public:
    SimpleShadowGeometry();

    void fill(QSizeF size, float radius, float blurRadius, const QColor& color);
};

} // namespace kv::quick
