#pragma once

// Fatal-error reports, message boxes and the debug trace. Any thread may report and trace; the settings at the end may
// change only while none does.

#include <windows/Types.h>

#include <string>
#include <string_view>

namespace KV::GP {

/// Shows "Error <file>:<line>" and the message, if there is one, and ends the process with code 1. A text that is not
/// ASCII or has more than 1023 characters counts as absent.
[[noreturn]] void fatalError(const char* file, int line, const char* message = nullptr);

enum class Button { Ok, Cancel, Yes, No, Abort, Retry, Ignore };
enum class ButtonSet { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Error, Warning, Question, Information };

/// Answers the button that was pressed. Without a caption the box bears the application's name.
Button showMessageBox(std::string_view text, ButtonSet buttons = ButtonSet::Ok, Button defaultButton = Button::Ok,
                      MessageIcon icon = MessageIcon::None, const char* caption = nullptr);

/// Ask before formatting a message. A channel without a name, or with a leading "+", is always enabled.
bool isTraceEnabled(const char* channel) noexcept;

/// Prints "<channel>: <message>" as one line if the channel is enabled.
void trace(const char* channel, std::string_view message);

enum class TraceMode {
    Off,
    Listed,
    All ///< But a channel with a leading "-" must still be listed.
};

void setTraceMode(TraceMode mode);

/// Lists a channel and all below it: "uia" also lists "uia.hidpi".
void enableTraceChannel(std::string name);
void clearTraceChannels();

/// Sends the trace to a console instead of the debugger; null sends it back.
void setTraceConsole(HANDLE console);

/// Makes `fatalError` throw `Assertion::exception` instead of ending the process.
void setThrowOnFatalError(bool enabled);

} // namespace KV::GP
