/*
 * Puts an editor into a host's native window and takes it out again. Attaching opens the editor
 * first, then either embeds the Qt window it made or creates a child window for a native editor.
 * From then on a timer drives the updates, and window events are answered here or passed to the
 * native editor. Detaching runs the other way: the editor is closed, the timer stopped, the window
 * released and the editor hidden.
 */
#include <ab/EditorWindow.h>

#include <ab/EditorQt.h>
#include <ab/NativeEditor.h>

#include <qt/NativeHandle.h>
#include <uia/Application.h>
#include <uia/AttachedWindow.h>
#include <uia/AttachedWindowQtImpl.h>
#include <uia/DeviceContext.h>
#include <uia/DpiAwareness.h>
#include <uia/Scaling.h>
#include <uia/WindowImplWin32.h>
#include <windows/Placement.h>

namespace KV::AB {

namespace {

constexpr int everyTick = 0;
constexpr int updatePriority = -10;
constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP;

void notifyOfParentDpi(HWND window)
{
    if (window == nullptr)
        return;
    const UIA::ScopedDpiContext context(window);
    SendMessageW(window, WM_DPICHANGED_AFTERPARENT, 0, 0);
}

/// Lets the host's dialog navigation reach into the window.
void makeControlParent(HWND window)
{
    const UIA::ScopedDpiContext context(window);
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
}

} // namespace

template <typename WindowType>
EditorWindow<WindowType>::~EditorWindow()
{
    // Must happen here, while this class's overrides still work; the base destructor only unlinks
    // the editor.
    detach();
}

template <typename WindowType>
bool EditorWindow<WindowType>::attach(HWND parent)
{
    if (getEditor() == nullptr)
        return false;
    detach();
    // Set before any window is made, so that the next detach also cleans up after a failed
    // attempt.
    attached = true;
    forgetWindowSize();
    // A QML editor may create its window while opening, so this precedes the search for that
    // window.
    open(getEditor()->getSize());
    if (UIA::Application* application = UIA::Application::getInstance())
        application->captureTimerDpiContext();

    bool succeeded = true;
    if (EditorQt* qml = qmlEditor())
        embedQmlWindow(*qml, parent);
    else
        succeeded = createChildWindow(parent);
    show();
    dpiChanged(false);
    return succeeded;
}

template <typename WindowType>
bool EditorWindow<WindowType>::createChildWindow(HWND parent)
{
    using Impl = UIA::DETAIL::WindowImplWin32;
    using CreateData = UIA::Window::CreateData;

    UIA::AttachedWindow hostWindow;
    hostWindow.attach(parent);

    CreateData data;
    data.flags = CreateData::SizeGiven | CreateData::SizeIsClientSize | CreateData::OwnerGiven;
    data.rect = GP::Rect::at({}, getEditor()->getSize());
    data.owner = &hostWindow;
    data.hiDpiRequested = getEditor()->tracksWindowSize();
    data.mixedHostingRequested = true;
    this->template makeImpl<Impl>().createWin32Window(data, Impl::PlugInChild, childStyle, WS_EX_CONTROLPARENT);

    // `hostWindow` is a local that ends with this method, so the pointer to it must not stay
    // behind.
    WindowType::parent = nullptr;
    // Dropping the implementation when there is no native handle lets getImpl tell success from
    // failure.
    if (this->getNativeHandle() == nullptr)
        this->setImpl(nullptr);
    return this->getImpl() != nullptr;
}

template <typename WindowType>
void EditorWindow<WindowType>::embedQmlWindow(EditorQt& qml, HWND parent)
{
    QWindow* window = qml.window();
    if (window == nullptr)
        return;
    window->resize(qml.getSize().width, qml.getSize().height);

    auto& wrapper = this->template makeImpl<UIA::AttachedWindowQtImpl>();
    wrapper.window = window;
    wrapper.sendEvent(UIA::Event::WindowCreated, nullptr, false);
    qml.fitRootItem();
    // Needed here because the created event starts the timer for native editors only.
    startUpdates();
    embedWindow(window, parent);

    if (HWND native = kv::qt::nativeHandleOf(window)) {
        makeControlParent(native);
        notifyOfParentDpi(native);
    }
}

template <typename WindowType>
void EditorWindow<WindowType>::detach()
{
    // Clearing the flag first turns a second or nested call into a no-op.
    if (!std::exchange(attached, false))
        return;
    // This is the controller's close, which closes the editor; the window's own is called by its
    // qualified name below.
    close();
    stopUpdates();
    if (EditorQt* qml = qmlEditor())
        releaseQmlWindow(*qml);
    else
        WindowType::close();
    this->setImpl(nullptr);
    hide();
}

template <typename WindowType>
void EditorWindow<WindowType>::releaseQmlWindow(EditorQt& qml)
{
    // The order matters: the Qt window leaves the host before it is deleted, and the wrapper
    // reports the end before detach drops it.
    qml.removeWindowEventFilter();
    releaseEmbeddedWindow();
    qml.tearDownWindow();
    if (UIA::DETAIL::WindowImpl* wrapper = this->getImpl())
        wrapper->sendEvent(UIA::Event::WindowDestroyed, nullptr, false);
}

// Timer ticks, size limits and the zoom size are answered here. Other events go to the base window
// first, and then to a native editor whether or not the base handled them.
template <typename WindowType>
bool EditorWindow<WindowType>::onEvent(int type, void* data)
{
    const Editor* shown = getEditor();
    if (shown == nullptr)
        return WindowType::onEvent(type, data);
    if (type == UIA::Event::Timer && timer != nullptr && static_cast<UIA::TimerEventData*>(data)->timer == timer) {
        onTimer();
        update();
        return true;
    }
    if (type == UIA::Event::QuerySizeLimits && answerSizeLimits(*static_cast<UIA::SizeLimits*>(data)))
        return true;
    if (type == UIA::Event::QueryZoomSize && shown->getPreferredSize(*static_cast<GP::Size*>(data)))
        return true;

    const bool handled = WindowType::onEvent(type, data) || type == UIA::Event::WindowCreated ||
                         type == UIA::Event::WindowDestroyed || type == UIA::Event::Paint ||
                         type == UIA::Event::ShowStateChanged;
    // A native editor may delete this window from its handler. `handled` is therefore worked out
    // beforehand as a local, and no member is touched after the call.
    NativeEditor* native = nativeEditor();
    return (native != nullptr && onNativeEditorEvent(*native, type, data)) || handled;
}

template <typename WindowType>
bool EditorWindow<WindowType>::onNativeEditorEvent(NativeEditor& native, int type, void* data)
{
    switch (type) {
    case UIA::Event::WindowCreated:
        startUpdates();
        refreshPicture();
        invalidate();
        return true;
    case UIA::Event::WindowDestroyed:
        stopUpdates();
        return true;
    case UIA::Event::Paint:
        present(*static_cast<UIA::PaintEventData*>(data)->context);
        return true;
    case UIA::Event::ShowStateChanged:
        return true;
    // Both the controller and the editor need the new scale before refreshPicture, which may
    // resize the picture and draw at once. Unlike the cases above, this event still reaches the
    // editor.
    case UIA::Event::PictureScaleChanged:
        setPictureScale(*static_cast<float*>(data));
        native.setScale(*static_cast<float*>(data));
        dpiChanged(false);
        refreshPicture();
        break;
    default:
        break;
    }
    return native.onEvent(type, data);
}

// The editor writes straight into `limits`; only the sides flagged in `which` count, and flags set
// earlier stay.
template <typename WindowType>
bool EditorWindow<WindowType>::answerSizeLimits(UIA::SizeLimits& limits) const
{
    const bool hasMinimum = getEditor()->getMinimumSize(limits.minimum);
    const bool hasMaximum = getEditor()->getMaximumSize(limits.maximum);
    if (hasMinimum)
        limits.which |= UIA::SizeLimits::Minimum;
    if (hasMaximum)
        limits.which |= UIA::SizeLimits::Maximum;
    return hasMinimum || hasMaximum;
}

template <typename WindowType>
void EditorWindow<WindowType>::present(UIA::DeviceContext& context)
{
    const UIA::Picture& shown = *getPicture();
    // The picture is drawn into the context only if the window did not take it as a layered
    // update.
    if (shown.hasBuffer() && !this->updateLayered(shown))
        context.drawPicture(shown);
}

template <typename WindowType>
void EditorWindow<WindowType>::startUpdates()
{
    // Stopping first keeps it to one timer, however often updates are started.
    stopUpdates();
    timer = this->startTimer(everyTick, updatePriority);
}

template <typename WindowType>
void EditorWindow<WindowType>::stopUpdates()
{
    // `timer` is null before the timer is stopped, so a tick arriving meanwhile no longer matches
    // in onEvent.
    this->stopTimer(std::exchange(timer, nullptr));
}

template <typename WindowType>
void EditorWindow<WindowType>::invalidate()
{
    if (EditorQt* qml = qmlEditor())
        qml->invalidateContent();
    else
        WindowType::invalidate();
}

template <typename WindowType>
void EditorWindow<WindowType>::invalidateRect(const GP::Rect& rect)
{
    if (UIA::DETAIL::WindowImpl* window = this->getImpl())
        window->invalidateRect(rect);
}

template <typename WindowType>
void EditorWindow<WindowType>::invalidateRegion(const UIA::Region& region)
{
    if (UIA::DETAIL::WindowImpl* window = this->getImpl())
        window->invalidateRegion(region);
}

template <typename WindowType>
void EditorWindow<WindowType>::setKeyboardFocus(bool on)
{
    EditorQt* qml = qmlEditor();
    // Switching off matters only if the grab is held; otherwise the editor would emit a needless
    // signal.
    if (qml != nullptr && (on || qml->isKeyboardGrabEnabled()))
        qml->setKeyboardGrabEnabled(on);
    else if (qml == nullptr && on)
        this->setFocus();
}

template <typename WindowType>
void EditorWindow<WindowType>::resizeWindow(const GP::Size& newSize)
{
    storeSize(newSize);
    if (qmlEditor() != nullptr)
        syncHostViewSize();
    else
        WindowType::setSize(newSize, true);
}

template <typename WindowType>
GP::Size EditorWindow<WindowType>::getWindowSize() const
{
    const EditorQt* qml = qmlEditor();
    if (qml == nullptr)
        return WindowType::getClientSize();

    // The host knows nothing of Qt's scaling, and would cut the editor off on a dense screen.
    const QWindow* window = qml->window();
    if (kv::qt::nativeHandleOf(window) == nullptr)
        return {};
    // Qt's sizes are logical: 400 by 300 at a ratio of 1.5 is reported as 600 by 450.
    const QSize pixels = window->size() * window->devicePixelRatio();
    return {pixels.width(), pixels.height()};
}

template <typename WindowType>
void EditorWindow<WindowType>::syncHostViewSize()
{
    if (EditorQt* qml = qmlEditor())
        qml->syncWindowSize();
}

// The calls from this class pass false, so that handling a change of scale does not send the
// window another DPI message.
template <typename WindowType>
void EditorWindow<WindowType>::dpiChanged(bool notify)
{
    if (notify && getEditor() != nullptr && getEditor()->tracksWindowSize())
        notifyOfParentDpi(this->getNativeHandle());
    checkWindowSize();
}

// The member definitions are visible only here, so other sources can link against this
// instantiation alone.
template class EditorWindow<UIA::Window>;

} // namespace KV::AB
