/*
 * Provides the materials of flat, linear, radial and conical fills, and the parsing of the names
 * that QML uses for them. A fill struct knows its shader files, its uniform layout and its batch
 * key; `FillMaterial` stores one and `FillShader` uploads it. The create functions turn the curve
 * and the opaque flag, known only at run time, into template arguments, since each combination
 * needs a material type of its own. A set function then stores a new fill and marks it dirty, and
 * the shader writes it when the material is next drawn.
 */
#include "Materials.h"

#include <QMatrix4x4>
#include <QSGMaterialShader>

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>

namespace kv::quick {
namespace {

template <typename Value>
struct Name {
    const char* text;
    Value value;
};

// Searched by name, so the order is free and a mode may have several names: "add" and "additive"
// mean the same. `BlendMode::None` has no name here.
constexpr Name<BlendMode> blendModeNames[] = {
    {"additive", BlendMode::Additive}, {"add", BlendMode::Additive},
    {"alpha", BlendMode::Alpha},       {"multiplicative", BlendMode::Multiply},
    {"multiply", BlendMode::Multiply}, {"orderedTransparency", BlendMode::OrderedTransparency},
    {"screen", BlendMode::Screen},
};

// The order matters: `FillShader` indexes this table with the number of the curve, so the entries
// must follow the enumerators. The names are also parts of shader file names.
constexpr Name<Interpolation> interpolationNames[] = {
    {"linear", Interpolation::Linear},
    {"cubic", Interpolation::Cubic},
    {"sine", Interpolation::Sine},
    {"smoothstep", Interpolation::Smoothstep},
};

constexpr Name<GradientType> gradientTypeNames[] = {
    {"none", GradientType::None},
    {"linear", GradientType::Linear},
    {"radial", GradientType::Radial},
    {"conical", GradientType::Conical},
};

// The match is exact and case-sensitive, so "Alpha" is `Unrecognised`. An enum parsed here needs
// an enumerator of that name.
template <typename Value>
Value parse(const QString& text, std::span<const Name<Value>> names)
{
    for (const auto& name : names)
        if (text == QLatin1String(name.text))
            return name.value;
    return Value::Unrecognised;
}

using PipelineState = QSGMaterialShader::GraphicsPipelineState;

struct BlendFactors {
    BlendMode mode;
    PipelineState::BlendFactor source;
    PipelineState::BlendFactor destination;
};

// The result is source times its factor plus destination times its factor. With 0.5 drawn over
// 0.8, Multiply gives 0.5 * 0.8 + 0 = 0.4 and Screen gives 0.5 + 0.8 * (1 - 0.5) = 0.9. Modes that
// are not listed leave the pipeline's factors alone.
constexpr BlendFactors blendFactors[] = {
    {BlendMode::Additive, PipelineState::One, PipelineState::One},
    {BlendMode::Alpha, PipelineState::One, PipelineState::OneMinusSrcAlpha},
    {BlendMode::Multiply, PipelineState::DstColor, PipelineState::Zero},
    {BlendMode::OrderedTransparency, PipelineState::SrcAlpha, PipelineState::OneMinusSrcColor},
    {BlendMode::Screen, PipelineState::One, PipelineState::OneMinusSrcColor},
};

/// Writes into the block of resources/materials/uniforms.glsl, at byte offsets.
class Uniforms {
public:
    static constexpr int matrixOffset = 0;
    // Directly after the matrix, whose 16 floats take 64 bytes.
    static constexpr int opacityOffset = 64;

    // Keeps a raw pointer, so the block must outlive this object and must not be resized
    // meanwhile.
    explicit Uniforms(QByteArray& block) : bytes(block.data()) {}

    void put(int offset, std::initializer_list<float> values) { copy(offset, values); }
    // QMatrix4x4 stores its values column by column, the order in which GLSL reads them.
    void put(int offset, const QMatrix4x4& matrix) { copy(offset, {matrix.constData(), 16}); }
    void put(int offset, const QColor& color)
    {
        put(offset, {color.redF(), color.greenF(), color.blueF(), color.alphaF()});
    }
    // Takes 36 bytes: two colours of 16 bytes each and then the dither.
    void put(int offset, const GradientColors& colors)
    {
        put(offset, colors.color);
        put(offset + 16, colors.color2);
        put(offset + 32, {colors.dither});
    }

private:
    void copy(int offset, std::span<const float> values)
    {
        std::memcpy(bytes + offset, values.data(), values.size_bytes());
    }

    char* bytes;
};

// A fill names its shader packs, writes its uniforms, and has a key that is equal for fills that can share a batch.

struct FlatColor {
    QColor color;

    static QString packStem(const char*) { return QStringLiteral("FlatColor"); }
    // Without an opacity the colour follows the matrix at 64. With one, the opacity ends at 68,
    // and std140 aligns a four-component vector to 16 bytes, hence 80.
    void write(Uniforms& uniforms, bool opaque) const { uniforms.put(opaque ? 64 : 80, color); }
    // Eight bits a channel: colours that differ by less than that share a batch.
    QRgb batchKey() const { return color.rgba(); }
};

auto gradientKey(const GradientColors& colors, float first, float second, QVector2D pivot)
{
    return std::tuple(colors.color.rgba(), colors.color2.rgba(), colors.dither, first, second, pivot.x(), pivot.y());
}

struct LinearGradient {
    GradientColors colors;
    // Radians, as `write` passes it to the cosine and sine; the item's property is in degrees.
    float angle = 0;
    float scale = 1;
    QVector2D pivot;

    static QString packStem(const char* curveName) { return QStringLiteral("LinearGradient_") + curveName; }
    void write(Uniforms& uniforms, bool) const
    {
        // The two pairs of the rotation start 16 bytes apart, as std140 places the columns of a
        // two-by-two matrix.
        uniforms.put(80, {std::cos(angle), -std::sin(angle)});
        uniforms.put(96, {std::sin(angle), std::cos(angle)});
        uniforms.put(112, {scale});
        uniforms.put(128, colors);
        // The colours and the dither end at 164, and a pair of floats is aligned to 8 bytes, hence
        // 168.
        uniforms.put(168, {pivot.x(), pivot.y()});
    }
    auto batchKey() const { return gradientKey(colors, angle, scale, pivot); }
};

struct RadialGradient {
    GradientColors colors;
    float innerRadius = 0;
    float outerRadius = 1;
    QVector2D pivot;

    static QString packStem(const char* curveName) { return QStringLiteral("RadialGradient_") + curveName; }
    void write(Uniforms& uniforms, bool) const
    {
        // Gradients have the same offsets in both variants: the opacity's place at 64 stays
        // reserved even when nothing is written there.
        uniforms.put(68, {innerRadius, outerRadius});
        uniforms.put(80, colors);
        uniforms.put(120, {pivot.x(), pivot.y()});
    }
    auto batchKey() const { return gradientKey(colors, innerRadius, outerRadius, pivot); }
};

struct ConicalGradient {
    GradientColors colors;
    float angle = 0;
    float curve = 1;
    float numberOfCones = 1;

    static QString packStem(const char* curveName) { return QStringLiteral("ConicalGradient_") + curveName; }
    void write(Uniforms& uniforms, bool) const
    {
        // Three floats fill the bytes from 68 to 80 exactly, so the colours follow without a gap.
        uniforms.put(68, {angle, curve, numberOfCones});
        uniforms.put(80, colors);
    }
    /// Conical gradients never share a batch.
    quintptr batchKey() const { return reinterpret_cast<quintptr>(this); }
};

template <typename Fill>
class FillMaterial : public QSGMaterial {
public:
    explicit FillMaterial(BlendMode blendMode) : blendMode(blendMode)
    {
        setFlag(Blending, blendMode != BlendMode::None);
    }

    // Only stores the fill. The node must also be marked with `DirtyMaterial`, as
    // `changeMaterials` does, or the renderer does not learn of the change.
    void set(const Fill& newFill)
    {
        fill = newFill;
        dirty = true;
    }

    // Qt Quick compares only materials of equal `type()`, which makes the cast valid. Keys 3 and 5
    // give 0 - 1 = -1. On 0 the renderer may draw both nodes in one batch with the uniforms of one
    // material, so the key must cover whatever `write` uploads.
    int compare(const QSGMaterial* other) const override
    {
        const auto mine = fill.batchKey();
        const auto theirs = static_cast<const FillMaterial*>(other)->fill.batchKey();
        return int(theirs < mine) - int(mine < theirs);
    }

    Fill fill;
    bool dirty = true;
    // Constant because `type()` depends on it, and the renderer picks the shader by type.
    const BlendMode blendMode;
};

template <typename Fill>
class FillShader : public QSGMaterialShader {
public:
    FillShader(Interpolation curve, bool opaque, BlendMode blendMode) : opaque(opaque), blendMode(blendMode)
    {
        // A translucent radial fill with the cubic curve loads
        // "RadialGradient_cubic_opacity.vert.qsb" and the matching ".frag.qsb". `curve` must be
        // one of the four named ones, which `createGradient` ensures by its default case.
        const QString pack = ":/KV/QuickMaterials/shaders/" + Fill::packStem(interpolationNames[int(curve)].text) +
                             (opaque ? "" : "_opacity");
        setShaderFileName(VertexStage, pack + ".vert.qsb");
        setShaderFileName(FragmentStage, pack + ".frag.qsb");
        // Alpha is the scene graph's own blending and None needs no factors, so only the other
        // modes ask for `updateGraphicsPipelineState`.
        setFlag(UpdatesGraphicsPipelineState, blendMode != BlendMode::None && blendMode != BlendMode::Alpha);
    }

    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override
    {
        Uniforms uniforms(*state.uniformData());
        auto& material = static_cast<FillMaterial<Fill>&>(*newMaterial);
        const bool opacityChanged = !opaque && state.isOpacityDirty();
        // Materials of one type share this shader, so the block may still hold another material's
        // fill even when this one is not dirty.
        const bool fillChanged = newMaterial != oldMaterial || material.dirty;

        if (state.isMatrixDirty())
            uniforms.put(Uniforms::matrixOffset, state.combinedMatrix());
        if (opacityChanged)
            uniforms.put(Uniforms::opacityOffset, {state.opacity()});
        if (fillChanged)
            material.fill.write(uniforms, opaque);
        // Cleared only after `fillChanged` has read it; otherwise a new fill would never be
        // uploaded.
        material.dirty = false;
        // True tells the renderer that the block has changed and must be uploaded.
        return state.isMatrixDirty() || opacityChanged || fillChanged;
    }

    bool updateGraphicsPipelineState(RenderState&, PipelineState* pipeline, QSGMaterial*, QSGMaterial*) override
    {
        const PipelineState before = *pipeline;
        pipeline->blendEnable = blendMode != BlendMode::None;
        for (const auto& factors : blendFactors) {
            if (factors.mode == blendMode) {
                pipeline->srcColor = factors.source;
                pipeline->dstColor = factors.destination;
            }
        }
        return pipeline->blendEnable != before.blendEnable || pipeline->srcColor != before.srcColor ||
               pipeline->dstColor != before.dstColor;
    }

private:
    const bool opaque;
    const BlendMode blendMode;
};

/// The renderer keeps one shader for each material type, so every variant and blend mode has a type of its own.
template <typename Fill, Interpolation curve, bool opaque>
class MaterialVariant : public FillMaterial<Fill> {
public:
    using FillMaterial<Fill>::FillMaterial;

    QSGMaterialType* type() const override
    {
        // Each instantiation of the template has its own array, with a slot for each blend mode;
        // only the addresses matter. The size relies on `Unrecognised` being the last enumerator.
        static std::array<QSGMaterialType, std::size_t(BlendMode::Unrecognised) + 1> types;
        return &types[std::size_t(this->blendMode)];
    }

    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override
    {
        return new FillShader<Fill>(curve, opaque, this->blendMode);
    }
};

// A flat colour has no curve. Linear merely fills the template parameter, and `packStem` ignores
// it.
template <bool opaque>
using FlatColorMaterial = MaterialVariant<FlatColor, Interpolation::Linear, opaque>;
template <Interpolation curve, bool opaque>
using LinearGradientMaterial = MaterialVariant<LinearGradient, curve, opaque>;
template <Interpolation curve, bool opaque>
using RadialGradientMaterial = MaterialVariant<RadialGradient, curve, opaque>;
template <Interpolation curve, bool opaque>
using ConicalGradientMaterial = MaterialVariant<ConicalGradient, curve, opaque>;

template <template <Interpolation, bool> class Material, Interpolation curve>
std::unique_ptr<QSGMaterial> createVariant(BlendMode blendMode, bool opaque)
{
    if (opaque)
        return std::make_unique<Material<curve, true>>(blendMode);
    return std::make_unique<Material<curve, false>>(blendMode);
}

template <template <Interpolation, bool> class Material>
std::unique_ptr<QSGMaterial> createGradient(Interpolation curve, BlendMode blendMode, bool opaque)
{
    switch (curve) {
    case Interpolation::Linear:
        return createVariant<Material, Interpolation::Linear>(blendMode, opaque);
    case Interpolation::Cubic:
        return createVariant<Material, Interpolation::Cubic>(blendMode, opaque);
    case Interpolation::Sine:
        return createVariant<Material, Interpolation::Sine>(blendMode, opaque);
    // Takes Smoothstep and also `Unrecognised`, so an unknown mapping name still gives a usable
    // material.
    default:
        return createVariant<Material, Interpolation::Smoothstep>(blendMode, opaque);
    }
}

template <typename Fill>
void setFill(QSGMaterial& material, const Fill& fill)
{
    // Unchecked: the material must have been created for the same `Fill`. Its curve and opacity
    // variant do not matter, since `FillMaterial<Fill>` is the base of them all.
    static_cast<FillMaterial<Fill>&>(material).set(fill);
}

} // namespace

BlendMode parseBlendMode(const QString& text)
{
    return parse<BlendMode>(text, blendModeNames);
}

Interpolation parseInterpolation(const QString& text)
{
    return parse<Interpolation>(text, interpolationNames);
}

GradientType parseGradientType(const QString& text)
{
    return parse<GradientType>(text, gradientTypeNames);
}

std::unique_ptr<QSGMaterial> createFlatColorMaterial(BlendMode blendMode, bool opaque)
{
    if (opaque)
        return std::make_unique<FlatColorMaterial<true>>(blendMode);
    return std::make_unique<FlatColorMaterial<false>>(blendMode);
}

std::unique_ptr<QSGMaterial> createLinearGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque)
{
    return createGradient<LinearGradientMaterial>(curve, blendMode, opaque);
}

std::unique_ptr<QSGMaterial> createRadialGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque)
{
    return createGradient<RadialGradientMaterial>(curve, blendMode, opaque);
}

std::unique_ptr<QSGMaterial> createConicalGradientMaterial(Interpolation curve, BlendMode blendMode, bool opaque)
{
    return createGradient<ConicalGradientMaterial>(curve, blendMode, opaque);
}

void setFlatColor(QSGMaterial& material, const QColor& color)
{
    setFill(material, FlatColor{color});
}

void setLinearGradient(QSGMaterial& material, const GradientColors& colors, float angle, float scale, QVector2D pivot)
{
    // Maps the pivot so that the centre 0.5 stays 0.5, while 0 becomes -0.5 and 1 becomes 1.5. The
    // radial pivot is passed on unchanged.
    setFill(material, LinearGradient{colors, angle, scale, pivot * 2.0f - QVector2D(0.5f, 0.5f)});
}

void setRadialGradient(QSGMaterial& material, const GradientColors& colors, float innerRadius, float outerRadius,
                       QVector2D pivot)
{
    setFill(material, RadialGradient{colors, innerRadius, outerRadius, pivot});
}

void setConicalGradient(QSGMaterial& material, const GradientColors& colors, float angle, float curve,
                        float numberOfCones)
{
    setFill(material, ConicalGradient{colors, angle, curve, numberOfCones});
}

} // namespace kv::quick
