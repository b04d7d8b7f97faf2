/*
 * Makes new text entities in a block and fills them in two stages: first the defaults of the text
 * style, then the caller's values, so that a given value replaces a default and an absent one
 * leaves it in place. Single-line texts and attribute definitions share one template for the first
 * stage. The variants taking a string and a position build on the plain creators, while multi-line
 * and arc texts follow their own routes.
 */
#include "entities/text_creation.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/arc_text.h"
#include "entities/attrib.h"
#include "entities/entity_creation.h"
#include "entities/mtext.h"
#include "entities/text.h"
#include "entities/window_text.h"

#include <cmath>

namespace kx {

namespace text_creation_detail {

// Writes the fields directly, so nothing is announced and derived geometry is not updated; a
// caller that needs it has to recompute afterwards.
void TakeStyleDefaults(KxDbTextEntity& text)
{
    const KxDbTextStyle* style = text.Style();
    if (!style)
        return;
    text.height = style->Height();
    text.widthFactor = style->WidthFactor();
    text.rotation = style->DefaultAngle();
}

// A single-line text or attribute definition also takes the slant, alignment and mirrorings.
template <class Text>
Text* WithSingleLineDefaults(Text* text, bool styleDefaults)
{
    // A null text passes straight through, which lets the creators hand a refused entity on to
    // their caller. Without a style the values set at construction stay.
    if (!text || !styleDefaults || !text->Style())
        return text;
    TakeStyleDefaults(*text);
    const KxDbTextStyle& style = *text->Style();
    text->oblique = style.Oblique();
    text->alignment = uint8_t(style.DefaultAlignment());
    // Style and text define their flags separately, so each bit is translated by name instead of
    // copying the byte.
    text->genFlags = uint8_t(((style.Flags() & kTextStyleUpsideDown) ? kTextUpsideDown : 0) |
                             ((style.Flags() & kTextStyleBackward) ? kTextBackward : 0));
    // Alignment, rotation and sizes were stored without the setters, so the baseline start and the
    // length derived from them have to be rebuilt here.
    text->ComputeGeometry();
    return text;
}

} // namespace text_creation_detail

KxDbText* AddText(KxDbBlock& block, bool styleDefaults)
{
    return text_creation_detail::WithSingleLineDefaults(NewText(block), styleDefaults);
}

KxDbAttrib* AddAttDef(KxDbBlock& block, bool styleDefaults)
{
    return text_creation_detail::WithSingleLineDefaults(NewAttDef(block), styleDefaults);
}

KxDbMText* AddMText(KxDbBlock& block, bool styleDefaults)
{
    KxDbMText* mtext = NewMText(block);
    const KxDbTextStyle* style = mtext ? mtext->text.style : nullptr;
    if (!styleDefaults || !style)
        return mtext;
    // Here the defaults go through the setters, except the slant, which is stored directly and
    // therefore needs its range test in this function.
    mtext->SetHeight(style->Height());
    mtext->SetWidthFactor(style->WidthFactor());
    // A steeper slant of the style is not the text's.
    if (std::fabs(style->Oblique()) <= KxDbMText::kMaxOblique)
        mtext->text.oblique = style->Oblique();
    mtext->SetAngle(style->DefaultAngle());
    mtext->SetAlignment(style->DefaultAlignment());
    mtext->SetLineSpacing(style->MTextLineSpacing());
    mtext->SetCharSpacing(style->MTextCharSpacing());
    // Only the backward flag is carried over; the style's upside-down flag has no effect on a
    // multi-line text here.
    mtext->SetMirror((style->Flags() & kTextStyleBackward) != 0);
    return mtext;
}

KxDbTextWin* AddTextWin(KxDbBlock& block, bool styleDefaults)
{
    KxDbTextWin* text = NewTextWin(block);
    if (!text || !styleDefaults || !text->Style())
        return text;
    text_creation_detail::TakeStyleDefaults(*text);
    // A window text takes the alignment as its only further default; slant and mirror flags are
    // not applied.
    text->alignment = text->Style()->DefaultAlignment();
    return text;
}

KxDbText* AddText2(KxDbBlock& block, std::u16string_view string, const CGePoint& position, int alignment, double height,
                   double widthFactor, double rotation, double oblique)
{
    KxDbText* text = AddText(block, true);
    if (!text)
        return nullptr;
    // A height of 0 keeps the one AddText copied from the style: with a style height of 2.5,
    // passing 0 leaves 2.5 and passing 4 stores 4. The rotation has no such test, so 0 replaces
    // the style's default angle.
    SetTextValues(*text, string, position, alignment, height, widthFactor, rotation);
    // The slant is passed on even when it is 0, which replaces the copied value with "by style".
    // An angle out of range is refused and the copied slant stays.
    text->SetOblique(oblique);
    return text;
}

KxDbTextWin* AddTextWin2(KxDbBlock& block, std::u16string_view string, const CGePoint& position, int alignment,
                         double height, double widthFactor, double rotation)
{
    KxDbTextWin* text = AddTextWin(block, true);
    if (text)
        SetTextValues(*text, string, position, alignment, height, widthFactor, rotation);
    return text;
}

KxDbArcText* AddArcText(KxDbBlock& block, std::u16string_view string, const CGePoint& centre, uint8_t direction,
                        int alignment, double radius, double angle, double height, double widthFactor)
{
    KxDbArcText* text = NewArcText(block);
    if (!text)
        return nullptr;
    const KxDbDrawing* drawing = block.Drawing();
    // With no drawing or no active style the text keeps what NewArcText gave it. The style is set
    // before the sizes are copied from it, and the tests further down then let only positive
    // arguments replace those sizes.
    if (auto* style = drawing ? static_cast<KxDbTextStyle*>(drawing->TextStyles().Active()) : nullptr) {
        text->SetTextStyle(style);
        text->height = style->Height();
        text->widthFactor = style->WidthFactor();
    }
    text->SetText(string);
    text->SetCenter(centre);
    text->SetRadius(radius);
    text->SetAngle(angle);
    text->SetDirection(direction);
    if (height > 0)
        text->SetHeight(height);
    if (widthFactor > 0)
        text->SetWidthFactor(widthFactor);
    text->SetAlignment(alignment);
    return text;
}

} // namespace kx
