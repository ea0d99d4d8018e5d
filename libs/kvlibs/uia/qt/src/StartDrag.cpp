/*
 * Runs a drag from start to end and reports how it went. The source and the end callback go into
 * the shared DragState first, and then either Qt's drag or OLE's own loop runs, depending on how
 * the input was delivered. Both block until the drag is over, after which the state is closed. The
 * OLE path offers the format as one global memory block, and the Qt path as mime data.
 */
#include <uia/StartDrag.h>

#include <uia/ClipBoardFormat.h>
#include <uia/DirectDataObject.h>
#include <uia/DragState.h>
#include <uia/DropSourceImplWin32.h>
#include <uia/EventTarget.h>
#include <uia/InputRoute.h>
#include <uia/Picture.h>

#include <QDrag>
#include <QImage>
#include <QPixmap>

namespace KV::UIA {
namespace {

/// Offers nothing when the format cannot be written.
windows::ComPtr<IDataObject> dataObjectOf(const ClipBoardFormat& format)
{
    auto object = DETAIL::DirectDataObject::create();
    const auto id = format.getHandle().formatId();
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    if (id && format.writeToHGlobal(medium.hGlobal)) {
        FORMATETC offer = DETAIL::DirectDataObject::blockFormat(*id);
        // TRUE hands the block over to the data object, which frees it later, so it is not freed
        // here.
        object->SetData(&offer, &medium, TRUE);
    }
    return object;
}

std::int32_t runDragLoop(IDataObject* data, int allowedEffects, const DragImage* image)
{
    DETAIL::DropSourceImplWin32 dropSource(data, image);
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(data, &dropSource, static_cast<DWORD>(allowedEffects), &effect);
    // Asked first, because a cancelled drag also ends with no effect and would pass for one that
    // nobody accepted.
    if (dropSource.wasCancelled())
        return DragResult::Cancelled;
    return effect == DROPEFFECT_NONE ? DragResult::NotAccepted : static_cast<std::int32_t>(effect);
}

void runOleDrag(const ClipBoardFormat& format, int allowedEffects, const DragImage* image)
{
    // The temporary data object lives until the end of this statement, and so for the whole loop.
    std::int32_t result = runDragLoop(dataObjectOf(format).get(), allowedEffects, image);
    DragState& state = DragState::instance();
    // Without a source the listeners get no DragEnded either, but their list is still emptied.
    if (state.source) {
        state.source->sendEvent(Event::DragEnded, &result);
        state.notifyListeners(Event::DragEnded, &result);
    }
    state.listeners.clear();
}

QPixmap pixmapOf(const Picture& picture)
{
    // The image only refers to the picture's pixels; the copy below gives the pixmap memory of its
    // own, so it can outlast the picture. At 32 bits a pixel the rows need no padding, as this
    // constructor expects them to be aligned to four bytes.
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels().data()), picture.width(), picture.height(),
                      picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return QPixmap::fromImage(view.copy(), Qt::NoFormatConversion);
}

void startQtDrag(const ClipBoardFormat& format, int allowedEffects, const DragImage* image)
{
    // Owns the drag: if Qt has not deleted it by the time this function returns, it goes with its
    // parent.
    QObject parent;
    auto* drag = new QDrag(&parent);
    auto mime = std::make_unique<QMimeData>();
    copyFormatToMimeData(mime.get(), format);
    // The drag takes ownership of the mime data.
    drag->setMimeData(mime.release());
    if (image && image->picture)
        drag->setPixmap(pixmapOf(*image->picture));
    // Qt's actions have the values of OLE's effects.
    drag->exec(Qt::DropActions::fromInt(allowedEffects & (DropEffect::Copy | DropEffect::Move | DropEffect::Link)));
}

} // namespace

void startDrag(EventTarget* source, const ClipBoardFormat& format, int allowedEffects, const DragImage* image,
               std::function<void()> onDragEnd)
{
    DragState& state = DragState::instance();
    // Stored before the loop starts, because events sent while it blocks look them up there.
    state.source = source;
    state.onDragEnd = std::move(onDragEnd);
    if (InputRoute::wasDeliveredToQt())
        startQtDrag(format, allowedEffects, image);
    else
        runOleDrag(format, allowedEffects, image);
    // Cleared before endDrag, which therefore runs with no source set.
    state.source = nullptr;
    state.endDrag();
}

} // namespace KV::UIA
