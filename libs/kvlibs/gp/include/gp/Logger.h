#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace KV::GP::Log {

enum class Level : std::int32_t { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5, Off = 6 };

struct SourceLocation {
    const char* file = nullptr;
    std::int32_t line = 0;
    const char* function = nullptr;
};

/// One message. Its texts are views into the caller's data.
struct Record {
    std::string_view name;
    Level level = Level::Trace;

    /// In ticks of 100 ns since 1970-01-01 UTC.
    std::int64_t time = 0;
    std::size_t threadId = 0;
    std::size_t rangeStart = 0;
    std::size_t rangeEnd = 0;
    SourceLocation source;
    std::string_view message;
};

/// Fills a record, with the time and the calling thread.
void makeRecord(Record& record, std::string_view loggerName, SourceLocation source, Level level,
                std::string_view message);

/// A record that owns its texts.
class StoredRecord : public Record {
public:
    StoredRecord() = default;
    explicit StoredRecord(const Record& record);
    StoredRecord(const StoredRecord& other) : StoredRecord(static_cast<const Record&>(other)) {}
    StoredRecord& operator=(const StoredRecord& other);

private:
    static constexpr std::size_t inlineBytes = 250;

    void store(const Record& record);

    char inlineText[inlineBytes]{};
    std::string longText;
};

/// Hands the records of a channel to their receivers, and can keep the latest in a ring. Any thread but the audio
/// thread.
class Logger {
public:
    explicit Logger(std::string loggerName) : name(std::move(loggerName)) {}
    virtual ~Logger() = default;

    const std::string& getName() const noexcept { return name; }
    void setLevel(Level threshold) noexcept { level = threshold; }
    bool passes(Level messageLevel) const noexcept { return messageLevel >= level.load(); }

    /// From now on keeps the latest `capacity` - 1 records, whatever their level.
    void enableBacktrace(std::size_t capacity);
    bool isBacktraceEnabled() const noexcept { return ringEnabled; }

    /// The kept records, oldest first.
    std::vector<StoredRecord> getBacktrace() const;

    /// How many records the ring has dropped.
    std::size_t getOverrunCount() const;

    void log(const Record& record, bool deliver, bool keep);

protected:
    virtual void deliverRecord(const Record& record) = 0;

private:
    std::string name;
    std::atomic<Level> level = Level::Trace;
    std::atomic<bool> ringEnabled = false;
    mutable std::mutex ringMutex;
    std::vector<StoredRecord> ring;
    std::size_t head = 0;
    std::size_t tail = 0;
    std::size_t overrunCount = 0;
};

} // namespace KV::GP::Log
