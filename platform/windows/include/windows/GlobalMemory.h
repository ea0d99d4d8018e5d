#pragma once

// Memory blocks that know their size. They never move, and a block's handle is its address. GUI thread only.

#include <windows/Errors.h>

using HGLOBAL = void*;

inline constexpr UINT GMEM_FIXED = 0x00;
inline constexpr UINT GMEM_ZEROINIT = 0x40;

/// Every block starts out zeroed.
WINDOWS_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T size);

/// Answers null on success.
WINDOWS_API HGLOBAL GlobalFree(HGLOBAL block);

/// Null and 0 for what is no block.
WINDOWS_API void* GlobalLock(HGLOBAL block);
WINDOWS_API SIZE_T GlobalSize(HGLOBAL block);

/// Answers whether the block is still locked, which a fixed one never is.
inline BOOL GlobalUnlock(HGLOBAL)
{
    return FALSE;
}
