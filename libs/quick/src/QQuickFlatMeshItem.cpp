/*
 * Draws the x and y of a mesh file's triangles as a flat shape, filled by the shared gradient
 * materials. A new source only sets meshDirty; the file is loaded in the next updatePaintNode.
 */
#include <quick/QQuickFlatMeshItem.h>

#include "GradientMaterialNode.h"

#include <quick/Mesh.h>

#include <utility>

namespace kv::quick {
namespace {

Mesh meshOrNothing(const QUrl& url)
{
    if (url.isEmpty())
        return {};
    if (auto mesh = loadMesh(url))
        return std::move(*mesh);
    qWarning() << "QQuickFlatMeshItem loadObject failed for url:" << url;
    return {};
}

class MeshNode : public GradientMaterialNode {
public:
    MeshNode() : GradientMaterialNode(QSGGeometry::DrawTriangles) {}

    void setMesh(const QUrl& url)
    {
        // An empty or unreadable URL gives an empty mesh, which also clears the shape drawn
        // before.
        const Mesh mesh = meshOrNothing(url);
        resize(3 * int(mesh.triangles.size()));
        int index = 0;
        for (const auto& triangle : mesh.triangles) {
            for (const auto& corner : triangle) {
                const Mesh::Vertex& vertex = mesh.vertices[corner.vertex - 1];
                // Mesh coordinates from -1 to 1 map to 0 to 1, so -1 becomes 0 and 0 becomes 0.5;
                // z is dropped. Corner indices start at 1, hence the subtraction above.
                place(index++, (vertex.x + 1) / 2, (vertex.y + 1) / 2);
            }
        }
    }
};

} // namespace

void QQuickFlatMeshItem::setSource(const QUrl& value)
{
    if (assignIfChanged(url, value)) {
        meshDirty = true;
        update();
        emit sourceChanged();
    }
}

QSGNode* QQuickFlatMeshItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* shape = shapeUnder<MeshNode>(oldNode);
    if (shape == nullptr) {
        shape = new MeshNode;
        // A new node has no vertices yet, so it must be filled even if the source did not change.
        meshDirty = true;
    }
    if (std::exchange(meshDirty, false))
        shape->setMesh(url);
    return updateGradientMaterialNode(oldNode, shape);
}

} // namespace kv::quick
