// The ellipse's property table: its rows, their texts and its typed property values.
#include "entities/ellipse.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "platform/core/number_text.h"

#include <optional>

namespace kx {

namespace ellipse_properties_detail {

constexpr KxFillRowIds kFillRows{kPropEllFilled, kPropEllBorder};

using Ellipse = KxDbEllipse;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Ellipse> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ELLIPSE"}},
    {{kPropEllCenterX, kPropKindText, 0, u"PROP_ELL_XCEN"},
     "kxPropEllipseCenterX",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.center.x, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetCenterX(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.center.x, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterX(v); }); }},
    {{kPropEllCenterY, kPropKindText, 0, u"PROP_ELL_YCEN"},
     "kxPropEllipseCenterY",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.center.y, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetCenterY(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.center.y, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetCenterY(v); }); }},
    ElevationRow<Ellipse>(),
    {{kPropEllStartX, kPropKindText, kPropReadOnly, u"PROP_ELL_XSTA"},
     "kxPropEllipseStartX",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().x, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetStartPoint().x, text); }},
    {{kPropEllStartY, kPropKindText, kPropReadOnly, u"PROP_ELL_YSTA"},
     "kxPropEllipseStartY",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetStartPoint().y, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetStartPoint().y, text); }},
    {{kPropEllEndX, kPropKindText, kPropReadOnly, u"PROP_ELL_XEND"},
     "kxPropEllipseEndX",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().x, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetEndPoint().x, text); }},
    {{kPropEllEndY, kPropKindText, kPropReadOnly, u"PROP_ELL_YEND"},
     "kxPropEllipseEndY",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndPoint().y, true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetEndPoint().y, text); }},
    {{kPropEllRadius1, kPropKindText, 0, u"PROP_ELL_R1"},
     "kxPropEllipseRadius1",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.majorRadius, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRadius1(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.majorRadius, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRadius1(v); }); }},
    {{kPropEllRadius2, kPropKindText, 0, u"PROP_ELL_R2"},
     "kxPropEllipseRadius2",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.minorRadius, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRadius2(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.minorRadius, text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRadius2(v); }); }},
    {{kPropEllRatio, kPropKindText, 0, u"PROP_ELL_RATIO"},
     "kxPropEllipseRatio",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetRatio(), true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRatio(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetRatio(), text); },
     [](Ellipse& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetRatio(v); }); }},
    {{kPropEllRotation, kPropKindText, 0, u"PROP_ELL_ROTATION"},
     "kxPropEllipseRotation",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.rotation, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetRotation(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.rotation), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetRotation); }},
    {{kPropEllStartAngle, kPropKindText, 0, u"PROP_ELL_ANGSTA"},
     "kxPropEllipseStartAngle",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.startAngle, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetStartAngle(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.startAngle), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetStartAngle); }},
    {{kPropEllArcAngle, kPropKindText, 0, u"PROP_ELL_ANGARC"},
     "kxPropEllipseArcAngle",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.sweep, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetArcAngle(cells.floatValue), true); },
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), false, o.sweep), true);
     },
     [](Ellipse& o, Typed text) { return ParseAngleThen(o, text, &KxDbEllipse::SetArcAngle); }},
    {{kPropEllEndAngle, kPropKindText, kPropReadOnly, u"PROP_ELL_ANGEND"},
     "kxPropEllipseEndAngle",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetEndAngle(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) {
         return (text = FormatAngle(kAngleUnitOfDrawing, o.GetDrawing(), true, o.GetEndAngle()), true);
     }},
    {{kPropEllLength, kPropKindText, kPropReadOnly, u"PROP_ELL_LEN"},
     "kxPropEllipseLength",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetLength(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return DistanceText(o, o.GetLength(), text); }},
    {{kPropEllArea, kPropKindText, kPropReadOnly, u"PROP_ELL_AREA"},
     "kxPropEllipseArea",
     KxPropValue::Float,
     [](const Ellipse& o, Cells& cells) { return (cells.floatValue = o.GetArea(), true); },
     nullptr,
     [](const Ellipse& o, Text& text) { return (text = FormatReal(o.GetArea(), kAreaPrecision), true); }},
    {{kPropEllSector, kPropKindSwitch, 0, u"PROP_ARC_SECTOR"},
     "kxPropEllipseSector",
     KxPropValue::Bool,
     [](const Ellipse& o, Cells& cells) { return (cells.boolValue = o.sector, true); },
     [](Ellipse& o, const Cells& cells, Cell) { return (o.SetSector(cells.boolValue), true); },
     [](const Ellipse& o, Text& text) { return (text = FlagText(o.sector), true); },
     [](Ellipse& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetSector(v != 0); }); }},
    {{kPropEllFilled, kPropKindSwitch, 0, u"PROP_ELL_FILLED"}, "kxPropEllipseFilled", KxPropValue::Bool},
    {{kPropEllBorder, kPropKindSwitch, 0, u"PROP_ARC_BORDER"}, "kxPropEllipseBorder", KxPropValue::Bool},
    BorderColorRow<Ellipse>(),
    FillAlphaRow<Ellipse>(),
    {{kPropEllFull, 0, 0, nullptr},
     "kxPropEllipseFull",
     KxPropValue::Bool,
     [](const Ellipse& o, Cells& cells) { return (cells.boolValue = o.IsFull(), true); }},
    {{kPropEllCounterClockwise, 0, 0, nullptr},
     "kxPropEllipseCounterClockwise",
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
