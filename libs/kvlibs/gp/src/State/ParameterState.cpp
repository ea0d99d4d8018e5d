#include <gp/ParameterState.h>

namespace KV::FXF {

ParameterState::ParameterState()
{
    setValue(StateNil{});
}

bool ParameterState::assign(const StateValue* source)
{
    const StateMap* record = source ? source->getIf<StateMap>() : nullptr;
    if (!record || !record->lookUp(valueKey))
        return false;
    StateMap copy = *record;
    swap(copy);
    return true;
}

bool toParameterStates(ParameterStates& out, const StateValue* source)
{
    const StateMap* records = source ? source->getIf<StateMap>() : nullptr;
    if (!records)
        return false;

    ParameterStates states;
    for (const auto& [key, record] : *records) {
        const std::string* id = key.getIf<std::string>();
        if (!id || !states[*id].assign(&record))
            return false;
    }
    out = std::move(states);
    return true;
}

StateValue fromParameterStates(const ParameterStates& states)
{
    StateMap records;
    for (const auto& [id, record] : states)
        records.set(id, static_cast<const StateMap&>(record));
    return records;
}

} // namespace KV::FXF
