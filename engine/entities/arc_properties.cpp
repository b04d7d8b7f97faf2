// The arc's property table: its rows, their texts and its typed property values.
#include "entities/arc.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

namespace arc_properties_detail {

// The ids of the two fill switches. Their table rows name no getter or setter of the arc, so the
// property methods below pass these ids to the shared fill row helpers instead.
constexpr KxFillRowIds kFillRows{kxPropArcFilled, kxPropArcBorder};

using Arc = KxDbArc;

// Uses the absolute sweep, so a clockwise arc has a positive length too: radius 2 with a sweep of
// -1.5 radians gives 3. It is derived on each read, and its table row has no setter.
double ArcLength(const Arc& arc)
{
    return arc.radius * std::fabs(arc.sweep);
}

// Both angles are read as directions, so that the sweep reads back as it is shown. The radius takes
// any typed number, keeping the arc as it was when the setter refuses it.
constexpr KxPropSpec<Arc> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ARC"}},
    DistanceRow<Arc, kPointX<&Arc::center>, &Arc::SetCenterX>(kxPropArcCenterX, u"PROP_ARC_XCEN"),
    DistanceRow<Arc, kPointY<&Arc::center>, &Arc::SetCenterY>(kxPropArcCenterY, u"PROP_ARC_YCEN"),
    ElevationRow<Arc>(),
    DistanceRow<Arc, kPointX<&Arc::GetStartPoint>, nullptr>(kxPropArcStartX, u"PROP_ARC_XSTA", kPropReadOnly),
    DistanceRow<Arc, kPointY<&Arc::GetStartPoint>, nullptr>(kxPropArcStartY, u"PROP_ARC_YSTA", kPropReadOnly),
    DistanceRow<Arc, kPointX<&Arc::GetEndPoint>, nullptr>(kxPropArcEndX, u"PROP_ARC_XEND", kPropReadOnly),
    DistanceRow<Arc, kPointY<&Arc::GetEndPoint>, nullptr>(kxPropArcEndY, u"PROP_ARC_YEND", kPropReadOnly),
    DistanceRow<Arc, &Arc::radius, &Arc::SetRadius, KxTyped::SetterUnheard>(kxPropArcRadius, u"PROP_ARC_RAD"),
    AngleRow<Arc, &Arc::startAngle, &Arc::SetStartAngle>(kxPropArcStartAngle, u"PROP_ARC_ANGSTA"),
    AngleRow<Arc, &Arc::sweep, &Arc::SetArcAngle, KxTyped::Checked, KxAngleShown::AsIs>(kxPropArcArcAngle,
                                                                                        u"PROP_ARC_ANGARC"),
    AngleRow<Arc, &Arc::GetEndAngle, nullptr>(kxPropArcEndAngle, u"PROP_ARC_ANGEND", kPropReadOnly),
    DistanceRow<Arc, ArcLength, nullptr>(kxPropArcLength, u"PROP_ARC_LEN", kPropReadOnly),
    DistanceRow<Arc, &Arc::GetChordLength, nullptr>(kxPropArcChordLength, u"PROP_ARC_CHLEN", kPropReadOnly),
    NumberRow<Arc, &Arc::GetSegmentArea, nullptr, kAreaPrecision>(kxPropArcArea, u"PROP_ARC_AREA", kPropReadOnly),
    SwitchRow<Arc, &Arc::sector, &Arc::SetSector>(kxPropArcSector, u"PROP_ARC_SECTOR"),
    {{kxPropArcFilled, kPropKindSwitch, 0, u"PROP_ARC_FILLED"}, KxPropValue::Bool},
    {{kxPropArcBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Arc>(),
    ValueRow<Arc, SweepsCounterClockwise>(kxPropArcCounterClockwise),
};

} // namespace arc_properties_detail

// The span views a constexpr table with static storage, so it stays valid for the whole run and
// the caller owns nothing.
std::span<const KxPropSpec<KxDbArc>> KxDbArc::PropTable()
{
    return arc_properties_detail::kProps;
}

// Counts over the same table that ListProps reads, so a row added there needs no change here.
int KxDbArc::GetSubCount() const
{
    return ListedRowCount<KxDbArc>(arc_properties_detail::kProps);
}

// Takes a row position, whereas the methods below take a property id. The arc itself is passed
// along with the table.
bool KxDbArc::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbArc>(arc_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbArc::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace arc_properties_detail;
    // The callback covers the filled and border switches; the other properties are served from
    // their table rows.
    return TextByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, text,
                                [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

// Typed text goes through the table to the arc's own setters, so their range checks and events
// apply as they do for a direct call. Rows marked read-only name no setter.
bool KxDbArc::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace arc_properties_detail;
    return ParseByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, text,
                                 [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

// The return value carries no property value: that travels through the typed cells, a real in one
// and a switch in another.
bool KxDbArc::GetPropValue(int propertyId) const
{
    using namespace arc_properties_detail;
    return ReadByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId,
                                [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbArc::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace arc_properties_detail;
    // The cell kind is handed to the table only. The fallback gets just the id, since both
    // properties it serves are switches.
    return WriteByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, cell,
                                 [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
