#pragma once

#include <string>

namespace KV::GP {

class Stream;

/// A path as older versions stored it on Windows or Mac OS, rebuilt as a Windows path text. Any thread.
struct FileReference {
    /// Empty when the reference holds none or cannot be rebuilt.
    std::u16string path;

    /// Addresses an item inside a container file: begins with "<", or is empty.
    std::string subPath;
};

/// Consumes one stored reference.
FileReference readFileReference(Stream& stream);

} // namespace KV::GP
