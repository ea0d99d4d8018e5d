/*
 * Joins one keyword server with three groups of keywords that share it. Construction registers
 * nothing yet: `setupKeywords` does that, while `listen` and `work` hand straight on to the
 * server.
 */
#include <fxf/keywords/FXFRobot.h>

#include "RobotComponent.h"
#include "RobotParameter.h"
#include "RobotPreset.h"

#include <fxf/component/Component.h>

namespace KV::FXF::ROBOT {

// The server must be the first member, because the groups keep a reference to it. The audio part
// is dereferenced here, which is why the component has to be initialised before.
FXFRobot::FXFRobot(COMP::Component& component, DB::PresetManager& presetManager)
    : server(std::make_unique<kv::robot::server>()),
      componentKeywords(std::make_unique<RobotComponent>(*server, component)),
      parameterKeywords(std::make_unique<RobotParameter>(*server, *component.getAudio())),
      presetKeywords(std::make_unique<RobotPreset>(*server, presetManager, component.getAudio()->getHost()))
{
}

// Defined here because destroying the members needs their complete types, which the header only
// declares.
FXFRobot::~FXFRobot() = default;

void deleteFXFRobot(FXFRobot* robot) noexcept
{
    if (robot == nullptr)
        return;
    robot->presetKeywords.reset();
    robot->parameterKeywords.reset();
    robot->componentKeywords.reset();
    robot->releaseServer();
    delete robot;
}

void FXFRobot::releaseServer() noexcept
{
    // The pointer is null from here on, so `listen` and `work` may no longer be called.
    server.reset();
}

void FXFRobot::setupKeywords(const std::string& versionText)
{
    // The functor holds its own copy of the text, as it runs after this call has returned.
    server->make_keyword()
        .name("Get Version")
        .documentation("Returns the application name and version")
        .functor([versionText] { return versionText; });
    componentKeywords->addKeywords();
    parameterKeywords->addKeywords();
    presetKeywords->addKeywords();
    server->setIntroduction("This is the documentation for the keywords of ``" + versionText + "``");
}

void FXFRobot::listen(int port)
{
    server->listen(port);
}

void FXFRobot::work(int timeoutMs)
{
    server->work(timeoutMs);
}

} // namespace KV::FXF::ROBOT
