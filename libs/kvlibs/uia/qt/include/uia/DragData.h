#pragma once

#include <uia/ClipBoardFormat.h>
#include <windows/ComPtr.h>
#include <windows/OleDragDrop.h>

#include <QPointer>

namespace KV::UIA {

/// What a drag carries, as its receiver sees it: a Qt mime object or an OLE data object. GUI thread only.
class DragData {
public:
    explicit DragData(const QMimeData* mime) : mimeData(mime) {}
    explicit DragData(IDataObject* object) : dataObject(object) {}

    bool hasFormat(const ClipBoardFormatHandle& handle) const;

    /// False when the drag does not offer the format.
    bool readFormat(ClipBoardFormat& format) const;

    IDataObject* getDataObject() const { return dataObject.get(); }

private:
    QPointer<const QMimeData> mimeData;
    windows::ComPtr<IDataObject> dataObject;
};

} // namespace KV::UIA
