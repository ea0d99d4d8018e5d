#pragma once

#include <gp/FileType.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace KV::GP {

/// Names one transaction of the FileTypeRegistry. A default token is the refused one.
struct FileTypeRegistrationToken {
    std::int32_t transactionId = -1;
    std::int32_t typeStart = -1;
    std::int32_t groupStart = -1;

    bool operator==(const FileTypeRegistrationToken&) const = default;
};

enum class BuiltInFileType {
    Unknown,
    Directory,
    Volume,
    Wav,
    Aiff,
    Sd2,
    Midi,
    Executable,
    DynamicLibrary,
    Gif,
    Bitmap,
    Picture,
    Jpeg,
    Png,
    TrueTypeFont,
    Xml
};
enum class BuiltInFileTypeGroup { All, Audio, Sample, Bitmap, MidiSequence };

/// The process's file types and their groups. A module registers its own in one transaction and takes that back when
/// it stops. Transactions belong to the thread that starts and stops the module; any thread may look things up.
class FileTypeRegistry {
public:
    static FileTypeRegistry& instance();

    /// Starts the registry; later calls add nothing.
    bool registerBuiltInTypes();
    void shutdown();

    /// Refused while another transaction is open.
    FileTypeRegistrationToken beginRegistration();
    void endRegistration(const FileTypeRegistrationToken& token);

    /// Takes back the latest transaction and voids its token; does nothing for any other.
    void unregister(FileTypeRegistrationToken& token);

    /// Both answer null outside a transaction and before the start.
    FileTypeGroup* createGroup(const char* singularName, const char* pluralName);
    FileType* createType(const char* singularName, const char* pluralName, const char* extension);

    void addTypeToGroup(FileType* type, FileTypeGroup* group);

    /// Ignores an extension that is not ASCII.
    void addExtension(FileType* type, const char* extension);

    /// Null before the start.
    FileType* getBuiltInType(BuiltInFileType type) const;
    FileTypeGroup* getBuiltInGroup(BuiltInFileTypeGroup group) const;

    std::size_t getTypeCount() const;
    std::size_t getGroupCount() const;

private:
    bool isTransactionOpen() const noexcept { return openTypeStart >= 0; }
    bool isLatest(const FileTypeRegistrationToken& token) const noexcept;
    void createBuiltInTypes();
    void createBuiltInGroups();
    void truncate(std::size_t typeCount, std::size_t groupCount);

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<FileType>> types;
    std::vector<std::unique_ptr<FileTypeGroup>> groups;
    bool initialised = false;
    std::int32_t openTypeStart = -1;
    std::int32_t openGroupStart = -1;
    std::int32_t nextTransactionId = 0;
    std::array<FileType*, 16> builtInTypes{};
    std::array<FileTypeGroup*, 5> builtInGroups{};
    FileTypeRegistrationToken builtInToken;
};

} // namespace KV::GP
