// The rectangle's property table: its rows, their texts and its typed property values.
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/rectangle.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace rectangle_properties_detail {

// The table rows for these two switches name no getter or setter of their own; the callbacks in
// the four property methods below pass these ids to the shared fill-row helpers instead.
constexpr KxFillRowIds kFillRows{kxPropRectFilled, kxPropRectBorder};

using Rect = KxDbRect;

bool IsChamfered(const Rect& rect)
{
    // Any style other than the chamfer value reads as a fillet.
    return rect.cornerStyle == kRectChamfer;
}

void SetChamfered(Rect& rect, bool chamfered)
{
    // Goes through the setter, so that the switch is announced like any other property change.
    rect.SetChamfer(chamfered ? kRectChamfer : kRectFillet);
}

// The sizes take any typed number, keeping the rectangle as it was when the setter refuses it; the
// chamfer switch takes any typed number, 0 or not.
constexpr KxPropSpec<Rect> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_RECT"}},
    DistanceRow<Rect, kPointX<&Rect::centre>, &Rect::SetCenterX>(kxPropRectCenterX, u"PROP_RECT_X"),
    DistanceRow<Rect, kPointY<&Rect::centre>, &Rect::SetCenterY>(kxPropRectCenterY, u"PROP_RECT_Y"),
    ElevationRow<Rect>(),
    DistanceRow<Rect, &Rect::width, &Rect::SetWidth, KxTyped::SetterUnheard>(kxPropRectWidth, u"PROP_RECT_W"),
    DistanceRow<Rect, &Rect::height, &Rect::SetHeight, KxTyped::SetterUnheard>(kxPropRectHeight, u"PROP_RECT_H"),
    AngleRow<Rect, &Rect::rotation, &Rect::SetRotation>(kxPropRectRotation, u"PROP_RECT_ANGLE"),
    DistanceRow<Rect, &Rect::cornerRadius, &Rect::SetCornerRadius>(kxPropRectRadius, u"PROP_RECT_RAD"),
    SwitchRow<Rect, IsChamfered, SetChamfered, ParseBoxNumber>(kxPropRectChamfer, u"PROP_RECT_CHAMFER"),
    DistanceRow<Rect, &Rect::GetPerimeter, nullptr>(kxPropRectPerimeter, u"PROP_RECT_PERIM", kPropReadOnly),
    NumberRow<Rect, &Rect::GetArea, nullptr, kAreaPrecision>(kxPropRectArea, u"PROP_RECT_AREA", kPropReadOnly),
    {{kxPropRectFilled, kPropKindSwitch, 0, u"PROP_RECT_FILLED"}, KxPropValue::Bool},
    {{kxPropRectBorder, kPropKindSwitch, 0, u"PROP_RECT_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Rect>(),
    FillAlphaRow<Rect>(),
};

} // namespace rectangle_properties_detail

std::span<const KxPropSpec<KxDbRect>> KxDbRect::PropTable()
{
    // The span views a constant array with static storage, so it stays valid however long the
    // caller keeps it.
    return rectangle_properties_detail::kProps;
}

int KxDbRect::GetSubCount() const
{
    // Counted from the same table that ListProps reads, so that the row numbers and the count
    // agree when a row is added.
    return ListedRowCount<KxDbRect>(rectangle_properties_detail::kProps);
}

bool KxDbRect::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbRect>(rectangle_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbRect::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace rectangle_properties_detail;
    // The callback covers the filled and border switches, which are flags of the entity and not
    // fields of the rectangle.
    return TextByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, text,
                                 [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbRect::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace rectangle_properties_detail;
    // Typed sizes end in the rectangle's setters, so their limits hold here as well: a width of 0
    // is refused by SetWidth and the old width stays.
    return ParseByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, text,
                                  [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbRect::GetPropValue(int propertyId) const
{
    using namespace rectangle_properties_detail;
    // The signature has no place for the value itself: the helpers deal with it, and the answer is
    // only their bool.
    return ReadByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId,
                                 [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbRect::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace rectangle_properties_detail;
    // The cell kind goes to the table helper alone; the fill-row callback gets by with the
    // property id.
    return WriteByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, cell,
                                  [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
