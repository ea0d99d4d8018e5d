#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QUrl>

#include <boost/container/flat_map.hpp>

namespace kv::qt {

/// Has an engine read a fixed set of QML files from disk in place of the compiled-in ones. Any thread.
class LocalQmlModuleUrlInterceptor final : public QQmlAbstractUrlInterceptor {
public:
    /// From resource URLs to local ones.
    using Files = boost::container::flat_map<QUrl, QUrl>;

    explicit LocalQmlModuleUrlInterceptor(Files files) : files(std::move(files)) {}

    QUrl intercept(const QUrl& url, DataType type) override
    {
        const auto file = type == QmlFile ? files.find(url) : files.end();
        return file != files.end() ? file->second : url;
    }

private:
    const Files files;
};

} // namespace kv::qt
