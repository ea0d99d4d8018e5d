#pragma once

#include <QAbstractListModel>

#include <vector>

namespace KV::FXF::COMP {

/// A list model over plain values. `T` names its fields in `T::roles` and gives them out with `fields`; their roles are
/// numbered from 257. GUI thread only.
template <class T>
class VectorListModel : public QAbstractListModel {
public:
    static constexpr int firstRole = Qt::UserRole + 1;

    virtual void setItems(const std::vector<T>& newItems)
    {
        beginResetModel();
        items = newItems;
        endResetModel();
    }

    const std::vector<T>& getItems() const { return items; }

    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(items.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.row() < 0 || index.row() >= rowCount() || role < firstRole)
            return {};
        return items[index.row()].fields().value(role - firstRole);
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        int role = firstRole;
        for (const char* name : T::roles)
            names.insert(role++, name);
        return names;
    }

protected:
    std::vector<T> items;
};

} // namespace KV::FXF::COMP
