/*
 * Collects reports under a mutex, so one thread can add them while another takes them away.
 */
#include <host/Journal.h>

#include <ostream>
#include <utility>

namespace host {

std::ostream& operator<<(std::ostream& stream, const Report& report)
{
    // Indexed by the number of the kind, so the order must follow Report::Kind.
    constexpr const char* kindNames[] = {"Touch", "SetValue", "Release", "CurrentValue", "NameChanged", "Latency"};
    return stream << kindNames[static_cast<int>(report.kind)] << '(' << report.id << ", " << report.value << ')';
}

void Journal::startRecording()
{
    const std::lock_guard lock(mutex);
    recording = true;
}

void Journal::add(Report::Kind kind, std::string_view id, double value)
{
    const std::lock_guard lock(mutex);
    // Reports that arrive while nothing is being recorded are dropped.
    if (recording)
        reports.push_back({kind, std::string(id), value});
}

std::vector<Report> Journal::take()
{
    const std::lock_guard lock(mutex);
    // Leaves an empty list behind, so each report is handed out once.
    return std::exchange(reports, {});
}

} // namespace host
