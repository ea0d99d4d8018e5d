#pragma once

// The component object model, as far as the layer's own objects need it. They all live in the process and may be
// handed between threads as they are; a thread still has to initialise COM before it creates one.

#include <windows/Errors.h>

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

/// The identifiers that COM keeps for itself differ in their first field only.
constexpr GUID systemGuid(DWORD number)
{
    return {number, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

inline constexpr IID IID_IUnknown = systemGuid(0);
inline constexpr IID IID_IGlobalInterfaceTable = systemGuid(0x146);
inline constexpr CLSID CLSID_StdGlobalInterfaceTable = systemGuid(0x323);

struct WINDOWS_API IUnknown {
    virtual HRESULT QueryInterface(REFIID id, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

/// Passes objects between threads by number.
struct WINDOWS_API IGlobalInterfaceTable : IUnknown {
    virtual HRESULT RegisterInterfaceInGlobal(IUnknown* object, REFIID id, DWORD* cookie) = 0;
    virtual HRESULT RevokeInterfaceFromGlobal(DWORD cookie) = 0;
    virtual HRESULT GetInterfaceFromGlobal(DWORD cookie, REFIID id, void** object) = 0;
};

inline constexpr auto RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106);
inline constexpr auto CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr auto REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr auto MK_E_SYNTAX = static_cast<HRESULT>(0x800401E4);
inline constexpr auto CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);

inline constexpr DWORD COINIT_MULTITHREADED = 0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 2;
inline constexpr DWORD CLSCTX_INPROC_SERVER = 1;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 4;

/// Counted for each thread: S_OK the first time, S_FALSE after that, and each of the two needs its `CoUninitialize`.
WINDOWS_API HRESULT CoInitializeEx(void* reserved, DWORD model);
WINDOWS_API HRESULT CoInitialize(void* reserved);
WINDOWS_API void CoUninitialize();

/// Counted likewise; OLE holds the thread in the apartment model.
WINDOWS_API HRESULT OleInitialize(void* reserved);
WINDOWS_API void OleUninitialize();

WINDOWS_API HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID id, void** object);

struct BIND_OPTS2 {
    DWORD cbStruct;
    DWORD grfFlags;
    DWORD grfMode;
    DWORD dwTickCountDeadline;
    DWORD dwTrackFlags;
    DWORD dwClassContext;
    DWORD locale;
    void* pServerInfo;
};

/// Knows one moniker: "Elevation:Administrator!new:" and a class identifier in braces.
WINDOWS_API HRESULT CoGetObject(LPCWSTR moniker, const BIND_OPTS2* options, REFIID id, void** object);

/// Writes the 38 characters of "{...}" and a terminator. Answers 39, or 0 when they do not fit.
WINDOWS_API int StringFromGUID2(const GUID& guid, LPWSTR text, int size);

inline constexpr DWORD RPC_C_AUTHN_WINNT = 10;
inline constexpr DWORD RPC_C_AUTHZ_NONE = 0;
inline constexpr DWORD RPC_C_AUTHN_LEVEL_CALL = 3;
inline constexpr DWORD RPC_C_IMP_LEVEL_IMPERSONATE = 3;
inline constexpr DWORD EOAC_NONE = 0;

/// Calls never leave the process and run as their caller, so there is nothing to set: any object passes.
WINDOWS_API HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD authentication, DWORD authorisation, LPWSTR principal,
                                      DWORD authenticationLevel, DWORD impersonationLevel, void* identity,
                                      DWORD capabilities);

WINDOWS_API void* CoTaskMemAlloc(SIZE_T size);
WINDOWS_API void CoTaskMemFree(void* memory);

/// Terminated text that also knows its length. Null is the empty text.
using BSTR = WCHAR*;

WINDOWS_API BSTR SysAllocStringLen(LPCWSTR text, UINT length);
WINDOWS_API UINT SysStringLen(BSTR text);
WINDOWS_API void SysFreeString(BSTR text);

enum VARTYPE : WORD { VT_EMPTY = 0, VT_NULL = 1, VT_I4 = 3, VT_BSTR = 8 };

struct VARIANT {
    VARTYPE vt;
    union {
        BSTR bstrVal;
        LONG lVal;
    };
};

/// Frees what the variant holds and leaves it empty.
WINDOWS_API HRESULT VariantClear(VARIANT* variant);
