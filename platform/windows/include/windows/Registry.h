#pragma once

// The registry. Each hive is one UTF-8 file in the syntax of a registry export, which a user may edit:
//
//   HKEY_CURRENT_USER    $XDG_CONFIG_HOME/tessaro/user.reg   or $TESSARO_HOME/registry/user.reg
//   HKEY_LOCAL_MACHINE   /etc/tessaro/machine.reg            or $TESSARO_HOME/registry/machine.reg
//
// Every call sees the file as it is now, and a change is on the disk when its call returns. Any thread, any process.

#include <windows/Errors.h>

using HKEY = struct KeyHandle*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(LONG_PTR{-0x7FFFFFFF}))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(LONG_PTR{-0x7FFFFFFE}))

inline constexpr REGSAM KEY_QUERY_VALUE = 0x1;
inline constexpr REGSAM KEY_SET_VALUE = 0x2;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x4;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x8;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x100;

/// In this view the machine's "Software" is its "Software\Wow6432Node".
inline constexpr REGSAM KEY_WOW64_32KEY = 0x200;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

/// Write access is denied when the process may not replace the hive's file.
WINDOWS_API LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR path, DWORD options, REGSAM access, HKEY* key);
WINDOWS_API LSTATUS RegOpenKeyExA(HKEY parent, LPCSTR path, DWORD options, REGSAM access, HKEY* key);
WINDOWS_API LSTATUS RegCreateKeyExW(HKEY parent, LPCWSTR path, DWORD reserved, LPWSTR keyClass, DWORD options,
                                    REGSAM access, const void* security, HKEY* key, DWORD* disposition);
WINDOWS_API LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR path, DWORD reserved, LPSTR keyClass, DWORD options,
                                    REGSAM access, const void* security, HKEY* key, DWORD* disposition);
WINDOWS_API LSTATUS RegFlushKey(HKEY key);
WINDOWS_API LSTATUS RegCloseKey(HKEY key);

/// Without `data` it only tells type and size. ERROR_MORE_DATA, with the size needed, when the data does not fit.
WINDOWS_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
WINDOWS_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
WINDOWS_API LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
WINDOWS_API LSTATUS RegDeleteValueA(HKEY key, LPCSTR name);

/// `nameSize` goes in as the buffer's size and comes back as the name's length.
WINDOWS_API LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                                  BYTE* data, DWORD* size);
WINDOWS_API LSTATUS RegEnumKeyA(HKEY key, DWORD index, LPSTR name, DWORD nameSize);

/// Denied for a key that has sub-keys.
WINDOWS_API LSTATUS RegDeleteKeyA(HKEY parent, LPCSTR path);
