#include <gp/WMIConnection.h>

#include <gp/TextConversion.h>

#include <windows/Bstr.h>

using windows::Bstr;

namespace KV::GP {

WMIConnection::WMIConnection(const std::string& namespacePath)
{
    const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // S_FALSE counts as a start too, and left unbalanced it would keep the host's thread in this apartment for good.
    holdsCom = SUCCEEDED(started);
    if ((holdsCom || started == RPC_E_CHANGED_MODE) && connect(namespacePath))
        connectedNamespace = namespacePath;
    else
        disconnect();
}

WMIConnection::~WMIConnection()
{
    disconnect();
}

bool WMIConnection::connect(const std::string& namespacePath)
{
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, locator.putVoid())))
        return false;
    const Bstr path(utf8ToWide(namespacePath));
    if (FAILED(locator->ConnectServer(path.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.put())))
        return false;
    return SUCCEEDED(CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                       RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE));
}

void WMIConnection::disconnect()
{
    services.reset();
    locator.reset();
    if (std::exchange(holdsCom, false))
        CoUninitialize();
}

std::vector<WMIConnection::Object> WMIConnection::queryInstances(const std::string& className) const
{
    windows::ComPtr<IEnumWbemClassObject> instances;
    if (!services ||
        FAILED(services->CreateInstanceEnum(Bstr(utf8ToWide(className)).get(), 0, nullptr, instances.put())))
        return {};
    std::vector<Object> objects;
    for (;;) {
        Object object;
        ULONG returned = 0;
        if (FAILED(instances->Next(WBEM_INFINITE, 1, object.put(), &returned)) || returned == 0)
            return objects;
        objects.push_back(std::move(object));
    }
}

std::map<std::string, std::string> WMIConnection::getStringProperties(const Object& object,
                                                                      const std::vector<std::string>& names)
{
    std::map<std::string, std::string> properties;
    for (const std::string& name : names) {
        VARIANT value{};
        object->Get(Bstr(utf8ToWide(name)).get(), 0, &value, nullptr, nullptr);
        properties[name] = value.vt == VT_BSTR ? utf16ToUTF8(value.bstrVal) : std::string();
        VariantClear(&value);
    }
    return properties;
}

} // namespace KV::GP
