// The angular dimension's property tables, one per form: their rows, their texts and typed values.
// The centre form lists the centre and the legs' points, the four-point form both lines' points;
// the two-line form's own names of the first points of its lines read and put definition points 1
// and 2.
#include "entities/dim_angular.h"

#include "entities/dim_rows.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kx {

namespace dim_angular_properties_detail {

using Ang = KxDbDimAng;
using Spec = KxPropSpec<Ang>;

// The flag means hidden, so the switch reads on while the bit is clear. HideFlag is a template
// argument, which lets the lambda use it without a capture and so be a template argument itself.
template <int Id, uint32_t HideFlag, void (Ang::*Show)(bool)>
constexpr Spec ExtensionRow(const char16_t* key)
{
    return SwitchRow<Ang, [](const Ang& o) { return !(o.DimFlags() & HideFlag); }, Show>(Id, key);
}

// Reads true when the dimension has the form the row stands for: on a four-point dimension
// kxPropDimAngTwoLineForm gives true and kxPropDimAngThreePointForm false.
template <int Id, bool TwoLine>
constexpr Spec FormRow()
{
    return ValueRow<Ang, [](const Ang& o) { return o.IsFourPoint() == TwoLine; }>(Id);
}

constexpr Spec kHead[] = {
    DimHeadRow<Ang>(),
    DimStyleRow<Ang>(),
};

// The bool picks the coordinate, false for x and true for y. SetCoordinate takes a number in this
// form only if its own row there is marked for the centre form, so a point added here needs one
// too.
constexpr Spec kCentreFormPoints[] = {
    DimCoordinateRow<Ang, kxPropDimAngCenterX, &Ang::center, false>(u"PROP_DIM_CPX"),
    DimCoordinateRow<Ang, kxPropDimAngCenterY, &Ang::center, true>(u"PROP_DIM_CPY"),
    DimCoordinateRow<Ang, kxPropDimAngDef1X, &Ang::defPoint1, false>(u"PROP_DIM_DP1X"),
    DimCoordinateRow<Ang, kxPropDimAngDef1Y, &Ang::defPoint1, true>(u"PROP_DIM_DP1Y"),
    DimCoordinateRow<Ang, kxPropDimAngDef2X, &Ang::defPoint2, false>(u"PROP_DIM_DP2X"),
    DimCoordinateRow<Ang, kxPropDimAngDef2Y, &Ang::defPoint2, true>(u"PROP_DIM_DP2Y"),
};

// The two points of a line stand together, so defPoint3 comes before defPoint2, as in the grip
// order. Definition points 1 and 2 keep the property numbers they have in the centre form; only
// the text keys differ.
constexpr Spec kFourPointFormPoints[] = {
    DimCoordinateRow<Ang, kxPropDimAngDef1X, &Ang::defPoint1, false>(u"PROP_DIM_V11X"),
    DimCoordinateRow<Ang, kxPropDimAngDef1Y, &Ang::defPoint1, true>(u"PROP_DIM_V11Y"),
    DimCoordinateRow<Ang, kxPropDimAngDef3X, &Ang::defPoint3, false>(u"PROP_DIM_V12X"),
    DimCoordinateRow<Ang, kxPropDimAngDef3Y, &Ang::defPoint3, true>(u"PROP_DIM_V12Y"),
    DimCoordinateRow<Ang, kxPropDimAngDef2X, &Ang::defPoint2, false>(u"PROP_DIM_V21X"),
    DimCoordinateRow<Ang, kxPropDimAngDef2Y, &Ang::defPoint2, true>(u"PROP_DIM_V21Y"),
    DimCoordinateRow<Ang, kxPropDimAngDef4X, &Ang::defPoint4, false>(u"PROP_DIM_V22X"),
    DimCoordinateRow<Ang, kxPropDimAngDef4Y, &Ang::defPoint4, true>(u"PROP_DIM_V22Y"),
};

// The radius row has no setter, since the layout derives the radius from the arc point. The
// measured row gives the raw angle as its value and the formatted text as its text, with a null
// writer. The last four rows are second names: SetCoordinate has no entry for
// kxPropDimAngLine1StartX, so that row also carries kxPropDimAngDef1X, which it does accept.
constexpr Spec kTail[] = {
    DimCoordinateRow<Ang, kxPropDimAngArcX, &Ang::arcPoint, false>(u"PROP_DIM_APX"),
    DimCoordinateRow<Ang, kxPropDimAngArcY, &Ang::arcPoint, true>(u"PROP_DIM_APY"),
    ExtensionRow<kxPropDimAngExt1, kDimAngHideExt1, &Ang::SetExtLine1Visible>(u"PROP_DIM_EXT1"),
    ExtensionRow<kxPropDimAngExt2, kDimAngHideExt2, &Ang::SetExtLine2Visible>(u"PROP_DIM_EXT2"),
    ComputedRow<Ang, &Ang::Radius, DimNumberText>(kxPropDimAngRadius, u"PROP_DIM_RAD"),
    RealRow<Ang, &Ang::TextPosition, &Ang::SetTextPosition, DimNumberText>(kxPropDimAngTextPosition, u"PROP_DIM_TPOS"),
    DimElevationRow<Ang>(),
    // The measured value as shown, in the style's angular format.
    {{kxPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"},
     KxPropValue::Float,
     [](const Ang& o, PropertyCells& cells) { return (cells.floatValue = o.Measured(), true); },
     nullptr,
     [](const Ang& o, std::u16string& text) { return (text = o.DimensionText(), true); }},
    DimOverrideRow<Ang>(),
    FormRow<kxPropDimAngThreePointForm, false>(),
    FormRow<kxPropDimAngTwoLineForm, true>(),
    ValueOnlyRow(DimCoordinateRow<Ang, kxPropDimAngLine1StartX, &Ang::defPoint1, false, kxPropDimAngDef1X>(nullptr)),
    ValueOnlyRow(DimCoordinateRow<Ang, kxPropDimAngLine1StartY, &Ang::defPoint1, true, kxPropDimAngDef1Y>(nullptr)),
    ValueOnlyRow(DimCoordinateRow<Ang, kxPropDimAngLine2StartX, &Ang::defPoint2, false, kxPropDimAngDef2X>(nullptr)),
    ValueOnlyRow(DimCoordinateRow<Ang, kxPropDimAngLine2StartY, &Ang::defPoint2, true, kxPropDimAngDef2Y>(nullptr)),
};

// The head, a form's points and the tail, in the window's order.
template <size_t Points>
constexpr std::array<Spec, std::size(kHead) + Points + std::size(kTail)> FormTable(const Spec (&points)[Points])
{
    // The size is added up from the parts: 2 + 6 + 15 = 23 rows for the centre form and 2 + 8 + 15
    // = 25 for the four-point form.
    std::array<Spec, std::size(kHead) + Points + std::size(kTail)> table{};
    // Each copy returns the place after its last element, where the next part starts: index 2
    // after the head, then 8 after the centre form's points or 10 after the four-point form's.
    auto at = std::copy(std::begin(kHead), std::end(kHead), table.begin());
    at = std::copy(std::begin(points), std::end(points), at);
    std::copy(std::begin(kTail), std::end(kTail), at);
    return table;
}

// Built at compile time and kept in static storage, so a span from PropTable stays valid for the
// whole run.
constexpr auto kCentreForm = FormTable(kCentreFormPoints);
constexpr auto kFourPointForm = FormTable(kFourPointFormPoints);

} // namespace dim_angular_properties_detail

std::span<const KxPropSpec<KxDbDimAng>> KxDbDimAng::PropTable(bool fourPoint)
{
    using namespace dim_angular_properties_detail;
    // The two arrays differ in length and so in type; each branch is converted to a span to give
    // the conditional one common type.
    return fourPoint ? std::span<const Spec>(kFourPointForm) : std::span<const Spec>(kCentreForm);
}

// The count depends on the form, so a row number has a meaning only together with the form it was
// counted for.
int KxDbDimAng::GetSubCount() const
{
    return ListedRowCount(PropTable(IsFourPoint()));
}

bool KxDbDimAng::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListDimRow(ListedRow(PropTable(IsFourPoint()), row), descriptor);
}

// The lookup sees the current form's table alone: a four-point dimension has no row for
// kxPropDimAngCenterX, nor a centre-form one for kxPropDimAngDef3X.
bool KxDbDimAng::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(PropTable(IsFourPoint()), *this, propertyId, text);
}

bool KxDbDimAng::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(PropTable(IsFourPoint()), *this, propertyId, text);
}

// The line start numbers are in the shared tail, so they have a row in either form.
bool KxDbDimAng::GetPropValue(int propertyId) const
{
    return ReadByTable(PropTable(IsFourPoint()), *this, propertyId);
}

bool KxDbDimAng::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(IsFourPoint()), *this, propertyId, cell);
}

} // namespace kx
