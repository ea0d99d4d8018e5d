#include "window/Waiting.h"

#include "Descriptor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>

#include <list>
#include <vector>

namespace windows {
namespace {

/// Asked for anew each time: the plug-in creates and deletes the application as it starts and stops.
QAbstractEventDispatcher* qtDispatcher()
{
    return QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
}

/// Ends Qt's wait when a descriptor becomes readable. It watches a copy, as Qt allows one notifier for each number
/// and message loops nest.
class Watch {
public:
    explicit Watch(int descriptor)
        : copy(fcntl(descriptor, F_DUPFD_CLOEXEC, 0)), notifier(copy.get(), QSocketNotifier::Read)
    {
        // Once is enough; a Qt loop that nests inside this wait would otherwise spin.
        QObject::connect(&notifier, &QSocketNotifier::activated, [this] { notifier.setEnabled(false); });
    }

private:
    Descriptor copy;
    QSocketNotifier notifier;
};

void waitInQt(QAbstractEventDispatcher& dispatcher, std::span<const int> descriptors,
              std::optional<Milliseconds> timeout)
{
    const std::list<Watch> watches(descriptors.begin(), descriptors.end());
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    if (timeout)
        alarm.start(*timeout);
    // Only this form emits `aboutToBlock`, on which the plug-in carries out its deferred deletions.
    dispatcher.processEvents(QEventLoop::WaitForMoreEvents);
}

void sleepOn(std::span<const int> descriptors, std::optional<Milliseconds> timeout)
{
    std::vector<pollfd> watched;
    for (const int descriptor : descriptors)
        watched.push_back({descriptor, POLLIN, 0});
    poll(watched.data(), watched.size(), timeout ? static_cast<int>(timeout->count()) : -1);
}

} // namespace

void servePendingQtEvents()
{
    if (QAbstractEventDispatcher* dispatcher = qtDispatcher())
        dispatcher->processEvents(QEventLoop::AllEvents);
}

void waitForInput(std::span<const int> descriptors, std::optional<Milliseconds> timeout)
{
    if (QAbstractEventDispatcher* dispatcher = qtDispatcher())
        waitInQt(*dispatcher, descriptors, timeout);
    else
        sleepOn(descriptors, timeout);
}

} // namespace windows
