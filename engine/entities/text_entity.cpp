/*
 * Holds what the text kinds have in common: the link to a text style, the stored string, and the
 * sizes that fall back on the style when they are 0. Setters check a value, store it and end in
 * ChangedGeometry with the property's number, while whole-entity transforms change the fields
 * directly and end in GeometryChanged. Style changes by serial or name meet in SetFoundStyle,
 * which goes through the virtual SetTextStyle so that a kind can add its own steps.
 */
#include "entities/text_entity.h"

#include "database/drawing.h"
#include "database/prop_values.h"
#include "database/snap_query.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/text_codes.h"
#include "entities/text_shared.h"
#include "foundation/property_cells.h"

#include <optional>

namespace kx {

KxDbTextEntity::KxDbTextEntity(KxDbBlock* block, uint16_t typeCode, uint64_t objectId)
    : KxDbEntity(block, typeCode, objectId)
{
    if (const KxDbDrawing* drawing = GetDrawing())
        style_ = static_cast<KxDbTextStyle*>(drawing->TextStyles().Active());
}

// The style pointer refers to a record of one drawing, so an entity taken into another must be
// given that drawing's matching style. A text without a style has nothing to exchange.
void KxDbTextEntity::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (style_)
        style_ = SameTextStyleIn(target, *style_);
}

bool KxDbTextEntity::HitTest(KxSnapQuery& query)
{
    return query.TakeInsertion(position);
}

bool KxDbTextEntity::SetStyleBySerial(int32_t serial)
{
    return SetFoundStyle(TextStyleBySerial(*this, serial));
}

bool KxDbTextEntity::SetStyleByName(std::u16string_view name)
{
    return SetFoundStyle(TextStyleByName(*this, name));
}

// A failed lookup leaves the current style in place and reports false.
bool KxDbTextEntity::SetFoundStyle(KxDbTextStyle* style)
{
    if (!style)
        return false;
    SetTextStyle(style);
    return true;
}

bool KxDbTextEntity::TakeText(std::u16string_view text, int propertyId)
{
    std::optional<std::u16string> kept = KeptTextString(text);
    if (!kept)
        return false;
    text_ = std::move(*kept);
    ChangedGeometry(propertyId);
    return true;
}

// Each kind passes its own property numbers in ids; false means the property is none of these
// four. The count is that of the stored string, before expansion: "%%c" counts 3 although one
// character is shown.
bool KxDbTextEntity::GetTextValue(int propertyId, const ValueIds& ids) const
{
    if (propertyId == ids.style)
        RecordToCells(style_);
    else if (propertyId == ids.string)
        SetTextCell(text_);
    else if (propertyId == ids.shown)
        SetTextCell(ExpandCodes());
    else if (propertyId == ids.count)
        ValueCells().intValue = int32_t(text_.size());
    else
        return false;
    return true;
}

bool KxDbTextEntity::TakeWidthFactor(double factor, int propertyId)
{
    // 0 is let through before the range test because it stands for the style's factor. The negated
    // range also refuses NaN.
    if (factor != 0 && !(factor >= kMinWidthFactor && factor <= kMaxWidthFactor))
        return false;
    widthFactor = factor;
    ChangedGeometry(propertyId);
    return true;
}

void KxDbTextEntity::ChangedGeometry(int propertyId)
{
    // The refresh flag is set before the notice goes out, so whoever receives it already finds the
    // entity marked.
    SetFlagBits(kEntFlagRefresh, true);
    Changed(AnnouncedId(propertyId));
}

void KxDbTextEntity::GeometryChanged()
{
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

std::u16string KxDbTextEntity::ExpandCodes() const
{
    return ExpandTextCodes(text_);
}

double KxDbTextEntity::ShownHeight() const
{
    // Without a style a height of 0 is returned as 0, so callers can still receive it.
    return height == 0 && style_ ? style_->Height() : height;
}

double KxDbTextEntity::ShownWidthFactor() const
{
    return widthFactor == 0 && style_ ? style_->WidthFactor() : widthFactor;
}

} // namespace kx
