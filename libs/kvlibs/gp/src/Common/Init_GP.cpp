/*
 * Brings the process-wide services up in a fixed order and takes them down again. A failed start
 * runs through `terminate`, which therefore also has to work when only some of the services came
 * up. `initialised` guards against a second start, and `terminate` resets it so that a new start
 * is possible.
 */
#include <gp/Init_GP.h>

#include "Registry/ElevatedWriter.h"
#include "System/ProcessProbe.h"

#include <gp/DeviceNotifications.h>
#include <gp/Diagnostics.h>
#include <gp/FileTypeRegistry.h>
#include <gp/Settings.h>
#include <gp/SystemInfo.h>
#include <gp/VolumeManager.h>

namespace KV::GP {
namespace {

bool initialised = false;

/// False when it fails in a host that holds the thread in another COM model.
bool oleStarted = false;

bool startServices() noexcept
{
    try {
        SystemInfo::instance();
        FileTypeRegistry::instance().registerBuiltInTypes();
        // The drives are scanned only once notifications have started; a false result from either
        // one makes `initialize` fail.
        return startDeviceNotifications() && VolumeManager::init();
    } catch (...) {
        return false;
    }
}

} // namespace

bool initialize(const char* applicationName)
{
    if (initialised)
        fatalError(__FILE__, __LINE__);
    setApplicationName(applicationName);
    setShutdownFlag(false);
    if (!startServices()) {
        terminate();
        return false;
    }
    oleStarted = SUCCEEDED(OleInitialize(nullptr));
    probeProcess();
    initialised = true;
    return true;
}

void terminate()
{
    Settings::terminate();
    FileTypeRegistry::instance().shutdown();
    VolumeManager::shutdown();
    stopDeviceNotifications();
    if (getComThread() != 0)
        DETAIL::revokeSharedWriter();
    undoProcessProbe();
    setShutdownFlag(true);
    // S_FALSE, for a thread that already had OLE, also counts as started and needs this balancing
    // call; the exchange keeps a repeated `terminate` from making it twice.
    if (std::exchange(oleStarted, false))
        OleUninitialize();
    clearTraceChannels();
    initialised = false;
}

} // namespace KV::GP
