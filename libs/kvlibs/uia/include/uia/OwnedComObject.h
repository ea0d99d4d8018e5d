#pragma once

#include <windows/Com.h>

namespace KV::UIA::DETAIL {

/// A COM object with one interface that counts its references but is deleted by its owner. GUI thread only.
template <typename Interface, const IID& interfaceId>
class OwnedComObject : public Interface {
public:
    virtual ~OwnedComObject() = default;

    HRESULT QueryInterface(REFIID id, void** object) override
    {
        const bool known = id == interfaceId || id == IID_IUnknown;
        *object = known ? static_cast<Interface*>(this) : nullptr;
        refCount += known ? 1 : 0;
        return known ? S_OK : E_NOINTERFACE;
    }

    ULONG AddRef() override { return ++refCount; }
    ULONG Release() override { return --refCount; }

private:
    ULONG refCount = 0;
};

} // namespace KV::UIA::DETAIL
