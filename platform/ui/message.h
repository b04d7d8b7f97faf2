#pragma once
// Window* handles, messages and their parameters: our stand-in for the window-message model of the
// Windows design (window handles, message numbers with two parameters, command and notification
// codes, virtual-key codes). Every window of the process shares one queue (message_queue.h).
#include "platform/gfx/geometry.h"

#include <cstdint>

namespace platform {

// Windows are known by handles of type Window*: opaque, pointer-sized, null for none, never
// dereferenced. A handle is never reused within a run, so a stale one is recognised as dead
// (IsWindow) instead of reaching another window.
class Window;
inline constexpr Window* kNoWindow = nullptr;

// The smallest rectangle holding both (an empty one adds nothing).
Rect UnionRect(const Rect& a, const Rect& b);

struct Message {
    // Message kinds. Parameters are given beside each kind; points travel packed (PackPoint).
    enum Kind : std::uint32_t {
        Null = 0,
        Create,  // lparam: const WindowSpec*; answer -1 refuses the window
        Destroy, // the window is going; its children follow
        Move,    // lparam: packed client origin (parent client coordinates)
        Size,    // lparam: packed client width and height
        Sizing,  // wparam: SizingEdge, lparam: Rect* of the whole window in screen coordinates
        Paint,   // the window has an invalid region; answer it with BeginPaint/EndPaint
        EraseBackground,
        Close,      // the user asks to close; the default destroys the window
        Quit,       // wparam: exit code; only ever posted
        Timer,      // wparam: timer id
        SetFocus,   // wparam: the window that lost the focus
        KillFocus,  // wparam: the window that gains the focus
        Enable,     // wparam: 1 enabled, 0 disabled
        ShowWindow, // wparam: 1 shown, 0 hidden
        SetText,    // lparam: const char16_t* (zero-terminated)
        SetIcon,    // wparam: 0 small, 1 big; lparam: icon handle
        KeyDown,    // wparam: virtual key, lparam: key data (repeat count, scan code, flags)
        KeyUp,      // as KeyDown
        Char,       // wparam: UTF-16 code unit
        MouseMove,  // wparam: MouseKeys flags, lparam: packed client point
        LButtonDown,
        LButtonUp,
        LButtonDoubleClick,
        RButtonDown,
        RButtonUp,
        RButtonDoubleClick,
        MButtonDown,
        MButtonUp,
        MButtonDoubleClick,
        MouseWheel,     // wparam: MouseKeys | delta << 16 (signed), lparam: packed SCREEN point
        MouseLeave,     // once after TrackMouseLeave, when the pointer leaves the window
        CaptureChanged, // lparam: the window taking the capture (or none)
        SetCursor,      // wparam: the window under the pointer; answer 1 when a cursor was set
        HScroll,        // wparam: ScrollCode | position << 16, lparam: scroll-bar control or none
        VScroll,        // as HScroll
        Command,        // wparam: control id | notification << 16, lparam: control window (none
                        // for menus)
        Notify,         // wparam: control id, lparam: NotifyHeader* (or a larger record)
        DrawItem,       // wparam: control id, lparam: DrawItemInfo*
        MeasureItem,    // wparam: control id, lparam: MeasureItemInfo*
        InitDialog,     // wparam: first focusable control, lparam: the dialog's creation parameter
        ContextMenu,    // wparam: window, lparam: packed screen point
        DialogKeys,     // wparam: Return or Escape; answer 1 when the window takes that key in a dialog
        Activate,       // wparam: 1 the top-level window becomes the active one, 0 it stops being it;
                        // lparam: the window on the other side of the change (or none)
        User = 0x400,   // the first number free for a program's own messages
    };
    Window* window = kNoWindow;
    std::uint32_t kind = Null;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
    std::uint64_t time = 0; // platform clock, milliseconds
    // Keyboard input names no window when it is queued: it goes to the window holding the focus when
    // it is taken from the queue, since a click queued before it may still move the focus.
    bool toFocus = false;
    // Mouse input carries its screen point: which window holds the capture is decided again when it
    // is taken from the queue, since a press taken before it may have set or released the capture.
    bool fromPointer = false;
    bool toCapture = false; // queued for the window that held the capture then
    // A key press or release read from the keyboard carries whether its key was down before it, so
    // that the key state asked while earlier input is handled leaves out what is still queued.
    bool keyEvent = false;
    bool keyWasDown = false;
    Point screen{};
};

// Mouse and key flags carried in wparam of mouse messages.
namespace mouse_keys {
inline constexpr std::uint32_t Left = 0x01, Right = 0x02, Shift = 0x04, Control = 0x08, Middle = 0x10;
}

// Codes of scroll messages.
enum class ScrollCode : std::uint32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};
enum class SizingEdge : std::uint32_t { Left = 1, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// Notification codes sent with Command (in the high word) by the standard controls.
namespace notify {
inline constexpr std::uint32_t Clicked = 0;        // button; menu choices carry 0 as well
inline constexpr std::uint32_t DoubleClicked = 5;  // button
inline constexpr std::uint32_t EditChange = 0x300; // the edit's text changed (also from SetText)
inline constexpr std::uint32_t EditSetFocus = 0x100, EditKillFocus = 0x200;
inline constexpr std::uint32_t ListSelChange = 1, ListDoubleClick = 2;
inline constexpr std::uint32_t ComboSelChange = 1, ComboDoubleClick = 2, ComboSetFocus = 3, ComboKillFocus = 4,
                               ComboEditChange = 5, ComboDropDown = 7, ComboCloseUp = 8, ComboSelEndOk = 9,
                               ComboSelEndCancel = 10;
inline constexpr std::uint32_t StaticClicked = 0;
} // namespace notify

// Virtual-key codes: the US-keyboard numbering that key tables and shortcut files use.
namespace key {
inline constexpr std::uint32_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Alt = 18, CapsLock = 20,
                               Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
                               Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, Numpad0 = 96, Multiply = 106,
                               Add = 107, Subtract = 109, Decimal = 110, Divide = 111, F1 = 112, F4 = 115, F24 = 135,
                               Semicolon = 0xBA, Equals = 0xBB, Comma = 0xBC, Minus = 0xBD, Period = 0xBE, Slash = 0xBF,
                               Grave = 0xC0, LeftBracket = 0xDB, Backslash = 0xDC, RightBracket = 0xDD, Quote = 0xDE;
// Letters and digits are their upper-case ASCII codes ('A', '0').
} // namespace key

// Standard results and ids of dialogs and message boxes.
inline constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7;

// Points and pairs packed into lparam: 16 bits each, signed.
constexpr std::intptr_t PackPoint(int x, int y)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))) |
                                      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
constexpr int ParamX(std::intptr_t p)
{
    return static_cast<std::int16_t>(p & 0xFFFF);
}
constexpr int ParamY(std::intptr_t p)
{
    return static_cast<std::int16_t>((p >> 16) & 0xFFFF);
}
constexpr Point ParamPoint(std::intptr_t p)
{
    return {ParamX(p), ParamY(p)};
}
constexpr std::uintptr_t PackCommand(int id, std::uint32_t code)
{
    return (static_cast<std::uintptr_t>(code & 0xFFFF) << 16) | static_cast<std::uint16_t>(id);
}
constexpr int CommandId(std::uintptr_t w)
{
    return static_cast<int>(w & 0xFFFF);
}
constexpr std::uint32_t CommandCode(std::uintptr_t w)
{
    return static_cast<std::uint32_t>((w >> 16) & 0xFFFF);
}
constexpr int WheelDelta(std::uintptr_t w)
{
    return static_cast<std::int16_t>((w >> 16) & 0xFFFF);
}

// The record behind Notify; controls append their own fields (see controls.h).
struct NotifyHeader {
    Window* from = kNoWindow;
    int id = 0;
    std::uint32_t code = 0;
};

} // namespace platform
