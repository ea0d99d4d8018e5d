#include <uia/DirectDataObject.h>

#include <cstring>

namespace KV::UIA::DETAIL {
namespace {

bool isSameObject(IUnknown* a, IUnknown* b)
{
    windows::ComPtr<IUnknown> identity;
    return a && SUCCEEDED(a->QueryInterface(IID_IUnknown, identity.putVoid())) && identity.get() == b;
}

HGLOBAL copyOf(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_FIXED, size);
    if (copy && size > 0) {
        std::memcpy(copy, GlobalLock(block), size);
        GlobalUnlock(block);
    }
    return copy;
}

} // namespace

windows::ComPtr<IDataObject> DirectDataObject::create()
{
    windows::ComPtr<IDataObject> object;
    *object.put() = new DirectDataObject;
    return object;
}

DirectDataObject::~DirectDataObject()
{
    for (Entry& entry : entries)
        ReleaseStgMedium(&entry.medium);
}

HRESULT DirectDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (FAILED(QueryGetData(format)))
        return DV_E_FORMATETC;
    *medium = find(*format)->medium;
    if (medium->tymed == TYMED_ISTREAM || medium->tymed == TYMED_ISTORAGE)
        medium->pstm->AddRef();
    else if (!medium->pUnkForRelease)
        medium->pUnkForRelease = this;
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->AddRef();
    return S_OK;
}

HRESULT DirectDataObject::QueryGetData(FORMATETC* format)
{
    if (format->ptd)
        return DV_E_DVTARGETDEVICE;
    const Entry* entry = find(*format);
    if (!entry)
        return DV_E_FORMATETC;
    return entry->format.tymed & format->tymed ? S_OK : DV_E_TYMED;
}

HRESULT DirectDataObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical)
{
    if (!format)
        return DV_E_FORMATETC;
    canonical->ptd = nullptr;
    return format->lindex == -1 ? DATA_S_SAMEFORMATETC : DV_E_LINDEX;
}

HRESULT DirectDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL takeOwnership)
{
    if (!takeOwnership)
        return E_NOTIMPL;
    if (format->ptd)
        return DV_E_DVTARGETDEVICE;

    // A medium that this object has lent out comes back with a reference that would keep it alive for ever, and with a
    // block that an entry owns already.
    STGMEDIUM taken = *medium;
    const bool lent = isSameObject(taken.pUnkForRelease, this);
    if (lent) {
        taken.pUnkForRelease = nullptr;
        if (taken.tymed == TYMED_HGLOBAL)
            taken.hGlobal = copyOf(taken.hGlobal);
    }

    Entry* entry = find(*format);
    if (!entry)
        entry = &entries.emplace_back(Entry{*format, {}});
    ReleaseStgMedium(&entry->medium);
    entry->medium = taken;
    entry->format.tymed = taken.tymed;
    if (lent)
        Release();
    return S_OK;
}

HRESULT DirectDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (direction != DATADIR_GET || entries.empty())
        return E_NOTIMPL;
    std::vector<FORMATETC> offered;
    offered.reserve(entries.size());
    for (const Entry& entry : entries)
        offered.push_back(entry.format);
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
}

DirectDataObject::Entry* DirectDataObject::find(const FORMATETC& format)
{
    for (Entry& entry : entries) {
        if (entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect &&
            entry.format.lindex == format.lindex)
            return &entry;
    }
    return nullptr;
}

} // namespace KV::UIA::DETAIL
