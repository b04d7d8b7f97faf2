#pragma once
// The multi-line text dialog: a plain text edited in a box, for the multi-line text and leader
// commands and the property window's text rows.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kTextInputTemplate[] = u"1940";
namespace text_input_id {
inline constexpr int Text = 102;
}

// The caption is shown as given. With wantsReturn, Enter starts a new line instead of confirming.
// When confirmed, text becomes at most capacity - 1 characters of what the box holds (true);
// otherwise it stays as it was. The dialog opens where the user last left it in this run, centred
// on the screen the first time.
bool TextInputDialog(size_t capacity, std::u16string_view caption, std::u16string& text, platform::Window* owner,
                     bool wantsReturn);

} // namespace kx
