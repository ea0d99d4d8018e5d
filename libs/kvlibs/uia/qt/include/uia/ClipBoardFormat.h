#pragma once

#include <uia/ClipBoardFormatHandle.h>
#include <windows/GlobalMemory.h>

#include <QMimeData>

#include <memory>

namespace KV::UIA {

/// One piece of dragged data, which can pass through a global memory block or a Qt mime object. It keeps the handle of
/// the road that applied when it was constructed. GUI thread only.
class ClipBoardFormat {
public:
    virtual ~ClipBoardFormat() = default;

    const ClipBoardFormatHandle& getHandle() const { return *handle; }
    virtual bool isFileList() const { return false; }

    virtual bool readFromHGlobal(HGLOBAL block) = 0;

    /// Makes a new block, which the caller must free. Leaves `block` alone on failure.
    virtual bool writeToHGlobal(HGLOBAL& block) const = 0;

    virtual void readFromMimeData(const QMimeData* mime) = 0;
    virtual std::unique_ptr<QMimeData> writeToMimeData() const = 0;

protected:
    explicit ClipBoardFormat(ClipBoardFormatHandle::Kind kind) : handle(&ClipBoardFormatHandle::current(kind)) {}

private:
    const ClipBoardFormatHandle* handle;
};

/// Adds the format's data to what `target` holds, when the format carries a handle of the road that input takes now.
/// A format that was made for the other road adds nothing.
void copyFormatToMimeData(QMimeData* target, const ClipBoardFormat& format);

} // namespace KV::UIA
