#pragma once

// The settings that all of the maker's effects share. Any thread.

#include <gp/RegistryKey.h>

namespace KV::FXF {

inline constexpr const char* frameworkRegistryKey = "EffectFramework";
inline constexpr const char* touchScreenModeValue = "TouchScreenMode";

/// Opens a key below the maker's.
inline bool openRegistryKey(GP::RegistryKey& key, const std::string& name, int flags)
{
    return GP::openMakerRegistryKey(key, name, flags);
}

/// Off unless the user has turned it on.
inline bool readTouchScreenMode()
{
    GP::RegistryKey key;
    bool on = false;
    return openRegistryKey(key, frameworkRegistryKey, GP::RegistryKey::openUserForReading) &&
           key.readBool(touchScreenModeValue, on) && on;
}

} // namespace KV::FXF
