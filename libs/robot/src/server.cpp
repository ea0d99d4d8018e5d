/*
 * Implements the Robot Framework remote protocol: four XML-RPC methods that list, describe and run
 * the registered keywords. A request that arrives during `work` goes from the HTTP server to the
 * method table, and from there to a handler in `implementation`, which looks the keyword up by
 * name. Misuse of the protocol is thrown as a `fault`, but a keyword's own failure is an ordinary
 * result with the status FAIL.
 */
#include <robot/server.h>

#include "HttpServer.h"
#include "MethodTable.h"

#include <boost/container/flat_map.hpp>

namespace kv::robot {
namespace {

using detail::fault;
using detail::fault_code;
using detail::RpcValue;
using Parameters = std::span<const RpcValue>;

// A test checks the length of this text, so an edit here needs one there.
constexpr const char* libraryText =
    "Connects to a remote server at ``uri``.\n\n"
    "Optional ``timeout`` can be used to specify a timeout to wait when initially connecting to the server and if a "
    "connection accidentally closes.Timeout can be given as seconds(e.g. ``60``) or using Robot Framework time "
    "format(e.g. ``60s``, ``2 minutes 10 seconds``).\n\n"
    "The default timeout is typically several minutes, but it depends on the operating system and its configuration. "
    "Notice that setting a timeout that is shorter than keyword execution time will interrupt the keyword.\n\n"
    "_Example:_\n\n"
    " from a robot script you can connect to this library using the following keyword\n"
    "|     Import Library    Remote    http://127.0.0.1:8270";

std::string keywordName(Parameters parameters, const std::string& complaint = "Keyword name must be a string: ")
{
    // With no parameters at all the name counts as nil, so the message ends in "NIL". The copy
    // must outlive `name`, which points into it.
    const auto first = parameters.empty() ? detail::argument{{}, XMLRPC_TYPE_NIL} : parameters[0].toArgument();
    if (const auto* name = std::get_if<std::string>(&first.content))
        return *name;
    throw fault(fault_code::invalidParameters,
                "Invalid argument type. " + complaint + xmlrpc_type_name(xmlrpc_type(first.typeNumber)));
}

std::vector<detail::argument> keywordArgumentValues(Parameters parameters)
{
    // The size is tested before the second parameter is touched. Parameters after the second are
    // ignored.
    if (parameters.size() < 2 || !parameters[1].isArray())
        throw fault(fault_code::invalidParameters, "Invalid argument type. Parameters are not an array!");
    std::vector<detail::argument> given;
    for (const RpcValue& element : parameters[1].elements())
        given.push_back(element.toArgument());
    return given;
}

} // namespace

// The HTTP handler, the registered methods and the keyword builders all keep this object's
// address, so it must stay where it was made; `server` holds it by pointer.
class server::implementation {
public:
    // The handler uses `methods`, which is constructed after `http`, so it must not be called
    // before the constructor is done. It is called only inside `work`.
    explicit implementation(std::chrono::milliseconds clientTimeout)
        : http([this](std::string_view call) { return methods.answer(call); }, clientTimeout)
    {
        registerRobotXmlRpcMethods();
    }

    void addKeyword(const std::string& name, detail::keyword keyword)
    {
        // For a name already taken, `try_emplace` changes nothing, so the first keyword stays in
        // force.
        if (!keywords.try_emplace(name, std::move(keyword)).second)
            throw std::runtime_error("Redefining keyword \"" + name + "\"!");
    }

    std::string introduction;
    detail::HttpServer http;

private:
    void registerRobotXmlRpcMethods()
    {
        const auto add = [this](const char* name, const char* help, auto handler) {
            methods.add(name, help, std::bind_front(handler, this));
        };
        add("get_keyword_names", "List all keywords available", &implementation::getKeywordNames);
        add("run_keyword", "Run a keyword", &implementation::runKeyword);
        add("get_keyword_documentation", "get keyword documentation", &implementation::getKeywordDocumentation);
        add("get_keyword_arguments", "get list of arguments for keyword", &implementation::getKeywordArguments);
    }

    RpcValue getKeywordNames(Parameters) const
    {
        std::vector<std::string> names;
        names.reserve(keywords.size());
        for (const auto& entry : keywords)
            names.push_back(entry.first);
        return RpcValue::fromList(names);
    }

    RpcValue runKeyword(Parameters parameters) const
    {
        const std::string name = keywordName(parameters);
        const auto given = keywordArgumentValues(parameters);
        // The lookup comes last: a call with an unknown name and no argument array is refused for
        // the missing array.
        const detail::keyword& keyword = find(name, "Unknown method name: ");
        try {
            return RpcValue::fromFields({{"status", "PASS"}, {"return", keyword.functor(given)}});
        } catch (const fault&) {
            throw;
        } catch (const std::exception& error) {
            // Here the call itself succeeded, so the client gets a normal response that carries
            // the keyword's error text.
            return RpcValue::fromFields({{"status", "FAIL"}, {"error", error.what()}, {"return", ""}});
        }
    }

    RpcValue getKeywordDocumentation(Parameters parameters) const
    {
        const std::string name = keywordName(parameters);
        // The two reserved names are tested before the lookup, so a keyword registered under one
        // of them could run but not show its own documentation. `getKeywordArguments` does not
        // know them and answers with a fault.
        if (name == "__init__")
            return RpcValue::from(libraryText);
        if (name == "__intro__")
            return RpcValue::from(introduction);
        return RpcValue::from(keywordDocumentation(find(name)));
    }

    RpcValue getKeywordArguments(Parameters parameters) const
    {
        return RpcValue::fromList(keywordArguments(find(keywordName(parameters, "Keyword name must a string: "))));
    }

    const detail::keyword& find(const std::string& name, const std::string& complaint = "Unknown keyword name: ") const
    {
        const auto entry = keywords.find(name);
        if (entry == keywords.end())
            throw fault(fault_code::methodNotFound, complaint + name);
        return entry->second;
    }

    detail::MethodTable methods;
    // Sorted by name, which gives the order of `get_keyword_names`. An insertion may move the
    // entries, so a reference from `find` holds only until the next `addKeyword`.
    boost::container::flat_map<std::string, detail::keyword> keywords;
};

server::server(std::chrono::milliseconds clientTimeout) : self(std::make_unique<implementation>(clientTimeout)) {}

// Defined here because destroying `self` needs the complete `implementation`.
server::~server() = default;

// The builder holds a plain pointer to the implementation, so it must not outlive the server.
detail::keyword_builder<detail::name_tag> server::make_keyword()
{
    return detail::keyword_builder<detail::name_tag>(std::bind_front(&implementation::addKeyword, self.get()));
}

void server::setIntroduction(std::string text)
{
    self->introduction = std::move(text);
}

// For port 0 the system picks a free one, so callers need the returned number.
int server::listen(int port)
{
    if (const auto taken = self->http.bindAndListen(port))
        return *taken;
    throw std::runtime_error("can't bind to port for robotframework");
}

void server::work(int timeoutMs)
{
    self->http.work(std::chrono::milliseconds(timeoutMs));
}

} // namespace kv::robot
