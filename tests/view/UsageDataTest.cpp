#include "EditorFixture.h"

#include <support/TrackingServer.h>

namespace {

/// A base class, so that the server is there before the library starts and until it has stopped.
struct WithServer {
    support::TrackingServer server;
};

struct UsageDataSwitch : WithServer, EditorOnScreen {};

TEST_F(UsageDataSwitch, OptingOutIsReportedWithTheOpenEditorsAndTheSizesOfClosedOnes)
{
    const Track withoutEditor(module);
    {
        const Track neverShown(module);
        Track shown(module);
        const OpenEditor closedAgain(module.effect(), shown.instance, corner);
    }
    linger();

    // The entry has no tick until its menu has been shown, so this is on, off and on again.
    choose("fileMenu", "Enabled");
    choose("fileMenu", "Enabled");
    choose("fileMenu", "Enabled");
    const support::Json properties = server.waitForEvent("Opt out");
    EXPECT_EQ(properties.at("Instance count").as_integer(), 2);
    EXPECT_EQ(properties.at("Editors open count").as_integer(), 1);
    EXPECT_EQ(properties.at("View size").serialize(), "[125]");
}

} // namespace
