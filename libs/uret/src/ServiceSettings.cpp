#include <uret/ServiceSettings.h>

#include <cstdlib>

namespace kv::uret {

namespace {

const char* setting(const char* variable, const char* builtIn)
{
    const char* value = std::getenv(variable);
    return value ? value : builtIn;
}

} // namespace

ServiceSettings ServiceSettings::read()
{
    return {.serverAddress = setting("TESSARO_USAGE_SERVER", TESSARO_USAGE_SERVER),
            .projectToken = setting("TESSARO_USAGE_TOKEN", TESSARO_USAGE_TOKEN),
            .betaProjectToken = setting("TESSARO_USAGE_BETA_TOKEN", TESSARO_USAGE_BETA_TOKEN),
            .testProjectToken = setting("TESSARO_USAGE_TEST_TOKEN", TESSARO_USAGE_TEST_TOKEN),
            .salt = setting("TESSARO_USAGE_SALT", TESSARO_USAGE_SALT)};
}

} // namespace kv::uret
