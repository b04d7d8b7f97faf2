#pragma once
// The "Select Color" dialog: one colour value picked on the painted palette, through the system
// colour chooser as a true colour, as ByLayer or ByBlock, or typed as text.
#include <cstdint>

namespace platform {
class Window;
}

namespace kx {

class KxDbDrawing;
class KxViewState;

inline constexpr char16_t kColourDialogTemplate[] = u"1921";
namespace colour_dialog_id {
inline constexpr int TrueColor = 101, IndexColor = 102, SelectTrueColor = 103, PaletteFrame = 104, Palette = 105,
                     EdgePalette = 106, Components = 107, ByLayer = 108, ByBlock = 109, ActiveLabel = 110, Active = 111,
                     NewLabel = 112, New = 113, Swatch = 114, Help = 9;
}

// colour is the starting colour and, after OK, the new one, unless the drawing is read-only: then
// it stays as it was while the answer is still true. False after Cancel or the close box. ByLayer
// and ByBlock are offered only with offerByValues. The view gives the foreground that index 7 and
// the samples show (the options' model-space foreground without one).
bool ColorDialog(uint32_t& colour, platform::Window* parent, KxDbDrawing* drawing, KxViewState* view,
                 bool offerByValues);

} // namespace kx
