/*
 * Compares the decoded path of a URL with the registered prefixes and turns a match into a local
 * file URL.
 */
#include <qt/QrcUrlInterceptor.h>

#include <QUrl>

namespace kv::qt {

void QrcUrlInterceptor::addRedirect(const QString& prefix, const QString& target)
{
    const std::scoped_lock lock(mutex);
    targets.insert_or_assign(prefix, target);
}

QUrl QrcUrlInterceptor::intercept(const QUrl& url, DataType type)
{
    if (type != QmlFile && type != UrlString)
        return url;

    const QString path = url.path(QUrl::FullyDecoded);
    const std::scoped_lock lock(mutex);
    // The map is sorted, so `/Main/` is tried before `/Main/Deep/`.
    for (const auto& [prefix, target] : targets) {
        if (path.startsWith(prefix))
            return QUrl::fromLocalFile(target + path.mid(prefix.size()));
    }
    return url;
}

} // namespace kv::qt
