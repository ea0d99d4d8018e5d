/*
 * Converts local paths to file URLs and back, keeping their order, for formats that exchange file
 * lists with Qt.
 */
#include <uia/UrlConversions.h>

namespace KV::UIA {

QUrl urlFromLocalFile(const std::u16string& path)
{
    return QUrl::fromLocalFile(QString::fromStdU16String(path));
}

QList<QUrl> toUrlList(const std::vector<std::u16string>& paths)
{
    QList<QUrl> urls;
    urls.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::u16string& path : paths)
        urls.append(urlFromLocalFile(path));
    return urls;
}

std::vector<std::u16string> toLocalFileList(const QList<QUrl>& urls)
{
    std::vector<std::u16string> paths;
    for (const QUrl& url : urls) {
        // A URL that names no local file, such as a web address, gives an empty path and is
        // dropped, so the result can be shorter than the input.
        if (const QString path = url.toLocalFile(); !path.isEmpty())
            paths.push_back(path.toStdU16String());
    }
    return paths;
}

} // namespace KV::UIA
