#pragma once

#include <QString>

#include <functional>
#include <memory>

class QApplication;

namespace kv::qt {

/// Owns the `QApplication` of a library inside a host that has none. Only one may exist at a time. GUI thread only.
class QtApplicationHolder {
public:
    struct Settings {
        QString applicationName;
        /// Runs at the end of the constructor, when the application exists. May be empty.
        std::function<void()> onStartup{};
    };

    /// The application's file path becomes the library's own. The host's numeric locale stays as it is.
    explicit QtApplicationHolder(const Settings& settings);

    /// Delivers the queued calls and deferred deletions first.
    ~QtApplicationHolder();
    QtApplicationHolder(const QtApplicationHolder&) = delete;
    QtApplicationHolder& operator=(const QtApplicationHolder&) = delete;

private:
    /// The application keeps a reference to it.
    int argumentCount = 0;
    std::unique_ptr<QApplication> application;
};

} // namespace kv::qt
