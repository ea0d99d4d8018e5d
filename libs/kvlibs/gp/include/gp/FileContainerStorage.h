#pragma once

#include <gp/FileContainerMetadata.h>
#include <gp/FileContainerParser.h>
#include <gp/MultiPartStorage.h>

#include <string_view>

namespace KV::GP {

/// A container file: named and numbered items, listed by tables of contents, in one file or in "name.ext",
/// "name.part1", "name.part2" and so on. It reads the tables and keeps the count of parts up to date; writing tables is
/// the caller's job. One thread at a time.
class FileContainerStorage final : public MultiPartStorage<FileStorage>, public FileContainerParser {
public:
    static constexpr std::uint32_t maxPartCount = 65536;

    /// Tells writePartInfo to keep the stored value.
    static constexpr std::uint32_t keepValue = 0xFFFFFFFF;

    FileContainerStorage();

    /// Whether the file begins with a metadata block or a table of contents. `blocks`, if given, gets the former.
    static bool probeContainerFile(const boost::filesystem::path& path, std::vector<FileContainerMetadata>* blocks);

    void setLockMode(LockMode partLockMode) noexcept { lockMode = partLockMode; }

    /// A sub-path is "<name" or "<<id>"; the child level then describes that item. A plain file reads as a container
    /// without items. `Write` takes no sub-path, and deletes an existing file first, or throws. A new container holds
    /// its part information and is positioned before that. A file that has no place for the part information does not
    /// open for writing.
    bool open(const boost::filesystem::path& path, const std::string& subPath, StorageMode newMode,
              std::uint64_t partSizeLimit = noLimit);

    bool isOpen() const override { return !stem.empty(); }
    bool close() override;

    /// A failure sets the error state.
    void flush() override;

    /// Up to the first part that is missing.
    std::uint64_t getSize() override;

    /// In pieces of less than 4 GiB. After a short piece, writeLarge answers 0.
    std::uint64_t readLarge(void* destination, std::uint64_t count);
    std::uint64_t writeLarge(const void* source, std::uint64_t count);

    bool openPart(std::int32_t index) override;
    std::string getPartFileName(std::int32_t index) const;

    // While only reading, these three throw the file system's error when they need the size of a missing part.
    std::uint64_t getPartSize(std::int32_t index) override;
    bool locate(std::uint64_t offset, std::int32_t& partIndex, std::uint64_t& partStart) override;
    bool makeLocation(const FileContainerItemInfo& info, FileContainerLocation& location);

    /// Whether every table, with its data, lies inside the file.
    bool checkIntegrity();

    /// Stores the count of parts with the value, and a text that is not empty in the description blocks.
    bool writePartInfo(std::uint32_t value, const std::string& text);
    std::uint32_t getPartInformationValue() const noexcept { return partInformationValue; }
    const std::string& getDescription() const noexcept { return description; }

    // The look-ups answer false while a sub-path is open.
    bool scanTocs() override;
    bool findById(std::uint32_t id, std::uint32_t revision, FileContainerItemInfo& info) override;
    bool findByName(const std::string& name, std::uint32_t revision, FileContainerItemInfo& info) override;
    bool openById(std::uint32_t id, std::uint32_t revision, FileContainerLocation& location) override;
    bool openByName(const std::string& name, std::uint32_t revision, FileContainerLocation& location) override;

    /// Builds the chain of levels for a sub-path, of which only the first component can be found.
    bool openContentFromSubpath(const std::string& subPath, std::uint32_t revision);
    const std::string& getSubPath() const noexcept { return currentSubPath; }

private:
    struct MetadataRun;

    void setBasePath(const boost::filesystem::path& path);
    boost::filesystem::path getPartPath(std::int32_t index) const;
    bool openContent(const std::string& subPath, bool isContainer);
    bool preparePartFile(std::int32_t index);
    bool reserveParts(std::uint32_t count);

    bool takeMetadata(const FileContainerMetadata& block);
    bool readMetadata(MetadataRun& run);
    bool updateMetadata(std::uint32_t value, const std::string& text);
    bool writeBlock(std::uint64_t offset, const FileContainerMetadata& block);

    bool canLookUp();
    bool acceptItem(std::optional<FileContainerItemInfo> found, FileContainerItemInfo& info);
    const char* resolveComponent(std::string_view& rest, std::uint32_t revision, FileContainerParser*& level);

    std::string directory;
    std::string stem;
    std::string extension;
    std::string currentSubPath;
    std::uint32_t partInformationValue = 0;
    std::string description;
    LockMode lockMode = LockMode::None;
    bool updatingMetadata = false;
};

} // namespace KV::GP
