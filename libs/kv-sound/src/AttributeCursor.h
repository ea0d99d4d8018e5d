#pragma once

#include <string>
#include <string_view>

namespace KV::SOUND {

// A marker is a single backslash and one more character; in the names between markers, backslashes are doubled.
inline constexpr std::string_view typePathMarker = "\\:";
inline constexpr std::string_view modeMarker = "\\.";
inline constexpr std::string_view specialKeyMarker = "\\@";

std::string escapeAttribute(std::string text, std::string_view prefix);

/// Takes an attribute or a property key apart into markers and names. The text must outlive it.
class AttributeCursor {
public:
    explicit AttributeCursor(std::string_view text) : rest(text.substr(0, text.find('\0'))) {}

    /// Steps over the marker if it comes next.
    bool skip(std::string_view marker);

    /// Reads a name up to the next marker or the end, and answers whether that was the end.
    bool readToken(std::string& token);

private:
    std::string_view rest;
};

} // namespace KV::SOUND
