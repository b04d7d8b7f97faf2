// The construction line's property table: its rows, their texts and its typed property values.
#include "entities/xline.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"

namespace kx {

namespace xline_properties_detail {

constexpr int kPrecision = 5;

using Xline = KxDbXline;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Xline> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_XLINE"}},
    {{kxPropXlineBaseX, kPropKindText, 0, u"PROP_XLINE_X0"},
     KxPropValue::Float,
     [](const Xline& o, Cells& cells) { return (cells.floatValue = o.basePoint.x, true); },
     [](Xline& o, const Cells& cells, Cell) { return (o.SetBaseX(cells.floatValue), true); },
     [](const Xline& o, Text& text) { return (text = FormatReal(o.basePoint.x, kPrecision), true); },
     [](Xline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetBaseX(v); }); }},
    {{kxPropXlineBaseY, kPropKindText, 0, u"PROP_XLINE_Y0"},
     KxPropValue::Float,
     [](const Xline& o, Cells& cells) { return (cells.floatValue = o.basePoint.y, true); },
     [](Xline& o, const Cells& cells, Cell) { return (o.SetBaseY(cells.floatValue), true); },
     [](const Xline& o, Text& text) { return (text = FormatReal(o.basePoint.y, kPrecision), true); },
     [](Xline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetBaseY(v); }); }},
    {{kxPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Xline& o, Text& text) { return (text = FormatReal(o.Z(), kPrecision), true); },
     [](Xline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetZ(v); }); }},
    {{kxPropXlineAngle, kPropKindText, 0, u"PROP_XLINE_ANG"},
     KxPropValue::Float,
     [](const Xline& o, Cells& cells) { return (cells.floatValue = o.angle, true); },
     [](Xline& o, const Cells& cells, Cell) { return (o.SetAngle(cells.floatValue), true); },
     [](const Xline& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), false, o.angle), true);
     },
     [](Xline& o, Typed text) { return ParseAngleThen(o, text, &KxDbXline::SetAngle); }},
    {{kxPropXlineDirX, kPropKindText, kPropReadOnly, u"PROP_XLINE_DIRX"},
     KxPropValue::Float,
     [](const Xline& o, Cells& cells) { return (cells.floatValue = o.GetDirection().x, true); },
     nullptr,
     [](const Xline& o, Text& text) { return (text = FormatReal(o.GetDirection().x, kPrecision), true); }},
    {{kxPropXlineDirY, kPropKindText, kPropReadOnly, u"PROP_XLINE_DIRY"},
     KxPropValue::Float,
     [](const Xline& o, Cells& cells) { return (cells.floatValue = o.GetDirection().y, true); },
     nullptr,
     [](const Xline& o, Text& text) { return (text = FormatReal(o.GetDirection().y, kPrecision), true); }},
    {{kxPropXlineRay, kPropKindSwitch, 0, u"PROP_XLINE_RAY"},
     KxPropValue::Bool,
     [](const Xline& o, Cells& cells) { return (cells.boolValue = o.ray, true); },
     [](Xline& o, const Cells& cells, Cell) { return (o.SetRay(cells.boolValue), true); },
     [](const Xline& o, Text& text) { return (text = FlagText(o.ray), true); },
     [](Xline& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRay(v != 0); }); }},
};

} // namespace xline_properties_detail

std::span<const KxPropSpec<KxDbXline>> KxDbXline::PropTable()
{
    return xline_properties_detail::kProps;
}

int KxDbXline::GetSubCount() const
{
    return ListedRowCount<KxDbXline>(xline_properties_detail::kProps);
}

bool KxDbXline::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbXline>(xline_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbXline::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbXline::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbXline::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId);
}

bool KxDbXline::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbXline>(xline_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
