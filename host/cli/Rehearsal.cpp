/*
 * Sets up a second instance like the played one, then applies settings to it one after another.
 * Each setting is read against what the earlier ones left behind, so the order of calls matters.
 */
#include "Rehearsal.h"

#include "Setting.h"

#include <host/Error.h>

namespace host::cli {

Rehearsal::Rehearsal(Instance& played)
    : copy(played.effect(), {.input = played.type().inputFormat(),
                             .output = played.type().outputFormat(),
                             .sampleRate = played.sampleRate()})
{
    copy.transport().setTempo(played.transport().GetCurrentTempo());
    copy.transport().setPlaying(played.transport().IsTransportPlaying());
    if (copy.loadState(played.saveState()) != AAX_Result::Success)
        throw Error("the plug-in refused its own state");
    player.deliver();
}

ParameterValue Rehearsal::take(const Setting& setting)
{
    // The value and the id are both taken before the change is made, as the change itself may
    // alter names and texts.
    const double normalized = setting.normalizedIn(copy);
    ParameterValue value{std::string(copy.parameter(setting.parameter).Identifier()), normalized};
    set(value.id, value.normalized);
    return value;
}

std::string Rehearsal::textAfterSetting(const std::string& parameterId, double normalized)
{
    set(parameterId, normalized);
    return copy.parameter(parameterId).GetValueText().value_or("");
}

} // namespace host::cli
