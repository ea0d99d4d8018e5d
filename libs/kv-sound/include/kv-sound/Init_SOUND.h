#pragma once

#include <gp/VersionNumber.h>

#include <cstdint>

// The library's process-wide state. It is set by the thread that starts and stops the module, before any repository is
// used, and read without locks afterwards.

namespace KV::SOUND {

class ItemFactory;

/// The running application, which new presets name as their author: id 0 and an empty version outside init and exit.
struct ApplicationInfo {
    std::uint32_t applicationId = 0;
    GP::VersionNumber applicationVersion;

    static const ApplicationInfo& instance();
    static GP::VersionNumber version();
};

/// A second call without exit() is a fatal error. A null factory keeps the one that is installed.
bool init(std::uint32_t applicationId, GP::VersionNumber version, ItemFactory* factory);

/// The item factory stays installed.
bool exit();

/// The factory is not owned.
void setItemFactory(ItemFactory* factory);
ItemFactory* itemFactory();

/// The version of the container library, which roots and sound information are stamped with.
const GP::VersionNumber& soundLibraryVersion();

} // namespace KV::SOUND
