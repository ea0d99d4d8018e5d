#pragma once

// The types that every Windows call is declared with, at the widths that they have on 64-bit Windows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Marks what the shared library offers.
#define WINDOWS_API __attribute__((visibility("default")))

#define CALLBACK
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BOOL = int;
using BOOLEAN = std::uint8_t;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using WORD = std::uint16_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using SIZE_T = std::size_t;

using ATOM = WORD;
using HRESULT = std::int32_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

/// One unit of wide text, which is UTF-16. `wchar_t` will not do: it has 32 bits here.
using WCHAR = char16_t;
using WideString = std::basic_string<WCHAR>;
using WideStringView = std::basic_string_view<WCHAR>;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

/// Narrow text is in the system code page, which is UTF-8.
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = void*;
using HWND = struct WindowHandle*;
using HINSTANCE = struct ModuleHandle*;
using HMODULE = HINSTANCE;
using HMENU = struct MenuHandle*;
using HICON = struct IconHandle*;
using HCURSOR = HICON;
using HBRUSH = struct BrushHandle*;
using HDC = struct DeviceContextHandle*;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(LONG_PTR{-1}))

inline constexpr DWORD MAX_PATH = 260;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    bool operator==(const GUID&) const = default;
};

constexpr WORD LOWORD(ULONG_PTR value)
{
    return static_cast<WORD>(value);
}

constexpr WORD HIWORD(ULONG_PTR value)
{
    return static_cast<WORD>(value >> 16);
}

constexpr LONG MAKELONG(int low, int high)
{
    return static_cast<LONG>(static_cast<WORD>(low) | static_cast<DWORD>(static_cast<WORD>(high)) << 16);
}

constexpr WPARAM MAKEWPARAM(int low, int high)
{
    return static_cast<DWORD>(MAKELONG(low, high));
}

constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<DWORD>(MAKELONG(low, high));
}
