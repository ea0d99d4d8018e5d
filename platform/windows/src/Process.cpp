/*
 * Answers for the running process and thread, and writes debug, console and message box text as
 * UTF-8 to descriptors. A message box does not wait for anybody: its text goes to standard error
 * and its default button is the answer. A token is an open descriptor that the caller must close,
 * while the process handle is a fixed value that is just compared.
 */
#include <windows/Process.h>

#include "Descriptor.h"
#include "Failure.h"
#include "Text.h"

#include <fcntl.h>

#include <array>
#include <cstdio>
#include <cstdlib>

using namespace windows;

namespace {

bool writeText(int descriptor, WideStringView text)
{
    return writeAll(descriptor, toUtf8(text));
}

WideStringView iconText(UINT type)
{
    constexpr WideStringView texts[] = {u"", u" (error)", u" (question)", u" (warning)", u" (information)"};
    // Bits 4 to 7 choose the icon: a type of 0x30 gives 3, " (warning)". Numbers past the table
    // get no text.
    const UINT icon = type >> 4 & 0xF;
    return icon < std::size(texts) ? texts[icon] : texts[0];
}

} // namespace

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(gettid());
}

void ExitProcess(UINT exitCode)
{
    // Ends at once, without static destructors, exit handlers or a flush of open streams, so
    // buffered output must be flushed beforehand.
    std::_Exit(static_cast<int>(exitCode));
}

HANDLE GetCurrentProcess()
{
    return INVALID_HANDLE_VALUE;
}

BOOL OpenProcessToken(HANDLE process, DWORD, HANDLE* token)
{
    if (process != GetCurrentProcess() || !token)
        return failWith(ERROR_INVALID_HANDLE);
    *token = handleOf(open("/proc/self", O_PATH | O_CLOEXEC));
    return *token != INVALID_HANDLE_VALUE ? TRUE : failWith(errorFromErrno(errno));
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information, DWORD size, DWORD* sizeReturned)
{
    // Asks whether the descriptor is open, not whether it came from `OpenProcessToken`.
    if (fcntl(descriptorOf(token), F_GETFD) < 0)
        return failWith(ERROR_INVALID_HANDLE);
    if (kind != TokenElevation || !sizeReturned)
        return failWith(ERROR_INVALID_PARAMETER);
    *sizeReturned = sizeof(TOKEN_ELEVATION);
    if (size < sizeof(TOKEN_ELEVATION))
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    // Elevated means that the effective user is root. The answer is about the calling process; the
    // token's content plays no part.
    static_cast<TOKEN_ELEVATION*>(information)->TokenIsElevated = geteuid() == 0;
    return TRUE;
}

void OutputDebugStringW(LPCWSTR text)
{
    writeText(STDERR_FILENO, viewOf(text));
}

BOOL WriteConsoleW(HANDLE console, const void* text, DWORD length, DWORD* written, void*)
{
    // A failure may come after part of the text has been written; `written` is then left unset.
    if (!writeText(descriptorOf(console), {static_cast<LPCWSTR>(text), length}))
        return failWith(errorFromErrno(errno));
    if (written)
        *written = length;
    return TRUE;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    constexpr std::array<int, 3> buttonSets[] = {
        {IDOK},        {IDOK, IDCANCEL},    {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO}, {IDRETRY, IDCANCEL},
    };
    const UINT set = type & 0xF;
    if (set >= std::size(buttonSets))
        return failWith<int>(ERROR_INVALID_PARAMETER);

    WideString line(viewOf(caption));
    writeText(STDERR_FILENO, line.append(iconText(type)).append(u": ").append(viewOf(text)).append(u"\n"));

    const auto& buttons = buttonSets[set];
    // Bits 8 to 11 choose the default button. Shorter sets are padded with 0, so a type of 0x104
    // answers IDNO, while 0x204 meets the padding and falls back to the first button, IDYES.
    const UINT chosen = type >> 8 & 0xF;
    return chosen < buttons.size() && buttons[chosen] != 0 ? buttons[chosen] : buttons.front();
}
