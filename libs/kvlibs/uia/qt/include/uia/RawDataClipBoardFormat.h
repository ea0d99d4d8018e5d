#pragma once

#include <uia/ClipBoardFormat.h>

namespace KV::UIA {

/// A format whose memory block is one flat run of bytes. GUI thread only.
class RawDataClipBoardFormat : public ClipBoardFormat {
public:
    bool readFromHGlobal(HGLOBAL block) override;
    bool writeToHGlobal(HGLOBAL& block) const override;

    virtual bool setRawData(const void* data, std::size_t size) = 0;
    virtual void copyRawData(void* destination) const = 0;
    virtual std::size_t getRawDataSize() const = 0;

protected:
    using ClipBoardFormat::ClipBoardFormat;
};

} // namespace KV::UIA
