#pragma once

// The effect framework's start and stop, on the thread that starts and stops the module. In between, any thread may
// read what they set.

#include <fxf/presets/PresetFormat.h>

#include <cstdint>
#include <string>

namespace KV::GP {
struct FileType;
}

namespace KV::FXF {

/// The product's identity.
struct InitParameters {
    std::string productName{};
    std::string factoryFolderName{};
    std::string vendorName{};
    std::string productId{};
    std::uint32_t chunkId = 0;
    DB::PresetFormat presetFormat = DB::PresetFormat::KVS;
    /// Keeps the user's presets under "User Content".
    bool useUserContentFolder = false;
};

/// Registers the preset file type and fixes the preset folders; the foundation must be running. False, with nothing
/// changed, for an unknown format or an empty name or id. A second call without `exit` is a fatal error.
bool init(const InitParameters& parameters);

/// Takes the file type back and empties the preset database, so that both can start again.
void exit();

/// What the last successful `init` was given.
const InitParameters& productInfo();

/// Null outside `init` and `exit`.
const GP::FileType* presetFileType();

} // namespace KV::FXF
