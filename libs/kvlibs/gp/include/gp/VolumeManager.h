#pragma once

// The machine's logical drives, kept up to date while the foundation runs. Any thread may read the list.

#include <gp/Volume.h>

#include <functional>

namespace KV::GP::VolumeManager {

/// Scans the drives and, if device notifications run, follows them from now on. Always true.
bool init();

/// Also ends all subscriptions.
void shutdown();

std::uint32_t getVolumeCount();

/// False, with `out` unchanged, past the end of the list.
bool getVolume(std::uint32_t index, Volume& out);

/// Brings the list up to date with a volume that came or went, then tells the subscribers, the newest first.
void update(bool removed, Volume volume);

using ChangeCallback = std::function<void(bool removed, const Volume& volume)>;

/// An empty filter stands for all volumes. The callback must not subscribe.
void subscribe(std::string rootFilter, ChangeCallback callback);

} // namespace KV::GP::VolumeManager
