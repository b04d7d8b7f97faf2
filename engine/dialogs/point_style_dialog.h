#pragma once
// The "Point Style" dialog: how the drawing shows its points (shape, circle, square, rhomb, filled,
// and a size in drawing units or in percent of the window height), with a live preview.
namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;

inline constexpr char16_t kPointStyleTemplate[] = u"1962";
namespace point_style_id {
inline constexpr int Help = 9, ShapeLabel = 101, Shape = 102, OptionsGroup = 103, Circle = 104, Square = 105,
                     Rhomb = 106, Filled = 107, SizeLabel = 109, Size = 110, SizeKind = 111, PreviewGroup = 112,
                     Preview = 113;
}

// True after OK: the drawing's point mode and size are the dialog's, the drawing is marked modified.
// A drawing that takes no edits is left as it was. The dialog reopens where it was last left.
bool PointStyleDialog(KxDbDrawing& drawing, platform::Window* parent);

} // namespace kx
