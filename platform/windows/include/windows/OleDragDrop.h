#pragma once

// Data objects, and drag and drop between the windows of this process. GUI thread only.

#include <windows/Com.h>
#include <windows/Gdi.h>
#include <windows/GlobalMemory.h>

using CLIPFORMAT = WORD;
using POINTL = POINT;

inline constexpr CLIPFORMAT CF_UNICODETEXT = 13;
inline constexpr CLIPFORMAT CF_HDROP = 15;

inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD DATADIR_GET = 1;

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_ISTREAM = 4;
inline constexpr DWORD TYMED_ISTORAGE = 8;

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_SCROLL = 0x80000000;

inline constexpr HRESULT DRAGDROP_S_DROP = 0x40100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x40101;
inline constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x40102;
inline constexpr HRESULT DATA_S_SAMEFORMATETC = 0x40130;
inline constexpr auto OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003);
inline constexpr auto DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
inline constexpr auto DV_E_DVTARGETDEVICE = static_cast<HRESULT>(0x80040065);
inline constexpr auto DV_E_LINDEX = static_cast<HRESULT>(0x80040068);
inline constexpr auto DV_E_TYMED = static_cast<HRESULT>(0x80040069);
inline constexpr auto DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
inline constexpr auto DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
inline constexpr auto DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

inline constexpr IID IID_IEnumFORMATETC = systemGuid(0x103);
inline constexpr IID IID_IDataObject = systemGuid(0x10E);
inline constexpr IID IID_IDropSource = systemGuid(0x121);
inline constexpr IID IID_IDropTarget = systemGuid(0x122);
inline constexpr CLSID CLSID_DragDropHelper{0x4657278A, 0x411B, 0x11D2, {0x83, 0x9A, 0, 0xC0, 0x4F, 0xD9, 0x18, 0xD0}};
inline constexpr IID IID_IDropTargetHelper{0x4657278B, 0x411B, 0x11D2, {0x83, 0x9A, 0, 0xC0, 0x4F, 0xD9, 0x18, 0xD0}};
inline constexpr IID IID_IDragSourceHelper{0xDE5BF786, 0x477A, 0x11D2, {0x83, 0x9D, 0, 0xC0, 0x4F, 0xD9, 0x18, 0xD0}};

struct FORMATETC {
    CLIPFORMAT cfFormat;
    void* ptd; ///< A target device, from `CoTaskMemAlloc`
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

struct STGMEDIUM {
    DWORD tymed;
    union {
        HGLOBAL hGlobal;
        IUnknown* pstm;
        IUnknown* pstg;
    };
    IUnknown* pUnkForRelease; ///< Owns the block, when set
};

/// The head of a CF_HDROP block. At `pFiles` follow terminated paths, and an empty one.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};

struct SHDRAGIMAGE {
    SIZE sizeDragImage;
    POINT ptOffset;
    HBITMAP hbmpDragImage;
    COLORREF crColorKey; ///< CLR_NONE for a bitmap with alpha
};

struct WINDOWS_API IEnumFORMATETC : IUnknown {
    virtual HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) = 0;
    virtual HRESULT Reset() = 0;
};

struct WINDOWS_API IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL takeOwnership) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IUnknown* sink, DWORD* connection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(IUnknown** connections) = 0;
};

struct WINDOWS_API IDropSource : IUnknown {
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keys) = 0;
    virtual HRESULT GiveFeedback(DWORD effect) = 0;
};

/// Points are on the screen. `effect` comes in as what the source allows and goes out as what the target would do.
struct WINDOWS_API IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) = 0;
};

/// Gives a drag its image, for as long as this object lives. On success it takes the bitmap.
struct WINDOWS_API IDragSourceHelper : IUnknown {
    virtual HRESULT InitializeFromBitmap(SHDRAGIMAGE* image, IDataObject* data) = 0;
};

/// Shows a drag's image while the drag is over a drop target.
struct WINDOWS_API IDropTargetHelper : IUnknown {
    virtual HRESULT DragEnter(HWND window, IDataObject* data, POINT* point, DWORD effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT DragOver(POINT* point, DWORD effect) = 0;
    virtual HRESULT Drop(IDataObject* data, POINT* point, DWORD effect) = 0;
    virtual HRESULT Show(BOOL show) = 0;
};

/// Equal names, whatever their case, give equal numbers.
WINDOWS_API UINT RegisterClipboardFormatA(LPCSTR name);

WINDOWS_API void ReleaseStgMedium(STGMEDIUM* medium);
WINDOWS_API HRESULT SHCreateStdEnumFmtEtc(UINT count, const FORMATETC* formats, IEnumFORMATETC** enumerator);

/// The target also serves the window's children, and is held by one reference until it is revoked.
WINDOWS_API HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
WINDOWS_API HRESULT RevokeDragDrop(HWND window);

/// Holds the mouse and the keyboard and runs the message loop until the source ends the drag. Answers DRAGDROP_S_DROP
/// or DRAGDROP_S_CANCEL.
WINDOWS_API HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);
