#include <support/TemporaryHome.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace {

class HomeForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { home.reset(); }

    std::optional<support::TemporaryHome> home;
};

} // namespace

int main(int argc, char** argv)
{
    // No test may touch the desktop or the files of the person who runs it.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Nor may it reach a usage-data server that the build names.
    setenv("TESSARO_USAGE_SERVER", "", 1);
    const support::TemporaryHome homeBetweenTests;
    for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        setenv(variable, support::home().c_str(), 1);

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HomeForEachTest);
    return RUN_ALL_TESTS();
}
