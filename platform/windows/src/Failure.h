#pragma once

#include <windows/Errors.h>

namespace windows {

/// Sets the last error and gives the zero, false or null with which a call reports failure.
template <typename Result = BOOL>
Result failWith(LONG error)
{
    SetLastError(static_cast<DWORD>(error));
    return Result{};
}

/// The Windows code for an `errno`.
LONG errorFromErrno(int number);

} // namespace windows
