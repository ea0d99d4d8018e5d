#pragma once

/// Where the user's last key or mouse-button input went: to a Qt view or to a native window. A drag takes the same
/// road. The flag is kept here because both sides write it. GUI thread only.
namespace KV::UIA::InputRoute {

void markDeliveredToQt();
void reset();
bool wasDeliveredToQt();

} // namespace KV::UIA::InputRoute
