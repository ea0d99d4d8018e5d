#pragma once

#include <windows/ComPtr.h>
#include <windows/Wmi.h>

#include <map>
#include <string>
#include <vector>

namespace KV::GP {

/// A connection to one WMI namespace. It initialises COM where it must, and so belongs to the thread that made it.
class WMIConnection {
public:
    using Object = windows::ComPtr<IWbemClassObject>;

    /// Throws nothing when the namespace cannot be reached: see `isConnected`.
    explicit WMIConnection(const std::string& namespacePath);
    ~WMIConnection();
    WMIConnection(const WMIConnection&) = delete;
    WMIConnection& operator=(const WMIConnection&) = delete;

    bool isConnected() const { return static_cast<bool>(services); }

    /// Null, and empty, unless connected.
    IWbemServices* getServices() const { return services.get(); }
    const std::string& getNamespace() const { return connectedNamespace; }

    /// Empty when the query fails.
    std::vector<Object> queryInstances(const std::string& className) const;

    /// One entry for each name; the text of a property that is missing or no string is empty.
    static std::map<std::string, std::string> getStringProperties(const Object& object,
                                                                  const std::vector<std::string>& names);

private:
    bool connect(const std::string& namespacePath);
    void disconnect();

    bool holdsCom = false;
    std::string connectedNamespace;
    windows::ComPtr<IWbemLocator> locator;
    windows::ComPtr<IWbemServices> services;
};

} // namespace KV::GP
