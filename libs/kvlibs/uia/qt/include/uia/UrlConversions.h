#pragma once

#include <QList>
#include <QUrl>

#include <string>
#include <vector>

/// Between wide paths and Qt's URLs. Any thread.
namespace KV::UIA {

QUrl urlFromLocalFile(const std::u16string& path);
QList<QUrl> toUrlList(const std::vector<std::u16string>& paths);

/// Leaves out what is no local file.
std::vector<std::u16string> toLocalFileList(const QList<QUrl>& urls);

} // namespace KV::UIA
