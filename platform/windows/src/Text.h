#pragma once

// Conversions between the wide text of the Windows calls and the UTF-8 of the system underneath. Any thread.

#include <windows/PathText.h>

namespace windows {

/// Ill-formed input becomes U+FFFD, in both directions.
std::string toUtf8(WideStringView text);
WideString toWide(std::string_view text);

/// Null is the empty text.
inline WideStringView viewOf(LPCWSTR text)
{
    return text ? WideStringView(text) : WideStringView();
}

WCHAR upperCase(WCHAR unit);

/// Compares as Windows compares the names of keys, values and window classes.
bool equalIgnoringCase(WideStringView a, WideStringView b);

std::string_view trimmed(std::string_view text);

/// Takes what stands before the next separator, or all that is left, off the text; the separator goes too.
template <typename Char>
std::basic_string_view<Char> takeUntil(std::basic_string_view<Char>& text, Char separator)
{
    const std::basic_string_view<Char> taken = text.substr(0, text.find(separator));
    text.remove_prefix(taken.size() < text.size() ? taken.size() + 1 : text.size());
    return taken;
}

/// Copies as much as fits before a terminator into a buffer of `size` units, and answers the units copied.
std::size_t copyTerminated(WideStringView text, LPWSTR buffer, std::size_t size);

} // namespace windows
