#pragma once

#include <uia/RawDataClipBoardFormat.h>

namespace KV::UIA {

class Window;

/// The addresses of an object that is dragged inside this process, and of the window that it comes from: in memory
/// order in a block, big-endian in a mime object. Short data leaves both null. GUI thread only.
class InternalClipBoardFormat final : public RawDataClipBoardFormat {
public:
    InternalClipBoardFormat() : RawDataClipBoardFormat(ClipBoardFormatHandle::Kind::Internal) {}

    /// The drag state keeps the object alive until the drag ends.
    InternalClipBoardFormat(std::shared_ptr<void> dragged, const Window* from);

    bool setRawData(const void* data, std::size_t size) override;
    void copyRawData(void* destination) const override;
    std::size_t getRawDataSize() const override { return 2 * sizeof(std::int64_t); }
    void readFromMimeData(const QMimeData* mime) override;
    std::unique_ptr<QMimeData> writeToMimeData() const override;

    void* object = nullptr;
    const Window* sourceWindow = nullptr;
};

} // namespace KV::UIA
