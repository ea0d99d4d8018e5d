/*
 * Owns the geometry and the pair of materials of a gradient-filled shape. Subclasses size the
 * geometry with `resize` and fill it with `place`, while the item swaps materials or changes their
 * settings. Every swap goes through `install`, which keeps both variants in step.
 */
#include "GradientMaterialNode.h"

namespace kv::quick {

GradientMaterialNode::GradientMaterialNode(QSGGeometry::DrawingMode drawingMode)
{
    // Set before the first material is installed: with these flags the node deletes its geometry
    // and materials, including those that are replaced later.
    setFlags(OwnsMaterial | OwnsOpaqueMaterial | OwnsGeometry);
    setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0));
    geometry()->setDrawingMode(drawingMode);
    geometry()->setVertexDataPattern(QSGGeometry::AlwaysUploadPattern);
    setFlatColorMaterials(BlendMode::Alpha, true);
}

void GradientMaterialNode::setFlatColorMaterials(BlendMode blendMode, bool translucent)
{
    install(createFlatColorMaterial(blendMode, false), createFlatColorMaterial(blendMode, true), translucent);
}

void GradientMaterialNode::setGradientMaterials(GradientType type, Interpolation curve, BlendMode blendMode,
                                                bool translucent)
{
    const auto installWith = [&](auto create) {
        install(create(curve, blendMode, false), create(curve, blendMode, true), translucent);
    };
    if (type == GradientType::Linear)
        installWith(createLinearGradientMaterial);
    else if (type == GradientType::Radial)
        installWith(createRadialGradientMaterial);
    else if (type == GradientType::Conical)
        installWith(createConicalGradientMaterial);
}

void GradientMaterialNode::setTranslucent(bool translucent)
{
    // Both variants get the flag. Qt Quick prefers the opaque one when the inherited opacity is 1,
    // yet its colours may still have alpha.
    changeMaterials([translucent](QSGMaterial& material) { material.setFlag(QSGMaterial::Blending, translucent); });
}

void GradientMaterialNode::resize(int vertexCount)
{
    if (geometry()->vertexCount() != vertexCount)
        geometry()->allocate(vertexCount);
    // The renderer forgets a node that had no vertices, and looks at it again only for a change of material.
    markDirty(DirtyGeometry | DirtyMaterial);
}

void GradientMaterialNode::place(int index, float x, float y)
{
    // `index` must be below the count last given to `resize`.
    geometry()->vertexDataAsTexturedPoint2D()[index].set(x, y, x, y);
}

void GradientMaterialNode::install(std::unique_ptr<QSGMaterial> translucentVariant,
                                   std::unique_ptr<QSGMaterial> opaqueVariant, bool translucent)
{
    setMaterial(translucentVariant.release());
    setOpaqueMaterial(opaqueVariant.release());
    // Comes last, because it dereferences both materials.
    setTranslucent(translucent);
}

} // namespace kv::quick
