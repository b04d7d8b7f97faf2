// The Bezier curve's property table: its rows, their texts and their values (floats: points, angles,
// length).
#include "entities/bezier.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

#include <optional>

namespace kx {

namespace bezier_properties_detail {

// Writes an end or angle and derives the rest.
bool Store(KxDbBezier2& curve, double& field, double value)
{
    field = value;
    curve.UpdateGeometry();
    return true;
}

using Bezier = KxDbBezier2;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Bezier> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_BEZ"}},
    {{kxPropBezierStartX, kPropKindText, 0, u"PROP_BEZ_X1"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.start.x, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.start.x, cells.floatValue); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.start.x, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { Store(o, o.start.x, v); }); }},
    {{kxPropBezierStartY, kPropKindText, 0, u"PROP_BEZ_Y1"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.start.y, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.start.y, cells.floatValue); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.start.y, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { Store(o, o.start.y, v); }); }},
    {{kxPropBezierStartAngle, kPropKindText, 0, u"PROP_BEZ_ANG1"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.startAngle, cells.floatValue); },
     [](const Bezier& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Bezier& o, Typed text) {
         return ParseAngleThen(o, text, [](Bezier& curve, double angle) { Store(curve, curve.startAngle, angle); });
     }},
    {{kxPropBezierEndX, kPropKindText, 0, u"PROP_BEZ_X2"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.end.x, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.end.x, cells.floatValue); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.end.x, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { Store(o, o.end.x, v); }); }},
    {{kxPropBezierEndY, kPropKindText, 0, u"PROP_BEZ_Y2"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.end.y, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.end.y, cells.floatValue); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.end.y, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { Store(o, o.end.y, v); }); }},
    {{kxPropBezierEndAngle, kPropKindText, 0, u"PROP_BEZ_ANG2"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.endAngle, true); },
     [](Bezier& o, const Cells& cells, Cell) { return Store(o, o.endAngle, cells.floatValue); },
     [](const Bezier& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.endAngle), true);
     },
     [](Bezier& o, Typed text) {
         return ParseAngleThen(o, text, [](Bezier& curve, double angle) { Store(curve, curve.endAngle, angle); });
     }},
    {{kxPropBezierVertexX, kPropKindText, 0, u"PROP_BEZ_XV"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.vertex.x, true); },
     [](Bezier& o, const Cells& cells, Cell) { return (o.SetVertexX(cells.floatValue), true); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.vertex.x, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetVertexX(v); }); }},
    {{kxPropBezierVertexY, kPropKindText, 0, u"PROP_BEZ_YV"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.vertex.y, true); },
     [](Bezier& o, const Cells& cells, Cell) { return (o.SetVertexY(cells.floatValue), true); },
     [](const Bezier& o, Text& text) { return DistanceText(o, o.vertex.y, text); },
     [](Bezier& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetVertexY(v); }); }},
    {{kxPropBezierLength, kPropKindText, kPropReadOnly, u"PROP_BEZ_LEN"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.length, true); },
     nullptr,
     [](const Bezier& o, Text& text) { return DistanceText(o, o.length, text); }},
    {{kxPropBezierIncludedAngle, kPropKindText, kPropReadOnly, u"PROP_BEZ_INCANG"},
     KxPropValue::Float,
     [](const Bezier& o, Cells& cells) { return (cells.floatValue = o.includedAngle, true); },
     nullptr,
     [](const Bezier& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.includedAngle), true);
     }},
};

} // namespace bezier_properties_detail

std::span<const KxPropSpec<KxDbBezier2>> KxDbBezier2::PropTable()
{
    return bezier_properties_detail::kProps;
}

int KxDbBezier2::GetSubCount() const
{
    return ListedRowCount<KxDbBezier2>(bezier_properties_detail::kProps);
}

bool KxDbBezier2::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbBezier2>(bezier_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbBezier2::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbBezier2::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbBezier2::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId);
}

bool KxDbBezier2::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbBezier2>(bezier_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
