#pragma once

#include <qt/LocalQmlModuleUrlInterceptor.h>

#include <QObject>

namespace kv::qt {

/// A QML module whose sources a developer edits on disk while the program runs. GUI thread only.
class LocalQmlModule : public QObject {
    Q_OBJECT

public:
    LocalQmlModule(const LocalQmlModuleUrlInterceptor::Files& files, QObject* parent);

    /// To be added to an engine, which this module must outlive.
    QQmlAbstractUrlInterceptor* urlInterceptor() noexcept { return &interceptor; }

signals:
    void sourceChanged() const;

private:
    LocalQmlModuleUrlInterceptor interceptor;
};

} // namespace kv::qt
