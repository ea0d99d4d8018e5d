#pragma once

#include <windows/Com.h>

namespace KV::UIA::DETAIL {

/// Keeps OLE initialised on the calling thread for as long as it lives.
class OleScope {
public:
    OleScope() = default;
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;

    ~OleScope()
    {
        if (initialised)
            OleUninitialize();
    }

private:
    bool initialised = SUCCEEDED(OleInitialize(nullptr));
};

} // namespace KV::UIA::DETAIL
