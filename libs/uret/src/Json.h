#pragma once

// Events in the form in which they are queued, cached and uploaded. Any thread.

#include <uret/PropertyValue.h>

#include <boost/filesystem/path.hpp>
#include <cpprest/json.h>

namespace kv::uret {

using Json = web::json::value;

/// Members are in the order of their names. NaN and the infinities become null.
Json toJson(const PropertyValue& value);

/// An object with a name in "event" and an object in "properties".
bool isEvent(const Json& value);

// These leave alone what is no event, and answer false for it.

bool setEventProperty(Json& event, const std::string& name, const PropertyValue& value);
void removeEventProperty(Json& event, const std::string& name);
bool getEventProperty(const Json& event, const std::string& name, Json& out);

/// The low 32 bits of a numeric property; 0 when there is none.
std::int32_t readSessionId(const Json& event, const std::string& propertyName);

/// Empty for a file that cannot be read.
std::string readWholeFile(const boost::filesystem::path& file);

/// Throws std::runtime_error for a file that is missing or is not JSON.
Json readJsonFile(const boost::filesystem::path& file);

/// A file that cannot be written stays as it was. Throws std::runtime_error for a path without a folder or a name.
void writeJsonFile(const boost::filesystem::path& file, const Json& value);

} // namespace kv::uret
