/*
 * Answers for a drag's contents from Qt mime data if there is any, and from an OLE data object
 * otherwise. Reading starts with the format check, which on the OLE path also proves that the id
 * and the data object exist.
 */
#include <uia/DragData.h>

#include <uia/DirectDataObject.h>

#include <QScopeGuard>

namespace KV::UIA {

bool DragData::hasFormat(const ClipBoardFormatHandle& handle) const
{
    if (mimeData)
        return mimeData->formats().contains(handle.name());
    // With no id this describes format 0, but the check below then fails before the request is
    // sent.
    FORMATETC request = DETAIL::DirectDataObject::blockFormat(handle.formatId().value_or(0));
    return handle.formatId() && dataObject && SUCCEEDED(dataObject->QueryGetData(&request));
}

bool DragData::readFormat(ClipBoardFormat& format) const
{
    if (!hasFormat(format.getHandle()))
        return false;
    if (mimeData) {
        format.readFromMimeData(mimeData);
        return true;
    }
    FORMATETC request = DETAIL::DirectDataObject::blockFormat(format.getHandle().formatId().value_or(0));
    STGMEDIUM medium{};
    if (FAILED(dataObject->GetData(&request, &medium)))
        return false;
    // The medium belongs to the caller after GetData, so it is released on both outcomes, once the
    // format has read the block.
    const auto release = qScopeGuard([&] { ReleaseStgMedium(&medium); });
    return medium.tymed == TYMED_HGLOBAL && format.readFromHGlobal(medium.hGlobal);
}

} // namespace KV::UIA
