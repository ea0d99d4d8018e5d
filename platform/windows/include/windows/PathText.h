#pragma once

// How a file's path crosses into the wide text of the Windows calls and back. Any thread.

#include <windows/Types.h>

namespace windows {

/// A path is bytes, most often UTF-8. A byte that is not part of UTF-8 travels as a lone low surrogate, U+DC80 to
/// U+DCFF, so that every name that Linux allows comes back as it was, and well-formed text is the same as in
/// `toWide`. Any other unpaired surrogate stands for no byte and becomes U+FFFD; what follows it is kept. Every call
/// here that takes or gives a path reads and writes it so.
WINDOWS_API WideString toWidePath(std::string_view bytes);
WINDOWS_API std::string fromWidePath(WideStringView text);

} // namespace windows
