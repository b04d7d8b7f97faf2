#pragma once
// The four-answer confirmation box for a run of items: yes or no for this one, or for all the rest
// without asking again (the caller keeps that answer for as long as its run lasts).
#include "platform/gfx/geometry.h"

#include <string>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kYesNoAllTemplate[] = u"27901";
namespace yes_no_all_id {
inline constexpr int Message = 101, Yes = 902, YesToAll = 903, No = 904, NoToAll = 905;
// The answer when the box is closed from its caption (or with Escape).
inline constexpr int Closed = 16;
} // namespace yes_no_all_id

// Shows the message as given under the title, centred on the rectangle (the owner's window), and
// answers the id of the button pressed.
int YesNoAllDialog(platform::Window* owner, const std::u16string& title, const std::u16string& message,
                   const platform::Rect& centreOn);

} // namespace kx
