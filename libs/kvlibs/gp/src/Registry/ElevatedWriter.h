#pragma once

// Reaching the elevated registry writer. Any thread that has initialised COM.

#include <gp/TextConversion.h>

#include <windows/Bstr.h>
#include <windows/ComPtr.h>
#include <windows/RegistryWriter.h>

namespace KV::GP::DETAIL {

inline windows::Bstr toBstr(std::string_view text)
{
    return windows::Bstr(utf8ToWide(text));
}

/// A writer of the caller's own; null when there is none to be had.
windows::ComPtr<IRegistryWriter> createElevatedWriter();

/// The writer that all keys share, pointed at one key for as long as this object lives. Sharing it spares the user an
/// elevation prompt for each operation.
class WriterConnection {
public:
    explicit WriterConnection(const std::string& keyPath);

    explicit operator bool() const { return connected; }
    IRegistryWriter* operator->() const { return lease.writer; }

private:
    struct Lease {
        Lease();
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        IRegistryWriter* writer;
    };

    Lease lease;
    bool connected = false;
};

/// Lets the shared writer go. One that the foundation's own thread created stays until this is called.
void revokeSharedWriter();

} // namespace KV::GP::DETAIL
