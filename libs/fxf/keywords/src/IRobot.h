#pragma once

#include <robot/server.h>

namespace KV::FXF::ROBOT {

/// Provides one group of keywords: those that act, and those that let a test verify. GUI thread only.
class IRobot {
public:
    explicit IRobot(kv::robot::server& server) : server(server) {}
    virtual ~IRobot() = default;
    IRobot(const IRobot&) = delete;
    IRobot& operator=(const IRobot&) = delete;

    void addKeywords()
    {
        addActionKeywords();
        addVerificationKeywords();
    }

protected:
    template <typename Callable>
    void add(std::string name, std::string documentation, Callable callable,
             std::vector<std::string> argumentNames = {})
    {
        server.make_keyword()
            .name(std::move(name))
            .documentation(std::move(documentation), std::move(argumentNames))
            .functor(std::move(callable));
    }

private:
    virtual void addActionKeywords() = 0;
    virtual void addVerificationKeywords() = 0;

    kv::robot::server& server;
};

} // namespace KV::FXF::ROBOT
