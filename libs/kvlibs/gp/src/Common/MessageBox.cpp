/*
 * Shows a modal Windows message box, turning the caller's enumerators into style bits by table and
 * the system's answer back into a `Button`.
 */
#include <gp/Diagnostics.h>

#include <gp/Init_GP.h>
#include <gp/TextConversion.h>

#include <windows/Process.h>

namespace KV::GP {
namespace {

struct DefaultRow {
    ButtonSet buttons;
    Button button;
    UINT style;
};

/// Wherever the default is not the first button.
constexpr DefaultRow defaultRows[] = {
    {ButtonSet::OkCancel, Button::Cancel, MB_DEFBUTTON2},
    {ButtonSet::YesNo, Button::No, MB_DEFBUTTON2},
    {ButtonSet::YesNoCancel, Button::No, MB_DEFBUTTON2},
    {ButtonSet::YesNoCancel, Button::Cancel, MB_DEFBUTTON3},
    {ButtonSet::RetryCancel, Button::Cancel, MB_DEFBUTTON2},
    {ButtonSet::AbortRetryIgnore, Button::Retry, MB_DEFBUTTON2},
    {ButtonSet::AbortRetryIgnore, Button::Ignore, MB_DEFBUTTON3},
};

// Indexed by the enumerator's value, so the entries here and in `iconStyles` must keep the order
// of their enumerations.
constexpr UINT buttonStyles[] = {MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_RETRYCANCEL, MB_ABORTRETRYIGNORE};
constexpr UINT iconStyles[] = {0, MB_ICONHAND, MB_ICONEXCLAMATION, MB_ICONQUESTION, MB_ICONASTERISK};
// Indexed by what MessageBoxW returns, from IDOK = 1 to IDNO = 7: IDYES, 6, gives `Button::Yes`.
// Entry 0 answers for a box that could not be shown, which thus reads as `Ok`.
constexpr Button buttonsByResult[] = {Button::Ok,    Button::Ok,     Button::Cancel, Button::Abort,
                                      Button::Retry, Button::Ignore, Button::Yes,    Button::No};

/// The first entry also stands for every code outside the table.
template <typename Entry, std::size_t size, typename Code>
Entry lookUp(const Entry (&table)[size], Code code)
{
    // A negative code becomes a huge unsigned index, so the one comparison below catches it too.
    const auto index = static_cast<std::size_t>(code);
    return table[index < size ? index : 0];
}

UINT defaultStyle(ButtonSet buttons, Button button)
{
    for (const DefaultRow& row : defaultRows) {
        if (row.buttons == buttons && row.button == button)
            return row.style;
    }
    // Reached for a set's first button and also for a button that the set does not contain.
    return MB_DEFBUTTON1;
}

} // namespace

Button showMessageBox(std::string_view text, ButtonSet buttons, Button defaultButton, MessageIcon icon,
                      const char* caption)
{
    // Buttons, default and icon occupy separate bit groups of the style, so they can be combined
    // with OR. As the box has no owner, MB_TASKMODAL is what blocks the thread's other top-level
    // windows.
    const UINT style = MB_TASKMODAL | MB_SETFOREGROUND | lookUp(buttonStyles, buttons) |
                       defaultStyle(buttons, defaultButton) | lookUp(iconStyles, icon);
    const WideString title = utf8ToWide(caption ? caption : getApplicationName());
    return lookUp(buttonsByResult, MessageBoxW(nullptr, utf8ToWide(text).c_str(), title.c_str(), style));
}

} // namespace KV::GP
