// Keeping a container's description and part information up to date.

#include <gp/FileContainerStorage.h>

#include "ContainerFormat.h"

#include <boost/scope_exit.hpp>

namespace KV::GP {

using namespace container;
using Type = FileContainerMetadata::Type;

/// Where the blocks at the beginning of the file lie.
struct FileContainerStorage::MetadataRun {
    // Each entry pairs a block's file offset with a copy of the block, so updateMetadata can
    // change the text and write it back to the same place.
    std::vector<std::pair<std::uint64_t, FileContainerMetadata>> descriptions;
    std::optional<std::uint64_t> partInformationOffset;
    // Offset just after the last block read. If there is no part information block yet, the new
    // one goes here.
    std::uint64_t end = 0;
};

// False comes only from reserveParts, and readMetadata then gives up. If there are several
// descriptions, the last one read stays in the member.
bool FileContainerStorage::takeMetadata(const FileContainerMetadata& block)
{
    if (block.getType() == Type::Description)
        description = block.getDescription();
    if (block.getType() != Type::PartInformation)
        return true;
    partInformationValue = block.getPartInformationValue();
    return reserveParts(block.getPartCount());
}

bool FileContainerStorage::readMetadata(MetadataRun& run)
{
    FileContainerMetadata block;
    // Too little room for another block, or a block without the marker, ends the run normally. A
    // failed seek or a short read fails the call.
    while (fits(run.end, block.size, getSize())) {
        if (!seekTo(*this, run.end) || read(block.bytes.data(), block.size) != block.size)
            return false;
        if (!block.hasMarker())
            break;
        if (!takeMetadata(block))
            return false;

        if (block.getType() == Type::Description)
            run.descriptions.emplace_back(run.end, block);
        // The payload is skipped only after blocks of the other types. The first part information
        // offset is kept, though takeMetadata also takes the values of later ones.
        if (block.getType() != Type::PartInformation)
            run.end += block.getPayloadSize();
        else if (!run.partInformationOffset)
            run.partInformationOffset = run.end;
        run.end += block.size;
    }
    return true;
}

bool FileContainerStorage::writeBlock(std::uint64_t offset, const FileContainerMetadata& block)
{
    return seekTo(*this, offset) && write(block.bytes.data(), block.size) == block.size;
}

bool FileContainerStorage::updateMetadata(std::uint32_t value, const std::string& text)
{
    MetadataRun run;
    if (!readMetadata(run))
        return false;
    if (!isWriting())
        return true;

    // Anywhere else, a new block would overwrite the file's content.
    if (!run.partInformationOffset && run.end != getSize())
        return false;

    for (auto& [offset, block] : run.descriptions) {
        if (text.empty())
            break;
        block.setDescription(text);
        if (!writeBlock(offset, block))
            return false;
        description = block.getDescription();
    }

    // Writing the block may itself add a part.
    const std::uint32_t newValue = value == keepValue ? partInformationValue : value;
    // Repeats until the count written is still the count afterwards. If one part exists and the
    // write adds a second, the first pass stores 1, the next stores 2 at the same offset, and the
    // loop ends.
    for (std::int32_t written = 0; written != getPartCount();) {
        written = getPartCount();
        const auto block = FileContainerMetadata::partInformation(newValue, static_cast<std::uint32_t>(written));
        if (!writeBlock(run.partInformationOffset.value_or(run.end), block))
            return false;
    }
    partInformationValue = newValue;
    flush();
    return isUsable();
}

bool FileContainerStorage::writePartInfo(std::uint32_t value, const std::string& text)
{
    if (!isOpen())
        return false;
    // Stays set until the function is left, by a return or an exception, because the scope exit
    // resets it.
    updatingMetadata = true;
    BOOST_SCOPE_EXIT_ALL(this)
    {
        updatingMetadata = false;
    };

    // updateMetadata moves the position, so the old one is put back whether or not the update
    // worked.
    const std::uint64_t position = positionOf(*this);
    const bool updated = updateMetadata(value, text);
    returnTo(*this, position);
    return updated;
}

} // namespace KV::GP
