#pragma once

// Describes the running application for its events. GUI thread only.

#include <uret/PropertyValue.h>

namespace KV::UIA {
class Application;
class IApplication;
} // namespace KV::UIA

namespace kv::uret {

/// The plug-in format and, unless the application is headless, the screens. Empty for an unknown kind of application.
PropertyMap getApplicationProperties(const KV::UIA::IApplication& application);

PropertyMap getGuiApplicationProperties(const KV::UIA::Application& application);

} // namespace kv::uret
