// The rectangle's property table: its rows, their texts and its typed property values.
#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/rectangle.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <optional>
#include <string>

namespace kx {

namespace rectangle_properties_detail {

constexpr KxFillRowIds kFillRows{kxPropRectFilled, kxPropRectBorder};

using Rect = KxDbRect;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Rect> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_RECT"}},
    {{kxPropRectCenterX, kPropKindText, 0, u"PROP_RECT_X"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.centre.x, true); },
     [](Rect& o, const Cells& cells, Cell) { return (o.SetCenterX(cells.floatValue), true); },
     [](const Rect& o, Text& text) { return DistanceText(o, o.centre.x, text); },
     [](Rect& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterX(v); }); }},
    {{kxPropRectCenterY, kPropKindText, 0, u"PROP_RECT_Y"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.centre.y, true); },
     [](Rect& o, const Cells& cells, Cell) { return (o.SetCenterY(cells.floatValue), true); },
     [](const Rect& o, Text& text) { return DistanceText(o, o.centre.y, text); },
     [](Rect& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterY(v); }); }},
    ElevationRow<Rect>(),
    {{kxPropRectWidth, kPropKindText, 0, u"PROP_RECT_W"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.width, true); },
     [](Rect& o, const Cells& cells, Cell) { return o.SetWidth(cells.floatValue); },
     [](const Rect& o, Text& text) { return DistanceText(o, o.width, text); },
     [](Rect& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetWidth(v); }); }},
    {{kxPropRectHeight, kPropKindText, 0, u"PROP_RECT_H"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.height, true); },
     [](Rect& o, const Cells& cells, Cell) { return o.SetHeight(cells.floatValue); },
     [](const Rect& o, Text& text) { return DistanceText(o, o.height, text); },
     [](Rect& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetHeight(v); }); }},
    {{kxPropRectRotation, kPropKindText, 0, u"PROP_RECT_ANGLE"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.rotation, true); },
     [](Rect& o, const Cells& cells, Cell) { return (o.SetRotation(cells.floatValue), true); },
     [](const Rect& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.rotation), true);
     },
     [](Rect& o, Typed text) { return ParseAngleThen(o, text, &KxDbRect::SetRotation); }},
    {{kxPropRectRadius, kPropKindText, 0, u"PROP_RECT_RAD"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.cornerRadius, true); },
     [](Rect& o, const Cells& cells, Cell) { return (o.SetCornerRadius(cells.floatValue), true); },
     [](const Rect& o, Text& text) { return DistanceText(o, o.cornerRadius, text); },
     [](Rect& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCornerRadius(v); }); }},
    {{kxPropRectChamfer, kPropKindSwitch, 0, u"PROP_RECT_CHAMFER"},
     KxPropValue::Bool,
     [](const Rect& o, Cells& cells) { return (cells.boolValue = o.cornerStyle == kRectChamfer, true); },
     [](Rect& o, const Cells& cells, Cell) {
         return (o.SetChamfer(cells.boolValue ? kRectChamfer : kRectFillet), true);
     },
     [](const Rect& o, Text& text) { return (text = FlagText(o.cornerStyle == kRectChamfer), true); },
     [](Rect& o, Typed text) {
         return ParseNumberThen(text, [&](double v) { o.SetChamfer(v != 0 ? kRectChamfer : kRectFillet); });
     }},
    {{kxPropRectPerimeter, kPropKindText, kPropReadOnly, u"PROP_RECT_PERIM"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.GetPerimeter(), true); },
     nullptr,
     [](const Rect& o, Text& text) { return DistanceText(o, o.GetPerimeter(), text); }},
    {{kxPropRectArea, kPropKindText, kPropReadOnly, u"PROP_RECT_AREA"},
     KxPropValue::Float,
     [](const Rect& o, Cells& cells) { return (cells.floatValue = o.GetArea(), true); },
     nullptr,
     [](const Rect& o, Text& text) { return (text = FormatReal(o.GetArea(), kAreaPrecision), true); }},
    {{kxPropRectFilled, kPropKindSwitch, 0, u"PROP_RECT_FILLED"}, KxPropValue::Bool},
    {{kxPropRectBorder, kPropKindSwitch, 0, u"PROP_RECT_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Rect>(),
    FillAlphaRow<Rect>(),
};

} // namespace rectangle_properties_detail

std::span<const KxPropSpec<KxDbRect>> KxDbRect::PropTable()
{
    return rectangle_properties_detail::kProps;
}

int KxDbRect::GetSubCount() const
{
    return ListedRowCount<KxDbRect>(rectangle_properties_detail::kProps);
}

bool KxDbRect::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbRect>(rectangle_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbRect::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace rectangle_properties_detail;
    return TextByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, text,
                                 [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbRect::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace rectangle_properties_detail;
    return ParseByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, text,
                                  [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbRect::GetPropValue(int propertyId) const
{
    using namespace rectangle_properties_detail;
    return ReadByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId,
                                 [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbRect::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace rectangle_properties_detail;
    return WriteByTable<KxDbRect>(rectangle_properties_detail::kProps, *this, propertyId, cell,
                                  [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
