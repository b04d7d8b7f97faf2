// The arc's property table: its rows, their texts and its typed property values.
#include "entities/arc.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

namespace arc_properties_detail {

constexpr KxFillRowIds kFillRows{kxPropArcFilled, kxPropArcBorder};

using Arc = KxDbArc;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// Both angles are read as directions, so that the sweep reads back as it is shown.
constexpr KxPropSpec<Arc> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ARC"}},
    {{kxPropArcCenterX, kPropKindText, 0, u"PROP_ARC_XCEN"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.center.x, true); },
     [](Arc& o, const Cells& cells, Cell) { return (o.SetCenterX(cells.floatValue), true); },
     [](const Arc& o, Text& text) { return DistanceText(o, o.center.x, text); },
     [](Arc& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterX(v); }); }},
    {{kxPropArcCenterY, kPropKindText, 0, u"PROP_ARC_YCEN"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.center.y, true); },
     [](Arc& o, const Cells& cells, Cell) { return (o.SetCenterY(cells.floatValue), true); },
     [](const Arc& o, Text& text) { return DistanceText(o, o.center.y, text); },
     [](Arc& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterY(v); }); }},
    ElevationRow<Arc>(),
    {{kxPropArcStartX, kPropKindText, kPropReadOnly, u"PROP_ARC_XSTA"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().x, true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.GetStartPoint().x, text); }},
    {{kxPropArcStartY, kPropKindText, kPropReadOnly, u"PROP_ARC_YSTA"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().y, true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.GetStartPoint().y, text); }},
    {{kxPropArcEndX, kPropKindText, kPropReadOnly, u"PROP_ARC_XEND"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().x, true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.GetEndPoint().x, text); }},
    {{kxPropArcEndY, kPropKindText, kPropReadOnly, u"PROP_ARC_YEND"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().y, true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.GetEndPoint().y, text); }},
    {{kxPropArcRadius, kPropKindText, 0, u"PROP_ARC_RAD"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.radius, true); },
     [](Arc& o, const Cells& cells, Cell) { return o.SetRadius(cells.floatValue); },
     [](const Arc& o, Text& text) { return DistanceText(o, o.radius, text); },
     [](Arc& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRadius(v); }); }},
    {{kxPropArcStartAngle, kPropKindText, 0, u"PROP_ARC_ANGSTA"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Arc& o, const Cells& cells, Cell) { return (o.SetStartAngle(cells.floatValue), true); },
     [](const Arc& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Arc& o, Typed text) { return ParseAngleThen(o, text, &KxDbArc::SetStartAngle); }},
    {{kxPropArcArcAngle, kPropKindText, 0, u"PROP_ARC_ANGARC"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.sweep, true); },
     [](Arc& o, const Cells& cells, Cell) { return (o.SetArcAngle(cells.floatValue), true); },
     [](const Arc& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), false, o.sweep), true);
     },
     [](Arc& o, Typed text) { return ParseAngleThen(o, text, &KxDbArc::SetArcAngle); }},
    {{kxPropArcEndAngle, kPropKindText, kPropReadOnly, u"PROP_ARC_ANGEND"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetEndAngle(), true); },
     nullptr,
     [](const Arc& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.GetEndAngle()), true);
     }},
    {{kxPropArcLength, kPropKindText, kPropReadOnly, u"PROP_ARC_LEN"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.radius * std::fabs(o.sweep), true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.radius * std::fabs(o.sweep), text); }},
    {{kxPropArcChordLength, kPropKindText, kPropReadOnly, u"PROP_ARC_CHLEN"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetChordLength(), true); },
     nullptr,
     [](const Arc& o, Text& text) { return DistanceText(o, o.GetChordLength(), text); }},
    {{kxPropArcArea, kPropKindText, kPropReadOnly, u"PROP_ARC_AREA"},
     KxPropValue::Float,
     [](const Arc& o, Cells& cells) { return (cells.floatValue = o.GetSegmentArea(), true); },
     nullptr,
     [](const Arc& o, Text& text) { return (text = FormatReal(o.GetSegmentArea(), kAreaPrecision), true); }},
    {{kxPropArcSector, kPropKindSwitch, 0, u"PROP_ARC_SECTOR"},
     KxPropValue::Bool,
     [](const Arc& o, Cells& cells) { return (cells.boolValue = o.sector, true); },
     [](Arc& o, const Cells& cells, Cell) { return (o.SetSector(cells.boolValue), true); },
     [](const Arc& o, Text& text) { return (text = FlagText(o.sector), true); },
     [](Arc& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetSector(v != 0); }); }},
    {{kxPropArcFilled, kPropKindSwitch, 0, u"PROP_ARC_FILLED"}, KxPropValue::Bool},
    {{kxPropArcBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Arc>(),
    {{kxPropArcCounterClockwise, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Arc& o, Cells& cells) { return (cells.boolValue = o.sweep >= 0, true); }},
};

} // namespace arc_properties_detail

std::span<const KxPropSpec<KxDbArc>> KxDbArc::PropTable()
{
    return arc_properties_detail::kProps;
}

int KxDbArc::GetSubCount() const
{
    return ListedRowCount<KxDbArc>(arc_properties_detail::kProps);
}

bool KxDbArc::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbArc>(arc_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbArc::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace arc_properties_detail;
    return TextByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, text,
                                [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbArc::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace arc_properties_detail;
    return ParseByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, text,
                                 [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbArc::GetPropValue(int propertyId) const
{
    using namespace arc_properties_detail;
    return ReadByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId,
                                [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbArc::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace arc_properties_detail;
    return WriteByTable<KxDbArc>(arc_properties_detail::kProps, *this, propertyId, cell,
                                 [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
