#pragma once

// What a property of an event can hold. Plain values: any thread.

#include <boost/blank.hpp>
#include <boost/variant.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::uret {

/// Texts are UTF-8. A flag is 1 or 0 in one of the integer kinds.
using PropertyValue = boost::make_recursive_variant<boost::blank, std::int64_t, std::uint64_t, double, std::string,
                                                    std::vector<boost::recursive_variant_>,
                                                    std::map<std::string, boost::recursive_variant_>>::type;
using PropertyList = std::vector<PropertyValue>;
using PropertyMap = std::map<std::string, PropertyValue>;

/// Gives a property's value for the event that is being queued, or nothing to leave the property out. It runs on the
/// tracking thread under the queue's lock, so it must not call the library.
using PropertyGetter = std::function<std::optional<PropertyValue>(void* context)>;

} // namespace kv::uret
