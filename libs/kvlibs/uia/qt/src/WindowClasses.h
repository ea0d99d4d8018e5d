#pragma once

#include <uia/WindowImplWin32.h>

/// The five window classes, whose names are unique to this module. GUI thread only.
namespace KV::UIA::DETAIL {

/// Registers all or none.
bool registerWindowClasses();
void unregisterWindowClasses();

/// An unknown kind is the normal one.
std::u16string windowClassName(WindowImplWin32::eWin32WindowClass kind);

} // namespace KV::UIA::DETAIL
