#pragma once
// Edit controls: single-line (with a character cap), read-only, password and multi-line (whose
// want-return can change at run time). Stand-in for the Windows edit control. Every change of the
// text, by the user or by SetWindowText, sends Command with notify::EditChange to the parent.
#include "platform/ui/controls.h"

#include <string_view>

namespace platform {

namespace edit_style {
inline constexpr std::uint32_t Left = 0x0, MultiLine = 0x4, Password = 0x20, AutoVScroll = 0x40, AutoHScroll = 0x80,
                               ReadOnly = 0x800, WantReturn = 0x1000, Number = 0x2000;
}

// The most characters the edit takes (typed or set); 0 restores the default of 32767.
void SetEditLimit(Window* edit, int characters);
int GetEditLimit(Window* edit);
void SetEditReadOnly(Window* edit, bool readOnly);
// Enter makes a new line (multi-line edits only) instead of reaching the dialog's default button.
void SetEditWantReturn(Window* edit, bool wantReturn);
// A grey text shown in an empty edit while it has not the focus, telling what to type there.
void SetEditEmptyHint(Window* edit, std::u16string_view hint);
// Selection as character positions; end -1 means the end of the text.
void SetEditSelection(Window* edit, int start, int end);
void GetEditSelection(Window* edit, int& start, int& end);
// Replaces the selection (as typing does: capped, notifies).
void ReplaceEditSelection(Window* edit, std::u16string_view text);
int GetEditLineCount(Window* edit);
int GetEditFirstVisibleLine(Window* edit);
// Scrolls a multi-line edit by lines (positive: down), kept within the text: at most until the last
// line is the first one shown.
void ScrollEditLines(Window* edit, int lines);
// How many whole lines a multi-line edit shows (1 for a single-line edit).
int GetEditVisibleLineCount(Window* edit);
// Scrolls a multi-line edit so that its last line is the lowest one shown, the box filled with the
// lines before it.
void ScrollEditToEnd(Window* edit);

} // namespace platform
