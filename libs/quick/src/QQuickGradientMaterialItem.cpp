/*
 * Keeps a shape's transform and materials in step with the item's properties. The mark methods
 * only set flags and request an update; updateGradientMaterialNode, called from a subclass's
 * updatePaintNode, then does the work that is due. Changes of size, material, parameters and
 * translucency have separate flags, so a new colour does not rebuild the materials.
 */
#include <quick/QQuickGradientMaterialItem.h>

#include "GradientMaterialNode.h"

#include <QSGTransformNode>

#include <utility>

namespace kv::quick {
namespace {

constexpr float radiansPerDegree = 0.017453294f;

template <typename Value>
Value recognisedOr(Value parsed, Value fallback)
{
    return parsed == Value::Unrecognised ? fallback : parsed;
}

} // namespace

QQuickGradientMaterialItem::QQuickGradientMaterialItem(QQuickItem* parent)
    : QQuickItem(parent), gradientType(GradientType::Unrecognised)
{
    setFlag(ItemHasContents);
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &Self::markSize);
    connect(this, &QQuickItem::heightChanged, this, &Self::markSize);
    // Opacity counts in isTranslucent(), so a change may switch the item between opaque and
    // translucent drawing.
    connect(this, &QQuickItem::opacityChanged, this, &Self::markColor);
}

QSGNode* QQuickGradientMaterialItem::updateGradientMaterialNode(QSGNode* oldNode, GradientMaterialNode* shape)
{
    // The root is a transform made here in an earlier call, with the shape as its child.
    auto* transform = oldNode != nullptr ? static_cast<QSGTransformNode*>(oldNode) : new QSGTransformNode;
    if (shape->parent() == nullptr) {
        shape->setFlag(QSGNode::OwnedByParent);
        transform->appendChildNode(shape);
        // A shape without a parent is new and has neither materials nor a matrix set for it,
        // whatever the flags say.
        sizeDirty = materialDirty = true;
    }

    if (std::exchange(sizeDirty, false)) {
        QMatrix4x4 stretch;
        // Shapes are laid out in a unit square: at 200 by 100, the vertex (1, 0.5) lands on (200,
        // 50). A resize therefore needs only a new matrix.
        stretch.scale(float(width()), float(height()));
        transform->setMatrix(stretch);
    }
    // This must come before the parameter step, because rebuildMaterials sets parametersDirty to
    // have the new materials filled in the same pass.
    if (std::exchange(materialDirty, false))
        rebuildMaterials(*shape);
    if (std::exchange(parametersDirty, false))
        shape->changeMaterials([this](QSGMaterial& material) { sendParameters(material); });
    if (std::exchange(translucencyDirty, false)) {
        translucent = isTranslucent();
        shape->setTranslucent(translucent);
    }
    return transform;
}

void QQuickGradientMaterialItem::markSize()
{
    sizeDirty = true;
    update();
}

void QQuickGradientMaterialItem::markMaterial()
{
    materialDirty = true;
    update();
}

void QQuickGradientMaterialItem::markParameters()
{
    parametersDirty = true;
    update();
}

void QQuickGradientMaterialItem::markColor()
{
    // Going from alpha 200 to 100 only resends parameters; going from 255 to 200 also crosses into
    // translucency. The value is worked out again when the flag is handled, so a change that is
    // undone before then does no harm.
    if (isTranslucent() != translucent)
        translucencyDirty = true;
    markParameters();
}

bool QQuickGradientMaterialItem::isTranslucent() const
{
    // Opaque items are drawn before what lies below them, which would leave the other modes nothing to blend with.
    const bool blends = recognisedOr(parseBlendMode(values.blendMode), BlendMode::Alpha) != BlendMode::Alpha;
    // The second colour's alpha counts even when no gradient is in use.
    return blends || opacity() != 1 || values.color.alpha() != 255 || values.gradientColor.alpha() != 255;
}

void QQuickGradientMaterialItem::rebuildMaterials(GradientMaterialNode& shape)
{
    translucent = isTranslucent();
    // The parsed type is stored so that sendParameters picks the setter for the materials now in
    // place; each setter accepts only its own kind.
    gradientType = parseGradientType(values.gradient);
    const BlendMode blend = recognisedOr(parseBlendMode(values.blendMode), BlendMode::Alpha);
    const Interpolation curve = recognisedOr(parseInterpolation(values.gradientMapping), Interpolation::Linear);

    if (gradientType == GradientType::Unrecognised)
        qWarning() << "FlatMesh: unknown gradient:" << values.gradient;
    // An unknown gradient falls back to a flat colour here, and sendParameters matches that
    // through its default branch.
    if (recognisedOr(gradientType, GradientType::None) == GradientType::None)
        shape.setFlatColorMaterials(blend, translucent);
    else
        shape.setGradientMaterials(gradientType, curve, blend, translucent);
    parametersDirty = true;
}

void QQuickGradientMaterialItem::sendParameters(QSGMaterial& material) const
{
    const GradientColors colors{values.color, values.gradientColor, values.gradientDither};
    const float angle = values.gradientAngle * radiansPerDegree;
    const QVector2D pivot(values.gradientPoint * 0.5);

    switch (gradientType) {
    case GradientType::Linear:
        return setLinearGradient(material, colors, angle, values.gradientScale, pivot);
    case GradientType::Radial:
        return setRadialGradient(material, colors, values.gradientInnerRadius, values.gradientOuterRadius, pivot);
    case GradientType::Conical:
        // The conical gradient takes gradientScale as its curve and has no use for the pivot.
        return setConicalGradient(material, colors, angle, values.gradientScale, values.gradientCones);
    default:
        return setFlatColor(material, values.color);
    }
}

} // namespace kv::quick
