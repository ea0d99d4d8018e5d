#pragma once

#include <uia/OleScope.h>
#include <windows/ComObject.h>
#include <windows/ComPtr.h>
#include <windows/OleDragDrop.h>

#include <vector>

namespace KV::UIA::DETAIL {

/// The data of an OLE drag: media that it owns, by format. GUI thread only.
class DirectDataObject final : public windows::ComObject<IDataObject, IID_IDataObject> {
public:
    static windows::ComPtr<IDataObject> create();

    /// The request for a format's content in a memory block.
    static FORMATETC blockFormat(CLIPFORMAT id) { return {id, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

    ~DirectDataObject() override;

    /// Lends the medium: releasing it gives back a reference to this object and frees nothing.
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL takeOwnership) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT DAdvise(FORMATETC*, DWORD, IUnknown*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IUnknown**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };

    DirectDataObject() = default;
    Entry* find(const FORMATETC& format);

    OleScope ole;
    std::vector<Entry> entries; ///< None has a target device
};

} // namespace KV::UIA::DETAIL
