#include "Rehearsal.h"

#include <host/Error.h>

namespace host::cli {

Rehearsal::Rehearsal(Instance& played, std::string parameterId)
    : copy(played.effect(), {.input = played.type().inputFormat(),
                             .output = played.type().outputFormat(),
                             .sampleRate = played.sampleRate()}),
      id(std::move(parameterId))
{
    copy.transport().setTempo(played.transport().GetCurrentTempo());
    copy.transport().setPlaying(played.transport().IsTransportPlaying());
    if (copy.loadState(played.saveState()) != AAX_Result::Success)
        throw Error("the plug-in refused its own state");
    player.deliver();
}

std::string Rehearsal::textAfterSetting(double normalized)
{
    player.set(id, normalized);
    return copy.parameter(id).GetValueText().value_or("");
}

} // namespace host::cli
