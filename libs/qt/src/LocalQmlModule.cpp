/*
 * Hands a module's files to its interceptor and has a file watcher, owned by the module, turn
 * changes on disk into `sourceChanged`.
 */
#include <qt/LocalQmlModule.h>

#include <QFileSystemWatcher>

namespace kv::qt {

LocalQmlModule::LocalQmlModule(const LocalQmlModuleUrlInterceptor::Files& files, QObject* parent)
    : QObject(parent), interceptor(files)
{
    auto* watcher = new QFileSystemWatcher(this);
    for (const auto& file : files)
        watcher->addPath(file.second.toLocalFile());
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &LocalQmlModule::sourceChanged);
}

} // namespace kv::qt
