#pragma once

#include <uia/DragEventData.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct IDataObject;

namespace KV::UIA {

class ClipBoardFormat;
class ClipBoardFormatHandle;
class Window;

/// Stands between the users of drag and drop and its mechanics. Until an application installs a working one, and after
/// a reset, the installed delegate refuses everything. GUI thread only.
///
/// An object that is dragged inside the process begins with one pointer-sized word, such as its table of virtual
/// functions, followed by its 64-bit key from `makeInternalTypeKey`.
class IDragDropDelegate {
public:
    using Factory = std::unique_ptr<IDragDropDelegate> (*)();
    using Image = std::shared_ptr<DragImage>;
    using OnDragEnd = std::function<void()>;

    virtual ~IDragDropDelegate() = default;

    static IDragDropDelegate& instance();

    /// Null resets.
    static void setInstance(std::unique_ptr<IDragDropDelegate> delegate);

    /// The working delegate needs Qt, so `initialize` says how it is made and each application installs a new one.
    static void setWindowingFactory(Factory factory);
    static void installWindowingDelegate();

    virtual bool hasFormat(const DragEventData& event, const ClipBoardFormatHandle& handle) = 0;
    virtual bool readFormat(const DragEventData& event, ClipBoardFormat& format) = 0;

    virtual bool hasText(const DragEventData& event) = 0;
    virtual std::optional<std::string> getText(const DragEventData& event) = 0;
    virtual bool hasFileList(const DragEventData& event) = 0;
    virtual std::optional<std::vector<std::u16string>> getFileList(const DragEventData& event) = 0;

    /// Equal names give equal keys for the life of the process.
    virtual std::uint64_t makeInternalTypeKey(const char* typeName) = 0;
    virtual bool hasInternalObject(const DragEventData& event, std::uint64_t typeKey) = 0;
    virtual void* getInternalObject(const DragEventData& event, std::uint64_t typeKey) = 0;
    virtual void* getAnyInternalObject(const DragEventData& event) = 0;

    /// The window that an in-process object is dragged from. It may be gone by now: compare it, never call it.
    virtual const Window* getSourceWindow(const DragEventData& event) = 0;

    /// Null for a Qt drag.
    virtual IDataObject* getNativeDataObject(const DragEventData& event) = 0;

    // These return when the drag is over. Only the last one reports `Event::DragEnded`, to `source`.

    virtual void startTextDrag(const std::string& text, int allowedEffects, const Image& image,
                               OnDragEnd onDragEnd) = 0;
    virtual void startInternalDrag(std::shared_ptr<void> object, int allowedEffects, Window* sourceWindow,
                                   const Image& image, OnDragEnd onDragEnd) = 0;
    virtual void startInternalDragFrom(EventTarget* source, std::shared_ptr<void> object, int allowedEffects,
                                       Window* sourceWindow, const Image& image, OnDragEnd onDragEnd) = 0;
};

} // namespace KV::UIA
