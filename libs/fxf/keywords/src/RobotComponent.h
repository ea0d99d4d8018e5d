/*
 * Lets a test set and read the view size in percent, converting between the keywords' int and the
 * component's unsigned value.
 */
#pragma once

#include "IRobot.h"

#include <fxf/component/Component.h>

namespace KV::FXF::ROBOT {

/// The keywords for the view size.
class RobotComponent final : public IRobot {
public:
    RobotComponent(kv::robot::server& server, COMP::Component& component) : IRobot(server), component(component) {}

private:
    void addActionKeywords() override
    {
        add("Set View Size Percent", "Sets the view size in percent",
            [this](int percent) { component.setViewSize(unsigned(percent)); });
    }

    void addVerificationKeywords() override
    {
        add("Get View Size Percent", "Gets the view size in percent", [this] { return int(component.getViewSize()); });
    }

    // Both functors reach this through `this`, so the object and the component must exist for as
    // long as the server can run a keyword.
    COMP::Component& component;
};

} // namespace KV::FXF::ROBOT
