#pragma once

#include <uia/DragEventData.h>
#include <uia/OleScope.h>
#include <uia/OwnedComObject.h>
#include <windows/ComPtr.h>
#include <windows/OleDragDrop.h>

namespace KV::UIA::DETAIL {

/// The source of one OLE drag, which ends with Escape or when the last mouse button comes up. GUI thread only.
class DropSourceImplWin32 final : public OwnedComObject<IDropSource, IID_IDropSource> {
public:
    /// The drag runs without an image when there is none or it cannot be shown.
    DropSourceImplWin32(IDataObject* data, const DragImage* image);

    HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

    bool wasCancelled() const { return cancelled; }

private:
    OleScope ole;
    windows::ComPtr<IDragSourceHelper> imageHelper;
    bool cancelled = false;
};

} // namespace KV::UIA::DETAIL
