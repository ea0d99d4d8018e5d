#pragma once

#include <windows/Com.h>

#include <atomic>

namespace windows {

/// The reference counting of an object with one interface. It is born with one reference. Any thread.
template <typename Interface, const IID& interfaceId>
class ComObject : public Interface {
public:
    virtual ~ComObject() = default;

    HRESULT QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = id == interfaceId || id == IID_IUnknown ? static_cast<Interface*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++references; }

    ULONG Release() override
    {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> references{1};
};

/// Makes an object and hands out one of its interfaces; without that interface the object goes again.
template <typename Object>
HRESULT createComObject(REFIID id, void** result)
{
    auto* object = new Object;
    const HRESULT outcome = object->QueryInterface(id, result);
    object->Release();
    return outcome;
}

} // namespace windows
