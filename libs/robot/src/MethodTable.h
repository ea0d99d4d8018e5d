#pragma once

#include "RpcValue.h"

#include <xmlrpc-c/server.h>

#include <list>
#include <string_view>

namespace kv::robot::detail {

/// Answers XML-RPC calls with the methods that were added, and with the library's own "system." methods.
class MethodTable {
public:
    /// What it throws becomes the call's fault.
    using RPCMethod = std::function<RpcValue(std::span<const RpcValue> parameters)>;

    MethodTable();

    void add(const char* name, const char* help, RPCMethod method);

    /// From the XML of a call to the XML of its response. Throws when there can be none, not even a fault.
    std::string answer(std::string_view call);

private:
    std::list<RPCMethod> methods; ///< The registry keeps their addresses.
    std::unique_ptr<xmlrpc_registry, void (*)(xmlrpc_registry*)> registry;
};

} // namespace kv::robot::detail
