#pragma once

// The C runtime's control of the calling thread's x87 and SSE units. Any thread.

#include <windows/Types.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the C runtime's own names

/// One bit for each exception; a set bit masks it.
inline constexpr unsigned int _MCW_EM = 0x0008001F;

inline constexpr unsigned int _MCW_RC = 0x00000300;
inline constexpr unsigned int _RC_NEAR = 0x00000000;
inline constexpr unsigned int _RC_CHOP = 0x00000300;

inline constexpr unsigned int _MCW_DN = 0x03000000;
inline constexpr unsigned int _DN_SAVE = 0x00000000;
inline constexpr unsigned int _DN_FLUSH = 0x01000000;

/// Gives the bits of `mask` the values that they have in `control`, and answers the new control word.
WINDOWS_API unsigned int _control87(unsigned int control, unsigned int mask);

/// Clears the pending exceptions and answers them, as bits of _MCW_EM.
WINDOWS_API unsigned int _clearfp();

// NOLINTEND(bugprone-reserved-identifier)
