#pragma once

#include <fxf/component/IHost.h>

namespace KV::FXF::COMP {

class ParameterBase;

/// The cell through which an audio part reaches the host. Its owner, the preset handler, may change what it holds while
/// no audio is being processed; with a null host the component works on its own, as it does in the preset tools.
struct HostLink {
    IHost* host = nullptr;
};

/// The three steps of an edit gesture. Each answers false, and tells the host nothing, for a parameter without a slot.
bool hostBeginEdit(const HostLink& link, const ParameterBase& parameter);
bool hostPerformEdit(const HostLink& link, const ParameterBase& parameter);
bool hostEndEdit(const HostLink& link, const ParameterBase& parameter);

} // namespace KV::FXF::COMP
