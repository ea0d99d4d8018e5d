#include "Scene.h"

#include <quick/QArc.h>
#include <quick/QQuickCircleItem.h>
#include <quick/QSimpleShadow.h>

#include <QSGGeometryNode>

using namespace kv::quick;

namespace {

/// Stands where the scene graph does, and looks at the node that the item hands over.
template <typename Item>
class Probe : public Item {
public:
    const QSGGeometry& geometry()
    {
        node.reset(this->updatePaintNode(node.release(), nullptr));
        auto* shape = node->childCount() > 0 ? node->firstChild() : node.get();
        return *static_cast<QSGGeometryNode*>(shape)->geometry();
    }

private:
    std::unique_ptr<QSGNode> node;
};

class Geometry : public Scene {
protected:
    Geometry()
    {
        arc.setEndAngle(90);
        arc.setStartOuterRadius(40);
        arc.setEndOuterRadius(40);
    }

    Probe<QArc> arc;
};

} // namespace

TEST_F(Geometry, ACircleHasAPowerOfTwoOfVerticesAllOnItsOutline)
{
    const std::pair<QSizeF, int> cases[] = {{{100, 100}, 512}, {{0, 0}, 0}, {{128, 50}, 512}, {{50, 129}, 1024}};
    Probe<QQuickCircleItem> circle;
    for (const auto& [size, count] : cases) {
        circle.setSize(size);
        const QSGGeometry& strip = circle.geometry();
        ASSERT_EQ(strip.vertexCount(), count);
        for (const auto& vertex : std::span(strip.vertexDataAsTexturedPoint2D(), count))
            ASSERT_NEAR(std::hypot(vertex.x - 0.5, vertex.y - 0.5), 0.5, 1e-5);
    }
    circle.setOversamplingFactor(2);
    EXPECT_EQ(circle.geometry().vertexCount(), 2048);
}

TEST_F(Geometry, AnArcHasASegmentForEachPixelOfItsEdgeUnlessTold)
{
    arc.setOuterColor(QColor(255, 0, 0, 128));
    ASSERT_EQ(arc.geometry().vertexCount(), 189);
    const auto last = arc.geometry().vertexDataAsColoredPoint2D()[188];
    EXPECT_NEAR(last.x, 0, 1e-3);
    EXPECT_NEAR(last.y, 40, 1e-3);
    EXPECT_EQ(last.r, 128);

    arc.setEndInnerRadius(20);
    EXPECT_EQ(arc.geometry().vertexCount(), 378);
    arc.setSegmentCount(8);
    EXPECT_EQ(arc.geometry().vertexCount(), 48);
    arc.setSegmentCount({});
    arc.setEndAngle(-90);
    EXPECT_EQ(arc.geometry().vertexCount(), 378);
    arc.setEndAngle(0);
    EXPECT_EQ(arc.geometry().vertexCount(), 0);
}

TEST_F(Geometry, AnInvalidArcIsLoggedAndDrawsNothing)
{
    arc.setSegmentCount(-1);
    EXPECT_EQ(arc.geometry().vertexCount(), 0);
    EXPECT_TRUE(warnings.contains("'segmentCount'"));

    arc.setSegmentCount({});
    arc.setStartInnerRadius(50);
    EXPECT_EQ(arc.geometry().vertexCount(), 0);
    EXPECT_TRUE(warnings.contains("'startInnerRadius' must be less than or equal to 'startOuterRadius'"));
}

TEST_F(Geometry, AShadowFadesOutAcrossItsOutline)
{
    window.setColor(Qt::white);
    QSimpleShadow shadow(&show("Item {}"));
    shadow.setPosition({20, 20});
    shadow.setSize({60, 60});
    shadow.setProperty("radius", 15);
    shadow.setProperty("blurRadius", 20);

    const QImage picture = window.grabWindow();
    const std::pair<QPoint, int> cases[] = {{{50, 50}, 0},  {{31, 50}, 0},   {{20, 50}, 121}, {{50, 79}, 121},
                                            {{9, 50}, 255}, {{24, 24}, 126}, {{75, 75}, 126}, {{15, 15}, 255}};
    for (const auto& [at, grey] : cases)
        EXPECT_NEAR(picture.pixelColor(at).red(), grey, 3) << at.x() << ", " << at.y();
}
