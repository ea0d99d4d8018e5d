#include "Immortal.h"
#include "com/Classes.h"

#include <windows/ComObject.h>
#include <windows/ComPtr.h>

#include <map>
#include <mutex>

namespace windows {
namespace {

class GlobalInterfaceTable : public ComObject<IGlobalInterfaceTable, IID_IGlobalInterfaceTable> {
public:
    HRESULT RegisterInterfaceInGlobal(IUnknown* object, REFIID, DWORD* cookie) override
    {
        *cookie = 0;
        if (!object)
            return E_INVALIDARG;
        const std::lock_guard lock(mutex);
        *cookie = ++lastCookie;
        objects.emplace(*cookie, object);
        return S_OK;
    }

    HRESULT RevokeInterfaceFromGlobal(DWORD cookie) override
    {
        const std::lock_guard lock(mutex);
        return objects.erase(cookie) > 0 ? S_OK : E_INVALIDARG;
    }

    HRESULT GetInterfaceFromGlobal(DWORD cookie, REFIID id, void** object) override
    {
        *object = nullptr;
        const std::lock_guard lock(mutex);
        const auto found = objects.find(cookie);
        return found != objects.end() ? found->second->QueryInterface(id, object) : E_INVALIDARG;
    }

private:
    std::mutex mutex;
    std::map<DWORD, ComPtr<IUnknown>> objects;
    DWORD lastCookie = 0;
};

} // namespace

HRESULT createGlobalInterfaceTable(REFIID id, void** object)
{
    return immortal<GlobalInterfaceTable>().QueryInterface(id, object);
}

} // namespace windows
