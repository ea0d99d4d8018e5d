#include <gp/Log.h>

#include <algorithm>
#include <functional>

namespace KV::GP::Log {

namespace {

/// Sorted by the channel's address.
constinit std::vector<LoggerEntry> loggers;

bool isBefore(const LoggerEntry& entry, const InternedName* channel)
{
    return std::less<>()(entry.channel, channel);
}

} // namespace

const InternedName* const foundationChannel = intern("gp");
const InternedName* const resourceTrackerChannel = intern("gp.resource.tracker");

void setLoggers(std::vector<LoggerEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return isBefore(a, b.channel); });
    loggers = std::move(entries);
}

Logger* findLogger(const InternedName* channel) noexcept
{
    const auto entry = std::lower_bound(loggers.begin(), loggers.end(), channel, isBefore);
    return entry != loggers.end() && entry->channel == channel ? entry->logger.get() : nullptr;
}

void submit(Logger& logger, Level level, SourceLocation source, std::string_view message)
{
    const bool deliver = logger.passes(level);
    const bool keep = logger.isBacktraceEnabled();
    if (!deliver && !keep)
        return;
    Record record;
    makeRecord(record, logger.getName(), source, level, message);
    logger.log(record, deliver, keep);
}

} // namespace KV::GP::Log
