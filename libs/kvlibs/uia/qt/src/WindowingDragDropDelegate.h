#pragma once

#include <uia/IDragDropDelegate.h>

namespace KV::UIA {

/// Drag and drop through OLE or Qt, whichever road the user's input is taking. GUI thread only.
class WindowingDragDropDelegate final : public IDragDropDelegate {
public:
    bool hasFormat(const DragEventData& event, const ClipBoardFormatHandle& handle) override;
    bool readFormat(const DragEventData& event, ClipBoardFormat& format) override;
    bool hasText(const DragEventData& event) override;
    std::optional<std::string> getText(const DragEventData& event) override;
    bool hasFileList(const DragEventData& event) override;
    std::optional<std::vector<std::u16string>> getFileList(const DragEventData& event) override;
    std::uint64_t makeInternalTypeKey(const char* typeName) override;
    bool hasInternalObject(const DragEventData& event, std::uint64_t typeKey) override;
    void* getInternalObject(const DragEventData& event, std::uint64_t typeKey) override;
    void* getAnyInternalObject(const DragEventData& event) override;
    const Window* getSourceWindow(const DragEventData& event) override;
    IDataObject* getNativeDataObject(const DragEventData& event) override;
    void startTextDrag(const std::string& text, int allowedEffects, const Image& image, OnDragEnd onDragEnd) override;
    void startInternalDrag(std::shared_ptr<void> object, int allowedEffects, Window* sourceWindow, const Image& image,
                           OnDragEnd onDragEnd) override;
    void startInternalDragFrom(EventTarget* source, std::shared_ptr<void> object, int allowedEffects,
                               Window* sourceWindow, const Image& image, OnDragEnd onDragEnd) override;
};

} // namespace KV::UIA
