/*
 * Hooks into the thread's event dispatcher, so that objects waiting for deletion go just before it
 * blocks, unless a Qt event loop is running.
 */
#include <qt/DeferredDeleteFlush.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace kv::qt {

void installDeferredDeleteFlush()
{
    QThread* const thread = QThread::currentThread();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, thread, [thread] {
        if (thread->loopLevel() == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

} // namespace kv::qt
