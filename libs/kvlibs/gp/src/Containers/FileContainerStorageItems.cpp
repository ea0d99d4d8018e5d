// The container's own level: look-ups and sub-paths.

#include <gp/FileContainerStorage.h>

#include "ItemSearch.h"

#include <gp/Log.h>
#include <gp/TextUtilities.h>

#include <algorithm>

namespace KV::GP {

using container::ItemSearch;

bool FileContainerStorage::scanTocs()
{
    return getAvailableTocsFromRange(*this, tocs, 0, noLimit);
}

bool FileContainerStorage::canLookUp()
{
    if (child || !isOpen())
        return false;
    if (tocs.empty())
        scanTocs();
    return !tocs.empty();
}

bool FileContainerStorage::acceptItem(std::optional<FileContainerItemInfo> found, FileContainerItemInfo& info)
{
    if (!found)
        return false;
    if (std::uint64_t partStart = 0; !locate(found->location.offset, found->location.partIndex, partStart)) {
        setError();
        return false;
    }
    info = std::move(*found);
    return true;
}

bool FileContainerStorage::findById(std::uint32_t id, std::uint32_t revision, FileContainerItemInfo& info)
{
    return canLookUp() && acceptItem(ItemSearch(*this, tocs, revision).byId(id), info);
}

bool FileContainerStorage::findByName(const std::string& name, std::uint32_t revision, FileContainerItemInfo& info)
{
    return canLookUp() && acceptItem(ItemSearch(*this, tocs, revision).byName(name), info);
}

bool FileContainerStorage::openById(std::uint32_t id, std::uint32_t revision, FileContainerLocation& location)
{
    return findById(id, revision, item) && makeLocation(item, location);
}

bool FileContainerStorage::openByName(const std::string& name, std::uint32_t revision, FileContainerLocation& location)
{
    return findByName(name, revision, item) && makeLocation(item, location);
}

/// Takes one component off the text and goes down a level. Answers what went wrong, or null.
const char* FileContainerStorage::resolveComponent(std::string_view& rest, std::uint32_t revision,
                                                   FileContainerParser*& level)
{
    FileContainerItemInfo found;
    if (constexpr std::string_view idLead = "<<"; rest.starts_with(idLead)) {
        const std::size_t end = rest.find('>');
        std::uint32_t id = 0;
        if (end == std::string_view::npos)
            return "malformed/no id sep";
        if (parseUInt(rest.substr(0, end), id, idLead.size()) < 0)
            return "malformed/no id";
        if (!level->findById(id, revision, found) || !makeLocation(found, found.location))
            return "error/id not found";
        rest.remove_prefix(end + 1);
    } else {
        const std::size_t end = std::min(rest.find('<', 1), rest.size());
        if (!level->findByName(std::string(rest.substr(1, end - 1)), revision, found) ||
            !makeLocation(found, found.location))
            return "error/name not found";
        rest.remove_prefix(end);
    }
    level = &level->descendInto(std::move(found));
    return nullptr;
}

bool FileContainerStorage::openContentFromSubpath(const std::string& subPath, std::uint32_t revision)
{
    // The argument may be the current sub-path itself.
    const std::string text = subPath; // NOLINT(performance-unnecessary-copy-initialization)
    child.reset();
    currentSubPath.clear();

    const char* failure = nullptr;
    FileContainerParser* level = this;
    for (std::string_view rest = text; !failure && rest.starts_with('<');)
        failure = resolveComponent(rest, revision, level);
    if (!failure && child)
        return child->getPath(currentSubPath);

    KV_LOG(Log::foundationChannel, Log::Level::Debug, "Error: openContentFromSubpath failed ({} - {}).", text,
           failure ? failure : "error/no valid subpath");
    child.reset();
    return false;
}

} // namespace KV::GP
