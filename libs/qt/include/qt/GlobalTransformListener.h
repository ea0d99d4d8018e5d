#pragma once

#include <QObject>

namespace kv::qt {

/// Passes on the news that an item's place or scale on the screen has changed. GUI thread only.
class GlobalTransformListener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void globalTransformChanged();
};

} // namespace kv::qt
