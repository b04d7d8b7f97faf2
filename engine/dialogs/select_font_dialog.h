#pragma once
// The "Select Font" dialog: the loaded fonts, then the fonts available on the machine, with their
// files and sizes; answers the chosen font's name.
#include <string>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kSelectFontTemplate[] = u"1935";
namespace select_font_id {
inline constexpr int Grid = 101, Separate = 102, Ok = 901, Help = 9;
}

// The font name as both lists show it; the row of the given name (any case) is selected first.
// True when a font was chosen: its name (at most 159 characters) replaces the given one. The
// drawing is the one Help is asked about.
bool SelectFontDialog(platform::Window* owner, std::u16string& name, KxDbDrawing* drawing = nullptr);

} // namespace kx
