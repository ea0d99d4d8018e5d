#include "WindowingDragDropDelegate.h"

#include <gp/MakerName.h>
#include <uia/DragData.h>
#include <uia/FileListClipBoardFormat.h>
#include <uia/InternalClipBoardFormat.h>
#include <uia/StartDrag.h>
#include <uia/TextClipBoardFormat.h>

#include <cstring>
#include <map>

namespace KV::UIA {
namespace {

using Kind = ClipBoardFormatHandle::Kind;

constexpr std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : text)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x100000001b3;
    return hash;
}

std::uint64_t typeKeyOf(const void* object)
{
    std::uint64_t key = 0;
    std::memcpy(&key, static_cast<const std::byte*>(object) + sizeof(void*), sizeof key);
    return key;
}

} // namespace

bool WindowingDragDropDelegate::hasFormat(const DragEventData& event, const ClipBoardFormatHandle& handle)
{
    return event.data && event.data->hasFormat(handle);
}

bool WindowingDragDropDelegate::readFormat(const DragEventData& event, ClipBoardFormat& format)
{
    return event.data && event.data->readFormat(format);
}

bool WindowingDragDropDelegate::hasText(const DragEventData& event)
{
    return hasFormat(event, ClipBoardFormatHandle::current(Kind::Text));
}

std::optional<std::string> WindowingDragDropDelegate::getText(const DragEventData& event)
{
    TextClipBoardFormat format;
    return readFormat(event, format) ? std::optional(format.getText()) : std::nullopt;
}

bool WindowingDragDropDelegate::hasFileList(const DragEventData& event)
{
    return hasFormat(event, ClipBoardFormatHandle::current(Kind::FileList));
}

std::optional<std::vector<std::u16string>> WindowingDragDropDelegate::getFileList(const DragEventData& event)
{
    FileListClipBoardFormat format;
    return readFormat(event, format) ? std::optional(std::move(format.files)) : std::nullopt;
}

std::uint64_t WindowingDragDropDelegate::makeInternalTypeKey(const char* typeName)
{
    static std::map<std::string, std::uint64_t> keys;
    return keys.try_emplace(typeName, fnv1a(GP::makerName) + keys.size() + 1).first->second;
}

bool WindowingDragDropDelegate::hasInternalObject(const DragEventData& event, std::uint64_t typeKey)
{
    return getInternalObject(event, typeKey) != nullptr;
}

void* WindowingDragDropDelegate::getInternalObject(const DragEventData& event, std::uint64_t typeKey)
{
    void* object = getAnyInternalObject(event);
    return object && typeKeyOf(object) == typeKey ? object : nullptr;
}

void* WindowingDragDropDelegate::getAnyInternalObject(const DragEventData& event)
{
    InternalClipBoardFormat format;
    return readFormat(event, format) ? format.object : nullptr;
}

const Window* WindowingDragDropDelegate::getSourceWindow(const DragEventData& event)
{
    InternalClipBoardFormat format;
    return readFormat(event, format) ? format.sourceWindow : nullptr;
}

IDataObject* WindowingDragDropDelegate::getNativeDataObject(const DragEventData& event)
{
    return event.data ? event.data->getDataObject() : nullptr;
}

void WindowingDragDropDelegate::startTextDrag(const std::string& text, int allowedEffects, const Image& image,
                                              OnDragEnd onDragEnd)
{
    TextClipBoardFormat format;
    format.setText(text);
    startDrag(nullptr, format, allowedEffects, image.get(), std::move(onDragEnd));
}

void WindowingDragDropDelegate::startInternalDrag(std::shared_ptr<void> object, int allowedEffects,
                                                  Window* sourceWindow, const Image& image, OnDragEnd onDragEnd)
{
    startInternalDragFrom(nullptr, std::move(object), allowedEffects, sourceWindow, image, std::move(onDragEnd));
}

void WindowingDragDropDelegate::startInternalDragFrom(EventTarget* source, std::shared_ptr<void> object,
                                                      int allowedEffects, Window* sourceWindow, const Image& image,
                                                      OnDragEnd onDragEnd)
{
    const InternalClipBoardFormat format(std::move(object), sourceWindow);
    startDrag(source, format, allowedEffects, image.get(), std::move(onDragEnd));
}

} // namespace KV::UIA
