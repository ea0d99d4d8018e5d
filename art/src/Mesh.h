#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QString>

#include <vector>

namespace art {

/// A shape of straight edges in the square from -1 to 1, for the scene to draw as triangles at any size.
struct Mesh {
    /// The resource path, without extension.
    QString name;
    QPainterPath shape;

    /// Triangles that cover the shape without overlap, as the text of an OBJ file.
    QByteArray toObj() const;
};

std::vector<Mesh> meshes();

} // namespace art
