#pragma once

#include "IRobot.h"

#include <fxf/component/HostLink.h>
#include <fxf/presets/PresetManager.h>

namespace KV::FXF::ROBOT {

/// The keywords that load, save, step through and delete presets, work the A/B slots and query the database.
class RobotPreset final : public IRobot {
public:
    RobotPreset(kv::robot::server& server, DB::PresetManager& manager, const COMP::HostLink& hostLink)
        : IRobot(server), manager(manager), hostLink(hostLink)
    {
    }

private:
    void addActionKeywords() override;
    void addVerificationKeywords() override;

    bool load(const DB::Path& folder, const std::string& name);
    bool save(const std::string& name);
    void toggleSlot();
    std::string presetName(int index) const;
    /// A load changes values without telling the host, and one that fails may have changed some.
    bool afterLoad(bool loaded) const;

    DB::PresetManager& manager;
    const COMP::HostLink& hostLink;
};

} // namespace KV::FXF::ROBOT
