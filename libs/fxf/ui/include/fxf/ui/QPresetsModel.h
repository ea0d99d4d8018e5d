#pragma once

#include <fxf/ui/TreeItem.h>

#include <QAbstractListModel>

namespace KV::FXF::DB {
struct Preset;
}

namespace KV::FXF::COMP {

/// The database's factory or user presets as they were at the last rebuild, arranged by their folders. GUI thread only.
class QPresetsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ getCount NOTIFY countChanged)

public:
    enum class Kind { Factory = 0, User = 1 };
    static constexpr int filenameRole = Qt::UserRole;

    QPresetsModel(Kind kind, QObject* parent);

    /// Voids every index and item.
    void rebuild();

    bool holdsFactoryPresets() const { return kind == Kind::Factory; }
    /// The length of the database's list.
    int getCount() const;
    /// The root for an invalid index.
    const TreeItem& itemAt(const QModelIndex& index) const;
    /// Invalid for a preset that lies in no sub-folder.
    QModelIndex folderOf(const DB::Preset& preset) const;

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariant dataFilename(const QModelIndex& index) const { return data(index, filenameRole); }
    Q_INVOKABLE QVariant dataDisplay(const QModelIndex& index) const { return data(index, Qt::DisplayRole); }

Q_SIGNALS:
    void countChanged(int newCount);

private:
    void fillTree();
    void insert(const DB::Preset& preset);

    Kind kind;
    TreeItem* root = nullptr;
};

} // namespace KV::FXF::COMP
