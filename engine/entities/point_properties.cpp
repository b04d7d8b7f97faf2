// The point's property table: its rows, their texts and its typed property values.
#include "entities/point.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace point_properties_detail {

constexpr int kSizePrecision = 5;

// The rows that are greyed unless the point has its own style carry kOwnStyleRow.
constexpr int kOwnStyleRow = kPropLocked;

using Point = KxDbPoint;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

constexpr KxPropSpec<Point> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_PNT"}},
    {{kxPropPointX, kPropKindText, 0, u"PROP_PNT_X"},
     KxPropValue::Float,
     [](const Point& o, Cells& cells) { return (cells.floatValue = o.Position().x, true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetX(cells.floatValue), true); },
     [](const Point& o, Text& text) { return DistanceText(o, o.Position().x, text); },
     [](Point& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetX(v); }); }},
    {{kxPropPointY, kPropKindText, 0, u"PROP_PNT_Y"},
     KxPropValue::Float,
     [](const Point& o, Cells& cells) { return (cells.floatValue = o.Position().y, true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetY(cells.floatValue), true); },
     [](const Point& o, Text& text) { return DistanceText(o, o.Position().y, text); },
     [](Point& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetY(v); }); }},
    {{kxPropEntZ, kPropKindText, 0, u"PROP_PNT_Z"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return DistanceText(o, o.Z(), text); },
     [](Point& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetZ(v); }); }},
    {{kxPropPointStyleOverride, kPropKindSwitch, 0, u"PROP_PNT_STYLEOVER"},
     KxPropValue::Bool,
     [](const Point& o, Cells& cells) { return (cells.boolValue = o.HasOwnStyle(), true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetOwnStyleFlag(cells.boolValue), true); },
     [](const Point& o, Text& text) { return (text = FlagText(o.HasOwnStyle()), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetOwnStyleFlag(v != 0); }); }},
    {{kxPropPointSize, kPropKindText, kOwnStyleRow, u"PROP_PNT_SIZE"},
     KxPropValue::Float,
     [](const Point& o, Cells& cells) { return (cells.floatValue = o.Size(), true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetSize(cells.floatValue), true); },
     [](const Point& o, Text& text) { return (text = FormatReal(o.Size(), kSizePrecision), true); },
     [](Point& o, Typed text) { return ParseNumberThen(text, [&](double v) { o.SetSize(v); }); }},
    {{kxPropPointMode, kPropKindChoice, kOwnStyleRow, u"PROP_PNT_MODE"},
     KxPropValue::Int,
     [](const Point& o, Cells& cells) { return (cells.intValue = int32_t(o.Mode()), true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetMode(uint32_t(cells.intValue)), true); },
     [](const Point& o, Text& text) { return (text = platform::FormatInteger(o.Mode() & kPointFigureMask), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetShape(v); }); }},
    {{kPropPointCircle, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_CIRCLE"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = FlagText(o.Mode() & kPointCircle), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetCircle(v != 0); }); }},
    {{kPropPointSquare, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_SQUARE"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = FlagText(o.Mode() & kPointSquare), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetSquare(v != 0); }); }},
    {{kPropPointRhomb, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_RHOMB"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = FlagText(o.Mode() & kPointRhombus), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetRhomb(v != 0); }); }},
    {{kxPropEntFilled, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_FILLED"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = FlagText(o.Mode() & kPointFilled), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetFilled(v != 0); }); }},
    {{kxPropEntBorder, kPropKindSwitch, kOwnStyleRow, u"PROP_PNT_BORDER"},
     KxPropValue::Bool,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = FlagText(o.HasFlag(kEntFlagBorder)), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetBorder(v != 0); }); }},
    {{kxPropEntBorderColor, kPropKindChoice, kOwnStyleRow, u"PROP_ENT_BCOLOR"},
     KxPropValue::Text,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = BorderColorIndexText(o), true); },
     [](Point& o, Typed text) { return SetBorderColorByIndex(o, text); }},
    {{kxPropPointBorder, 0, 0, nullptr},
     KxPropValue::Bool,
     [](const Point& o, Cells& cells) { return (cells.boolValue = o.HasFlag(kEntFlagBorder), true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetBorder(cells.boolValue), true); }},
};

constexpr int kMarks = 5;

} // namespace point_properties_detail

std::span<const KxPropSpec<KxDbPoint>> KxDbPoint::PropTable()
{
    return point_properties_detail::kProps;
}

int KxDbPoint::GetSubCount() const
{
    return ListedRowCount<KxDbPoint>(point_properties_detail::kProps);
}

bool KxDbPoint::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace point_properties_detail;
    const KxPropRow* entry = ListedRow<Point>(kProps, row);
    if (!entry)
        return false;
    FillEntityRow(*this, *entry, HasOwnStyle() ? 0 : entry->switches, descriptor);
    if (entry->propertyId == kxPropPointMode)
        for (int mark = 0; mark < kMarks; ++mark)
            descriptor.AddChoice(mark);
    return true;
}

bool KxDbPoint::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbPoint::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbPoint::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId);
}

bool KxDbPoint::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
