#pragma once

#include <windows/Com.h>

inline constexpr CLSID CLSID_RegistryWriter{
    0x6B1F0C52, 0x9A47, 0x4E3D, {0xB5, 0x18, 0x2C, 0x7E, 0x90, 0x4A, 0xD3, 0x61}};
inline constexpr IID IID_IRegistryWriter{0x3D84E7A9, 0x52C6, 0x4B0F, {0x8E, 0x73, 0xA1, 0x5D, 0x06, 0xF2, 0x9B, 0xC4}};

/// The elevated writer, reached through `CoGetObject`. It acts on the key that base path and key name form in the
/// 64-bit view of the machine's hive; the base path starts as "SOFTWARE\Korvo". Writing creates the key. It has no
/// more rights than the process, and answers E_ACCESSDENIED where those do not suffice. Any thread.
struct WINDOWS_API IRegistryWriter : IUnknown {
    virtual HRESULT setBasePath(BSTR path) = 0;
    virtual HRESULT setKeyName(BSTR name) = 0;
    virtual HRESULT writeString(BSTR name, BSTR text) = 0;
    virtual HRESULT writeDWORD(BSTR name, DWORD value) = 0;

    /// On success frees `*text` and leaves the value's in its place.
    virtual HRESULT readString(BSTR name, BSTR* text) = 0;
    virtual HRESULT readDWORD(BSTR name, DWORD* value) = 0;
};
