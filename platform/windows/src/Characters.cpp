/*
 * Upper-cases wide text in place and decodes bytes to UTF-16. A conversion is made in full into a
 * string and then measured against the caller's buffer, so a failing call writes nothing there.
 * With a capacity of 0 the buffer is not used and the answer is the number of units needed.
 */
#include <windows/Characters.h>

#include "Failure.h"
#include "Text.h"

#include <iconv.h>

#include <optional>

using namespace windows;

namespace {

/// From a code page with one byte to a character. A byte that it does not define stands for its own number.
std::optional<WideString> decodeSingleBytes(std::string bytes, const char* encoding)
{
    iconv_t converter = iconv_open("UTF-16LE", encoding);
    if (reinterpret_cast<std::intptr_t>(converter) == -1)
        return std::nullopt;

    WideString text;
    for (char& byte : bytes) {
        // Preset to the byte's own number, which remains when `iconv` rejects the byte and writes
        // nothing.
        WCHAR unit = static_cast<unsigned char>(byte);
        char* in = &byte;
        char* out = reinterpret_cast<char*>(&unit);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof unit;
        iconv(converter, &in, &inLeft, &out, &outLeft);
        text += unit;
    }
    iconv_close(converter);
    return text;
}

std::optional<WideString> decode(std::string_view bytes, UINT codePage)
{
    if (codePage == CP_MACCP)
        return decodeSingleBytes(std::string(bytes), "MACINTOSH");
    if (codePage != CP_ACP && codePage != CP_UTF8)
        return std::nullopt;
    WideString text = toWide(bytes);
    // Bytes that are not valid UTF-8 do not survive the way to UTF-16 and back. A lone 0xE9 is
    // therefore read as CP1252 and gives U+00E9.
    if (codePage == CP_ACP && toUtf8(text) != bytes)
        return decodeSingleBytes(std::string(bytes), "CP1252");
    return text;
}

} // namespace

LPWSTR CharUpperW(LPWSTR text)
{
    for (WCHAR* unit = text; unit && *unit != 0; ++unit)
        *unit = upperCase(*unit);
    return text;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR bytes, int byteCount, LPWSTR text, int capacity)
{
    if (!bytes || byteCount == 0 || capacity < 0 || (capacity > 0 && !text))
        return failWith(ERROR_INVALID_PARAMETER);
    // A negative count means terminated text, and the terminator is decoded too: "ab" has a length
    // of 3.
    const std::size_t length = byteCount < 0 ? std::string_view(bytes).size() + 1 : static_cast<std::size_t>(byteCount);
    const std::optional<WideString> decoded = decode({bytes, length}, codePage);
    if (!decoded)
        return failWith(ERROR_INVALID_PARAMETER);

    const auto units = static_cast<int>(decoded->size());
    if (capacity == 0)
        return units;
    if (units > capacity)
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    decoded->copy(text, decoded->size());
    return units;
}
