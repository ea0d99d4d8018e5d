/*
 * Keeps the look of a gradient-filled item and remembers which part of it has changed. A setter
 * passes through `change`, which stores the value, sets the mark for the cheapest sufficient kind
 * of work and then emits the signal. Blend mode, gradient and mapping call for new materials,
 * while colours and numbers can be sent to the existing ones. A subclass supplies the shape in its
 * own `updatePaintNode` and hands it to `updateGradientMaterialNode`, which does the work common
 * to all shapes.
 */
#pragma once

#include <quick/assignIfChanged.h>

#include <QColor>
#include <QQuickItem>

class QSGMaterial;

namespace kv::quick {

class GradientMaterialNode;
// A scoped enum has int as its underlying type unless told otherwise, so this declaration is
// enough to hold a `GradientType` by value below. Giving the definition another underlying type
// would break the match.
enum class GradientType;

/// The base of the items that fill a shape with a flat colour or a gradient between two colours. The shape lies in the
/// unit square and is stretched to the item's size, so the gradient's point and radii are fractions of the item.
///
/// Properties are written on the GUI thread and only set marks; the paint-node update acts on them.
class QQuickGradientMaterialItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString blendMode READ blendMode WRITE setBlendMode NOTIFY blendModeChanged)
    Q_PROPERTY(QString gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(QString gradientMapping READ gradientMapping WRITE setGradientMapping NOTIFY gradientMappingChanged)
    Q_PROPERTY(QColor gradientColor READ gradientColor WRITE setGradientColor NOTIFY gradientColorChanged)
    Q_PROPERTY(float gradientDither READ gradientDither WRITE setGradientDither NOTIFY gradientDitherChanged)
    Q_PROPERTY(QPointF gradientPoint READ gradientPoint WRITE setGradientPoint NOTIFY gradientPointChanged)
    Q_PROPERTY(float gradientAngle READ gradientAngle WRITE setGradientAngle NOTIFY gradientAngleChanged)
    Q_PROPERTY(float gradientScale READ gradientScale WRITE setGradientScale NOTIFY gradientScaleChanged)
    Q_PROPERTY(float gradientInnerRadius READ gradientInnerRadius WRITE setGradientInnerRadius NOTIFY
                   gradientInnerRadiusChanged)
    Q_PROPERTY(float gradientOuterRadius READ gradientOuterRadius WRITE setGradientOuterRadius NOTIFY
                   gradientOuterRadiusChanged)
    Q_PROPERTY(float gradientCones READ gradientCones WRITE setGradientCones NOTIFY gradientConesChanged)
    using Self = QQuickGradientMaterialItem;

public:
    explicit QQuickGradientMaterialItem(QQuickItem* parent = nullptr);

    QColor color() const { return values.color; }
    QString blendMode() const { return values.blendMode; }
    QString gradient() const { return values.gradient; }
    QString gradientMapping() const { return values.gradientMapping; }
    QColor gradientColor() const { return values.gradientColor; }
    float gradientDither() const { return values.gradientDither; }
    QPointF gradientPoint() const { return values.gradientPoint; }
    float gradientAngle() const { return values.gradientAngle; }
    float gradientScale() const { return values.gradientScale; }
    float gradientInnerRadius() const { return values.gradientInnerRadius; }
    float gradientOuterRadius() const { return values.gradientOuterRadius; }
    float gradientCones() const { return values.gradientCones; }

    void setColor(const QColor& value) { change(values.color, value, &Self::colorChanged, &Self::markColor); }
    void setBlendMode(const QString& value)
    {
        // A material's blend mode is fixed when it is created, so another mode needs new
        // materials. The text is stored as given, and an unknown name reads back unchanged.
        change(values.blendMode, value, &Self::blendModeChanged, &Self::markMaterial);
    }
    void setGradient(const QString& value)
    {
        change(values.gradient, value, &Self::gradientChanged, &Self::markMaterial);
    }
    void setGradientMapping(const QString& value)
    {
        // The curve is part of the material's C++ type and selects its shader files, so it cannot
        // be changed in place.
        change(values.gradientMapping, value, &Self::gradientMappingChanged, &Self::markMaterial);
    }
    void setGradientColor(const QColor& value)
    {
        change(values.gradientColor, value, &Self::gradientColorChanged, &Self::markColor);
    }
    void setGradientDither(float value)
    {
        // Numbers such as this one end up as shader uniforms, so the materials can stay as they
        // are. A NaN is dropped and the old value remains.
        change(values.gradientDither, value, &Self::gradientDitherChanged, &Self::markParameters);
    }
    void setGradientPoint(QPointF value)
    {
        // QPointF compares with a tolerance, so a point that differs only by rounding error counts
        // as unchanged and is not stored.
        change(values.gradientPoint, value, &Self::gradientPointChanged, &Self::markParameters);
    }
    void setGradientAngle(float value)
    {
        change(values.gradientAngle, value, &Self::gradientAngleChanged, &Self::markParameters);
    }
    void setGradientScale(float value)
    {
        change(values.gradientScale, value, &Self::gradientScaleChanged, &Self::markParameters);
    }
    void setGradientInnerRadius(float value)
    {
        change(values.gradientInnerRadius, value, &Self::gradientInnerRadiusChanged, &Self::markParameters);
    }
    void setGradientOuterRadius(float value)
    {
        change(values.gradientOuterRadius, value, &Self::gradientOuterRadiusChanged, &Self::markParameters);
    }
    void setGradientCones(float value)
    {
        change(values.gradientCones, value, &Self::gradientConesChanged, &Self::markParameters);
    }

signals:
    void colorChanged();
    void blendModeChanged();
    void gradientChanged();
    void gradientMappingChanged();
    void gradientColorChanged();
    void gradientDitherChanged();
    void gradientPointChanged();
    void gradientAngleChanged();
    void gradientScaleChanged();
    void gradientInnerRadiusChanged();
    void gradientOuterRadiusChanged();
    void gradientConesChanged();

protected:
    /// What the paint-node updates of all shapes share. A `shape` that has no parent yet is adopted and gets its
    /// materials. Answers the node to hand back to Qt Quick.
    QSGNode* updateGradientMaterialNode(QSGNode* oldNode, GradientMaterialNode* shape);
    void markSize();

private:
    // The mark is set before the signal, because directly connected handlers run inside the emit
    // and may read or write properties of this item; they find the value and its mark already in
    // place. Writing an angle of 90 twice marks and signals once, which also lets two-way bindings
    // settle.
    template <typename Value>
    void change(Value& stored, const Value& value, void (Self::*notify)(), void (Self::*mark)())
    {
        if (assignIfChanged(stored, value)) {
            (this->*mark)();
            emit(this->*notify)();
        }
    }

    void markMaterial();
    void markParameters();
    void markColor();
    bool isTranslucent() const;
    // New materials start with the default fill of their kind, so both variants must be sent their
    // parameters after a rebuild.
    void rebuildMaterials(GradientMaterialNode& shape);
    // The functions that set a fill cast `material` without a check, so it must have been created
    // for the same kind of fill that is sent to it.
    void sendParameters(QSGMaterial& material) const;

    // Nested in a struct because the fields have the names of the getters, which one class cannot
    // declare twice.
    struct {
        // Starts as a default QColor, which is invalid but has the components of opaque black. It
        // does not compare equal to a valid black, so writing black still counts as a change.
        QColor color;
        QString blendMode = QStringLiteral("alpha");
        QString gradient = QStringLiteral("none");
        QString gradientMapping = QStringLiteral("linear");
        QColor gradientColor;
        float gradientDither = 0;
        QPointF gradientPoint{0.5, 0.5};
        float gradientAngle = 0; ///< Degrees, clockwise from the direction left to right.
        float gradientScale = 1; ///< For a conical gradient, the exponent of its curve.
        float gradientInnerRadius = 0;
        float gradientOuterRadius = 1;
        float gradientCones = 1;
    } values;

    // These marks are plain bools without a lock: setters run on the GUI thread, and Qt Quick
    // blocks that thread during the paint-node update.
    bool materialDirty = false;
    bool parametersDirty = false;
    bool translucencyDirty = false;
    bool sizeDirty = false;
    bool translucent = false; ///< What the materials were last told.
    GradientType gradientType;
};

} // namespace kv::quick
