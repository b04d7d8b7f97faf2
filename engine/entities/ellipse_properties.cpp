// The ellipse's property table: its rows, their texts and its typed property values.
#include "entities/ellipse.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <optional>

namespace kx {

namespace ellipse_properties_detail {

constexpr KxFillRowIds kFillRows{kxPropEllipseFilled, kxPropEllipseBorder};

using Ellipse = KxDbEllipse;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Ellipse> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ELLIPSE"}},
    {{kxPropEllipseCenterX, kPropKindText, 0, u"PROP_ELL_XCEN"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.center.x, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetCenterX(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.center.x, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterX(v); }); }},
    {{kxPropEllipseCenterY, kPropKindText, 0, u"PROP_ELL_YCEN"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.center.y, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetCenterY(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.center.y, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterY(v); }); }},
    ElevationRow<Ellipse>(),
    {{kxPropEllipseStartX, kPropKindText, kPropReadOnly, u"PROP_ELL_XSTA"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().x, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetStartPoint().x, text); }},
    {{kxPropEllipseStartY, kPropKindText, kPropReadOnly, u"PROP_ELL_YSTA"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().y, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetStartPoint().y, text); }},
    {{kxPropEllipseEndX, kPropKindText, kPropReadOnly, u"PROP_ELL_XEND"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().x, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetEndPoint().x, text); }},
    {{kxPropEllipseEndY, kPropKindText, kPropReadOnly, u"PROP_ELL_YEND"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().y, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetEndPoint().y, text); }},
    {{kxPropEllipseRadius1, kPropKindText, 0, u"PROP_ELL_R1"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.majorRadius, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRadius1(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.majorRadius, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRadius1(v); }); }},
    {{kxPropEllipseRadius2, kPropKindText, 0, u"PROP_ELL_R2"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.minorRadius, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRadius2(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.minorRadius, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRadius2(v); }); }},
    {{kxPropEllipseRatio, kPropKindText, 0, u"PROP_ELL_RATIO"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetRatio(), true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRatio(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetRatio(), text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRatio(v); }); }},
    {{kxPropEllipseRotation, kPropKindText, 0, u"PROP_ELL_ROTATION"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.rotation, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRotation(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.rotation), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetRotation); }},
    {{kxPropEllipseStartAngle, kPropKindText, 0, u"PROP_ELL_ANGSTA"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetStartAngle(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetStartAngle); }},
    {{kxPropEllipseArcAngle, kPropKindText, 0, u"PROP_ELL_ANGARC"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.sweep, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetArcAngle(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), false, o.sweep), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetArcAngle); }},
    {{kxPropEllipseEndAngle, kPropKindText, kPropReadOnly, u"PROP_ELL_ANGEND"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndAngle(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.GetEndAngle()), true);
     }},
    {{kxPropEllipseLength, kPropKindText, kPropReadOnly, u"PROP_ELL_LEN"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetLength(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetLength(), text); }},
    {{kxPropEllipseArea, kPropKindText, kPropReadOnly, u"PROP_ELL_AREA"},
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetArea(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return (text = FormatReal(o.GetArea(), kAreaPrecision), true); }},
    {{kxPropEllipseSector, kPropKindSwitch, 0, u"PROP_ARC_SECTOR"},
     KxPropValue::Bool,
     [](const Ellipse& o, Cells& cells) { return (cells.boolValue = o.sector, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetSector(cells.boolValue), true); },
     [](const Ellipse& o, Text& text) { return (text = FlagText(o.sector), true); },
     [](Ellipse& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetSector(v != 0); }); }},
    {{kxPropEllipseFilled, kPropKindSwitch, 0, u"PROP_ELL_FILLED"}, KxPropValue::Bool},
    {{kxPropEllipseBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Ellipse>(),
    FillAlphaRow<Ellipse>(),
    {{kxPropEllipseFull, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Ellipse& o, Cells& cells) { return (cells.boolValue = o.IsFull(), true); }},
    {{kxPropEllipseCounterClockwise, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Ellipse& o, Cells& cells) { return (cells.boolValue = o.sweep >= 0, true); }},
};

} // namespace ellipse_properties_detail

std::span<const KxPropSpec<KxDbEllipse>> KxDbEllipse::PropTable()
{
    return ellipse_properties_detail::kProps;
}

int KxDbEllipse::GetSubCount() const
{
    return ListedRowCount<KxDbEllipse>(ellipse_properties_detail::kProps) + 1;
}

bool KxDbEllipse::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbEllipse>(ellipse_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbEllipse::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace ellipse_properties_detail;
    return TextByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, text,
                                    [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbEllipse::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace ellipse_properties_detail;
    return ParseByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, text,
                                     [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbEllipse::GetPropValue(int propertyId) const
{
    using namespace ellipse_properties_detail;
    return ReadByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId,
                                    [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbEllipse::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace ellipse_properties_detail;
    return WriteByTable<KxDbEllipse>(ellipse_properties_detail::kProps, *this, propertyId, cell,
                                     [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
