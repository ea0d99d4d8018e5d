#pragma once

// The graphics adapters that the kernel drives. Any thread.

#include <windows/Com.h>

inline constexpr IID IID_IDXGIFactory{0x7B7166EC, 0x21C7, 0x44AE, {0xB2, 0x1A, 0xC9, 0xAE, 0x32, 0x1A, 0xE3, 0x69}};
inline constexpr auto DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002);

struct DXGI_ADAPTER_DESC {
    WCHAR Description[128];
    SIZE_T DedicatedVideoMemory; ///< In bytes; 0 when the driver does not tell.
};

struct WINDOWS_API IDXGIAdapter : IUnknown {
    virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* description) = 0;
};

struct WINDOWS_API IDXGIFactory : IUnknown {
    virtual HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;
};

WINDOWS_API HRESULT CreateDXGIFactory(REFIID id, void** factory);
