#include "Registry/ElevatedWriter.h"

#include "System/ProcessProbe.h"

#include <windows/Input.h>
#include <windows/Placement.h>
#include <windows/Process.h>

#include <map>
#include <mutex>

using windows::ComPtr;

namespace KV::GP::DETAIL {
namespace {

ComPtr<IGlobalInterfaceTable> globalInterfaceTable()
{
    ComPtr<IGlobalInterfaceTable> table;
    CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                     table.putVoid());
    return table;
}

/// One writer for the process, which each thread holds through the global interface table.
class WriterTable {
public:
    IRegistryWriter* acquire()
    {
        const std::lock_guard lock(mutex);
        const DWORD thread = GetCurrentThreadId();
        if (!entries.contains(thread)) {
            ComPtr<IRegistryWriter> writer = cookie != 0 ? fetchRegistered() : createAndRegister();
            if (!writer)
                return nullptr;
            entries[thread].writer = std::move(writer);
        }
        Entry& entry = entries[thread];
        ++entry.references;
        return entry.writer.get();
    }

    void release()
    {
        const std::lock_guard lock(mutex);
        const DWORD thread = GetCurrentThreadId();
        if (--entries[thread].references > 0)
            return;
        entries.erase(thread);
        // Any other thread may end, and its apartment with it.
        if (thread == registeringThread && thread != getComThread())
            revoke();
    }

    void revoke()
    {
        const std::lock_guard lock(mutex);
        if (const auto table = cookie != 0 ? globalInterfaceTable() : ComPtr<IGlobalInterfaceTable>())
            table->RevokeInterfaceFromGlobal(cookie);
        cookie = 0;
        registeringThread = 0;
    }

private:
    struct Entry {
        ComPtr<IRegistryWriter> writer;
        std::size_t references = 0;
    };

    ComPtr<IRegistryWriter> fetchRegistered() const
    {
        ComPtr<IRegistryWriter> writer;
        if (const auto table = globalInterfaceTable())
            table->GetInterfaceFromGlobal(cookie, IID_IRegistryWriter, writer.putVoid());
        return writer;
    }

    ComPtr<IRegistryWriter> createAndRegister()
    {
        // With the desktop in front, an elevation prompt shows at once instead of waiting in the task bar.
        const HWND foreground = GetForegroundWindow();
        SetForegroundWindow(GetDesktopWindow());
        ComPtr<IRegistryWriter> writer = createElevatedWriter();
        if (const auto table = globalInterfaceTable(); table && writer)
            table->RegisterInterfaceInGlobal(writer.get(), IID_IRegistryWriter, &cookie);
        SetForegroundWindow(foreground);
        if (cookie == 0)
            return {};
        registeringThread = GetCurrentThreadId();
        return writer;
    }

    std::recursive_mutex mutex;
    std::map<DWORD, Entry> entries; ///< By thread.
    DWORD cookie = 0;
    DWORD registeringThread = 0;
};

WriterTable& writerTable()
{
    static WriterTable table;
    return table;
}

} // namespace

ComPtr<IRegistryWriter> createElevatedWriter()
{
    WCHAR classId[39] = {};
    StringFromGUID2(CLSID_RegistryWriter, classId, static_cast<int>(std::size(classId)));
    const WideString moniker = WideString(u"Elevation:Administrator!new:") + classId;

    BIND_OPTS2 options{};
    options.cbStruct = sizeof options;
    options.dwClassContext = CLSCTX_LOCAL_SERVER;
    ComPtr<IRegistryWriter> writer;
    CoGetObject(moniker.c_str(), &options, IID_IRegistryWriter, writer.putVoid());
    return writer;
}

WriterConnection::Lease::Lease() : writer(writerTable().acquire()) {}

WriterConnection::Lease::~Lease()
{
    if (writer)
        writerTable().release();
}

WriterConnection::WriterConnection(const std::string& keyPath)
{
    const std::size_t split = keyPath.rfind('\\');
    const bool hasParent = split != std::string::npos && split > 0;
    if (!lease.writer || (hasParent && lease.writer->setBasePath(toBstr(keyPath.substr(0, split)).get()) != S_OK))
        return;
    const std::string leaf = split != std::string::npos ? keyPath.substr(split + 1) : keyPath;
    connected = lease.writer->setKeyName(toBstr(leaf).get()) == S_OK;
}

void revokeSharedWriter()
{
    writerTable().revoke();
}

} // namespace KV::GP::DETAIL
