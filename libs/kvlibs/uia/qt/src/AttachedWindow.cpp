#include <uia/AttachedWindow.h>

#include <uia/WindowImplBaseWin32.h>

namespace KV::UIA {

void AttachedWindow::attach(HWND handle)
{
    makeImpl<DETAIL::WindowImplBaseWin32>().setHandle(handle);
}

} // namespace KV::UIA
