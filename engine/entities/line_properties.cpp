// The line's property table: its rows, their texts and its typed property values.
#include "entities/line.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

namespace kx {

namespace line_properties_detail {

using Line = KxDbLine;
using Cells = PropertyCells;
using Text = std::u16string;
using Typed = std::u16string_view;

// The coordinates of the two ends, the deltas from start to end, the length and the angle. A typed
// delta moves the end point; the deltas take no typed value.
constexpr KxPropSpec<Line> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_LINE"}},
    {{kxPropLineStartX, kPropKindText, 0, u"PROP_LINE_X0"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.x1, true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetStartX(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.x1, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetStartX(v); }); }},
    {{kxPropLineStartY, kPropKindText, 0, u"PROP_LINE_Y0"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.y1, true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetStartY(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.y1, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetStartY(v); }); }},
    {{kxPropLineStartZ, kPropKindText, 0, u"PROP_LINE_Z0"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.StartZ(), true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetStartZ(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.StartZ(), text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetStartZ(v); }); }},
    {{kxPropLineEndX, kPropKindText, 0, u"PROP_LINE_X1"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.x2, true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetEndX(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.x2, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndX(v); }); }},
    {{kxPropLineEndY, kPropKindText, 0, u"PROP_LINE_Y1"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.y2, true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetEndY(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.y2, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndY(v); }); }},
    {{kxPropLineEndZ, kPropKindText, 0, u"PROP_LINE_Z1"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.EndZ(), true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetEndZ(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.EndZ(), text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndZ(v); }); }},
    {{kxPropLineDeltaX, kPropKindText, 0, u"PROP_LINE_DX"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.x2 - l.x1, true); },
     nullptr,
     [](const Line& l, Text& text) { return DistanceText(l, l.x2 - l.x1, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndX(l.x1 + v); }); }},
    {{kxPropLineDeltaY, kPropKindText, 0, u"PROP_LINE_DY"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.y2 - l.y1, true); },
     nullptr,
     [](const Line& l, Text& text) { return DistanceText(l, l.y2 - l.y1, text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndY(l.y1 + v); }); }},
    {{kxPropLineDeltaZ, kPropKindText, 0, u"PROP_LINE_DZ"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.EndZ() - l.StartZ(), true); },
     nullptr,
     [](const Line& l, Text& text) { return DistanceText(l, l.EndZ() - l.StartZ(), text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetEndZ(l.StartZ() + v); }); }},
    {{kxPropLineLength, kPropKindText, 0, u"PROP_LINE_LEN"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.Length(), true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetLength(cells.floatValue), true); },
     [](const Line& l, Text& text) { return DistanceText(l, l.Length(), text); },
     [](Line& l, Typed text) { return ParseNumberThen(text, [&](double v) { l.SetLength(v); }); }},
    {{kxPropLineAngle, kPropKindText, 0, u"PROP_LINE_ANG"},
     KxPropValue::Float,
     [](const Line& l, Cells& cells) { return (cells.floatValue = l.GetAngle(), true); },
     [](Line& l, const Cells& cells, PropCellKind) { return (l.SetAngle(cells.floatValue), true); },
     [](const Line& l, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, l.GetDrawing(), true, l.GetAngle()), true);
     },
     // The angle row moves the end point directly, without an announcement.
     [](Line& l, Typed text) { return ParseAngleThen(l, text, &KxDbLine::SetAngle); }},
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
