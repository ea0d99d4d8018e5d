// Opening a container, and its part files.

#include <gp/FileContainerStorage.h>

#include "ContainerFormat.h"

#include <gp/KnownFolders.h>
#include <gp/Log.h>

#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace KV::GP {

using namespace container;
namespace fs = boost::filesystem;

namespace {

constexpr std::uint64_t largestPiece = 0xFFFFFFFF;

template <typename... Arguments>
bool fail(fmt::format_string<const Arguments&...> text, const Arguments&... arguments)
{
    KV_LOG(Log::foundationChannel, Log::Level::Debug, text, arguments...);
    return false;
}

bool isMissing(const fs::path& path)
{
    boost::system::error_code ignored;
    return fs::status(path, ignored).type() == fs::file_not_found;
}

} // namespace

FileContainerStorage::FileContainerStorage() : FileContainerParser(*this, nullptr, {}) {}

bool FileContainerStorage::probeContainerFile(const fs::path& path, std::vector<FileContainerMetadata>* blocks)
{
    FileStorage file;
    if (!file.open(path, StorageMode::Read))
        return false;

    bool hasMetadata = false;
    for (FileContainerMetadata block; file.read(block.bytes.data(), block.size) == block.size && block.hasMarker();) {
        if (!blocks)
            return true;
        hasMetadata = true;
        blocks->push_back(block);
        file.setPosition(block.getPayloadSize(), SeekOrigin::Current);
        if (!file.isUsable())
            return false;
    }
    Block header;
    return hasMetadata || (seekTo(file, 0) && readFirstHeader(file, header) != 0 && parseHeader(header));
}

bool FileContainerStorage::open(const fs::path& path, const std::string& subPath, StorageMode newMode,
                                std::uint64_t partSizeLimit)
{
    close();
    const bool writing = newMode == StorageMode::Write || newMode == StorageMode::ReadWrite;
    // No item can be found in a container that is new, so the old one would be deleted for nothing.
    if (newMode == StorageMode::Write && !subPath.empty())
        return fail("Error: open failed - open subpath (new file: {0}, subpath: {1}).", pathToUTF8(path), subPath);
    if (newMode == StorageMode::Write)
        fs::remove(path);
    if (writing)
        setMaxPartSize(partSizeLimit);

    std::vector<FileContainerMetadata> blocks;
    const bool isContainer = probeContainerFile(path, &blocks);
    if (!isContainer && !writing && isMissing(path))
        return fail("Error: open failed (new file: {0}, subpath: {1}).", pathToUTF8(path), subPath);

    setBasePath(path);
    mode = writing ? StorageMode::ReadWrite : StorageMode::Read;
    parts.resize(1);
    const auto take = [this](const FileContainerMetadata& block) { return takeMetadata(block); };
    if (std::all_of(blocks.begin(), blocks.end(), take) && openContent(subPath, isContainer)) {
        state = StorageState::Ok;
        return true;
    }
    close();
    return false;
}

bool FileContainerStorage::openContent(const std::string& subPath, bool isContainer)
{
    const std::string path = pathToUTF8(getPartPath(0));
    const char* kind = isContainer ? "existing" : "new";
    if (isContainer && !checkIntegrity())
        return fail("Error: open failed - integrity check (existing file: {0}).", path);
    if (!openPart(0))
        return fail("Error: open failed - open part ({1} file: {0}).", path, kind);
    if (!subPath.empty() && !openContentFromSubpath(subPath, anyRevision))
        return fail("Error: open failed - open subpath ({2} file: {0}, subpath: {1}).", path, subPath, kind);
    return true;
}

void FileContainerStorage::setBasePath(const fs::path& path)
{
    directory = pathToUTF8(path.parent_path());
    stem = pathToUTF8(path.stem());
    extension = pathToUTF8(path.extension()).erase(0, 1);
}

bool FileContainerStorage::checkIntegrity()
{
    if (!isOpen())
        return false;
    const std::uint64_t position = positionOf(*this);
    if (tocs.empty())
        scanTocs();

    const std::uint64_t size = getSize();
    const bool intact = std::all_of(tocs.begin(), tocs.end(), [&](const FileContainerTocRecord& toc) {
        const std::uint64_t dataStart = dataStartOf(toc, blockSizeOf(toc.version));
        return fits(dataStart, toc.dataSize, size) && seekTo(*this, dataStart + toc.dataSize);
    });
    if (!intact)
        setError();
    returnTo(*this, position);
    return intact;
}

bool FileContainerStorage::close()
{
    tocs.clear();
    directory.clear();
    stem.clear();
    extension.clear();
    currentSubPath.clear();
    description.clear();
    partInformationValue = 0;
    return MultiPartStorage::close();
}

void FileContainerStorage::flush()
{
    unflushed = true;
    for (const auto& part : parts) {
        if (!part)
            continue;
        part->flush();
        if (!part->isUsable())
            setError();
    }
}

std::uint64_t FileContainerStorage::readLarge(void* destination, std::uint64_t count)
{
    std::uint64_t total = 0;
    while (total < count) {
        const std::uint64_t piece = std::min(count - total, largestPiece);
        const std::uint64_t delivered = read(static_cast<std::byte*>(destination) + total, piece);
        total += delivered;
        if (delivered < piece)
            break;
    }
    return total;
}

std::uint64_t FileContainerStorage::writeLarge(const void* source, std::uint64_t count)
{
    for (std::uint64_t total = 0; total < count; total += largestPiece) {
        const std::uint64_t piece = std::min(count - total, largestPiece);
        if (write(static_cast<const std::byte*>(source) + total, piece) < piece)
            return 0;
    }
    return count;
}

std::string FileContainerStorage::getPartFileName(std::int32_t index) const
{
    if (!isOpen())
        return {};
    if (index >= 1)
        return stem + fmt::format(".part{}", index);
    return extension.empty() ? stem : stem + '.' + extension;
}

fs::path FileContainerStorage::getPartPath(std::int32_t index) const
{
    return utf8ToPath(directory) / utf8ToPath(getPartFileName(index));
}

bool FileContainerStorage::reserveParts(std::uint32_t count)
{
    if (count > maxPartCount)
        return false;
    parts.resize(std::max<std::size_t>(parts.size(), count));
    return true;
}

bool FileContainerStorage::preparePartFile(std::int32_t index)
{
    const fs::path path = getPartPath(index);
    boost::system::error_code error;
    const bool missing = fs::status(path, error).type() == fs::file_not_found;
    if (error && !missing)
        return fail("Error: existence test failed for path: {} with err_code {}={}", pathToUTF8(path), error.value(),
                    error.message());

    // A file by the name of a part that is only now being added is left over from an earlier container.
    if (!missing && index < getPartCount())
        return true;
    FileStorage file;
    return file.open(path, StorageMode::Write, lockMode) && file.close();
}

bool FileContainerStorage::openPart(std::int32_t index)
{
    if (partAt(index))
        return true;
    const std::int32_t countBefore = getPartCount();
    if (!isOpen() || index < 0 || static_cast<std::uint32_t>(index) >= maxPartCount)
        return false;
    if (isWriting() ? !preparePartFile(index) : index >= countBefore)
        return false;

    auto part = std::make_unique<FileStorage>();
    if (!part->open(getPartPath(index), mode, lockMode) || (!isWriting() && part->getSize() == 0))
        return false;
    reserveParts(static_cast<std::uint32_t>(index) + 1);
    parts[static_cast<std::size_t>(index)] = std::move(part);

    // An update that is under way opens parts itself, and will see this one.
    if (!isWriting() || updatingMetadata || writePartInfo(keepValue, {}))
        return selectPart(index);
    closePart(index);
    parts.resize(static_cast<std::size_t>(countBefore));
    return false;
}

std::uint64_t FileContainerStorage::getPartSize(std::int32_t index)
{
    if (!isOpen() || partAt(index))
        return MultiPartStorage::getPartSize(index);
    const fs::path path = getPartPath(index);
    return isWriting() && isMissing(path) ? 0 : fs::file_size(path);
}

std::uint64_t FileContainerStorage::getSize()
{
    boost::system::error_code ignored;
    std::uint64_t size = 0;
    for (std::int32_t index = 0; index < getPartCount(); ++index) {
        if (!partAt(index) && !fs::is_regular_file(getPartPath(index), ignored))
            return size;
        size += getPartSize(index);
    }
    unflushed = false;
    return size;
}

bool FileContainerStorage::locate(std::uint64_t offset, std::int32_t& partIndex, std::uint64_t& partStart)
{
    partIndex = 0;
    std::uint64_t start = 0;
    for (std::int32_t index = 0; index < getPartCount(); ++index) {
        const std::uint64_t size = getPartCapacity(index);
        if (size == 0)
            return false;
        const bool inside = offset - start < size;
        if (inside || (offset - start == size && (isWriting() || index + 1 < getPartCount()))) {
            partIndex = inside ? index : index + 1;
            partStart = inside ? start : offset;
            return true;
        }
        start += size;
    }
    return false;
}

bool FileContainerStorage::makeLocation(const FileContainerItemInfo& info, FileContainerLocation& location)
{
    if (!isOpen())
        return false;
    FileContainerLocation made{
        .partIndex = info.location.partIndex, .offset = info.location.offset, .length = info.location.length};
    const std::uint64_t partSize = getPartSize(made.partIndex);
    made.offsetInPart = made.offset - getPartOffset(made.partIndex);
    made.bytesInPart = std::min(made.length, partSize);
    if (std::uint64_t start = 0; made.length > partSize && locate(made.offset, made.locatedPartIndex, start))
        made.locatedOffsetInPart = made.offset - start;
    location = made;
    return made.length != 0;
}

} // namespace KV::GP
