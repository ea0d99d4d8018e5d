#pragma once

#include <qt/LocalQmlModule.h>

#include <QMap>

namespace kv::qt {

/// The local QML modules by name, as the file "kv_local_qml_module_metadata" lists them. Each of its lines holds a
/// module's name, resource folder and local folder. The file "qml_files/NAME" lists that module's files, each with its
/// local path and, where that differs, its resource name. Both are looked for in the current folder and then in the
/// build tree; what is missing counts as empty. GUI thread only.
class LocalQmlModules : public QObject, public QMap<QString, LocalQmlModule*> {
    Q_OBJECT

public:
    explicit LocalQmlModules(QObject* parent = nullptr);

signals:
    void sourceChanged() const;

private:
    void addModule(const QString& name, const QString& resourceFolder, const QString& localFolder);
};

} // namespace kv::qt
