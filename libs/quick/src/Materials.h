#pragma once

// The scene-graph materials that fill a shape with a flat colour or a gradient. Render thread only.

#include <QColor>
#include <QSGMaterial>
#include <QVector2D>

#include <memory>

namespace kv::quick {

enum class BlendMode { None, Additive, Alpha, Multiply, OrderedTransparency, Screen, Unrecognised };
enum class Interpolation { Linear, Cubic, Sine, Smoothstep, Unrecognised };
enum class GradientType { None, Linear, Radial, Conical, Unrecognised };

BlendMode parseBlendMode(const QString& text);
Interpolation parseInterpolation(const QString& text);
GradientType parseGradientType(const QString& text);

/// An opaque material ignores the scene's opacity; Qt Quick picks it where that opacity is 1.
std::unique_ptr<QSGMaterial> createFlatColorMaterial(BlendMode blendMode, bool opaque);
std::unique_ptr<QSGMaterial> createLinearGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque);
std::unique_ptr<QSGMaterial> createRadialGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque);
std::unique_ptr<QSGMaterial> createConicalGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque);

/// The two ends of a gradient, not premultiplied, and the strength of the noise that hides its bands.
struct GradientColors {
    QColor color;
    QColor color2;
    float dither = 0;
};

/// Each takes a material of its own kind. Angles are in radians; a pivot is half the gradient's point.
void setFlatColor(QSGMaterial& material, const QColor& color);
void setLinearGradient(QSGMaterial& material, const GradientColors& colors, float angle, float scale, QVector2D pivot);
void setRadialGradient(QSGMaterial& material, const GradientColors& colors, float innerRadius, float outerRadius,
                       QVector2D pivot);
void setConicalGradient(QSGMaterial& material, const GradientColors& colors, float angle, float curve,
                        float numberOfCones);

} // namespace kv::quick
