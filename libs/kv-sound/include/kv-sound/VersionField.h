#pragma once

#include <gp/Stream.h>
#include <gp/VersionNumber.h>

#include <string>

// The stored forms of version numbers. Any thread.

namespace KV::SOUND {

/// Major, minor and patch, as sound information stores a version.
std::string versionText(const GP::VersionNumber& version);

/// With the build number or the pre-release identifiers too, as items store a version; empty unless it is ASCII.
std::string fullVersionText(const GP::VersionNumber& version);

/// Parses a stored version. Throws if a number overflows or the text is longer than any real version's.
GP::VersionNumber parseVersionText(const std::string& text);

/// A u32 1 and the full text. Answers whether the stream is still good.
bool writeVersionField(GP::Stream& stream, const GP::VersionNumber& version);

/// False, with `version` untouched, if the field is damaged.
bool readVersionField(GP::Stream& stream, GP::VersionNumber& version);

} // namespace KV::SOUND
