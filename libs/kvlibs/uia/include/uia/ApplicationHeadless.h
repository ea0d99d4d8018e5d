#pragma once

#include <uia/ApplicationBase.h>

namespace KV::UIA {

/// An application that shows nothing: it has no screens, menus or drag and drop. GUI thread only, except for
/// `executeAsync`.
class ApplicationHeadless : public ApplicationBase {};

} // namespace KV::UIA
