/*
 * Keeps the library's global state: the application's identity and the item factory, which the
 * rest of the library asks for through the accessors here.
 */
#include <kv-sound/Init_SOUND.h>

#include <gp/Diagnostics.h>

#include <utility>

namespace KV::SOUND {

namespace {

struct LibraryState {
    bool initialised = false;
    ApplicationInfo application;
    ItemFactory* factory = nullptr;
};

LibraryState& state()
{
    // Being local, the state is built on first use, so it is ready even for callers that run
    // during static initialisation.
    static LibraryState instance;
    return instance;
}

} // namespace

const ApplicationInfo& ApplicationInfo::instance()
{
    return state().application;
}

GP::VersionNumber ApplicationInfo::version()
{
    return instance().applicationVersion;
}

bool init(std::uint32_t applicationId, GP::VersionNumber version, ItemFactory* factory)
{
    // A second init() is fatal unless exit() came in between.
    if (state().initialised)
        GP::fatalError("libs/kv-sound/src/Init_SOUND", 48, nullptr);
    state().application = {applicationId, std::move(version)};
    // A null factory leaves the one already installed in place, and exit() does not remove it
    // either.
    if (factory)
        setItemFactory(factory);
    state().initialised = true;
    return true;
}

bool exit()
{
    state().initialised = false;
    state().application = {};
    return true;
}

void setItemFactory(ItemFactory* factory)
{
    state().factory = factory;
}

ItemFactory* itemFactory()
{
    return state().factory;
}

const GP::VersionNumber& soundLibraryVersion()
{
    static const GP::VersionNumber version = GP::VersionNumber::fromInteger(10700014);
    return version;
}

} // namespace KV::SOUND
