#pragma once

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace host {

/// One thing that an instance told the host.
struct Report {
    enum class Kind { Touch, SetValue, Release, CurrentValue, NameChanged, Latency };

    Kind kind = Kind::Touch;
    std::string id{};
    /// The normalized value, or the latency in frames.
    double value = 0.0;

    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Report& report);

/// Keeps an instance's gestures and notifications in their order, once it is told to. Any thread.
class Journal {
public:
    void startRecording();
    void add(Report::Kind kind, std::string_view id, double value = 0.0);

    /// What has been recorded since the last call.
    std::vector<Report> take();

private:
    std::mutex mutex;
    bool recording = false;
    std::vector<Report> reports;
};

} // namespace host
