#pragma once

#include <robot/keyword.h>

#include <xmlrpc-c/base.h>

#include <memory>
#include <utility>

namespace kv::robot::detail {

/// The error record that each call of the XML-RPC library takes.
struct RpcStatus : xmlrpc_env {
    RpcStatus() : xmlrpc_env{} { xmlrpc_env_init(this); }
    ~RpcStatus() { xmlrpc_env_clean(this); }
    RpcStatus(const RpcStatus&) = delete;
    RpcStatus& operator=(const RpcStatus&) = delete;

    void throwIfFailed() const;
};

/// Holds one reference to a value of the XML-RPC library, whose failures it throws as `fault`.
class RpcValue {
public:
    /// An empty value is sent as an empty string.
    static RpcValue from(const value& content);
    static RpcValue fromList(const std::vector<std::string>& texts);
    static RpcValue fromFields(std::initializer_list<std::pair<const char*, value>> fields);
    static RpcValue share(xmlrpc_value* borrowed);

    bool isArray() const;
    std::vector<RpcValue> elements() const;
    argument toArgument() const;

    xmlrpc_value* release() { return handle.release(); }

private:
    struct Release {
        void operator()(xmlrpc_value* owned) const { xmlrpc_DECREF(owned); }
    };

    explicit RpcValue(xmlrpc_value* owned) : handle(owned) {}

    std::unique_ptr<xmlrpc_value, Release> handle;
};

} // namespace kv::robot::detail
