#include <uia/ClipBoardFormat.h>

#include <gp/TextConversion.h>
#include <uia/FileListClipBoardFormat.h>
#include <uia/TextClipBoardFormat.h>

#include <QList>
#include <QUrl>

namespace KV::UIA {
namespace {

using Kind = ClipBoardFormatHandle::Kind;

bool hasCurrentHandle(const ClipBoardFormat& format, Kind kind)
{
    return format.getHandle() == ClipBoardFormatHandle::current(kind);
}

/// Each path passes through UTF-8, which leaves out what is not well-formed UTF-16.
QList<QUrl> localFileUrlsOf(const std::vector<std::u16string>& paths)
{
    QList<QUrl> urls;
    urls.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::u16string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(GP::wstringToUTF8(path))));
    return urls;
}

} // namespace

void copyFormatToMimeData(QMimeData* target, const ClipBoardFormat& format)
{
    if (hasCurrentHandle(format, Kind::Text)) {
        if (const auto* text = dynamic_cast<const TextClipBoardFormat*>(&format))
            target->setText(QString::fromStdString(text->getText()));
    } else if (hasCurrentHandle(format, Kind::FileList)) {
        if (const auto* list = dynamic_cast<const FileListClipBoardFormat*>(&format))
            target->setUrls(localFileUrlsOf(list->files));
    } else if (hasCurrentHandle(format, Kind::Internal)) {
        const QString& name = format.getHandle().name();
        target->setData(name, format.writeToMimeData()->data(name));
    }
}

} // namespace KV::UIA
