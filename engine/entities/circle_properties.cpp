// The circle's property table: its rows, their texts and its typed property values.
#include "entities/circle.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

namespace kx {

namespace circle_properties_detail {

using Circle = KxDbCircle;
using Cells = PropertyCells;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxFillRowIds kFillRows{kxPropCircleFilled, kxPropCircleBorder};

// The filled, border and border-colour rows answer through the fill rows' helpers.
constexpr KxPropSpec<Circle> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_CIRCLE"}},
    {{kxPropCircleCenterX, kPropKindText, 0, u"PROP_CIRCLE_X"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = c.center.x, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return (c.SetCenterX(cells.floatValue), true); },
     [](const Circle& c, Text& text) { return DistanceText(c, c.center.x, text); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetCenterX(v); }); }},
    {{kxPropCircleCenterY, kPropKindText, 0, u"PROP_CIRCLE_Y"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = c.center.y, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return (c.SetCenterY(cells.floatValue), true); },
     [](const Circle& c, Text& text) { return DistanceText(c, c.center.y, text); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetCenterY(v); }); }},
    ElevationRow<Circle>(),
    {{kxPropCircleRadius, kPropKindText, 0, u"PROP_CIRCLE_RAD"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = c.radius, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return c.SetRadius(cells.floatValue); },
     [](const Circle& c, Text& text) { return DistanceText(c, c.radius, text); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetRadius(v); }); }},
    {{kxPropCircleDiameter, kPropKindText, 0, u"PROP_CIRCLE_DIAM"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = 2 * c.radius, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return c.SetDiameter(cells.floatValue); },
     [](const Circle& c, Text& text) { return DistanceText(c, 2 * c.radius, text); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetDiameter(v); }); }},
    {{kxPropCircleCircumference, kPropKindText, 0, u"PROP_CIRCLE_CFER"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = kTwoPi * c.radius, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return c.SetCircumference(cells.floatValue); },
     [](const Circle& c, Text& text) { return DistanceText(c, kTwoPi * c.radius, text); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetCircumference(v); }); }},
    {{kxPropCircleArea, kPropKindText, 0, u"PROP_CIRCLE_AREA"},
     KxPropValue::Float,
     [](const Circle& c, Cells& cells) { return (cells.floatValue = kPi * c.radius * c.radius, true); },
     [](Circle& c, const Cells& cells, PropCellKind) { return c.SetArea(cells.floatValue); },
     [](const Circle& c, Text& text) { return (text = FormatReal(kPi * c.radius * c.radius, kAreaPrecision), true); },
     [](Circle& c, Typed text) { return ParseNumberThen(text, [&](double v) { c.SetArea(v); }); }},
    {{kxPropCircleFilled, kPropKindSwitch, 0, u"PROP_CIRCLE_FILLED"}, KxPropValue::Bool},
    {{kxPropCircleBorder, kPropKindSwitch, 0, u"PROP_CIRCLE_BORDER"}, KxPropValue::Bool},
    BorderColorRow<Circle>(),
    FillAlphaRow<Circle>(),
};

} // namespace circle_properties_detail

std::span<const KxPropSpec<KxDbCircle>> KxDbCircle::PropTable()
{
    return circle_properties_detail::kProps;
}

int KxDbCircle::GetSubCount() const
{
    return ListedRowCount<KxDbCircle>(circle_properties_detail::kProps);
}

bool KxDbCircle::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbCircle>(circle_properties_detail::kProps, *this, row, descriptor);
}

bool KxDbCircle::GetPropText(int propertyId, std::u16string& text) const
{
    using namespace circle_properties_detail;
    return TextByTable<Circle>(kProps, *this, propertyId, text,
                               [&] { return GetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbCircle::SetPropText(int propertyId, std::u16string_view text)
{
    using namespace circle_properties_detail;
    return ParseByTable<Circle>(kProps, *this, propertyId, text,
                                [&] { return SetFillRowText(*this, kFillRows, propertyId, text); });
}

bool KxDbCircle::GetPropValue(int propertyId) const
{
    using namespace circle_properties_detail;
    return ReadByTable<Circle>(kProps, *this, propertyId,
                               [&] { return GetFillRowValue(*this, kFillRows, propertyId); });
}

bool KxDbCircle::PutPropValue(int propertyId, PropCellKind cell)
{
    using namespace circle_properties_detail;
    return WriteByTable<Circle>(kProps, *this, propertyId, cell,
                                [&] { return PutFillRowValue(*this, kFillRows, propertyId); });
}

} // namespace kx
