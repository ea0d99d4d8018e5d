#pragma once

#include <string>
#include <vector>

namespace KV::GP {

struct FileTypeGroup;

/// A kind of file, owned by the FileTypeRegistry and changed only through it. Any thread may read it between module
/// start and stop.
struct FileType {
    std::string singularName;
    std::string pluralName;
    FileTypeGroup* ownGroup = nullptr;

    /// Without dots; the first is the default.
    std::vector<std::string> extensions;

    /// The type's first extension; for null, that of "All Files". Null when there is none.
    static const char* getDefaultExtension(const FileType* type);
};

/// File types that go by one name, such as all audio files.
struct FileTypeGroup {
    std::string singularName;
    std::string pluralName;
    std::vector<FileType*> members;
};

} // namespace KV::GP
