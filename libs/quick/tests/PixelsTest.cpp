#include "Scene.h"

#include <quick/Mesh.h>

#include <cmath>
#include <numbers>

namespace {

using Pixels = Scene;
using Meshes = Scene;
constexpr double pi = std::numbers::pi;

struct Kind {
    const char* properties;
    double (*index)(double x, double y);
};

const Kind kinds[] = {
    {"gradient: 'linear'; gradientAngle: 30; gradientScale: 2; gradientPoint: Qt.point(0.4, 0.6)",
     [](double x, double y) { return 0.5 + 2 * ((x - 0.4) * std::cos(pi / 6) + (y - 0.6) * std::sin(pi / 6)); }},
    {"gradient: 'radial'; gradientInnerRadius: 0.2; gradientOuterRadius: 0.9; gradientPoint: Qt.point(0.4, 0.6)",
     [](double x, double y) { return (2 * std::hypot(x - 0.4, y - 0.6) - 0.2) / 0.7; }},
    {"gradient: 'conical'; gradientAngle: 30; gradientScale: 2; gradientCones: 3",
     [](double x, double y) {
         return std::pow(std::remainder(3 * (std::atan2(y - 0.5, x - 0.5) - pi / 6), 2 * pi) / pi, 2);
     }},
};

struct Curve {
    const char* name;
    double (*reshape)(double t);
};

const Curve curves[] = {
    {"linear", [](double t) { return t; }},
    {"cubic", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3); }},
    {"sine", [](double t) { return std::pow(std::sin(pi * t / 2), 2); }},
    {"smoothstep", [](double t) { return t * t * (3 - 2 * t); }},
};

/// How far, in 8-bit steps, a picture is from a gradient that runs from red to blue.
double largestError(const QImage& picture, const Kind& kind, const Curve& curve, double opacity)
{
    double largest = 0;
    for (int y = 2; y < picture.height(); y += 7) {
        for (int x = 2; x < picture.width(); x += 7) {
            const double index = kind.index((x + 0.5) / picture.width(), (y + 0.5) / picture.height());
            const double blue = curve.reshape(std::clamp(index, 0.0, 1.0));
            const QColor pixel = picture.pixelColor(x, y);
            largest = std::max({largest, std::abs(pixel.blue() - 255 * opacity * blue),
                                std::abs(pixel.red() - 255 * opacity * (1 - blue))});
        }
    }
    return largest;
}

void expectColor(QColor found, QColor wanted)
{
    EXPECT_NEAR(found.red(), wanted.red(), 2);
    EXPECT_NEAR(found.green(), wanted.green(), 2);
    EXPECT_NEAR(found.blue(), wanted.blue(), 2);
}

} // namespace

TEST_F(Pixels, EachGradientKindAndCurveDrawsItsFormulaAtAnyOpacity)
{
    for (const Kind& kind : kinds) {
        auto& shape =
            show(QString("GradientRectangle { color: 'red'; gradientColor: 'blue'; %1 }").arg(kind.properties));
        for (const Curve& curve : curves) {
            for (const double opacity : {1.0, 0.5}) {
                shape.setProperty("gradientMapping", curve.name);
                shape.setOpacity(opacity);
                EXPECT_LT(largestError(window.grabWindow(), kind, curve, opacity), 2)
                    << kind.properties << ", " << curve.name << ", " << opacity;
            }
        }
    }
    EXPECT_EQ(warnings.toStdString(), "");
}

TEST_F(Pixels, DitherStaysWithinItsStrength)
{
    show("GradientRectangle { color: 'gray'; gradientColor: 'gray'; gradient: 'linear'; gradientDither: 0.03 }");
    const QImage picture = window.grabWindow();
    int largest = 0;
    for (int x = 0; x < side; ++x)
        largest = std::max(largest, std::abs(picture.pixelColor(x, 40).red() - 128));
    EXPECT_GE(largest, 5);
    EXPECT_LE(largest, 12); // The noise in alpha adds half as much again.
}

TEST_F(Pixels, BlendModesCombineTheColorWithWhatLiesBelow)
{
    const std::pair<const char*, int> cases[] = {
        {"alpha", 100}, {"add", 228}, {"multiply", 50}, {"screen", 178}, {"orderedTransparency", 178}, {"Add", 100}};
    window.setColor(QColor(128, 128, 128));
    auto& shape = show("GradientRectangle { color: '#646464' }");
    for (const auto& [mode, grey] : cases) {
        SCOPED_TRACE(mode);
        shape.setProperty("blendMode", mode);
        expectColor(window.grabWindow().pixelColor(50, 50), QColor(grey, grey, grey));
    }
}

TEST_F(Pixels, ABlendModeAlsoCombinesWithOtherItems)
{
    show("Rectangle { color: '#808080'; GradientRectangle { anchors.fill: parent; color: '#646464'; blendMode: 'add' "
         "}}");
    expectColor(window.grabWindow().pixelColor(50, 50), QColor(228, 228, 228));
}

TEST_F(Pixels, AnUnknownGradientWarnsAndDrawsTheFlatColor)
{
    show("GradientRectangle { color: 'red'; gradientColor: 'blue'; gradient: 'Linear' }");
    expectColor(window.grabWindow().pixelColor(90, 50), Qt::red);
    EXPECT_TRUE(warnings.startsWith("FlatMesh: unknown gradient:"));
}

TEST_F(Pixels, ASpriteBetweenTwoFramesBlendsThem)
{
    // In a sheet of 7 x 14 cells, red tells the column and green the row.
    QImage sheet(70, 140, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb(x / 10 * 40, y / 10 * 16, 0));
    const QString file = (support::home() / "sheet.png").c_str();
    ASSERT_TRUE(sheet.save(file));

    const std::pair<const char*, QColor> cases[] = {
        {"currentFrame: 8.5", {60, 16, 0}},
        {"currentFrame: 6.5", {120, 8, 0}},
        {"currentFrame: 8.5; interpolateFrames: false", {40, 16, 0}},
        {"currentFrame: 16.5; rowMajorOrder: false", {40, 40, 0}},
    };
    for (const auto& [properties, color] : cases) {
        SCOPED_TRACE(properties);
        show(QString("KVAnimatedSprite { source: 'file://%1'; frameCount: 90; columnCount: 7; rowCount: 14; %2 }")
                 .arg(file, properties));
        expectColor(window.grabWindow().pixelColor(50, 50), color);
    }
    EXPECT_EQ(warnings.toStdString(), "");
}

TEST_F(Meshes, AMeshIsStretchedOverItsItemAndABrokenOneDrawsNothing)
{
    auto& shape = show("FlatMesh { color: 'white' }");
    shape.setProperty("source", writeFile("left.obj", "v -1 0 0\nv 0 1 0\nv 0 -1 0\nf 1 2 3\n"));
    const QImage picture = window.grabWindow();
    expectColor(picture.pixelColor(40, 50), Qt::white);
    expectColor(picture.pixelColor(10, 10), Qt::black);
    expectColor(picture.pixelColor(60, 50), Qt::black);

    shape.setProperty("source", writeFile("broken.obj", "v 0 0 0\nf 1 2 3\n"));
    expectColor(window.grabWindow().pixelColor(40, 50), Qt::black);
    EXPECT_TRUE(warnings.startsWith("QQuickFlatMeshItem loadObject failed for url:"));
}

TEST_F(Meshes, OnlyAValidFileLoadsAndIsThenNotReadAgain)
{
    for (const char* line :
         {"v 1 2", "v 1 2 x", "f 1 1", "f 1/1 1/1 1/1", "f 1//x 1 1", "f 0 1 1", "f 1 1 2", "f -1 1 1"})
        EXPECT_FALSE(kv::quick::loadMesh(writeFile("mesh.obj", QByteArray("v 0 0 0\n") + line))) << line;

    const QUrl url = writeFile("mesh.obj", "# v\no name\n\nf 1 1//2 2/3/4\r\n v\t0 0 0\nv 0.5 1 0");
    ASSERT_TRUE(kv::quick::loadMesh(url));
    writeFile("mesh.obj", "v");
    const auto mesh = kv::quick::loadMesh(url).value_or(kv::quick::Mesh{});
    ASSERT_EQ(mesh.triangles.size(), 1u);
    EXPECT_EQ(mesh.vertices[mesh.triangles[0][2].vertex - 1].x, 0.5f);
}
