#pragma once

#include <gp/Log.h>

namespace KV::UIA::DETAIL {

/// The log channels "uia" and "uia.hidpi".
extern const GP::InternedName* const layerChannel;
extern const GP::InternedName* const hiDpiChannel;

} // namespace KV::UIA::DETAIL

#define UIA_TRACE_DPI(...) KV_LOG(::KV::UIA::DETAIL::hiDpiChannel, ::KV::GP::Log::Level::Trace, __VA_ARGS__)
