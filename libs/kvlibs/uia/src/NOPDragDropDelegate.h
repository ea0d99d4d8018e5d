#pragma once

#include <uia/IDragDropDelegate.h>

namespace KV::UIA {

/// Refuses every query and starts no drag.
class NOPDragDropDelegate final : public IDragDropDelegate {
public:
    bool hasFormat(const DragEventData&, const ClipBoardFormatHandle&) override { return false; }
    bool readFormat(const DragEventData&, ClipBoardFormat&) override { return false; }
    bool hasText(const DragEventData&) override { return false; }
    std::optional<std::string> getText(const DragEventData&) override { return {}; }
    bool hasFileList(const DragEventData&) override { return false; }
    std::optional<std::vector<std::u16string>> getFileList(const DragEventData&) override { return {}; }
    std::uint64_t makeInternalTypeKey(const char*) override { return 0; }
    bool hasInternalObject(const DragEventData&, std::uint64_t) override { return false; }
    void* getInternalObject(const DragEventData&, std::uint64_t) override { return nullptr; }
    void* getAnyInternalObject(const DragEventData&) override { return nullptr; }
    const Window* getSourceWindow(const DragEventData&) override { return nullptr; }
    IDataObject* getNativeDataObject(const DragEventData&) override { return nullptr; }
    void startTextDrag(const std::string&, int, const Image&, OnDragEnd) override {}
    void startInternalDrag(std::shared_ptr<void>, int, Window*, const Image&, OnDragEnd) override {}
    void startInternalDragFrom(EventTarget*, std::shared_ptr<void>, int, Window*, const Image&, OnDragEnd) override {}
};

} // namespace KV::UIA
