#pragma once

#include <uia/Window.h>

namespace KV::UIA {

/// Stands for somebody else's native window, such as the host's. It never creates or destroys one. GUI thread only.
class AttachedWindow : public Window {
public:
    void attach(HWND handle);
};

} // namespace KV::UIA
