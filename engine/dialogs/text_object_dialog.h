#pragma once
// The "Add Text Object" and "Add WinText Object" dialogs: the contents, height, rotation, width
// factor, alignment, style and insertion point of a new single-line or window-font text (the
// single-line one also its obliquing and its upside-down and backward flags), and for the insertion
// point, the height and the rotation whether the user gives them in the drawing afterwards.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxDbTextEntity;
struct KxTextOnScreen;

inline constexpr char16_t kTextObjectTemplate[] = u"1936";
inline constexpr char16_t kWinTextObjectTemplate[] = u"1937";
namespace text_object_id {
inline constexpr int TextLabel = 101, Text = 102, HeightLabel = 103, Height = 104, WidthLabel = 105, Width = 106,
                     ObliqueLabel = 107, Oblique = 108, AngleLabel = 109, Angle = 110, PointGroup = 111, X = 112,
                     Y = 113, Z = 114, StyleLabel = 115, Style = 116, StyleManager = 117, AlignLabel = 118, Align = 119,
                     UpsideDown = 120, Backward = 121, PointOnScreen = 122, AngleOnScreen = 123, HeightOnScreen = 124,
                     Help = 9;
}

// The prototype is a single-line text (the first dialog) or a window-font text (the second). The
// alignment and the style change the prototype as soon as they are chosen, everything else at OK;
// an empty contents field is refused there and the dialog stays open. True when confirmed; the
// on-screen choices are edited in place either way. Each dialog reopens where the user last left it.
bool TextObjectDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbTextEntity& prototype,
                      KxTextOnScreen& onScreen);

} // namespace kx
