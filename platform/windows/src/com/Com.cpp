#include <windows/Com.h>

#include "Text.h"
#include "com/Classes.h"
#include "ole/DragImageHelper.h"

#include <windows/OleDragDrop.h>
#include <windows/RegistryWriter.h>
#include <windows/Wmi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace windows;

namespace {

struct Apartment {
    int starts = 0;
    int oleStarts = 0;
    DWORD model = COINIT_MULTITHREADED;
};

thread_local Apartment apartment;

struct ClassRow {
    CLSID id;
    DWORD context;
    HRESULT (*create)(REFIID, void**);
};

constexpr ClassRow classRows[] = {
    {CLSID_StdGlobalInterfaceTable, CLSCTX_INPROC_SERVER, createGlobalInterfaceTable},
    {CLSID_DragDropHelper, CLSCTX_INPROC_SERVER, createDragImageHelper},
    {CLSID_WbemLocator, CLSCTX_INPROC_SERVER, createWbemLocator},
    {CLSID_RegistryWriter, CLSCTX_LOCAL_SERVER, createRegistryWriter},
};

WideString textOf(const GUID& guid)
{
    const BYTE* tail = guid.Data4;
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return toWide(text);
}

/// A BSTR's length stands before its text.
UINT* lengthOf(BSTR text)
{
    return reinterpret_cast<UINT*>(text) - 1;
}

} // namespace

HRESULT CoInitializeEx(void*, DWORD model)
{
    model &= COINIT_APARTMENTTHREADED;
    if (apartment.starts > 0 && apartment.model != model)
        return RPC_E_CHANGED_MODE;
    apartment.model = model;
    return ++apartment.starts == 1 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(void* reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize()
{
    if (apartment.starts > 0)
        --apartment.starts;
}

HRESULT OleInitialize(void* reserved)
{
    if (const HRESULT result = CoInitialize(reserved); FAILED(result))
        return result;
    return ++apartment.oleStarts == 1 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (apartment.oleStarts > 0) {
        --apartment.oleStarts;
        CoUninitialize();
    }
}

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID id, void** object)
{
    *object = nullptr;
    if (apartment.starts == 0)
        return CO_E_NOTINITIALIZED;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    for (const ClassRow& row : classRows) {
        if (row.id == classId && (row.context & context))
            return row.create(id, object);
    }
    return REGDB_E_CLASSNOTREG;
}

HRESULT CoGetObject(LPCWSTR moniker, const BIND_OPTS2* options, REFIID id, void** object)
{
    constexpr WideStringView elevation = u"Elevation:Administrator!new:";
    *object = nullptr;
    const WideStringView name = viewOf(moniker);
    if (!name.starts_with(elevation))
        return MK_E_SYNTAX;
    if (!options || options->cbStruct < sizeof *options)
        return E_INVALIDARG;
    for (const ClassRow& row : classRows) {
        if (equalIgnoringCase(textOf(row.id), name.substr(elevation.size())))
            return CoCreateInstance(row.id, nullptr, options->dwClassContext, id, object);
    }
    return REGDB_E_CLASSNOTREG;
}

int StringFromGUID2(const GUID& guid, LPWSTR text, int size)
{
    const WideString written = textOf(guid);
    return size > std::ssize(written) ? static_cast<int>(copyTerminated(written, text, written.size() + 1)) + 1 : 0;
}

HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD, DWORD, LPWSTR, DWORD, DWORD, void*, DWORD)
{
    return proxy ? S_OK : E_INVALIDARG;
}

void* CoTaskMemAlloc(SIZE_T size)
{
    return std::malloc(size);
}

void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

BSTR SysAllocStringLen(LPCWSTR text, UINT length)
{
    auto* block = static_cast<UINT*>(std::calloc(1, sizeof(UINT) + (SIZE_T{length} + 1) * sizeof(WCHAR)));
    if (!block)
        return nullptr;
    *block = length;
    if (text)
        std::memcpy(block + 1, text, length * sizeof(WCHAR));
    return reinterpret_cast<BSTR>(block + 1);
}

UINT SysStringLen(BSTR text)
{
    return text ? *lengthOf(text) : 0;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(lengthOf(text));
}

HRESULT VariantClear(VARIANT* variant)
{
    if (variant->vt == VT_BSTR)
        SysFreeString(variant->bstrVal);
    *variant = {};
    return S_OK;
}
