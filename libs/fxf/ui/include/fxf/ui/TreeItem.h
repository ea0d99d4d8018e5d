#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace KV::FXF::COMP {

/// A folder or a preset in a preset model's tree. It is deleted with the item above it. GUI thread only.
class TreeItem final : public QObject {
public:
    TreeItem(QString name, QString path, QObject* parent)
        : QObject(parent), name(std::move(name)), path(std::move(path))
    {
    }

    TreeItem& append(const QString& childName, const QString& childPath)
    {
        return *items.emplace_back(new TreeItem(childName, childPath, this));
    }

    const QList<TreeItem*>& getItems() const { return items; }
    /// A folder is only ever made for something to go into it.
    bool isFolder() const { return !items.isEmpty(); }

    /// Null if there is none; a preset of that name does not count.
    TreeItem* findFolder(const QString& folderName) const
    {
        for (TreeItem* item : items)
            if (item->isFolder() && item->name == folderName)
                return item;
        return nullptr;
    }

    const QString name;
    /// A preset's file, or the folders above a folder.
    const QString path;

private:
    QList<TreeItem*> items;
};

} // namespace KV::FXF::COMP
