/*
 * Carries a list of file paths between global memory blocks in the DROPFILES layout and the URL
 * lists of Qt mime data. In a block, a header gives the offset of the list, whose paths each end
 * in a null, with one more null closing the list.
 */
#include <uia/FileListClipBoardFormat.h>

#include "LockedBlock.h"

#include <gp/TextConversion.h>
#include <uia/UrlConversions.h>
#include <windows/OleDragDrop.h>

#include <cstring>

namespace KV::UIA {
namespace {

/// Up to the first empty one. A path that the block cuts off would name another file, so it is left out.
std::vector<std::u16string> terminatedPaths(std::u16string_view list)
{
    std::vector<std::u16string> paths;
    // The units a, 0, b, c, 0, 0 give "a" and "bc": the empty path at the end puts the null at
    // position 0 and stops the loop. For a, 0, b, c no second null is found, so only "a" is kept.
    for (auto end = list.find(u'\0'); end != 0 && end != std::u16string_view::npos; end = list.find(u'\0')) {
        paths.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    return paths;
}

} // namespace

bool FileListClipBoardFormat::readFromHGlobal(HGLOBAL block)
{
    // Cleared first, so a failed read leaves no paths from an earlier one.
    files.clear();
    const LockedBlock locked(block);
    DROPFILES header{};
    if (locked.bytes.size() < sizeof header)
        return false;
    std::memcpy(&header, locked.bytes.data(), sizeof header);
    // The offset counts from the start of the block and must lie past the header and within the
    // block. An offset equal to the size is accepted and gives an empty list.
    if (header.pFiles < sizeof header || header.pFiles > locked.bytes.size())
        return false;
    const auto list = locked.bytes.subspan(header.pFiles);
    files = terminatedPaths(header.fWide ? unitsIn<char16_t>(list) : GP::utf8ToWide(unitsIn<char>(list)));
    return true;
}

bool FileListClipBoardFormat::writeToHGlobal(HGLOBAL& block) const
{
    std::u16string list;
    for (const std::u16string& path : files)
        list.append(path).push_back(0);
    // "a" and "bc" take six units, 12 bytes: a, 0, b, c, 0, 0. No files at all still write this
    // one null.
    list.push_back(0);

    const DROPFILES header{sizeof(DROPFILES), {}, FALSE, TRUE};
    const auto listBytes = std::as_bytes(std::span(list));
    HGLOBAL made = GlobalAlloc(GMEM_ZEROINIT, sizeof header + listBytes.size());
    if (!made)
        return false;
    const LockedBlock locked(made);
    std::memcpy(locked.bytes.data(), &header, sizeof header);
    std::ranges::copy(listBytes, locked.bytes.begin() + sizeof header);
    // Set only on success, so a failed allocation leaves the caller's handle untouched. The new
    // block is the caller's to free.
    block = made;
    return true;
}

void FileListClipBoardFormat::readFromMimeData(const QMimeData* mime)
{
    files = toLocalFileList(mime->urls());
}

std::unique_ptr<QMimeData> FileListClipBoardFormat::writeToMimeData() const
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(toUrlList(files));
    return mime;
}

} // namespace KV::UIA
