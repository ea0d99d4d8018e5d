#include "Scene.h"

#include <quick/QCallback.h>
#include <quick/QMouseCursorHelper.h>
#include <quick/Utils.h>

#include <windows/Cursor.h>

#include <QtTest/qtestmouse.h>

#include <set>

using kv::quick::support::QMouseCursorHelper;

namespace {

bool isPointerVisible()
{
    ShowCursor(TRUE);
    return ShowCursor(FALSE) >= 0;
}

class PointerFreezing : public Scene {
protected:
    PointerFreezing() { QMouseCursorHelper::setPointerFreezingEnabled(true); }

    void pressOnANewArea()
    {
        show("MouseArea { id: area; onPressed: MouseCursorHelper.freezeAndHideMousePointerWhilePressed(area) }");
        QTest::mousePress(&window, Qt::LeftButton);
    }

    void release() { QTest::mouseRelease(&window, Qt::LeftButton); }
};

} // namespace

TEST_F(PointerFreezing, ThePointerIsHeldInPlaceAndItsMovementReported)
{
    QMouseCursorHelper helper;
    helper.setMouseCursorPosition({300, 200});
    ASSERT_TRUE(helper.freezeAndHideMousePointerWhilePressed(QVariant::fromValue(&show("MouseArea {}"))));
    helper.setMouseCursorPosition({330, 185});
    const QPointF movement = helper.returnMousePointerToFrozenPosition({});
    EXPECT_NEAR(movement.x(), -30, 1e-3);
    EXPECT_NEAR(movement.y(), 15, 1e-3);
    EXPECT_EQ(helper.getMouseCursorPosition(), QPointF(300, 200));
}

TEST_F(PointerFreezing, ThePointerComesBackHoweverADragEnds)
{
    pressOnANewArea();
    EXPECT_FALSE(isPointerVisible());
    QMouseCursorHelper::setPointerFreezingEnabled(false);
    release();
    EXPECT_TRUE(isPointerVisible()) << "switched off in mid-drag";

    pressOnANewArea();
    EXPECT_TRUE(isPointerVisible()) << "switched off";
    release();

    QMouseCursorHelper::setPointerFreezingEnabled(true);
    pressOnANewArea();
    EXPECT_FALSE(isPointerVisible());
    item.reset();
    EXPECT_TRUE(isPointerVisible()) << "area destroyed";

    {
        QMouseCursorHelper helper;
        EXPECT_FALSE(helper.freezeAndHideMousePointerWhilePressed(42));
        const QVariant area = QVariant::fromValue(&show("MouseArea {}"));
        helper.freezeAndHideMousePointerWhilePressed(area);
        helper.freezeAndHideMousePointerWhilePressed(area);
        helper.hideCursor();
    }
    EXPECT_TRUE(isPointerVisible()) << "frozen twice, then the editor closed";
}

TEST(QuickSupport, SegmentsAreTidiedAndComeInEveryOrder)
{
    const kv::quick::support::Utils utils([seed = 0u]() mutable { return ++seed; });
    std::set<std::string> orders;
    for (int round = 0; round < 100; ++round)
        orders.insert(utils.shuffleAndSanitizeSegments("a, b ,,c  d", ',').toStdString());
    EXPECT_EQ(orders.size(), 6u);
    EXPECT_TRUE(orders.contains("c d, a, b"));
}

TEST(QuickSupport, ACallbackCallsItsFunctionIfItHasOne)
{
    int calls = 0;
    kv::quick::support::QCallback([&] { ++calls; }).call();
    kv::quick::support::QCallback().call();
    EXPECT_EQ(calls, 1);
}
