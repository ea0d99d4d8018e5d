#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QString>

#include <map>
#include <mutex>

namespace kv::qt {

/// Has an engine read QML files, pictures and the like from folders on disk in place of the compiled-in resources.
/// Scripts and qmldir files stay where they are. Any thread: an engine also asks from its loader thread.
class QrcUrlInterceptor final : public QQmlAbstractUrlInterceptor {
public:
    /// In a path that begins with `prefix`, `target` takes its place. Of two prefixes that fit, the shorter one wins.
    void addRedirect(const QString& prefix, const QString& target);

    QUrl intercept(const QUrl& url, DataType type) override;

private:
    std::mutex mutex;
    std::map<QString, QString> targets;
};

} // namespace kv::qt
