#pragma once

// The names and values that the tracking service knows. Constants: any thread.

namespace kv::uret {

/// The two members of an event.
namespace key {
inline constexpr const char* event = "event";
inline constexpr const char* properties = "properties";
} // namespace key

namespace event_name {
inline constexpr const char* applicationStart = "Application start";
inline constexpr const char* applicationEnd = "Application end";
inline constexpr const char* optOut = "Opt out";
inline constexpr const char* editorOpen = "Editor open";
inline constexpr const char* editorClose = "Editor close";
inline constexpr const char* chunkLoad = "Chunk load";
inline constexpr const char* chunkSave = "Chunk save";
inline constexpr const char* contentLoad = "Content load";
inline constexpr const char* contentSave = "Content save";
} // namespace event_name

/// The properties that more than one piece of code names, and those that are left to the library's users.
namespace property {
inline constexpr const char* abnormalTermination = "Abnormal termination";
inline constexpr const char* sessionId = "Session ID";
inline constexpr const char* timeSinceAppStart = "Time since app start (seconds)";
inline constexpr const char* token = "token";
inline constexpr const char* wasCached = "Was cached";

inline constexpr const char* plugInType = "PlugIn Type";
inline constexpr const char* screenCount = "Screen count";
inline constexpr const char* screenResolutions = "Screen resolutions (x, y)";
inline constexpr const char* instanceCount = "Instance count";
inline constexpr const char* instanceId = "Instance ID";
inline constexpr const char* editorsOpenCount = "Editors open count";
inline constexpr const char* hostName = "Host name";
inline constexpr const char* hostVersion = "Host version";
inline constexpr const char* sampleRate = "Sample rate";
inline constexpr const char* bufferSize = "Buffer size";
inline constexpr const char* contentType = "Content type";
inline constexpr const char* undoCount = "Undo count";
inline constexpr const char* redoCount = "Redo count";
inline constexpr const char* inputChannelCount = "Input channel count";
inline constexpr const char* outputChannelCount = "Output channel count";
inline constexpr const char* sidechainChannelCount = "Sidechain channel count";
inline constexpr const char* connectedDevices = "Connected devices";
inline constexpr const char* activeDevices = "Active devices";
inline constexpr const char* usedDevices = "Used devices";
} // namespace property

namespace flavour_name {
inline constexpr const char* productive = "Productive";
inline constexpr const char* beta = "Beta";
inline constexpr const char* test = "Test";
} // namespace flavour_name

namespace os_name {
inline constexpr const char* windows = "windows";
inline constexpr const char* osx = "osx";
inline constexpr const char* gnuLinux = "linux";
inline constexpr const char* ios = "ios";
inline constexpr const char* freeBsd = "freebsd";
inline constexpr const char* nativeOs = "nativeos";
} // namespace os_name

namespace architecture_name {
inline constexpr const char* ia32 = "IA32";
inline constexpr const char* x64 = "x64";
inline constexpr const char* armV7 = "ARM v7";
inline constexpr const char* armV8 = "ARM v8";
inline constexpr const char* unknown = "Unknown";
} // namespace architecture_name

namespace device_type {
inline constexpr const char* desktop = "Desktop";
inline constexpr const char* laptop = "Laptop";
inline constexpr const char* mobile = "Mobile";
inline constexpr const char* unknown = "unknown";
} // namespace device_type

namespace plug_in_type {
inline constexpr const char* standalone = "Standalone";
inline constexpr const char* vst = "VST";
inline constexpr const char* vst3 = "VST3";
inline constexpr const char* audioUnit = "AU";
inline constexpr const char* aax = "AAX";
inline constexpr const char* undefined = "undefined";
} // namespace plug_in_type

} // namespace kv::uret
