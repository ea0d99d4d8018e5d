#pragma once

#include <uia/Application.h>

namespace KV::QT {

/// The application of a program whose windows are Qt's. Threads as for its base.
class App : public UIA::Application {};

} // namespace KV::QT
