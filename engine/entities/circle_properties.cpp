// The circle's property table: its rows, their texts and its typed property values.
#include "entities/circle.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/ge_angle.h"
#include "foundation/property_ids.h"

namespace kx {

namespace circle_properties_detail {

using Circle = KxDbCircle;

// The pair of switch identifiers, filled first and border second, that all four text and value
// methods below hand to the fill-row helpers.
constexpr KxFillRowIds kFillRows{kxPropCircleFilled, kxPropCircleBorder};

// Worked out from the radius on each call, so it follows a change made through any of the size
// setters; radius 2.5 reads as 5.
double Diameter(const Circle& circle)
{
    return 2 * circle.radius;
}

// Derived like the diameter: radius 2 reads as about 12.566.
double Circumference(const Circle& circle)
{
    return kTwoPi * circle.radius;
}

// Grows with the square of the radius, so radius 3 reads as about 28.274 and doubling it gives
// four times that. Its row is a plain number with its own precision, not a distance.
double Area(const Circle& circle)
{
    return kPi * circle.radius * circle.radius;
}

// The sizes take any typed number, keeping the circle as it was when the setter refuses it. The
// filled, border and border-colour rows answer through the fill rows' helpers.
constexpr KxPropSpec<Circle> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_CIRCLE"}},
    DistanceRow<Circle, kPointX<&Circle::center>, &Circle::SetCenterX>(kxPropCircleCenterX, u"PROP_CIRCLE_X"),
    DistanceRow<Circle, kPointY<&Circle::center>, &Circle::SetCenterY>(kxPropCircleCenterY, u"PROP_CIRCLE_Y"),
    ElevationRow<Circle>(),
    DistanceRow<Circle, &Circle::radius, &Circle::SetRadius, KxTyped::SetterUnheard>(kxPropCircleRadius,
                                                                                     u"PROP_CIRCLE_RAD"),
    DistanceRow<Circle, Diameter, &Circle::SetDiameter, KxTyped::SetterUnheard>(kxPropCircleDiameter,
                                                                                u"PROP_CIRCLE_DIAM"),
    DistanceRow<Circle, Circumference, &Circle::SetCircumference, KxTyped::SetterUnheard>(kxPropCircleCircumference,
                                                                                          u"PROP_CIRCLE_CFER"),
    NumberRow<Circle, Area, &Circle::SetArea, kAreaPrecision, KxTyped::SetterUnheard>(kxPropCircleArea,
                                                                                      u"PROP_CIRCLE_AREA"),
    {{kxPropCircleFilled, kPropKindSwitch, 0, u"PROP_CIRCLE_FILLED"}, KxPropValue::Bool},
    {{kxPropCircleBorder, kPropKindSwitch, 0, u"PROP_CIRCLE_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Circle>(),
    FillAlphaRow<Circle>(),
};

} // namespace circle_properties_detail

// The span refers to a constexpr array that lives as long as the program, so callers may keep it.
std::span<const KxPropSpec<KxDbCircle>> KxDbCircle::PropTable()
{
    return circle_properties_detail::kProps;
}

// Counted from the same table that ListProps walks, so the count and the row numbers stay in step
// when a row is added or removed.
int KxDbCircle::GetSubCount() const
{
    return ListedRowCount<KxDbCircle>(circle_properties_detail::kProps);
}

bool KxDbCircle::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbCircle>(circle_properties_detail::kProps, *this, row, descriptor);
}

// The lambda is the fallback for the fill rows. It captures by reference, so the helper writes
// straight into the caller's string.
bool KxDbCircle::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace circle_properties_detail;
    return TextByTable<Circle>(kProps, *this, propertyId, text,
                               [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

// The counterpart of GetPropText: a property must be reachable through the same table and the same
// fill-row pair in both, or it could be shown but not edited.
bool KxDbCircle::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace circle_properties_detail;
    return ParseByTable<Circle>(kProps, *this, propertyId, text,
                                [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

// The result is only a yes or no; the value itself travels through the typed property cells.
bool KxDbCircle::GetPropValue(int propertyId) const
{
    using namespace circle_properties_detail;
    return ReadByTable<Circle>(kProps, *this, propertyId,
                               [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

// The cell kind goes to the table path only; the fill-row fallback is called without it.
bool KxDbCircle::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace circle_properties_detail;
    return WriteByTable<Circle>(kProps, *this, propertyId, cell,
                                [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
