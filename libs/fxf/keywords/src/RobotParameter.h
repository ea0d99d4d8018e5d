#pragma once

#include "IRobot.h"

#include <fxf/component/IComponentAudio.h>

namespace KV::FXF::ROBOT {

/// The keywords that set and read parameters by their identifiers, three for each type of value.
class RobotParameter final : public IRobot {
public:
    RobotParameter(kv::robot::server& server, COMP::IComponentAudio& audio) : IRobot(server), audio(audio) {}

private:
    void addActionKeywords() override;
    void addVerificationKeywords() override;

    template <typename Type>
    void addSetters();
    template <typename Type>
    void addGetter();
    template <typename Type>
    COMP::ParameterBase& find(const std::string& id) const;

    COMP::IComponentAudio& audio;
};

} // namespace KV::FXF::ROBOT
