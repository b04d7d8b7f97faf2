#pragma once
// Buttons: push buttons (default, picture), check boxes, radio buttons and group boxes. Stand-in
// for the Windows button control. A click by the user (mouse release over the button, or Space)
// sends Command with notify::Clicked; checking from code (SetButtonCheck) notifies nothing.
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"

#include <memory>

namespace platform {

namespace button_style {
inline constexpr std::uint32_t PushButton = 0x0, DefPushButton = 0x1, CheckBox = 0x2, AutoCheckBox = 0x3,
                               RadioButton = 0x4, ThreeState = 0x5, AutoThreeState = 0x6, GroupBox = 0x7,
                               AutoRadioButton = 0x9, OwnerDraw = 0xB, TypeMask = 0xF, Picture = 0x80;
// A tool bar's button: a click runs it and leaves the keyboard focus where it was.
inline constexpr std::uint32_t NoFocus = 0x100;
}

// 0 unchecked, 1 checked, 2 indeterminate.
void SetButtonCheck(Window* button, int state);
int GetButtonCheck(Window* button);
// The picture of a Picture-style button, drawn centred.
void SetButtonPicture(Window* button, std::shared_ptr<Bitmap> picture);
// Clicks the button as the user does: auto boxes and radios change, the parent is notified.
void ClickButton(Window* button);
// Makes a push button the default one (or a plain one) by its style.
void SetDefaultButton(Window* button, bool isDefault);

} // namespace platform
