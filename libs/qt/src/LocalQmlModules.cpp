/*
 * Turns text tables into QML modules. The constructor reads the list of modules, and `addModule`
 * reads a module's own table, maps resource URLs to local ones and creates the module as a child
 * of this object.
 */
#include <qt/LocalQmlModules.h>

#include <QFile>

namespace kv::qt {

namespace {

/// The blank-separated fields of each line that has any.
QList<QStringList> readTable(const QString& name)
{
    const QString nearby = QStringLiteral("./%1").arg(name);
    QFile file(QFile::exists(nearby) ? nearby : QStringLiteral(QML_MODULES_FOLDER "/") + name);
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (QStringList fields = line.split(' ', Qt::SkipEmptyParts); !fields.isEmpty())
            rows.append(std::move(fields));
    }
    return rows;
}

// Without the last slash, resolving `Knob.qml` against `/ui/Knobs` would give `/ui/Knob.qml`.
QString asFolder(const QString& path)
{
    return path.endsWith('/') ? path : path + '/';
}

QUrl resolve(const QUrl& folder, const QString& path)
{
    // The path is set, not parsed, so a `?` or `#` in a file name stays part of it.
    QUrl relative;
    relative.setPath(path);
    return folder.resolved(relative);
}

} // namespace

LocalQmlModules::LocalQmlModules(QObject* parent) : QObject(parent)
{
    for (const QStringList& fields : readTable(QStringLiteral("kv_local_qml_module_metadata"))) {
        if (fields.size() >= 3)
            addModule(fields[0], fields[1], fields[2]);
    }
}

void LocalQmlModules::addModule(const QString& name, const QString& resourceFolder, const QString& localFolder)
{
    QUrl resourceBase;
    resourceBase.setScheme(QStringLiteral("qrc"));
    resourceBase.setPath(asFolder(resourceFolder.startsWith('/') ? resourceFolder : '/' + resourceFolder));
    const QUrl localBase = QUrl::fromLocalFile(asFolder(localFolder));

    LocalQmlModuleUrlInterceptor::Files files;
    // The line `Old.qml Fader.qml` maps the resource `Fader.qml` to the local `Old.qml`; a single
    // field serves as both names. Of two lines for one resource, the later wins.
    for (const QStringList& fields : readTable("qml_files/" + name))
        files.insert_or_assign(resolve(resourceBase, fields.value(1, fields[0])), resolve(localBase, fields[0]));

    auto* module = new LocalQmlModule(files, this);
    connect(module, &LocalQmlModule::sourceChanged, this, &LocalQmlModules::sourceChanged);
    // For a new name `value` gives null, which `delete` ignores; a repeated name replaces the
    // earlier module.
    delete value(name);
    insert(name, module);
}

} // namespace kv::qt
