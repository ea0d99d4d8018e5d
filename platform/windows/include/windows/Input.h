#pragma once

// Focus, keyboard and mouse. The keyboard follows the X server's layout, and has the US layout where there is no
// display. GUI thread only; `MapVirtualKeyW` and `ToUnicode` answer on any thread.

#include <windows/Messages.h>

inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
/// Sent to each window when the X server's keyboard layout has changed; both parameters are 0.
inline constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_INPUT = 0x00FF;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_SYSDEADCHAR = 0x0107;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_IME_KEYDOWN = 0x0290;
inline constexpr UINT WM_IME_KEYUP = 0x0291;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;

inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT DLGC_WANTALLKEYS = 4;
inline constexpr int WHEEL_DELTA = 120;

inline constexpr DWORD MK_LBUTTON = 0x01;
inline constexpr DWORD MK_RBUTTON = 0x02;
inline constexpr DWORD MK_SHIFT = 0x04;
inline constexpr DWORD MK_CONTROL = 0x08;
inline constexpr DWORD MK_MBUTTON = 0x10;
inline constexpr DWORD MK_ALT = 0x20;

/// Bits in the high word of a key message's `lParam`.
inline constexpr WORD KF_EXTENDED = 0x0100;
inline constexpr WORD KF_ALTDOWN = 0x2000;
inline constexpr WORD KF_REPEAT = 0x4000;
inline constexpr WORD KF_UP = 0x8000;

/// Letters and digits are their own upper-case codes.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_NUMLOCK = 0x90;
/// The keys of signs, which vary with the layout; only the four named after their signs are the same everywhere.
inline constexpr int VK_OEM_1 = 0xBA;
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;
inline constexpr int VK_OEM_3 = 0xC0;
inline constexpr int VK_OEM_4 = 0xDB;
inline constexpr int VK_OEM_5 = 0xDC;
inline constexpr int VK_OEM_6 = 0xDD;
inline constexpr int VK_OEM_7 = 0xDE;
inline constexpr int VK_OEM_8 = 0xDF;
inline constexpr int VK_OEM_102 = 0xE2; ///< Beside the left Shift key, on keyboards that have one there
/// A character typed without a key of its own; it rides in the high word of the key message's wParam.
inline constexpr int VK_PACKET = 0xE7;

inline constexpr UINT MAPVK_VK_TO_VSC = 0;
inline constexpr UINT MAPVK_VSC_TO_VK = 1;
inline constexpr UINT RID_INPUT = 0x10000003;
inline constexpr DWORD TME_LEAVE = 2;
inline constexpr DWORD RIM_TYPEMOUSE = 0;
inline constexpr WORD MOUSE_MOVE_ABSOLUTE = 1;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

struct RAWINPUTHEADER {
    DWORD dwType;
    DWORD dwSize;
    HANDLE hDevice;
    WPARAM wParam;
};

struct RAWMOUSE {
    WORD usFlags;
    LONG lLastX;
    LONG lLastY;
};

struct RAWINPUT {
    RAWINPUTHEADER header;
    struct {
        RAWMOUSE mouse;
    } data;
};

/// What WM_INPUT carries. The layer sends none, as nobody subscribes to a device; a sender passes its record.
using HRAWINPUT = const RAWINPUT*;

/// Answers the window that had the focus.
WINDOWS_API HWND SetFocus(HWND window);
WINDOWS_API HWND GetFocus();

/// The top-level window that holds the focus, whoever made it; the desktop cannot be that. These two: any thread.
WINDOWS_API HWND GetForegroundWindow();
WINDOWS_API BOOL SetForegroundWindow(HWND window);

WINDOWS_API HWND SetCapture(HWND window);
WINDOWS_API HWND GetCapture();
WINDOWS_API BOOL ReleaseCapture();

/// Asks for one WM_MOUSELEAVE.
WINDOWS_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

/// Negative when the key was down at the last input message; odd when its lock was on.
WINDOWS_API SHORT GetKeyState(int virtualKey);

/// Negative when the key is down now.
WINDOWS_API SHORT GetAsyncKeyState(int virtualKey);

/// From a virtual key to its scan code, or from a scan code to the virtual key, which does not tell left from right;
/// 0 for a key that the layout lacks.
WINDOWS_API UINT MapVirtualKeyW(UINT code, UINT mapping);

/// `keyState` has 256 entries. Answers the number of characters. A dead key answers -1 and gives the character that it
/// stands for by itself; the next key composes with it, or answers both characters when they do not compose. The flag
/// 4 leaves the dead key that is waiting as it is. The waiting dead key is the calling thread's.
WINDOWS_API int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int size, UINT flags);

/// Posts the characters of a key press, or the dead character.
WINDOWS_API BOOL TranslateMessage(const MSG* message);

/// Without `data`, gives the size and answers 0; else answers the bytes copied, or -1.
WINDOWS_API UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize);

namespace windows {

/// X11 gives a key to the focused window alone. This hands one that a toolkit's window did not want to another window,
/// such as its parent. The key code and the modifier mask are X11's: Qt's `nativeScanCode` and `nativeModifiers`.
WINDOWS_API bool forwardKey(HWND window, bool pressed, std::uint32_t keyCode, std::uint32_t modifiers);

} // namespace windows
