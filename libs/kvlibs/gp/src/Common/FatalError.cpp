#include <gp/Assertion.h>
#include <gp/Diagnostics.h>

#include <windows/Files.h>
#include <windows/Process.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace KV::GP {
namespace {

constexpr std::size_t reportSize = 1024;
constexpr UINT fatalExitCode = 1;

bool throwSwitch = false;

/// Never given back: a report on a second thread waits here for the first to end the process.
std::recursive_mutex reportMutex;
bool reporting = false;

/// Whoever reports a fatal error may well hand in a damaged text.
const char* ifPlain(const char* text)
{
    if (!text)
        return nullptr;
    const std::string_view start(text, strnlen(text, reportSize));
    const bool ascii = std::ranges::all_of(start, [](unsigned char byte) { return byte < 0x80; });
    return ascii && start.size() < reportSize ? text : nullptr;
}

/// "<opening><file>:<line>", and the separator and the message when there is one.
void compose(char (&text)[reportSize], const char* opening, const char* file, int line, const char* separator,
             const char* message)
{
    const int length = std::snprintf(text, reportSize, "%s%s:%d%s%s", opening, file ? file : "(null)", line,
                                     message ? separator : "", message ? message : "");
    if (length < 0)
        text[0] = '\0';
}

} // namespace

Assertion::exception::exception(const char* file, int line, const char* message) noexcept
{
    compose(text, "Assertion in ", file, line, " ", message);
}

void setThrowOnFatalError(bool enabled)
{
    throwSwitch = enabled;
}

void fatalError(const char* file, int line, const char* message)
{
    file = ifPlain(file);
    message = ifPlain(message);
    if (throwSwitch)
        throw Assertion::exception(file, line, message);

    const std::lock_guard lock(reportMutex);
    if (!std::exchange(reporting, true)) {
        char report[reportSize];
        compose(report, "Error ", file, line, "\n\n", message);
        showMessageBox(report);
        _fcloseall();
    }
    ExitProcess(fatalExitCode);
}

} // namespace KV::GP
