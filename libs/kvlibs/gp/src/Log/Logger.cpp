#include <gp/Logger.h>

#include <windows/Process.h>

#include <chrono>

namespace KV::GP::Log {

void makeRecord(Record& record, std::string_view loggerName, SourceLocation source, Level level,
                std::string_view message)
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    thread_local const std::size_t threadId = GetCurrentThreadId();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    record = {.name = loggerName,
              .level = level,
              .time = std::chrono::duration_cast<Ticks>(sinceEpoch).count(),
              .threadId = threadId,
              .source = source,
              .message = message};
}

StoredRecord::StoredRecord(const Record& record)
{
    store(record);
}

StoredRecord& StoredRecord::operator=(const StoredRecord& other)
{
    if (this != &other)
        store(other);
    return *this;
}

void StoredRecord::store(const Record& record)
{
    const std::size_t bytes = record.name.size() + record.message.size();
    longText.resize(bytes > inlineBytes ? bytes : 0);
    char* text = bytes > inlineBytes ? longText.data() : inlineText;

    Record::operator=(record);
    name = {text, record.name.copy(text, bytes)};
    text += name.size();
    message = {text, record.message.copy(text, bytes - name.size())};
}

void Logger::enableBacktrace(std::size_t capacity)
{
    const std::lock_guard lock(ringMutex);
    ring.assign(capacity, StoredRecord());
    head = tail = overrunCount = 0;
    ringEnabled = true;
}

std::vector<StoredRecord> Logger::getBacktrace() const
{
    const std::lock_guard lock(ringMutex);
    std::vector<StoredRecord> records;
    for (std::size_t index = head; index != tail; index = (index + 1) % ring.size())
        records.push_back(ring[index]);
    return records;
}

std::size_t Logger::getOverrunCount() const
{
    const std::lock_guard lock(ringMutex);
    return overrunCount;
}

void Logger::log(const Record& record, bool deliver, bool keep)
{
    if (deliver)
        deliverRecord(record);
    if (!keep)
        return;

    const std::lock_guard lock(ringMutex);
    if (ring.empty())
        return;
    ring[tail] = StoredRecord(record);
    tail = (tail + 1) % ring.size();
    if (tail == head) {
        head = (head + 1) % ring.size();
        ++overrunCount;
    }
}

} // namespace KV::GP::Log
