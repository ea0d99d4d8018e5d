#pragma once

#include <uia/OleScope.h>
#include <uia/OwnedComObject.h>
#include <windows/ComPtr.h>
#include <windows/OleDragDrop.h>

namespace KV::UIA {

class Window;

namespace DETAIL {

/// Makes a native window a drop target for as long as it lives, and turns OLE's calls into the window's drag events. A
/// handler may destroy the window, and with it this object. GUI thread only.
class DropTargetImplWin32 final : public OwnedComObject<IDropTarget, IID_IDropTarget> {
public:
    explicit DropTargetImplWin32(Window& window);
    ~DropTargetImplWin32() override;

    HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    void showDragImage(bool show) const;

private:
    Window& window;
    HWND handle;
    OleScope ole;
    windows::ComPtr<IDropTargetHelper> imageHelper; ///< May be null
    windows::ComPtr<IDataObject> currentData;
};

} // namespace DETAIL
} // namespace KV::UIA
