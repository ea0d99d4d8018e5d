#pragma once

#include <uia/ClipBoardFormat.h>

#include <string>
#include <vector>

namespace KV::UIA {

/// Dragged paths. GUI thread only.
class FileListClipBoardFormat final : public ClipBoardFormat {
public:
    FileListClipBoardFormat() : ClipBoardFormat(ClipBoardFormatHandle::Kind::FileList) {}

    bool isFileList() const override { return true; }

    /// Takes the paths that end inside the block. False for a block without a sound header.
    bool readFromHGlobal(HGLOBAL block) override;
    bool writeToHGlobal(HGLOBAL& block) const override;
    void readFromMimeData(const QMimeData* mime) override;
    std::unique_ptr<QMimeData> writeToMimeData() const override;

    std::vector<std::u16string> files;
};

} // namespace KV::UIA
