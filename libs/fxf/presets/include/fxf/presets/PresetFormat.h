#pragma once

namespace KV::FXF::DB {

enum class PresetFormat {
    KVS = 0,  ///< Sound-container files, ".kvfx".
    KXS = 1,  ///< RIFF files, ".kxsfx".
    None = 2, ///< The database has not been started.
};

} // namespace KV::FXF::DB
