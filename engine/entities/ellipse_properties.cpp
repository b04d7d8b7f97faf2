// The ellipse's property table: its rows, their texts and its typed property values.
#include "entities/ellipse.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace ellipse_properties_detail {

// Filled and border are flags of the common entity, as BuildDisplay reads them, and not fields of
// the ellipse. Their table rows therefore name no getter or setter, and the text and value methods
// below pass these two ids to shared fill helpers.
constexpr KxFillRowIds kFillRows{kxPropEllipseFilled, kxPropEllipseBorder};

using Ellipse = KxDbEllipse;

// The radii take any typed or put number, keeping the ellipse as it was when the setter refuses it.
constexpr KxPropSpec<Ellipse> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ELLIPSE"}},
    DistanceRow<Ellipse, kPointX<&Ellipse::center>, &Ellipse::SetCenterX>(kxPropEllipseCenterX, u"PROP_ELL_XCEN"),
    DistanceRow<Ellipse, kPointY<&Ellipse::center>, &Ellipse::SetCenterY>(kxPropEllipseCenterY, u"PROP_ELL_YCEN"),
    ElevationRow<Ellipse>(),
    DistanceRow<Ellipse, kPointX<&Ellipse::GetStartPoint>, nullptr>(kxPropEllipseStartX, u"PROP_ELL_XSTA",
                                                                    kPropReadOnly),
    DistanceRow<Ellipse, kPointY<&Ellipse::GetStartPoint>, nullptr>(kxPropEllipseStartY, u"PROP_ELL_YSTA",
                                                                    kPropReadOnly),
    DistanceRow<Ellipse, kPointX<&Ellipse::GetEndPoint>, nullptr>(kxPropEllipseEndX, u"PROP_ELL_XEND", kPropReadOnly),
    DistanceRow<Ellipse, kPointY<&Ellipse::GetEndPoint>, nullptr>(kxPropEllipseEndY, u"PROP_ELL_YEND", kPropReadOnly),
    DistanceRow<Ellipse, &Ellipse::majorRadius, IgnoringAnswer<&Ellipse::SetRadius1>>(kxPropEllipseRadius1,
                                                                                      u"PROP_ELL_R1"),
    DistanceRow<Ellipse, &Ellipse::minorRadius, IgnoringAnswer<&Ellipse::SetRadius2>>(kxPropEllipseRadius2,
                                                                                      u"PROP_ELL_R2"),
    DistanceRow<Ellipse, &Ellipse::GetRatio, &Ellipse::SetRatio>(kxPropEllipseRatio, u"PROP_ELL_RATIO"),
    AngleRow<Ellipse, &Ellipse::rotation, &Ellipse::SetRotation>(kxPropEllipseRotation, u"PROP_ELL_ROTATION"),
    AngleRow<Ellipse, &Ellipse::startAngle, &Ellipse::SetStartAngle>(kxPropEllipseStartAngle, u"PROP_ELL_ANGSTA"),
    AngleRow<Ellipse, &Ellipse::sweep, &Ellipse::SetArcAngle, KxTyped::Checked, KxAngleShown::AsIs>(
        kxPropEllipseArcAngle, u"PROP_ELL_ANGARC"),
    AngleRow<Ellipse, &Ellipse::GetEndAngle, nullptr>(kxPropEllipseEndAngle, u"PROP_ELL_ANGEND", kPropReadOnly),
    DistanceRow<Ellipse, &Ellipse::GetLength, nullptr>(kxPropEllipseLength, u"PROP_ELL_LEN", kPropReadOnly),
    NumberRow<Ellipse, &Ellipse::GetArea, nullptr, kAreaPrecision>(kxPropEllipseArea, u"PROP_ELL_AREA", kPropReadOnly),
    SwitchRow<Ellipse, &Ellipse::sector, &Ellipse::SetSector>(kxPropEllipseSector, u"PROP_ARC_SECTOR"),
    {{kxPropEllipseFilled, kPropKindSwitch, 0, u"PROP_ELL_FILLED"}, KxPropValue::Bool},
    {{kxPropEllipseBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Ellipse>(),
    FillAlphaRow<Ellipse>(),
    ValueRow<Ellipse, &Ellipse::IsFull>(kxPropEllipseFull),
    ValueRow<Ellipse, SweepsCounterClockwise>(kxPropEllipseCounterClockwise),
};

} // namespace ellipse_properties_detail

// The rows are constexpr data at namespace scope, so the span outlives any ellipse and all
// ellipses share it.
std::span<const KxPropSpec<KxDbEllipse>> KxDbEllipse::PropTable()
{
    return ellipse_properties_detail::kProps;
}

int KxDbEllipse::GetSubCount() const
{
    // The added row has no entry in the table. If the table lists 20 rows this answers 21, and
    // ListProps refuses row 20, so a caller must heed the false answer and not rely on the count
    // alone.
    return ListedRowCount<KxDbEllipse>(ellipse_properties_detail::kProps) + 1;
}

bool KxDbEllipse::ListProps(int row, KxPropDesc& descriptor) const
{
    // The row is handed on unchanged, without allowing for the extra one that GetSubCount adds;
    // that is how the last row comes to be refused.
    return ListTableRow<KxDbEllipse>(ellipse_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbEllipse::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace ellipse_properties_detail;
    // The lambda supplies the texts of the filled and border rows, which the table only names. It
    // captures by reference, so it can be used only while this call runs.
    return TextByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, text,
                                    [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

// Typed text reaches the ellipse through the setters named in the table, so an edit is announced
// just as a direct call is. The start and end points, end angle, length and area have no setter,
// because they follow from the other fields; change those instead.
bool KxDbEllipse::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace ellipse_properties_detail;
    // SetRadius1 and SetRadius2 are wrapped in IgnoringAnswer, so their refusal does not come back
    // as a failed parse.
    return ParseByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, text,
                                     [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbEllipse::GetPropValue(int propertyId) const
{
    using namespace ellipse_properties_detail;
    // The fill helper receives no place to write to: as with the table's own rows, the value
    // travels in a property cell, and the bool only tells whether there was one.
    return ReadByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId,
                                    [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbEllipse::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace ellipse_properties_detail;
    // Only the table's helper is told the cell kind; the fill helper works from the ids alone. A
    // new row stored in the entity's flags would need its id in kFillRows.
    return WriteByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, cell,
                                     [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
