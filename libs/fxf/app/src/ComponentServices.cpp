/*
 * Passes a component's service calls straight on, pointer freezing to the cursor helper and view
 * sizes to usage tracking, and keeps no state.
 */
#include <fxf/app/ComponentServices.h>

#include <fxf/usage/UsageDataTracking.h>
#include <quick/QMouseCursorHelper.h>

namespace KV::FXF::APP {

void ComponentServices::setPointerFreezingEnabled(bool enabled)
{
    kv::quick::support::QMouseCursorHelper::setPointerFreezingEnabled(enabled);
}

void ComponentServices::recordInstanceViewSize(unsigned percent)
{
    usage_data_tracking::recordInstanceViewSize(percent);
}

} // namespace KV::FXF::APP
