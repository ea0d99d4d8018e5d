#pragma once

#include <uia/CursorTable.h>

namespace kv::qt {

/// It lives in the UI layer, whose native windows need it and cannot call upward. GUI thread only.
using KV::UIA::setOverrideCursor;

} // namespace kv::qt
