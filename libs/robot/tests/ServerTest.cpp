/*
 * Tests the keyword server from outside, with Python scripts that talk to it over real sockets.
 * The fixture registers four keywords and takes a free port; `runClient` then runs a script while
 * it serves requests on a thread with a small stack. Most checks are assertions in the scripts,
 * whose failure fails `runClient`, and the counter `calls` shows on the C++ side how often a
 * keyword really ran.
 */
#include <robot/server.h>

#include <support/Python.h>

#include <gmock/gmock.h>

#include <pthread.h>

using namespace std::chrono_literals;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Starts with a line break, which ends the "port = ..." line put before it, and ends with one, so
// that a script begins on its own line. `expect` compares by `repr`, so 6.0 differs from 6, True
// from 1, and the order of a result's fields counts. `head` leaves out a field whose value is None
// and does not add the blank line that ends the header; its callers do. `reply` reads until the
// server closes the connection, which is why `post` asks for "Connection: close".
constexpr const char* clientPrelude = R"py(
import socket, xmlrpc.client
library = xmlrpc.client.ServerProxy(f"http://127.0.0.1:{port}/any/path")
run = library.run_keyword

def expect(found, wanted):
    assert repr(found) == repr(wanted), f"{found!r} is not {wanted!r}"

def fault(method, *arguments):
    try:
        return method(*arguments)
    except xmlrpc.client.Fault as error:
        return error.faultCode, error.faultString

def send(data):
    connection = socket.create_connection(("127.0.0.1", port), timeout=60)
    connection.sendall(data)
    return connection

own_fields = {"Host": f"127.0.0.1:{port}", "Content-Type": "text/xml"}

def head(method, fields):
    lines = "".join(f"{name}: {value}\r\n" for name, value in (own_fields | fields).items() if value is not None)
    return f"{method} / HTTP/1.1\r\n{lines}".encode()

def post(body, length=None, fields={}):
    """Sends the body alone on a connection, with the fields that the server wants unless others are given."""
    fields = {"Content-Length": length or len(body), "Connection": "close"} | fields
    return send(head("POST", fields) + b"\r\n" + body)

def reply(connection):
    return connection.makefile("rb").read()
)py";

/// Runs the function on a thread of its own whose stack is no larger than a host's GUI thread may have: 1 MiB, the
/// size on Windows.
bool onAHostsStack(const std::function<bool()>& function)
{
    constexpr std::size_t stackBytes = 1 << 20;
    // Lives on the caller's stack, which is enough because the caller joins the thread before it
    // returns.
    struct Call {
        const std::function<bool()>& function;
        bool result = false;
    } call{function};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    // It captures nothing, so it converts to the plain function pointer that `pthread_create`
    // wants; its data comes in through the argument.
    const auto run = [](void* data) -> void* {
        auto& call = *static_cast<Call*>(data);
        call.result = call.function();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, run, &call) == 0;
    pthread_attr_destroy(&attributes);
    // The order matters: only a started thread may be joined, and `result` may be read only after
    // the join.
    return started && pthread_join(thread, nullptr) == 0 && call.result;
}

class KeywordServer : public testing::Test {
protected:
    explicit KeywordServer(std::chrono::milliseconds clientTimeout = 1min) : server(clientTimeout)
    {
        // Two parameters but one name, so the second must show up as "arg2". The factor also
        // accepts an int, the count nothing else.
        server.make_keyword()
            .name("Scale")
            .documentation("Multiplies", {"factor"})
            .functor([](double factor, int count) { return factor * count; });
        // Three names for two parameters, so "unused" must not be listed. The second argument
        // chooses between returning the text and throwing it as an error.
        server.make_keyword()
            .name("Echo")
            .documentation("Repeats", {"text", "fail", "unused"})
            .functor([](const std::string& text, bool fail) { return fail ? throw std::runtime_error(text) : text; });
        // Returns nothing, which reaches the client as an empty string.
        server.make_keyword().name("count").documentation("Counts").functor([this] { ++calls; });
        server.make_keyword().name("Counted").documentation("Tells").functor([this] { return calls > 0; });
    }

    /// The server is served on a host's stack meanwhile.
    void runClient(const std::string& script)
    {
        // An assertion that fails in the script makes `runPython` answer false, and so does a
        // thread that could not start. The server gets its turns in slices of 10 ms.
        EXPECT_TRUE(onAHostsStack([&] {
            return support::runPython("port = " + std::to_string(port) + clientPrelude + script,
                                      [this] { server.work(10); });
        }));
    }

    kv::robot::server server;
    // Declared after `server`, because its initializer already listens. Keywords are added only
    // later, in the constructor's body, but no request is answered before `work`.
    const int port = server.listen(0);
    int calls = 0;
};

// The short timeout lets a test wait for a stalled client to be dropped, which would take a minute
// with the other fixture.
class ImpatientKeywordServer : public KeywordServer {
protected:
    ImpatientKeywordServer() : KeywordServer(100ms) {}
};

} // namespace

TEST_F(KeywordServer, DescribesItsKeywords)
{
    server.setIntroduction("Hello");
    // The names are in byte order, capitals first, so "count" comes after "Scale". The 670 is the
    // length of the built-in text for `__init__` and must follow any edit of it.
    runClient(R"py(
expect(library.get_keyword_names(), ["Counted", "Echo", "Scale", "count"])
expect(library.get_keyword_arguments("Scale"), ["factor", "arg2"])
expect(library.get_keyword_arguments("Echo"), ["text", "fail"])
expect(library.get_keyword_documentation("Echo"), "Arguments: string bool\n\nRepeats")
expect(library.get_keyword_documentation("count"), "Arguments: \n\nCounts")
expect(library.get_keyword_documentation("__intro__"), "Hello")
expect(len(library.get_keyword_documentation("__init__")), 670)
assert "run_keyword" in library.system.listMethods()
expect(library.system.methodHelp("run_keyword"), "Run a keyword")
)py");
}

TEST_F(KeywordServer, RunsKeywordsAndReportsTheirFailuresAsResults)
{
    // A third argument and a third parameter are both ignored. The small factor is compared with a
    // tolerance, since a double travels as decimal text. In the call with "x" and 1.5 both
    // arguments are wrong, and the expected message names index 1, so the test also fixes which
    // conversion comes first.
    runClient(R"py(
def passed(value): return {"status": "PASS", "return": value}
def failed(text): return {"status": "FAIL", "error": text, "return": ""}

expect(run("Scale", [0.25, 3]), passed(0.75))
expect(run("Scale", [2, 3, "ignored"], {}), passed(6.0))
assert abs(run("Scale", [1e-5, 1])["return"] - 1e-5) < 1e-15
expect(run("Echo", ["<é> & ♪", False]), passed("<é> & ♪"))
expect(run("count", []), passed(""))
expect(run("Counted", []), passed(True))
expect(run("Echo", ["broken", True]), failed("broken"))
expect(run("Scale", ["x", 1.5]), failed("Parameter conversion error: not an int at idx=1"))
expect(run("Echo", ["x"]), failed("Parameter conversion error: not a bool at idx=1"))
)py");
    // "Counted" only reads the counter, so the one run of "count" is all that it shows.
    EXPECT_EQ(calls, 1);
}

TEST_F(KeywordServer, ErrorsOfTheProtocolAreFaults)
{
    // Names are case-sensitive, so "echo" is unknown. An argument of the wrong type for a string
    // or a number is a fault, unlike the failed int and bool conversions of the previous test;
    // types 0 and 4 are the library's numbers for an int and a string. Whatever `system.shutdown`
    // answers, the server must still run keywords afterwards.
    runClient(R"py(
expect(fault(run, "echo", []), (-32601, "Unknown method name: echo"))
expect(fault(library.get_keyword_arguments, "__init__"), (-32601, "Unknown keyword name: __init__"))
expect(fault(library.no_such_method)[0], -32601)
expect(fault(run, "Echo"), (-32602, "Invalid argument type. Parameters are not an array!"))
expect(fault(run, "Echo", {}), (-32602, "Invalid argument type. Parameters are not an array!"))
expect(fault(run, 5, []), (-32602, "Invalid argument type. Keyword name must be a string: INT"))
expect(fault(library.get_keyword_arguments), (-32602, "Invalid argument type. Keyword name must a string: NIL"))
expect(fault(run, "Echo", [5, True]), (-32401, "Not String, type=0"))
expect(fault(run, "Scale", ["x", 1]), (-32401, "Not number, type=4"))
fault(library.system.shutdown, "now")
expect(run("count", [])["status"], "PASS")
)py");
}

TEST_F(KeywordServer, BadClientsGetAnErrorAndHoldNobodyUp)
{
    // The first client promises 1000 bytes, sends 12 and stays connected while the others are
    // answered. The 5000 nested arrays take 43 bytes a level, about 215,000 in all, so they are
    // refused for their depth and not for their size. The 413 comes from the declared length
    // alone, as no body follows. The last connection sends two requests at once, and only the
    // second asks to close, so two results must come back.
    runClient(R"py(
stalled = post(b"<methodCall>", 1000)
assert b"<fault>" in reply(post(b"<methodCall><oops"))
assert b"<fault>" in reply(post(b""))
assert b" 400 " in reply(post(b"<methodCall><methodName>a</methodName><params><param>" +
                              b"<value><array><data>" * 5000 + b"</data></array></value>" * 5000 +
                              b"</param></params></methodCall>"))
assert b" 400 " in reply(post(b'<!DOCTYPE a [<!ENTITY b "c">]><methodCall/>'))
assert b" 400 " in reply(send(b"\x16\x03 not HTTP\r\n\r\n"))
assert b" 405 " in reply(send(head("GET", {"Connection": "close"}) + b"\r\n"))
assert b" 413 " in reply(post(b"", 10**10))

call = xmlrpc.client.dumps(("count", []), "run_keyword").encode()
request = head("POST", {"Content-Length": len(call)})
kept_alive = send(request + b"\r\n" + call + request + b"Connection: close\r\n\r\n" + call)
expect(reply(kept_alive).count(b"PASS"), 2)
)py");
}

// Bodies close to the limit of 256 KiB must be answered, whatever their shape, without overrunning
// the small stack.
TEST_F(KeywordServer, AnswersOrRefusesCallsOfEveryShapeUpToItsLimit)
{
    // In the first loop comments, CDATA, quoted attributes and processing instructions hide a
    // false closing tag, which must not lower the counted depth. The shapes after it need only get
    // a 200 or a 400. The 80,000 notes take three bytes each, 240,000 in all, and still fit,
    // whereas 65 chunks of 4096 bytes make 266,240 and do not. For `levels`, the scan allows 3 *
    // 64 + 5 = 197 open elements: 64 arrays open 3 + 3 * 64 = 195 and get as far as the library's
    // own fault, but 65 open 198 and are refused with a 400.
    runClient(R"py(
limit = 256 * 1024

def call(value, declaration=b"<?xml version='1.0'?>"):
    """A call of "Echo" whose second parameter holds the value."""
    return (declaration + b"<methodCall><methodName>run_keyword</methodName><params>" +
            b"<param><value><string>Echo</string></value></param><param>" + value + b"</param></params></methodCall>")

def room(around, declaration=b"<?xml version='1.0'?>"):
    return limit - len(call(around, declaration))

def nested(opening, closing, middle=b"<value/>"):
    count = room(middle) // len(opening + closing)
    return call(opening * count + middle + closing * count)

def filled(opening, unit, closing, declaration=b"<?xml version='1.0'?>"):
    count = room(opening + closing, declaration) // len(unit)
    return call(opening + unit * count + closing, declaration)

bad_bytes = "\xff \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \x01".encode("latin-1")
attributes = b"".join(b" a%05x=''" % index for index in range(room(b"<value/>") // len(b" a00000=''")))
in_array = b"<value><array><data><value>", b"</value><value><boolean>0</boolean></value></data></array></value>"
for opening, closing in (
    (b"<value><array><data>", b"</data></array></value>"),
    (b"<value><struct><member><name>m</name>", b"</member></struct></value>"),
    (b"<a>", b"</a>"),
    (b"<a>", b""),
    (b"<a><!--</a>-->", b"</a>"),
    (b"<a><![CDATA[</a>]]>", b"</a>"),
    (b"<a b='/>' c=\"'\">", b"</a>"),
    (b"<a/><a>", b"</a><?a </a>?>"),
):
    answer = reply(post(nested(opening, closing)))
    assert answer.startswith(b"HTTP/1.1 400 ") and answer.endswith(b"deep at most"), (opening, answer)

shapes = {
    "a long string": filled(in_array[0], b"x", in_array[1]),
    "a long name": filled(b"<value><struct><member><name>", b"n", b"</name><value/></member></struct></value>"),
    "many members": filled(b"<value><struct>", b"<member><name>m</name><value/></member>", b"</struct></value>"),
    "many elements": filled(b"<value><array><data>", b"<value><i4>1</i4></value>", b"</data></array></value>"),
    "many parameters": filled(b"<value/></param>", b"<param><value/></param>", b"<param><value/>"),
    "many attributes": call(b"<value" + attributes + b"/>"),
    "a long number": filled(in_array[0] + b"<double>", b"9", b"</double>" + in_array[1]),
    "a long base64": filled(in_array[0] + b"<base64>", b"QUJD", b"</base64>" + in_array[1]),
    "a long comment": filled(b"<value><!--", b"x", b"--></value>"),
    "many references": filled(in_array[0], b"&amp;&#xe9;&#xFFFD;&lt;", in_array[1]),
    "bad UTF-8": filled(in_array[0], bad_bytes, in_array[1]),
    "declared UTF-16": filled(in_array[0], b"x", in_array[1], b"<?xml version='1.0' encoding='UTF-16'?>"),
    "declared Latin-1": filled(in_array[0], b"\xe9", in_array[1], b"<?xml version='1.0' encoding='ISO-8859-1'?>"),
    "declared unknown": filled(in_array[0], b"x", in_array[1], b"<?xml version='1.0' encoding='no-such'?>"),
}
for shape, body in shapes.items():
    assert limit - 64 < len(body) <= limit, (shape, len(body))
    answer = reply(post(body))
    assert answer.startswith((b"HTTP/1.1 200 ", b"HTTP/1.1 400 ")), (shape, answer[:300])

expect(run("Echo", ["♪" * 80000, False]), {"status": "PASS", "return": "♪" * 80000})
at_limit = in_array[0] + b"x" * room(b"".join(in_array)) + in_array[1]
assert len(call(at_limit)) == limit and b"PASS" in reply(post(call(at_limit)))
assert b" 413 " in reply(post(call(at_limit + b" ")))
chunked = head("POST", {"Transfer-Encoding": "chunked", "Connection": "close"}) + b"\r\n"
assert b" 413 " in reply(send(chunked + (b"1000\r\n" + b"x" * 4096 + b"\r\n") * 65 + b"0\r\n\r\n"))
assert b" 400 " in reply(send(head("POST", {"Connection": "close", "Padding": "x" * limit}) + b"\r\n"))
# Values as deep as the library takes them reach the keyword, and a level more is the library's fault.
def levels(count):
    return call(b"<value><array><data>" * count + b"<value/>" + b"</data></array></value>" * count)
assert b"not a bool" in reply(post(levels(63)))
assert b"too deep" in reply(post(levels(64)))
assert b" 400 " in reply(post(levels(65)))
expect(run("count", []), {"status": "PASS", "return": ""})
)py");
    // Only the script's last line runs "count"; it shows that the server still works after all the
    // rest.
    EXPECT_EQ(calls, 1);
}

TEST_F(KeywordServer, RefusesWhatAWebPageCanSendAndRunsNothingOfIt)
{
    // Each refused request carries a valid call of "count", so a check made too late would show in
    // `calls`. The Host field must name the port as well, and "text/xmlx" shows that a matching
    // beginning is not enough. The GET with an Origin gets 403 and not 405, so the origin is
    // judged before the method. Letter case and a charset parameter make no difference.
    runClient(R"py(
call = xmlrpc.client.dumps(("count", []), "run_keyword").encode()
for fields, reason in (
    ({"Origin": "http://pages.example"}, b"Origin header"),
    ({"Origin": "null"}, b"Origin header"),
    ({"Host": f"pages.example:{port}"}, b"Host header"),
    ({"Host": f"127.0.0.1:{port + 1}"}, b"Host header"),
    ({"Host": "127.0.0.1"}, b"Host header"),
    ({"Host": None}, b"Host header"),
    ({"Content-Type": "text/plain"}, b"Content-Type"),
    ({"Content-Type": "application/x-www-form-urlencoded"}, b"Content-Type"),
    ({"Content-Type": "text/xmlx"}, b"Content-Type"),
    ({"Content-Type": None}, b"Content-Type"),
):
    answer = reply(post(call, fields=fields))
    assert answer.startswith(b"HTTP/1.1 403 ") and reason in answer.partition(b"\r\n\r\n")[2], (fields, answer)
assert b" 403 " in reply(send(head("GET", {"Origin": "http://pages.example", "Connection": "close"}) + b"\r\n"))
assert b" 200 " in reply(post(call, fields={"Content-Type": "Text/XML; charset=utf-8"}))
assert b" 200 " in reply(post(call, fields={"Host": f"LocalHost:{port}"}))
expect(xmlrpc.client.ServerProxy(f"http://localhost:{port}").run_keyword("count", [])["status"], "PASS")
)py");
    // The two posts answered with 200 and the call through "localhost" make three; none of the
    // refused ones may add to it.
    EXPECT_EQ(calls, 3);
}

TEST_F(ImpatientKeywordServer, AClientThatStallsIsDropped)
{
    // The body never becomes complete, so after 100 ms the connection is closed without a single
    // byte of response.
    runClient(R"py(expect(reply(post(b"<methodCall>", 1000)), b""))py");
}

TEST_F(KeywordServer, APortOrANameCanBeTakenOnlyOnce)
{
    // The fixture's server still holds the port, so a second server cannot take it.
    EXPECT_THAT([&] { kv::robot::server().listen(port); },
                ThrowsMessage<std::runtime_error>(StrEq("can't bind to port for robotframework")));
    // The clash is found when `functor` completes the keyword, but an empty name is already
    // refused by `name`.
    EXPECT_THAT([&] { server.make_keyword().name("Echo").documentation("").functor([] {}); },
                ThrowsMessage<std::runtime_error>(StrEq("Redefining keyword \"Echo\"!")));
    EXPECT_THAT([&] { std::ignore = server.make_keyword().name(""); },
                ThrowsMessage<std::runtime_error>(StrEq("Can not create keyword with empty name")));
}
