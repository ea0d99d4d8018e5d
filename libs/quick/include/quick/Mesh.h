#pragma once

#include <QUrl>

#include <array>
#include <optional>
#include <vector>

namespace kv::quick {

/// A flat drawing made of triangles in the square from -1 to 1, y growing downwards, as read from the "v" and "f"
/// lines of an OBJ file. Any thread.
struct Mesh {
    struct Vertex {
        float x, y, z;
    };

    /// Indices count from 1. In a loaded mesh `vertex` always names one of `vertices`.
    struct Corner {
        int vertex;
        int texture = -1;
        int normal = -1;
    };

    using Triangle = std::array<Corner, 3>;

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
};

/// Answers nothing when the file cannot be opened or is invalid. A file that loaded is never read again.
std::optional<Mesh> loadMesh(const QUrl& url);

} // namespace kv::quick
