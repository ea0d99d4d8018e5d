#pragma once

#include <memory>
#include <string>

namespace kv::robot {
class server;
}
namespace KV::FXF::COMP {
class Component;
}
namespace KV::FXF::DB {
class PresetManager;
}

namespace KV::FXF::ROBOT {

class IRobot;
class FXFRobot;

/// The only way to delete a robot: its keywords go before the server that they are registered with, and the server,
/// which closes its port, before the robot. Does nothing for null.
void deleteFXFRobot(FXFRobot* robot) noexcept;

/// The test automation of one instance: a keyword server, and the keywords that drive the instance's component,
/// parameters and presets. GUI thread only; the keywords run inside `work`.
class FXFRobot {
public:
    /// The component must be initialised, and outlive this object as the manager must.
    FXFRobot(COMP::Component& component, DB::PresetManager& presetManager);
    FXFRobot(const FXFRobot&) = delete;
    FXFRobot& operator=(const FXFRobot&) = delete;

    /// `versionText` is the product's name and version, as "Get Version" answers it.
    void setupKeywords(const std::string& versionText);
    /// Throws `std::runtime_error` when the port is taken.
    void listen(int port);
    void work(int timeoutMs);

    /// Destroys the server alone, which closes its port. No keyword may run afterwards.
    void releaseServer() noexcept;

private:
    friend void deleteFXFRobot(FXFRobot* robot) noexcept;
    ~FXFRobot();

    std::unique_ptr<kv::robot::server> server;
    std::unique_ptr<IRobot> componentKeywords;
    std::unique_ptr<IRobot> parameterKeywords;
    std::unique_ptr<IRobot> presetKeywords;
};

} // namespace KV::FXF::ROBOT
