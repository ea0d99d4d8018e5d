#include <gp/Diagnostics.h>

#include <gp/TextConversion.h>

#include <windows/Process.h>

#include <algorithm>
#include <vector>

namespace KV::GP {
namespace {

TraceMode traceMode = TraceMode::Off;
std::vector<std::string> enabledChannels;
HANDLE traceConsole = nullptr;

std::string_view nameOf(const char* channel)
{
    if (!channel)
        return {};
    return *channel == '+' || *channel == '-' ? channel + 1 : channel;
}

bool isListed(std::string_view name)
{
    return std::ranges::any_of(enabledChannels, [&](const std::string& entry) {
        return !entry.empty() && name.starts_with(entry) && (name.size() == entry.size() || name[entry.size()] == '.');
    });
}

} // namespace

bool isTraceEnabled(const char* channel) noexcept
{
    if (!channel || *channel == '\0' || *channel == '+')
        return true;
    if (traceMode == TraceMode::All)
        return *channel != '-' || isListed(nameOf(channel));
    return traceMode == TraceMode::Listed && isListed(nameOf(channel));
}

void trace(const char* channel, std::string_view message)
{
    if (!isTraceEnabled(channel))
        return;
    WideString line = utf8ToWide(nameOf(channel));
    if (!line.empty())
        line += u": ";
    line += utf8ToWide(message) + u'\n';
    if (traceConsole)
        WriteConsoleW(traceConsole, line.data(), static_cast<DWORD>(line.size()), nullptr, nullptr);
    else
        OutputDebugStringW(line.c_str());
}

void setTraceMode(TraceMode mode)
{
    traceMode = mode;
}

void enableTraceChannel(std::string name)
{
    enabledChannels.push_back(std::move(name));
}

void clearTraceChannels()
{
    enabledChannels.clear();
}

void setTraceConsole(HANDLE console)
{
    traceConsole = console;
}

} // namespace KV::GP
