#include <support/VirtualDisplay.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

/// Gives the tests of a program one X server, from before the first until after the last.
class DisplayEnvironment : public testing::Environment {
    void SetUp() override { display.emplace(); }
    void TearDown() override { display.reset(); }

    std::optional<support::VirtualDisplay> display;
};

const auto* const environment = testing::AddGlobalTestEnvironment(new DisplayEnvironment);

} // namespace
