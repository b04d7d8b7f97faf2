// The line's property table: its rows, their texts and its typed property values.
#include "entities/line.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace line_properties_detail {

using Line = KxDbLine;

double DeltaX(const Line& line)
{
    return line.x2 - line.x1;
}

double DeltaY(const Line& line)
{
    return line.y2 - line.y1;
}

double DeltaZ(const Line& line)
{
    return line.EndZ() - line.StartZ();
}

void SetDeltaX(Line& line, double delta)
{
    line.SetEndX(line.x1 + delta);
}

void SetDeltaY(Line& line, double delta)
{
    line.SetEndY(line.y1 + delta);
}

void SetDeltaZ(Line& line, double delta)
{
    line.SetEndZ(line.StartZ() + delta);
}

// The coordinates of the two ends, the deltas from start to end, the length and the angle. A typed
// delta moves the end point; the deltas take no typed value. The angle row moves the end point
// directly, without an announcement.
constexpr KxPropSpec<Line> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_LINE"}},
    DistanceRow<Line, &Line::x1, &Line::SetStartX>(kxPropLineStartX, u"PROP_LINE_X0"),
    DistanceRow<Line, &Line::y1, &Line::SetStartY>(kxPropLineStartY, u"PROP_LINE_Y0"),
    DistanceRow<Line, &Line::StartZ, &Line::SetStartZ>(kxPropLineStartZ, u"PROP_LINE_Z0"),
    DistanceRow<Line, &Line::x2, &Line::SetEndX>(kxPropLineEndX, u"PROP_LINE_X1"),
    DistanceRow<Line, &Line::y2, &Line::SetEndY>(kxPropLineEndY, u"PROP_LINE_Y1"),
    DistanceRow<Line, &Line::EndZ, &Line::SetEndZ>(kxPropLineEndZ, u"PROP_LINE_Z1"),
    WithoutTypedPut(DistanceRow<Line, DeltaX, SetDeltaX>(kxPropLineDeltaX, u"PROP_LINE_DX")),
    WithoutTypedPut(DistanceRow<Line, DeltaY, SetDeltaY>(kxPropLineDeltaY, u"PROP_LINE_DY")),
    WithoutTypedPut(DistanceRow<Line, DeltaZ, SetDeltaZ>(kxPropLineDeltaZ, u"PROP_LINE_DZ")),
    DistanceRow<Line, &Line::Length, &Line::SetLength>(kxPropLineLength, u"PROP_LINE_LEN"),
    AngleRow<Line, &Line::GetAngle, &Line::SetAngle>(kxPropLineAngle, u"PROP_LINE_ANG"),
};

} // namespace line_properties_detail

std::span<const KxPropSpec<KxDbLine>> KxDbLine::PropTable()
{
    return line_properties_detail::kProps;
}

int KxDbLine::GetSubCount() const
{
    return ListedRowCount<KxDbLine>(line_properties_detail::kProps);
}

bool KxDbLine::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbLine>(line_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbLine::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbLine>(line_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbLine::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbLine>(line_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbLine::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbLine>(line_properties_detail::kProps, *this, propertyId);
}

bool KxDbLine::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbLine>(line_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
