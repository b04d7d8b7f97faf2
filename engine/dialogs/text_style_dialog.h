#pragma once
// The "Text Styles Manager": the drawing's text styles in a grid, created, renamed, deleted and
// undeleted, made current, their sizes, flags, description and font changed in place, with a
// preview of a sample text in the selected style.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kTextStyleTemplate[] = u"1934";
namespace text_style_id {
inline constexpr int New = 101, Delete = 102, Current = 103, CurrentLine = 104, Grid = 105, PreviewGroup = 106,
                     Preview = 107, PreviewText = 108, Update = 109, Ok = 901, Help = 9;
}
namespace text_style_column {
inline constexpr int Status = 0, Name = 1, Font = 2, Height = 3, Width = 4, Oblique = 5, UpsideDown = 6, Backwards = 7,
                     Refs = 8, Description = 9;
}

// Changes are made on the drawing's styles as the user works. OK removes the styles marked deleted
// and refreshes the drawing; Cancel leaves the marks, which keep those styles out of saved files.
void TextStyleDialog(platform::Window* owner, KxDbDrawing* drawing);

} // namespace kx
