/*
 * Tests the application holder and the flush of deferred deletions, with a fresh `QApplication` in
 * each test. Plain Windows message calls play the host's loop, while the nested case runs Qt's own
 * loops. A `QPointer` follows each object, as it turns null on deletion.
 */
#include <qt/DeferredDeleteFlush.h>
#include <qt/QtApplicationHolder.h>

#include <gmock/gmock.h>
#include <windows/Messages.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <clocale>
#include <filesystem>

namespace kv::qt {
namespace {

QPointer<QObject> deletedLater()
{
    auto* object = new QObject;
    // This only posts an event, so the object is still alive on return.
    object->deleteLater();
    return object;
}

/// Lets the host's kind of loop wait once.
void idle()
{
    // The timer makes `GetMessageW` return after about 20 ms when no other message comes.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    MSG message{};
    GetMessageW(&message, nullptr, 0, 0);
    KillTimer(nullptr, timer);
}

TEST(QtApplicationHolder, StartsAPlugInsApplicationAndLeavesTheNumericLocale)
{
    // Taking over this locale would turn the numeric one into `C.UTF-8`, so the `C` expected below
    // shows that it was put back.
    setenv("LC_ALL", "C.UTF-8", 1);
    QString nameAtStartup;
    const QtApplicationHolder holder({"Echo", [&] { nameAtStartup = qApp->applicationName(); }});
    EXPECT_EQ(nameAtStartup, "Echo");
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
    EXPECT_EQ(QCoreApplication::applicationFilePath().toStdString(), std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(QtApplicationHolder, DeliversWhatIsQueuedBeforeItEnds)
{
    QPointer<QObject> object;
    {
        const QtApplicationHolder holder({"Echo"});
        object = new QObject;
        // The call waits until the holder's destructor runs it, and only then asks for the
        // deletion.
        QMetaObject::invokeMethod(
            qApp, [object] { object->deleteLater(); }, Qt::QueuedConnection);
    }
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(qApp, nullptr);
}

TEST(DeferredDeleteFlush, DeletesWhenTheHostsLoopIdles)
{
    const QtApplicationHolder holder({"Echo"});
    const QPointer<QObject> object = deletedLater();
    idle();
    EXPECT_FALSE(object.isNull());

    installDeferredDeleteFlush();
    // At most 100 waits of about 20 ms each, so a failure shows after some two seconds.
    for (int attempt = 0; attempt < 100 && !object.isNull(); ++attempt)
        idle();
    EXPECT_TRUE(object.isNull());
}

TEST(DeferredDeleteFlush, ForcesNothingInsideANestedLoop)
{
    const QtApplicationHolder holder({"Echo"});
    installDeferredDeleteFlush();

    // As when a menu's action releases its owner and then opens a dialog.
    QEventLoop outer;
    QTimer::singleShot(0, [&outer] {
        // The object is given up in the outer loop, so it must survive while the deeper one waits.
        // The 20 ms give that loop time to block and so reach the flush.
        const QPointer<QObject> object = deletedLater();
        QEventLoop dialog;
        QTimer::singleShot(20, &dialog, &QEventLoop::quit);
        dialog.exec();
        EXPECT_FALSE(object.isNull());
        outer.quit();
    });
    outer.exec();
}

} // namespace
} // namespace kv::qt
