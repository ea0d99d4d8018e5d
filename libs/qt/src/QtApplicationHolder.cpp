/*
 * Creates the `QApplication` without arguments, puts back the numeric locale and sets the module's
 * path as the application's. The destructor empties the queues while the application still exists.
 */
#include <qt/QtApplicationHolder.h>

#include <gp/Module.h>
#include <windows/Modules.h>

#include <QApplication>
#include <QtCore/private/qcoreapplication_p.h>

#include <clocale>

namespace kv::qt {

namespace {

/// Empty when the system cannot tell.
QString libraryFilePath()
{
    constexpr std::size_t growth = 260;
    // The buffer has 261 characters at first, then 520, then 780. A length equal to its size means
    // that the path was cut short; a failure gives 0 and so an empty path.
    for (WideString path(growth + 1, u'\0');; path.resize(path.size() / growth * growth + growth)) {
        const DWORD length =
            GetModuleFileNameW(KV::GP::getModuleHandle(), path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return QString::fromUtf16(path.data(), length);
    }
}

} // namespace

QtApplicationHolder::QtApplicationHolder(const Settings& settings)
{
    // Qt switches the whole process to the user's locale, which would change how the host reads and writes numbers.
    const std::string numericLocale = std::setlocale(LC_NUMERIC, nullptr);

    QCoreApplication::setAttribute(Qt::AA_PluginApplication);
    application = std::make_unique<QApplication>(argumentCount, nullptr);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setApplicationName(settings.applicationName);
    if (const QString path = libraryFilePath(); !path.isEmpty())
        QCoreApplicationPrivate::setApplicationFilePath(path);
    // Done before `onStartup`, so that the callback already runs under the host's numeric locale.
    std::setlocale(LC_NUMERIC, numericLocale.c_str());

    if (settings.onStartup)
        settings.onStartup();
}

QtApplicationHolder::~QtApplicationHolder()
{
    // Queued calls go first, since one of them may call `deleteLater`; the second pass then
    // deletes that object too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kv::qt
