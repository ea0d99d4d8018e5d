#include "MethodTable.h"

#include <cstring>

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

constexpr auto npos = std::string_view::npos;

/// A few nested entities would keep the parser, and so the GUI thread, busy for minutes. XML-RPC has no use for them.
/// A NUL marks an encoding in which the search would miss the declaration.
bool mayDeclareEntities(std::string_view xml)
{
    return xml.find("<!DOCTYPE") != npos || xml.find('\0') != npos;
}

/// Where the markup that begins at `start` ends, just past its closing text, or `npos`. A tag ends at the first `>`
/// that is not inside one of its quoted attribute values.
std::size_t markupEnd(std::string_view xml, std::size_t start)
{
    for (const auto& [opening, closing] : {std::pair{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
        if (xml.substr(start).starts_with(opening)) {
            const std::size_t end = xml.find(closing, start + std::strlen(opening));
            return end == npos ? npos : end + std::strlen(closing);
        }
    }
    for (std::size_t at = start + 1; at < xml.size(); ++at) {
        if (xml[at] == '>')
            return at + 1;
        if (xml[at] == '"' || xml[at] == '\'') {
            at = xml.find(xml[at], at + 1);
            if (at == npos)
                return npos;
        }
    }
    return npos;
}

/// The library frees the elements of a call by a recursion as deep as they nest, and a call as deep as its size
/// allows would overrun the stack of a host's thread. Values nest no deeper than the library's own limit, by three
/// elements a level (value, array, data or value, struct, member), inside the three of a call and the two of a leaf.
bool nestsTooDeep(std::string_view xml)
{
    const std::size_t mostDepth = 3 * xmlrpc_limit_get(XMLRPC_NESTING_LIMIT_ID) + 5;
    std::size_t depth = 0;
    for (std::size_t start = xml.find('<'); start != npos; start = xml.find('<', start)) {
        const std::size_t end = markupEnd(xml, start);
        if (end == npos)
            return false;
        const std::string_view markup = xml.substr(start, end - start);
        const bool isTag = markup.size() > 1 && markup[1] != '!' && markup[1] != '?';
        if (isTag && markup[1] == '/')
            depth -= depth > 0 ? 1 : 0;
        else if (isTag && !markup.ends_with("/>") && ++depth > mostDepth)
            return true;
        start = end;
    }
    return false;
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
    if (nestsTooDeep(call))
        throw std::runtime_error("A call nests its values " +
                                 std::to_string(xmlrpc_limit_get(XMLRPC_NESTING_LIMIT_ID)) + " deep at most");

    RpcStatus status;
    xmlrpc_mem_block* block = nullptr;
    xmlrpc_registry_process_call2(&status, registry.get(), call.data(), call.size(), nullptr, &block);
    status.throwIfFailed();
    const std::unique_ptr<xmlrpc_mem_block, void (*)(xmlrpc_mem_block*)> response(block, xmlrpc_mem_block_free);
    return {static_cast<const char*>(xmlrpc_mem_block_contents(block)), xmlrpc_mem_block_size(block)};
}

} // namespace kv::robot::detail
