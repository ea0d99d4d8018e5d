#pragma once

namespace generator {

/// For as long as it lives, as much of the plug-in's start as preset files need. It needs no display, and neither reads
/// nor makes a folder, so the database is empty. One at a time; throws std::runtime_error.
class PresetFramework {
public:
    PresetFramework();
    ~PresetFramework();
    PresetFramework(const PresetFramework&) = delete;
    PresetFramework& operator=(const PresetFramework&) = delete;
};

} // namespace generator
