// The construction line's property table: its rows, their texts and its typed property values.
#include "entities/xline.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace xline_properties_detail {

// One value for the five number rows: base X and Y, Z, and direction X and Y. The angle row does
// not use it.
constexpr int kPrecision = 5;

using Xline = KxDbXline;

// The place and direction are shown as plain numbers. The ray switch takes any typed number, 0 or
// not.
constexpr KxPropSpec<Xline> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_XLINE"}},
    NumberRow<Xline, kPointX<&Xline::basePoint>, &Xline::SetBaseX, kPrecision>(kxPropXlineBaseX, u"PROP_XLINE_X0"),
    NumberRow<Xline, kPointY<&Xline::basePoint>, &Xline::SetBaseY, kPrecision>(kxPropXlineBaseY, u"PROP_XLINE_Y0"),
    WithoutTypedValue(NumberRow<Xline, &Xline::Z, &Xline::SetZ, kPrecision>(kxPropEntZ, u"PROP_ENT_Z")),
    AngleRow<Xline, &Xline::angle, &Xline::SetAngle, KxTyped::Checked, KxAngleShown::AsIs>(kxPropXlineAngle,
                                                                                           u"PROP_XLINE_ANG"),
    NumberRow<Xline, kPointX<&Xline::GetDirection>, nullptr, kPrecision>(kxPropXlineDirX, u"PROP_XLINE_DIRX",
                                                                         kPropReadOnly),
    NumberRow<Xline, kPointY<&Xline::GetDirection>, nullptr, kPrecision>(kxPropXlineDirY, u"PROP_XLINE_DIRY",
                                                                         kPropReadOnly),
    SwitchRow<Xline, &Xline::ray, &Xline::SetRay, ParseBoxNumber>(kxPropXlineRay, u"PROP_XLINE_RAY"),
};

} // namespace xline_properties_detail

// The table is a constant with static storage, so the span never dangles.
std::span<const KxPropSpec<KxDbXline>> KxDbXline::PropTable()
{
    return xline_properties_detail::kProps;
}

// Shares its table with ListProps, so the count follows any row added to or taken from it.
int KxDbXline::GetSubCount() const
{
    return ListedRowCount<KxDbXline>(xline_properties_detail::kProps);
}

// No row here needs a list of choices, so the shared helper does the whole job.
bool KxDbXline::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbXline>(xline_properties_detail::kProps, *this, row, descriptor);
}

// The direction texts come from GetDirection at the moment of asking, so they follow every change
// of the angle.
bool KxDbXline::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, text);
}

// The two direction rows have no setter and are marked read-only; the direction is changed through
// the angle row. The other rows lead to the entity's setters, which send the events.
bool KxDbXline::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbXline::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId);
}

// Looks up the same rows as the text path, so a property added to the table is reachable both ways
// without a change here, unless its row is marked WithoutTypedValue as Z is.
bool KxDbXline::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
