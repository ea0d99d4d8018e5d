#pragma once

#include <string>

/// What the application asks of the desktop and of its own file. GUI thread only.
namespace KV::UIA {

/// Hands a URL, a file or a folder to the program that the user has for it.
bool openUrl(const char* url);

/// Appends this module's file version to `out`; when it has none, appends "?.??.???" and answers false.
bool getModuleFileVersion(std::string& out);

} // namespace KV::UIA
