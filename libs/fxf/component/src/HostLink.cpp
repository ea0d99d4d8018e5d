/*
 * Passes the start, the steps and the end of an edit to the host, provided that the parameter has
 * a slot and there is a host.
 */
#include <fxf/component/HostLink.h>

#include <fxf/component/ParameterBase.h>

namespace KV::FXF::COMP {
namespace {

template <typename Call>
bool withSlot(const HostLink& link, const ParameterBase& parameter, Call call)
{
    // Read once, so that a remap on another thread cannot change the slot between the check and
    // the call.
    const int slot = parameter.hostIndex;
    if (!link.host || slot == ParameterBase::noHostIndex)
        return false;
    call(*link.host, slot);
    return true;
}

} // namespace

bool hostBeginEdit(const HostLink& link, const ParameterBase& parameter)
{
    return withSlot(link, parameter, [](IHost& host, int slot) { host.beginParameterEdit(slot); });
}

bool hostPerformEdit(const HostLink& link, const ParameterBase& parameter)
{
    // Sends the value that the effect holds, which can differ from the stored one.
    return withSlot(link, parameter,
                    [&](IHost& host, int slot) { host.automateParameter(slot, parameter.getNormalized()); });
}

bool hostEndEdit(const HostLink& link, const ParameterBase& parameter)
{
    return withSlot(link, parameter, [](IHost& host, int slot) { host.endParameterEdit(slot); });
}

} // namespace KV::FXF::COMP
