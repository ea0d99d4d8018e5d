#include "Immortal.h"
#include "input/KeyboardLayout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <array>
#include <optional>

namespace windows {
namespace {

/// Gives Qt's windows in this process what a spare key code typed at the moment of its press. Qt reads the keymap only
/// when its GUI thread reaches the news of a change, and so types nothing on a code that a program has mapped back
/// meanwhile. Such a key event is taken off Qt's connection, and Qt delivers the one made here instead, in its place
/// among the others; every other event passes untouched. GUI thread, as Qt's events are.
class SpareKeyFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t" || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        constexpr int sentByClient = 0x80;
        const int type = static_cast<const xcb_generic_event_t*>(message)->response_type & ~sentByClient;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto& event = *static_cast<const xcb_key_press_event_t*>(message);
        const bool pressed = type == XCB_KEY_PRESS;
        // A release names what its press typed, as the code may be empty again by then.
        std::optional<Typed>& down = held[event.detail];
        const Typed typed = pressed ? typedOnSpareCode(event.detail, event.state, event.time) : down.value_or(Typed{});
        QWindow* source = windowWithId(event.event);
        if (typed.character == 0 || !source)
            return false;
        down = pressed ? std::optional(typed) : std::nullopt;

        const QString text = QString::fromUcs4(&typed.character, 1);
        QWindow* focus = QGuiApplication::focusWindow();
        QWindowSystemInterface::handleExtendedKeyEvent(
            focus ? focus : source, event.time, pressed ? QEvent::KeyPress : QEvent::KeyRelease, keyOf(text),
            modifiersOf(event.state), event.detail, typed.keysym, event.state, text);
        return true;
    }

private:
    /// The window of Qt's that an X11 window is, without making one for a window that has none yet.
    static QWindow* windowWithId(xcb_window_t id)
    {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() && window->winId() == id)
                return window;
        }
        return nullptr;
    }

    /// As Qt names a key that types one character: by its capital.
    static int keyOf(const QString& text) { return text.size() == 1 ? text.front().toUpper().unicode() : 0; }

    static Qt::KeyboardModifiers modifiersOf(std::uint16_t state)
    {
        constexpr std::pair<std::uint16_t, Qt::KeyboardModifier> modifiers[] = {
            {XCB_MOD_MASK_SHIFT, Qt::ShiftModifier},
            {XCB_MOD_MASK_CONTROL, Qt::ControlModifier},
            {XCB_MOD_MASK_1, Qt::AltModifier},
            {XCB_MOD_MASK_4, Qt::MetaModifier},
        };
        Qt::KeyboardModifiers found;
        for (const auto& [mask, modifier] : modifiers) {
            if (state & mask)
                found |= modifier;
        }
        return found;
    }

    std::array<std::optional<Typed>, 256> held; ///< By key code, what a press that was taken typed
};

/// On the dispatcher itself, as the application of a plug-in takes no filters.
void installSpareKeyFilter()
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->installNativeEventFilter(&immortal<SpareKeyFilter>());
}

} // namespace

// Every application that the process makes gets it, as the plug-in makes one each time it starts.
Q_COREAPP_STARTUP_FUNCTION(installSpareKeyFilter)

} // namespace windows
