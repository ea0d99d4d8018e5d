/*
 * Reads a stored file reference and turns it into a Windows path, whatever system wrote it.
 * readFileReference reads the version, the path style and the form, in that order, and these pick
 * one of two routes. Newer versions store a URL, which referenceFromUrl splits into a path and a
 * sub-path. Older ones store separate strings, which readParts collects and rebuildPath decodes
 * and joins.
 */
#include <gp/FileReference.h>

#include <gp/Stream.h>
#include <gp/TextConversion.h>

#include <windows/Characters.h>
#include <windows/Paths.h>

#include <algorithm>
#include <array>

namespace KV::GP {

namespace {

// Cast from a stored byte without a check. A style outside the list gets the system drive and the
// ANSI code page, with its separators left alone.
enum class PathStyle : std::uint8_t { Windows = 1, MacOs = 2, Slashes = 3 };
enum class Form : std::uint8_t { Empty = 0, Parts = 1, VolumeAndPath = 2, Volume = 3 };

constexpr std::uint32_t firstSlashesVersion = 2;
constexpr std::uint32_t firstUrlVersion = 3;
// Bounds the reading when no terminating zero turns up.
constexpr std::size_t maxUrlBytes = 4095;

/// As stored, in the code page and the syntax of the system that wrote them.
struct StoredParts {
    std::string volume;
    std::string folder;
    std::string name;
    std::string extension;
};

// The strings follow each other in the stream in this order, so the reads must not be rearranged.
// A form outside the list reads nothing.
StoredParts readParts(Stream& stream, Form form)
{
    StoredParts parts;
    if (form == Form::Parts || form == Form::VolumeAndPath || form == Form::Volume)
        parts.volume = stream.readString();
    if (form == Form::Parts || form == Form::VolumeAndPath)
        parts.folder = stream.readString();
    if (form == Form::Parts) {
        parts.name = stream.readString();
        parts.extension = stream.readString();
    }
    return parts;
}

// The first two characters of the Windows folder, so "D:" for "D:\Windows". "C:" is the fallback
// if the call fails or the folder does not begin with a drive letter.
std::string systemDrive()
{
    std::array<WCHAR, MAX_PATH> folder{};
    const bool known = GetWindowsDirectoryW(folder.data(), MAX_PATH) != 0;
    const WCHAR letter = folder[0];
    if (known && ((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z')))
        return utf16RangeToUTF8(folder.data(), 2);
    return "C:";
}

WideString decode(const std::string& bytes, UINT codePage)
{
    // The length -1 makes the count include the terminator, so "abc" gives 4 units; going through
    // c_str() drops it again. A failed conversion gives 0 units and so an empty text.
    const int units = MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, nullptr, 0);
    WideString text(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(codePage, 0, bytes.c_str(), -1, text.data(), units);
    return makeWideString(wideToUTF8(text.c_str()));
}

// The result is a Windows path on every machine, so it is not put together with this machine's path type.

constexpr WideStringView separators = u"\\/";
// The colon counts as an end, so no backslash is put after a bare drive such as "C:".
constexpr WideStringView componentEnds = u"\\/:";

void appendComponent(WideString& path, const WideString& component)
{
    if (component.empty())
        return;
    if (!path.empty() && componentEnds.find(path.back()) == WideString::npos &&
        separators.find(component.front()) == WideString::npos)
        path += u'\\';
    path += component;
}

void replaceExtension(WideString& path, const WideString& extension)
{
    if (extension.empty())
        return;
    // Only a dot in the last component counts: "D:\v1.2\take" with "wav" becomes
    // "D:\v1.2\take.wav". Without any separator, npos + 1 wraps to 0 and the whole path is the
    // name.
    const std::size_t nameStart = path.find_last_of(componentEnds) + 1;
    const WideStringView name = WideStringView(path).substr(nameStart);
    if (const std::size_t dot = name.rfind(u'.'); dot != WideString::npos && name != u"." && name != u"..")
        path.resize(nameStart + dot);
    if (extension.front() != u'.')
        path += u'.';
    path += extension;
}

WideString rebuildPath(StoredParts parts, PathStyle style)
{
    // A volume name from another system has no drive letter, so the system drive takes its place.
    if (style != PathStyle::Windows)
        parts.volume = systemDrive();
    // Works on the stored bytes, before decoding: "Audio:Loops" in the Mac style becomes
    // "Audio\Loops".
    if (style == PathStyle::MacOs || style == PathStyle::Slashes)
        std::replace(parts.folder.begin(), parts.folder.end(), style == PathStyle::MacOs ? ':' : '/', '\\');

    const UINT codePage = style == PathStyle::MacOs ? CP_MACCP : CP_ACP;
    WideString path = decode(parts.volume, codePage);
    appendComponent(path, decode(parts.folder, codePage));
    appendComponent(path, decode(parts.name, codePage));
    replaceExtension(path, decode(parts.extension, codePage));
    return path;
}

std::string readUrl(Stream& stream)
{
    std::string url;
    while (url.size() < maxUrlBytes) {
        const std::uint8_t byte = stream.readUInt8();
        // The state is checked after each byte, so a failed read ends the text and its byte is not
        // added.
        if (byte == 0 || !stream.getStorage()->isUsable())
            break;
        url += static_cast<char>(byte);
    }
    return url;
}

FileReference referenceFromUrl(std::string url)
{
    FileReference reference;
    if (const std::size_t subPathStart = url.find('<', url.rfind('/') + 1); subPathStart != std::string::npos) {
        reference.subPath = url.substr(subPathStart);
        url.resize(subPathStart);
    }

    const WideString wideUrl = makeWideString(url);
    std::array<WCHAR, MAX_PATH> path{};
    DWORD length = MAX_PATH;
    // Another kind of URL, or one that cannot be converted, leaves the path empty but keeps the
    // sub-path.
    if (UrlIsW(wideUrl.c_str(), URLIS_FILEURL) &&
        SUCCEEDED(PathCreateFromUrlW(wideUrl.c_str(), path.data(), &length, 0)))
        reference.path = path.data();
    return reference;
}

} // namespace

FileReference readFileReference(Stream& stream)
{
    const std::uint32_t version = stream.readUInt32();
    auto style = static_cast<PathStyle>(stream.readUInt8());
    const auto form = static_cast<Form>(stream.readUInt8());

    if (version >= firstUrlVersion) {
        // Read even for the empty form, so that the stream is left behind the URL.
        std::string url = readUrl(stream);
        return form == Form::Empty ? FileReference{} : referenceFromUrl(std::move(url));
    }
    if (form == Form::Empty)
        return {};
    // Before version 2, this style value stands for paths with colons in the Mac code page.
    if (version < firstSlashesVersion && style == PathStyle::Slashes)
        style = PathStyle::MacOs;
    return {rebuildPath(readParts(stream, form), style), {}};
}

} // namespace KV::GP
