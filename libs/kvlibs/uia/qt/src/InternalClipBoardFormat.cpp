/*
 * Passes a dragged object and its source window along as two addresses, which mean something only
 * in the process that wrote them. The shared DragState holds the owning pointer, so the object
 * stays alive while its bare address travels. Global memory gets the addresses as raw bytes, mime
 * data as a QDataStream, and the two layouts are not interchangeable.
 */
#include <uia/InternalClipBoardFormat.h>

#include <uia/DragState.h>
#include <uia/Window.h>

#include <QDataStream>
#include <QIODevice>

#include <array>
#include <cstring>

namespace KV::UIA {
namespace {

using Addresses = std::array<qint64, 2>;

Addresses addressesIn(const InternalClipBoardFormat& format)
{
    return {reinterpret_cast<qint64>(format.object), reinterpret_cast<qint64>(format.sourceWindow)};
}

void assign(InternalClipBoardFormat& format, const Addresses& addresses)
{
    format.object = reinterpret_cast<void*>(addresses[0]);
    format.sourceWindow = reinterpret_cast<const Window*>(addresses[1]);
}

} // namespace

InternalClipBoardFormat::InternalClipBoardFormat(std::shared_ptr<void> dragged, const Window* from)
    : InternalClipBoardFormat()
{
    // Taken before the move below empties the pointer.
    object = dragged.get();
    sourceWindow = from;
    DragState::instance().heldObject = std::move(dragged);
    DragState::instance().sourceWindow = from;
}

bool InternalClipBoardFormat::setRawData(const void* data, std::size_t size)
{
    Addresses addresses{};
    // Two addresses take 16 bytes. A shorter block changes nothing, and bytes past the sixteenth
    // are ignored, since a global block may be larger than what was asked for.
    if (size < sizeof addresses)
        return false;
    std::memcpy(addresses.data(), data, sizeof addresses);
    assign(*this, addresses);
    return true;
}

void InternalClipBoardFormat::copyRawData(void* destination) const
{
    // The destination must have room for 16 bytes.
    std::memcpy(destination, addressesIn(*this).data(), sizeof(Addresses));
}

void InternalClipBoardFormat::readFromMimeData(const QMimeData* mime)
{
    Addresses addresses{};
    QDataStream stream(mime->data(getHandle().name()));
    stream >> addresses[0] >> addresses[1];
    // Missing or short data fails the stream, and both pointers become null instead of keeping old
    // or half-read addresses.
    assign(*this, stream.status() == QDataStream::Ok ? addresses : Addresses{});
}

std::unique_ptr<QMimeData> InternalClipBoardFormat::writeToMimeData() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const qint64 address : addressesIn(*this))
        stream << address;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(getHandle().name(), bytes);
    return mime;
}

} // namespace KV::UIA
