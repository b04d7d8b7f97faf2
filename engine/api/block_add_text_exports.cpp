// The block family's adders of single-line, window-font, multi-line and arc texts. A text longer than the drawing
// files can hold back is refused before anything is made: null, and nothing left in the block.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "entities/arc_text.h"
#include "entities/entity_creation.h"
#include "entities/mtext.h"
#include "entities/text.h"
#include "entities/text_creation.h"
#include "entities/text_shared.h"
#include "entities/window_text.h"
#include "foundation/ge_point.h"

#include <string_view>

using namespace kx;

namespace block_add_text_exports_detail {

// The block to add to when the text fits; null otherwise.
KxDbBlock* BlockFor(KxHandle block, const KxChar* text)
{
    return KeptTextString(TextArg(text)) ? AsBlock(block) : nullptr;
}

template <class Text>
KxHandle Placed(Text* text, const KxChar* string, double x, double y)
{
    if (!text)
        return nullptr;
    text->SetText(TextArg(string));
    text->SetPosition(CGePoint(x, y));
    return ToHandle(text);
}

} // namespace block_add_text_exports_detail

extern "C" {

KxHandle kxBlockAddText(KxHandle block, const KxChar* text, double x, double y)
{
    using namespace block_add_text_exports_detail;
    KxDbBlock* owner = BlockFor(block, text);
    return owner ? Placed(AddText(*owner, true), text, x, y) : nullptr;
}

KxHandle kxBlockAddTextWin(KxHandle block, const KxChar* text, double x, double y)
{
    using namespace block_add_text_exports_detail;
    KxDbBlock* owner = BlockFor(block, text);
    return owner ? Placed(AddTextWin(*owner, true), text, x, y) : nullptr;
}

KxHandle kxBlockAddText2(KxHandle block, const KxChar* text, double x, double y, int alignment, double height,
                         double widthFactor, double angle, double obliqueAngle)
{
    KxDbBlock* owner = block_add_text_exports_detail::BlockFor(block, text);
    return owner
        ? ToHandle(AddText2(*owner, TextArg(text), CGePoint(x, y), alignment, height, widthFactor, angle, obliqueAngle))
        : nullptr;
}

// The last argument stands where the single-line text takes its oblique angle; a window-font text
// has none.
KxHandle kxBlockAddTextWin2(KxHandle block, const KxChar* text, double x, double y, int alignment, double height,
                            double widthFactor, double angle, double /*obliqueAngle*/)
{
    KxDbBlock* owner = block_add_text_exports_detail::BlockFor(block, text);
    return owner ? ToHandle(AddTextWin2(*owner, TextArg(text), CGePoint(x, y), alignment, height, widthFactor, angle))
                 : nullptr;
}

// A multi-line text is upright: the slant of the style does not reach it.
KxHandle kxBlockAddMText(KxHandle block, const KxChar* text, double x, double y, double wordWrapWidth, int alignment,
                         double angle, double height, double widthFactor)
{
    using namespace block_add_text_exports_detail;
    KxDbBlock* owner = BlockFor(block, text);
    KxDbMText* mtext = owner ? AddMText(*owner, true) : nullptr;
    if (!mtext)
        return nullptr;
    mtext->SetWrapWidth(wordWrapWidth);
    mtext->SetAlignment(alignment);
    mtext->SetAngle(angle);
    mtext->SetHeight(height);
    mtext->SetWidthFactor(widthFactor);
    mtext->SetOblique(0);
    return Placed(mtext, text, x, y);
}

KxHandle kxBlockAddArcText(KxHandle block, const KxChar* text, double centreX, double centreY, double radius,
                           double positionAngle, int directionFlag, double height, double widthFactor, int alignment)
{
    const std::u16string_view string = TextArg(text);
    KxDbBlock* owner = KeptTextString(string, KxDbArcText::kMaxLength) ? AsBlock(block) : nullptr;
    return owner ? ToHandle(AddArcText(*owner, string, CGePoint(centreX, centreY), directionFlag != 0 ? 1 : 0,
                                       alignment, radius, positionAngle, height, widthFactor))
                 : nullptr;
}

} // extern "C"
