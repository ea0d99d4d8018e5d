#pragma once

// Windows Management Instrumentation over sysfs. The namespace "ROOT\CIMV2" has two classes:
// Win32_ComputerSystemProduct (Vendor, Name, UUID) and Win32_DiskDrive (Index, SerialNumber). What the system does not
// tell this user is VT_NULL. Names ignore case. Each object is for one thread at a time.

#include <windows/Com.h>

inline constexpr CLSID CLSID_WbemLocator{0x4590F811, 0x1D3A, 0x11D0, {0x89, 0x1F, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};
inline constexpr IID IID_IWbemLocator{0xDC12A687, 0x737F, 0x11CF, {0x88, 0x4D, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};

inline constexpr LONG WBEM_INFINITE = -1;
inline constexpr LONG WBEM_FLAG_RETURN_IMMEDIATELY = 0x10;
inline constexpr LONG WBEM_FLAG_FORWARD_ONLY = 0x20;

inline constexpr auto WBEM_E_NOT_FOUND = static_cast<HRESULT>(0x80041002);
inline constexpr auto WBEM_E_INVALID_NAMESPACE = static_cast<HRESULT>(0x8004100E);
inline constexpr auto WBEM_E_INVALID_CLASS = static_cast<HRESULT>(0x80041010);
inline constexpr auto WBEM_E_INVALID_QUERY = static_cast<HRESULT>(0x80041017);

struct WINDOWS_API IWbemClassObject : IUnknown {
    /// The caller clears the variant.
    virtual HRESULT Get(LPCWSTR name, LONG flags, VARIANT* value, LONG* type, LONG* flavour) = 0;
};

struct WINDOWS_API IEnumWbemClassObject : IUnknown {
    /// S_FALSE when fewer than `count` were left.
    virtual HRESULT Next(LONG timeout, ULONG count, IWbemClassObject** objects, ULONG* returned) = 0;
};

struct WINDOWS_API IWbemServices : IUnknown {
    virtual HRESULT CreateInstanceEnum(BSTR className, LONG flags, void* context, IEnumWbemClassObject** result) = 0;

    /// Understands "SELECT * FROM <class>" in "WQL".
    virtual HRESULT ExecQuery(BSTR language, BSTR query, LONG flags, void* context, IEnumWbemClassObject** result) = 0;
};

struct WINDOWS_API IWbemLocator : IUnknown {
    virtual HRESULT ConnectServer(BSTR namespacePath, BSTR user, BSTR password, BSTR locale, LONG flags, BSTR authority,
                                  void* context, IWbemServices** services) = 0;
};
