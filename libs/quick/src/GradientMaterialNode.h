#pragma once

#include "Materials.h"

#include <QSGGeometryNode>

namespace kv::quick {

/// The geometry node of a gradient item: a shape in the unit square, with a translucent and an opaque material.
/// Render thread only.
class GradientMaterialNode : public QSGGeometryNode {
public:
    /// Starts without vertices and with flat-colour materials.
    explicit GradientMaterialNode(QSGGeometry::DrawingMode drawingMode);

    void setFlatColorMaterials(BlendMode blendMode, bool translucent);
    /// Does nothing unless `type` is linear, radial or conical.
    void setGradientMaterials(GradientType type, Interpolation curve, BlendMode blendMode, bool translucent);
    void setTranslucent(bool translucent);

    template <typename Change>
    void changeMaterials(Change change)
    {
        change(*material());
        change(*opaqueMaterial());
        markDirty(DirtyMaterial);
    }

protected:
    /// Reallocates only for another count. The caller then places every vertex.
    void resize(int vertexCount);
    /// Gradients are laid out over the item, so a vertex's texture coordinate is its position.
    void place(int index, float x, float y);

private:
    void install(std::unique_ptr<QSGMaterial> translucentVariant, std::unique_ptr<QSGMaterial> opaqueVariant,
                 bool translucent);
};

/// The node that an item's last paint-node update put under its transform node; null when there is none.
template <typename Node>
Node* shapeUnder(QSGNode* transformNode)
{
    return transformNode != nullptr ? static_cast<Node*>(transformNode->firstChild()) : nullptr;
}

} // namespace kv::quick
