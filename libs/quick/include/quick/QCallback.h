#pragma once

#include <QObject>

#include <functional>
#include <utility>

namespace kv::quick::support {

/// Hands a C++ function to QML. GUI thread only.
class QCallback : public QObject {
    Q_OBJECT

public:
    explicit QCallback(std::function<void()> callable = {}, QObject* parent = nullptr)
        : QObject(parent), callable(std::move(callable))
    {
    }

    /// Does nothing when there is no function.
    Q_INVOKABLE void call() const
    {
        if (callable)
            callable();
    }

private:
    std::function<void()> callable;
};

} // namespace kv::quick::support
