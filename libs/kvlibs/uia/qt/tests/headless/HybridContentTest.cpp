#include <uia/HybridContentHost.h>

#include <QObject>
#include <QVariant>

#include <gmock/gmock.h>

using namespace KV::UIA;

namespace {

struct Host : HybridContentHost, HybridContentManager::Listener {
    bool forwardToWindow(int /*type*/, void* /*data*/) override { return false; }
    void resizeContentToManager() override {}
    void setScale() override {}
    void installManagerProperty() override {}

    void contentResized(QSizeF size) override
    {
        depths.push_back(manager->resizeDepth);
        if (size.width() > 1)
            resizeContent(size / 2);
    }

    std::vector<int> depths;
};

TEST(HybridContent, OnlyABlockStopsAResizeFromReachingTheListener)
{
    Host host;
    HybridContentManager manager;
    manager.listener = &host;
    host.resizeContent({2, 2});
    host.manager = &manager;
    host.resizeContent({2, 2});
    manager.blockDepth = 1;
    host.resizeContent({2, 2});
    EXPECT_THAT(host.depths, testing::ElementsAre(1, 2));
    EXPECT_EQ(manager.resizeDepth, 0);
}

TEST(HybridContent, TheManagerTravelsAsAProperty)
{
    QObject window;
    HybridContentManager manager;
    setHybridContentManagerProperty(&window, &manager);
    const QVariant value = window.property("uia_private_hybridContentManager");
    EXPECT_STREQ(value.typeName(), "KV::UIA::HybridContentManager*");
    EXPECT_EQ(value.value<HybridContentManager*>(), &manager);
    setHybridContentManagerProperty(&window, nullptr);
    EXPECT_TRUE(window.dynamicPropertyNames().empty());
}

} // namespace
