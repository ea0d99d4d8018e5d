#pragma once

// The product's side of usage data: it starts and stops the tracker, and tells it about the product and the host.
// GUI thread only, except where noted.

#include <gp/VersionNumber.h>

#include <string>

namespace KV::UIA {
class ApplicationBase;
}

namespace KV::FXF::usage_data_tracking {

struct Settings {
    /// Also names the product's registry key and its local data folder.
    std::string name;
    GP::VersionNumber version;
    /// 1 sends all events to the test project.
    int useTestProject = 0;
    /// Whether "Application start" and "Application end" are sent.
    bool sendStartEvent = true;
    /// A beta build turns the transfer on at every start.
    bool isBeta = false;
    unsigned defaultViewSize = 125;
};

/// The foundation must be running. Without a usable data folder, unsent events are not kept.
void initialize(UIA::ApplicationBase& application, const Settings& settings);

/// Waits up to ten seconds for "Application end" to be sent, and answers whether events were still queued.
bool shutdown();

/// The user's choice, which is kept in the registry. Switching off waits for a request that is under way.
bool isEnabled();
void setEnabled(bool enabled);

// Any thread, the audio thread too: these two neither lock nor allocate.

void setSampleRate(unsigned hertz) noexcept;
void setBufferSize(unsigned frames) noexcept;

/// The view size of an instance that is closing.
void recordInstanceViewSize(unsigned percent);

} // namespace KV::FXF::usage_data_tracking
