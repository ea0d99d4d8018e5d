#pragma once

// Reads one text from the objects of a WMI class; any failure gives an empty one. On the connection's thread.

#include <gp/WMIConnection.h>

#include <string>

namespace kv::uret {

/// Neither empty nor null.
bool hasValue(const VARIANT& value);

/// The first value of the property that is accepted.
std::string queryWmi(const KV::GP::WMIConnection& connection, const std::string& property, const std::string& className,
                     bool (*accepts)(const VARIANT&));

/// The value of the first object whose index is 0.
std::string queryWmi(const KV::GP::WMIConnection& connection, const std::string& valueProperty,
                     const std::string& indexProperty, const std::string& className);

} // namespace kv::uret
