#pragma once
// The "Add Arc Text Object" dialog: the contents, radius, position angle, height, width factor,
// alignment, style, direction and centre of a new arc text, and for the centre, the radius, the
// position angle and the height whether the user gives them in the drawing afterwards.
namespace platform {
class Window;
}

namespace kx {

class KxDbArcText;
class KxDbDrawing;
struct KxArcTextOnScreen;

inline constexpr char16_t kArcTextTemplate[] = u"1939";
namespace arc_text_id {
inline constexpr int TextLabel = 101, Text = 102, HeightLabel = 103, Height = 104, WidthLabel = 105, Width = 106,
                     RadiusLabel = 107, Radius = 108, AngleLabel = 109, Angle = 110, CentreGroup = 111, X = 112,
                     Y = 113, Z = 114, StyleLabel = 115, Style = 116, StyleManager = 117, AlignLabel = 118, Align = 119,
                     Clockwise = 120, CentreOnScreen = 121, RadiusOnScreen = 122, AngleOnScreen = 123,
                     HeightOnScreen = 124, Help = 9;
}

// The alignment and the style change the prototype as soon as they are chosen, everything else at
// OK, which takes any contents, an empty one included. True when confirmed; the on-screen choices
// are edited in place either way. The dialog reopens where the user last left it.
bool ArcTextDialog(platform::Window* owner, KxDbDrawing* drawing, KxDbArcText& prototype, KxArcTextOnScreen& onScreen);

} // namespace kx
