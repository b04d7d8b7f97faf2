#pragma once
// The creators of the single-line and window-font texts the engine's add functions use. With the
// style's defaults a new text takes the drawing's current text style's height, width factor,
// rotation and alignment (a single-line text also its oblique angle and its backward and upside-down
// settings), stored without events; the values given then go through the texts' own setters, and a
// value a setter refuses leaves the default. Null when the block refuses the entity.
#include "foundation/ge_point.h"

#include <cstdint>
#include <string_view>

namespace kx {

class KxDbBlock;
class KxDbArcText;
class KxDbAttrib;
class KxDbMText;
class KxDbText;
class KxDbTextWin;

// The values both text kinds take through their setters; a height or width factor not above 0 keeps
// the text's own.
template <class Text>
void SetTextValues(Text& text, std::u16string_view string, const CGePoint& position, int alignment, double height,
                   double widthFactor, double rotation)
{
    text.SetText(string);
    text.SetPosition(position);
    text.SetAlignment(alignment);
    text.SetAngle(rotation);
    if (height > 0)
        text.SetHeight(height);
    if (widthFactor > 0)
        text.SetWidthFactor(widthFactor);
}

KxDbText* AddText(KxDbBlock& block, bool styleDefaults);
// An attribute definition takes the defaults as a single-line text does.
KxDbAttrib* AddAttDef(KxDbBlock& block, bool styleDefaults);
// A multi-line text takes the style's height, width factor, slant (within 70 degrees), rotation,
// alignment, line and character spacing, and its backward setting as the mirror, through its setters.
KxDbMText* AddMText(KxDbBlock& block, bool styleDefaults);
KxDbTextWin* AddTextWin(KxDbBlock& block, bool styleDefaults);
KxDbText* AddText2(KxDbBlock& block, std::u16string_view text, const CGePoint& position, int alignment, double height,
                   double widthFactor, double rotation, double oblique);
KxDbTextWin* AddTextWin2(KxDbBlock& block, std::u16string_view text, const CGePoint& position, int alignment,
                         double height, double widthFactor, double rotation);
// An arc text in the drawing's current text style, taking its height and width factor unless the
// values given are above 0.
KxDbArcText* AddArcText(KxDbBlock& block, std::u16string_view text, const CGePoint& centre, uint8_t direction,
                        int alignment, double radius, double angle, double height, double widthFactor);

} // namespace kx
