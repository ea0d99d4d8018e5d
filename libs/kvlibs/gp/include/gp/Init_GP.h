#pragma once

// The foundation's start-up and shutdown, and the few settings that hold for the whole library. All of it belongs to
// the thread that starts and stops the module; in between, any thread may read the settings.

namespace KV::GP {

/// Starts the foundation's services; null is the empty name. After a failure all is shut down again. Starting twice
/// is a fatal error.
bool initialize(const char* applicationName);

/// Undoes as much as was started, which may be nothing.
void terminate();

/// Keeps the first 255 characters. Until it is set, the name is the maker's.
void setApplicationName(const char* name);
const char* getApplicationName();

void setShutdownFlag(bool shutDown);
bool getShutdownFlag();

/// Keeps the first 15 characters. Without a code it picks "DEU", "SPA", "FRA", "ITA", "JPN" or "ENG" by the user's
/// language.
void setUILanguage(const char* code);
const char* getUILanguage();

} // namespace KV::GP
