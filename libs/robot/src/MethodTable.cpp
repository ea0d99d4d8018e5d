#include "MethodTable.h"

namespace kv::robot::detail {
namespace {

xmlrpc_registry* newRegistry()
{
    RpcStatus status;
    xmlrpc_registry* registry = xmlrpc_registry_new(&status);
    status.throwIfFailed();
    return registry;
}

/// No exception may pass through the library's C frames.
xmlrpc_value* execute(xmlrpc_env* status, xmlrpc_value* parameters, void* method, void*) noexcept
{
    try {
        return (*static_cast<MethodTable::RPCMethod*>(method))(RpcValue::share(parameters).elements()).release();
    } catch (const fault& error) {
        xmlrpc_env_set_fault(status, int(error.code), error.what());
    } catch (const std::exception& error) {
        xmlrpc_env_set_fault(status, XMLRPC_INTERNAL_ERROR, error.what());
    }
    return nullptr;
}

xmlrpc_value* refuseUnknownMethod(xmlrpc_env* status, const char*, const char*, xmlrpc_value*, void*)
{
    xmlrpc_env_set_fault(status, int(fault_code::methodNotFound), "Method not found");
    return nullptr;
}

/// A few nested entities would keep the parser, and so the GUI thread, busy for minutes. XML-RPC has no use for them.
/// A NUL marks an encoding in which the search would miss the declaration.
bool mayDeclareEntities(std::string_view xml)
{
    return xml.find("<!DOCTYPE") != std::string_view::npos || xml.find('\0') != std::string_view::npos;
}

} // namespace

MethodTable::MethodTable() : registry(newRegistry(), xmlrpc_registry_free)
{
    RpcStatus status;
    xmlrpc_registry_set_default_method(&status, registry.get(), refuseUnknownMethod, nullptr);
    status.throwIfFailed();
}

void MethodTable::add(const char* name, const char* help, RPCMethod method)
{
    RpcStatus status;
    xmlrpc_registry_add_method2(&status, registry.get(), name, execute, nullptr, help,
                                &methods.emplace_back(std::move(method)));
    status.throwIfFailed();
}

std::string MethodTable::answer(std::string_view call)
{
    if (mayDeclareEntities(call))
        throw std::runtime_error("A call is UTF-8 XML without a document type");

    RpcStatus status;
    xmlrpc_mem_block* block = nullptr;
    xmlrpc_registry_process_call2(&status, registry.get(), call.data(), call.size(), nullptr, &block);
    status.throwIfFailed();
    const std::unique_ptr<xmlrpc_mem_block, void (*)(xmlrpc_mem_block*)> response(block, xmlrpc_mem_block_free);
    return {static_cast<const char*>(xmlrpc_mem_block_contents(block)), xmlrpc_mem_block_size(block)};
}

} // namespace kv::robot::detail
