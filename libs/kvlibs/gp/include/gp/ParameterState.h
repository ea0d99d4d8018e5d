#pragma once

#include <gp/StateValue.h>

namespace KV::FXF {

/// The saved record of one parameter: a map that holds at least the key "value". Any thread, one at a time.
class ParameterState : public StateMap {
public:
    static constexpr const char* valueKey = "value";

    /// {"value": nil}
    ParameterState();

    /// Becomes a copy of `source` if that is a map with the key "value"; false and unchanged otherwise.
    bool assign(const StateValue* source);

    const StateValue& getValue() const { return at(valueKey); }
    void setValue(StateValue value) { set(valueKey, std::move(value)); }
};

using ParameterStates = std::map<std::string, ParameterState>;

/// Replaces `out` if `source` is a map from strings to records; false and unchanged otherwise.
bool toParameterStates(ParameterStates& out, const StateValue* source);

StateValue fromParameterStates(const ParameterStates& states);

} // namespace KV::FXF
