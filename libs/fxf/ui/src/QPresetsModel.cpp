/*
 * Presents the factory or the user presets as a tree of folders, which a view reads through the Qt
 * model interface and the preset menu through the items themselves. The tree is built from the
 * database's list under its lock, with folders derived from the file paths. rebuild() replaces it
 * as a whole, so indexes and item pointers obtained before must not be used afterwards.
 */
#include <fxf/ui/QPresetsModel.h>

#include <fxf/presets/PresetDatabase.h>

#include <QStringList>

namespace KV::FXF::COMP {
namespace {

// Hands out a reference into the database without locking, so the caller has to hold the lock for
// as long as it uses the list.
const DB::PresetList& listOf(bool isFactory)
{
    const auto& database = DB::PresetDatabase::instance();
    return isFactory ? database.getFactoryPresets() : database.getUserPresets();
}

/// The folders between the preset folder of the preset's kind and its file; none for a file outside that folder.
QStringList subFoldersOf(const DB::Preset& preset)
{
    const std::string& presetFolder = preset.isFactory ? DB::factoryFolderName() : DB::userFolderName();
    QStringList folders;
    bool inside = false;
    // If the preset folder is called Presets, a file at Presets/Bass/Deep/Sub yields Bass and
    // Deep; the levels above Presets are passed over.
    for (const DB::Path& level : preset.path.parent_path()) {
        if (level.string() == presetFolder)
            inside = true;
        else if (inside)
            folders += QString::fromStdString(level.string());
    }
    return folders;
}

} // namespace

QPresetsModel::QPresetsModel(Kind kind, QObject* parent) : QAbstractListModel(parent), kind(kind)
{
    fillTree();
}

void QPresetsModel::rebuild()
{
    // The old items are deleted between these two calls, since the indexes of views point straight
    // at them.
    beginResetModel();
    fillTree();
    endResetModel();
    Q_EMIT countChanged(getCount());
}

void QPresetsModel::fillTree()
{
    delete root;
    root = new TreeItem({}, {}, this);
    const auto guard = DB::PresetDatabase::instance().lock();
    for (const DB::Preset& preset : listOf(holdsFactoryPresets()))
        if (!preset.name.empty() && preset.isFactory == holdsFactoryPresets())
            insert(preset);
}

void QPresetsModel::insert(const DB::Preset& preset)
{
    TreeItem* folder = root;
    QStringList above;
    for (const QString& name : subFoldersOf(preset)) {
        TreeItem* existing = folder->findFolder(name);
        // A folder's path names the folders above it: for Bass/Deep, "Bass" is added with an empty
        // path and "Deep" with "Bass".
        folder = existing ? existing : &folder->append(name, above.join('/'));
        above += name;
    }
    folder->append(QString::fromStdString(DB::presetNameOf(preset.path)), QString::fromStdString(preset.path.string()));
}

int QPresetsModel::getCount() const
{
    const auto guard = DB::PresetDatabase::instance().lock();
    // Counts the database's entries across the folders, whereas rowCount() gives the direct
    // children of one item.
    return static_cast<int>(listOf(holdsFactoryPresets()).size());
}

const TreeItem& QPresetsModel::itemAt(const QModelIndex& index) const
{
    return index.isValid() ? *static_cast<const TreeItem*>(index.constInternalPointer()) : *root;
}

QModelIndex QPresetsModel::folderOf(const DB::Preset& preset) const
{
    const TreeItem* folder = root;
    for (const QString& name : subFoldersOf(preset)) {
        // If the tree lacks a folder, the deepest one found so far is the answer.
        const TreeItem* next = folder->findFolder(name);
        if (!next)
            break;
        folder = next;
    }
    // Row 0 does not tell the folder's place among its siblings; itemAt() looks at the pointer
    // alone.
    return folder != root ? createIndex(0, 0, folder) : QModelIndex();
}

QModelIndex QPresetsModel::index(int row, int column, const QModelIndex& parent) const
{
    // value() gives null for a row out of range, which becomes an invalid index.
    const TreeItem* item = itemAt(parent).getItems().value(row);
    return item ? createIndex(row, column, item) : QModelIndex();
}

int QPresetsModel::rowCount(const QModelIndex& parent) const
{
    return static_cast<int>(itemAt(parent).getItems().size());
}

QVariant QPresetsModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole)
        return itemAt(index).name;
    if (index.isValid() && role == filenameRole)
        return itemAt(index).path;
    return {};
}

QHash<int, QByteArray> QPresetsModel::roleNames() const
{
    // Starts from the inherited names, so that QML can still use "display" beside the added role.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(filenameRole, "filename");
    return names;
}

} // namespace KV::FXF::COMP
