/*
 * Turns file URLs into Windows paths and finds the Windows folder. `PathCreateFromUrlW` lets
 * `UrlIsW` check the scheme, and `pathOf` then judges by the leading slashes and a drive letter
 * what the rest names. Both calls that fill a buffer report the size needed, terminator included,
 * when it is too small.
 */
#include <windows/Paths.h>

#include "Failure.h"
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

using namespace windows;

namespace {

constexpr WideStringView fileScheme = u"file:";

bool beginsWith(WideStringView text, WideStringView prefix)
{
    return equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool beginsWithDrive(WideStringView text)
{
    return text.size() >= 2 && upperCase(text[0]) >= u'A' && upperCase(text[0]) <= u'Z' &&
           (text[1] == u':' || text[1] == u'|');
}

/// The escapes stand for the bytes of UTF-8.
WideString unescaped(WideStringView text)
{
    const std::string escaped = toUtf8(text);
    std::string bytes;
    for (std::size_t index = 0; index < escaped.size(); ++index) {
        auto byte = static_cast<unsigned char>(escaped[index]);
        if (byte == '%' && escaped.size() - index > 2) {
            const char* digits = &escaped[index + 1];
            unsigned char value = 0;
            // Both digits must be read for the escape to count: "%20" becomes a space, while "%2g"
            // stops after one digit and stays as written.
            if (std::from_chars(digits, digits + 2, value, 16).ptr == digits + 2) {
                byte = value;
                index += 2;
            }
        }
        bytes += static_cast<char>(byte);
    }
    return toWide(bytes);
}

/// From what follows the scheme.
WideString pathOf(WideString location)
{
    std::replace(location.begin(), location.end(), u'/', u'\\');
    // Leaves three slashes, the form without a host: "//localhost/C:/a" is then treated like
    // "///C:/a".
    if (constexpr WideStringView thisMachine = u"\\\\localhost\\"; beginsWith(location, thisMachine))
        location.replace(0, thisMachine.size(), 3, u'\\');

    const std::size_t slashes = std::min(location.find_first_not_of(u'\\'), location.size());
    // Decoded after the slashes are turned and counted, so an escaped slash is neither turned nor
    // taken for a leading one.
    WideString path = unescaped(WideStringView(location).substr(slashes));
    // A drive makes the number of slashes irrelevant: "///C|/a" gives "C:\a".
    if (beginsWithDrive(path)) {
        path[1] = u':';
        return path;
    }
    if (slashes == 0)
        return path;
    // Two slashes, or four and more, lead to a server: "//server/share" gives "\\server\share".
    // One or three lead to the root of the current drive: "///a/b" gives "\a\b".
    const bool namesServer = slashes == 2 || slashes > 3;
    return WideString(namesServer ? 2 : 1, u'\\') + path;
}

} // namespace

BOOL UrlIsW(LPCWSTR url, URLIS kind)
{
    return kind == URLIS_FILEURL && beginsWith(viewOf(url), fileScheme);
}

HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* length, DWORD)
{
    if (!path || !length || !UrlIsW(url, URLIS_FILEURL))
        return E_INVALIDARG;
    const WideString result = pathOf(url + fileScheme.size());
    // Equal is too small as well, since the terminator needs a unit: a path of 10 units asks for
    // 11.
    if (result.size() >= *length) {
        *length = static_cast<DWORD>(result.size() + 1);
        return E_POINTER;
    }
    *length = static_cast<DWORD>(copyTerminated(result, path, *length));
    return S_OK;
}

UINT GetWindowsDirectoryW(LPWSTR path, UINT size)
{
    const char* variable = std::getenv("windir");
    if (!variable)
        return failWith<UINT>(ERROR_PATH_NOT_FOUND);
    const WideString folder = toWide(variable);
    return static_cast<UINT>(folder.size() < size ? copyTerminated(folder, path, size) : folder.size() + 1);
}
