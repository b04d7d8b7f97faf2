// The angular dimension's property tables, one per form: their rows, their texts and typed values.
// The centre form lists the centre and the legs' points, the four-point form both lines' points;
// the two-line form's own names of the first points of its lines read and put definition points 1
// and 2.
#include "entities/dim_angular.h"

#include "entities/dim_rows.h"
#include "entities/entity_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kx {

namespace dim_angular_properties_detail {

using Ang = KxDbDimAng;
using Spec = KxPropSpec<Ang>;

template <int Id, uint32_t HideFlag, void (Ang::*Show)(bool)>
constexpr Spec ExtensionRow(const char16_t* key, const char* name)
{
    return {{Id, kPropKindSwitch, 0, key},
            name,
            KxPropValue::Bool,
            [](const Ang& o, PropertyCells& cells) { return (cells.boolValue = !(o.DimFlags() & HideFlag), true); },
            [](Ang& o, const PropertyCells& cells, PropCellKind) { return ((o.*Show)(cells.boolValue), true); },
            [](const Ang& o, std::u16string& text) { return (text = FlagText(!(o.DimFlags() & HideFlag)), true); },
            [](Ang& o, std::u16string_view text) {
                return ParseIntegerThen(text, [&](int32_t shown) { (o.*Show)(shown != 0); });
            }};
}

template <int Id, bool TwoLine>
constexpr Spec FormRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, KxPropValue::Bool, [](const Ang& o, PropertyCells& cells) {
                return (cells.boolValue = o.IsFourPoint() == TwoLine, true);
            }};
}

constexpr Spec kHead[] = {
    DimHeadRow<Ang>(),
    DimStyleRow<Ang>(),
};

constexpr Spec kCentreFormPoints[] = {
    DimCoordinateRow<Ang, kPropDimAngCenterX, &Ang::center, false>(u"PROP_DIM_CPX", "kxPropDimAngCenterX"),
    DimCoordinateRow<Ang, kPropDimAngCenterY, &Ang::center, true>(u"PROP_DIM_CPY", "kxPropDimAngCenterY"),
    DimCoordinateRow<Ang, kPropDimAngDef1X, &Ang::defPoint1, false>(u"PROP_DIM_DP1X", "kxPropDimAngDef1X"),
    DimCoordinateRow<Ang, kPropDimAngDef1Y, &Ang::defPoint1, true>(u"PROP_DIM_DP1Y", "kxPropDimAngDef1Y"),
    DimCoordinateRow<Ang, kPropDimAngDef2X, &Ang::defPoint2, false>(u"PROP_DIM_DP2X", "kxPropDimAngDef2X"),
    DimCoordinateRow<Ang, kPropDimAngDef2Y, &Ang::defPoint2, true>(u"PROP_DIM_DP2Y", "kxPropDimAngDef2Y"),
};

constexpr Spec kFourPointFormPoints[] = {
    DimCoordinateRow<Ang, kPropDimAngDef1X, &Ang::defPoint1, false>(u"PROP_DIM_V11X", "kxPropDimAngDef1X"),
    DimCoordinateRow<Ang, kPropDimAngDef1Y, &Ang::defPoint1, true>(u"PROP_DIM_V11Y", "kxPropDimAngDef1Y"),
    DimCoordinateRow<Ang, kPropDimAngDef3X, &Ang::defPoint3, false>(u"PROP_DIM_V12X", "kxPropDimAngDef3X"),
    DimCoordinateRow<Ang, kPropDimAngDef3Y, &Ang::defPoint3, true>(u"PROP_DIM_V12Y", "kxPropDimAngDef3Y"),
    DimCoordinateRow<Ang, kPropDimAngDef2X, &Ang::defPoint2, false>(u"PROP_DIM_V21X", "kxPropDimAngDef2X"),
    DimCoordinateRow<Ang, kPropDimAngDef2Y, &Ang::defPoint2, true>(u"PROP_DIM_V21Y", "kxPropDimAngDef2Y"),
    DimCoordinateRow<Ang, kPropDimAngDef4X, &Ang::defPoint4, false>(u"PROP_DIM_V22X", "kxPropDimAngDef4X"),
    DimCoordinateRow<Ang, kPropDimAngDef4Y, &Ang::defPoint4, true>(u"PROP_DIM_V22Y", "kxPropDimAngDef4Y"),
};

constexpr Spec kTail[] = {
    DimCoordinateRow<Ang, kPropDimAngArcX, &Ang::arcPoint, false>(u"PROP_DIM_APX", "kxPropDimAngArcX"),
    DimCoordinateRow<Ang, kPropDimAngArcY, &Ang::arcPoint, true>(u"PROP_DIM_APY", "kxPropDimAngArcY"),
    ExtensionRow<kPropDimAngExt1, kDimAngHideExt1, &Ang::SetExtLine1Visible>(u"PROP_DIM_EXT1", "kxPropDimAngExt1"),
    ExtensionRow<kPropDimAngExt2, kDimAngHideExt2, &Ang::SetExtLine2Visible>(u"PROP_DIM_EXT2", "kxPropDimAngExt2"),
    {{kPropDimAngRadius, kPropKindText, kPropReadOnly, u"PROP_DIM_RAD"},
     "kxPropDimAngRadius",
     KxPropValue::Float,
     [](const Ang& o, PropertyCells& cells) { return (cells.floatValue = o.Radius(), true); },
     nullptr,
     [](const Ang& o, std::u16string& text) { return DimNumberText(o.Radius(), text); }},
    {{kPropDimAngTextPosition, kPropKindText, 0, u"PROP_DIM_TPOS"},
     "kxPropDimAngTextPosition",
     KxPropValue::Float,
     [](const Ang& o, PropertyCells& cells) { return (cells.floatValue = o.TextPosition(), true); },
     [](Ang& o, const PropertyCells& cells, PropCellKind) { return o.SetTextPosition(cells.floatValue); },
     [](const Ang& o, std::u16string& text) { return DimNumberText(o.TextPosition(), text); },
     [](Ang& o, std::u16string_view text) {
         const std::optional<double> position = ParsePlainNumber(text);
         return position && o.SetTextPosition(*position);
     }},
    DimElevationRow<Ang>(),
    // The measured value as shown, in the style's angular format.
    {{kPropDimMeasured, kPropKindText, kPropReadOnly, u"PROP_DIM_MEAS"},
     "kxPropDimMeasured",
     KxPropValue::Float,
     [](const Ang& o, PropertyCells& cells) { return (cells.floatValue = o.Measured(), true); },
     nullptr,
     [](const Ang& o, std::u16string& text) { return (text = o.DimensionText(), true); }},
    DimOverrideRow<Ang>(),
    FormRow<kPropDimAngThreePointForm, false>("kxPropDimAngThreePointForm"),
    FormRow<kPropDimAngTwoLineForm, true>("kxPropDimAngTwoLineForm"),
    ValueOnlyRow(DimCoordinateRow<Ang, kPropDimAngLine1StartX, &Ang::defPoint1, false, kPropDimAngDef1X>(
        nullptr, "kxPropDimAngLine1StartX")),
    ValueOnlyRow(DimCoordinateRow<Ang, kPropDimAngLine1StartY, &Ang::defPoint1, true, kPropDimAngDef1Y>(
        nullptr, "kxPropDimAngLine1StartY")),
    ValueOnlyRow(DimCoordinateRow<Ang, kPropDimAngLine2StartX, &Ang::defPoint2, false, kPropDimAngDef2X>(
        nullptr, "kxPropDimAngLine2StartX")),
    ValueOnlyRow(DimCoordinateRow<Ang, kPropDimAngLine2StartY, &Ang::defPoint2, true, kPropDimAngDef2Y>(
        nullptr, "kxPropDimAngLine2StartY")),
};

// The head, a form's points and the tail, in the window's order.
template <size_t Points>
constexpr std::array<Spec, std::size(kHead) + Points + std::size(kTail)> FormTable(const Spec (&points)[Points])
{
    std::array<Spec, std::size(kHead) + Points + std::size(kTail)> table{};
    auto at = std::copy(std::begin(kHead), std::end(kHead), table.begin());
    at = std::copy(std::begin(points), std::end(points), at);
    std::copy(std::begin(kTail), std::end(kTail), at);
    return table;
}

constexpr auto kCentreForm = FormTable(kCentreFormPoints);
constexpr auto kFourPointForm = FormTable(kFourPointFormPoints);

} // namespace dim_angular_properties_detail

std::span<const KxPropSpec<KxDbDimAng>> KxDbDimAng::PropTable(bool fourPoint)
{
    using namespace dim_angular_properties_detail;
    return fourPoint ? std::span<const Spec>(kFourPointForm) : std::span<const Spec>(kCentreForm);
}

int KxDbDimAng::GetSubCount() const
{
    return ListedRowCount(PropTable(IsFourPoint()));
}

bool KxDbDimAng::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListDimRow(ListedRow(PropTable(IsFourPoint()), row), descriptor);
}

bool KxDbDimAng::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(PropTable(IsFourPoint()), *this, propertyId, text);
}

bool KxDbDimAng::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(PropTable(IsFourPoint()), *this, propertyId, text);
}

bool KxDbDimAng::GetPropValue(int propertyId) const
{
    return ReadByTable(PropTable(IsFourPoint()), *this, propertyId);
}

bool KxDbDimAng::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(IsFourPoint()), *this, propertyId, cell);
}

} // namespace kx
