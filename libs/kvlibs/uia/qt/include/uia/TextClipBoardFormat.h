#pragma once

#include <uia/RawDataClipBoardFormat.h>

#include <string>

namespace KV::UIA {

/// Dragged text; in a memory block it is terminated UTF-16. GUI thread only.
class TextClipBoardFormat final : public RawDataClipBoardFormat {
public:
    TextClipBoardFormat() : RawDataClipBoardFormat(ClipBoardFormatHandle::Kind::Text) {}

    /// UTF-8; what is ill-formed is dropped.
    void setText(const std::string& utf8);
    std::string getText() const;

    bool setRawData(const void* data, std::size_t size) override;
    void copyRawData(void* destination) const override;
    std::size_t getRawDataSize() const override { return (text.size() + 1) * sizeof(char16_t); }
    void readFromMimeData(const QMimeData* mime) override;
    std::unique_ptr<QMimeData> writeToMimeData() const override;

private:
    std::u16string text;
};

} // namespace KV::UIA
