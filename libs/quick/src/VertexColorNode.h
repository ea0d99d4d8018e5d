#pragma once

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <memory>

namespace kv::quick {

/// A node that owns a list of coloured triangles. Render thread only.
class VertexColorNode : public QSGGeometryNode {
public:
    explicit VertexColorNode(std::unique_ptr<QSGGeometry> triangles)
    {
        triangles->setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(triangles.release());
        setMaterial(new QSGVertexColorMaterial);
        setFlags(OwnsGeometry | OwnsMaterial);
    }
};

} // namespace kv::quick
