#pragma once

// Logging by channel. A layer interns its channel once and calls KV_LOG; a channel without a logger costs one look-up,
// on any thread, and its message is never formatted.

#include <gp/InternedName.h>
#include <gp/Logger.h>

#include <fmt/core.h>

#include <memory>

namespace KV::GP::Log {

struct LoggerEntry {
    const InternedName* channel;
    std::shared_ptr<Logger> logger;
};

/// Replaces the table of loggers. It is read without a lock, so no log call may run meanwhile.
void setLoggers(std::vector<LoggerEntry> entries);

/// Null when the channel has none.
Logger* findLogger(const InternedName* channel) noexcept;

/// Delivers the message if its level passes, and keeps it if the logger's ring is on.
void submit(Logger& logger, Level level, SourceLocation source, std::string_view message);

/// The foundation's own channels, "gp" and "gp.resource.tracker".
extern const InternedName* const foundationChannel;
extern const InternedName* const resourceTrackerChannel;

} // namespace KV::GP::Log

/// KV_LOG(channel, Level::Info, "read {} bytes", count)
#define KV_LOG(channel, level, ...)                                                                                    \
    do {                                                                                                               \
        if (auto* const kvLogger = ::KV::GP::Log::findLogger(channel))                                                 \
            ::KV::GP::Log::submit(*kvLogger, level, {__FILE__, __LINE__, __PRETTY_FUNCTION__},                         \
                                  ::fmt::format(__VA_ARGS__));                                                         \
    } while (false)
