#pragma once
// The one-line value dialog: a running command asks for one text (a radius, a distance, an angle,
// a count) under its own title and prompt, and parses the answer itself.
#include <cstddef>
#include <string>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kInputValueTemplate[] = u"1971";
namespace input_value_id {
inline constexpr int Prompt = 101, Value = 102;
}

// Places the dialog's corner at (x, y) of the owner's client area when both are 0 or more, centres
// it on the owner when both are negative, and takes (x, y) as a screen point otherwise. The texts
// are shown as given; text is shown in the edit and, when confirmed, replaced by at most
// capacity - 1 characters of what the edit holds. True when confirmed.
bool InputValueDialog(int x, int y, platform::Window* owner, const std::u16string& title, const std::u16string& prompt,
                      std::u16string& text, size_t capacity);

} // namespace kx
