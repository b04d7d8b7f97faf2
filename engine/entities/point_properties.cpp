// The point's property table: its rows, their texts and its typed property values.
#include "entities/point.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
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

// The bit is a template argument so that each switch row gets a plain function of its own to name
// as its getter. Were a mark made of several bits, one of them being set would be enough.
template <uint32_t Mark>
bool HasMark(const Point& point)
{
    return (point.Mode() & Mark) != 0;
}

// The figure's marks and its border are served as text here; their typed values are the entity's.
constexpr KxPropSpec<Point> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_PNT"}},
    DistanceRow<Point, kPointX<&Point::Position>, &Point::SetX>(kxPropPointX, u"PROP_PNT_X"),
    DistanceRow<Point, kPointY<&Point::Position>, &Point::SetY>(kxPropPointY, u"PROP_PNT_Y"),
    ElevationRow<Point>(u"PROP_PNT_Z"),
    SwitchRow<Point, &Point::HasOwnStyle, &Point::SetOwnStyleFlag>(kxPropPointStyleOverride, u"PROP_PNT_STYLEOVER"),
    NumberRow<Point, &Point::Size, &Point::SetSize, kSizePrecision>(kxPropPointSize, u"PROP_PNT_SIZE", kOwnStyleRow),
    {{kxPropPointMode, kPropKindChoice, kOwnStyleRow, u"PROP_PNT_MODE"},
     KxPropValue::Int,
     [](const Point& o, Cells& cells) { return (cells.intValue = int32_t(o.Mode()), true); },
     [](Point& o, const Cells& cells, Cell) { return (o.SetMode(uint32_t(cells.intValue)), true); },
     [](const Point& o, Text& text) { return (text = platform::FormatInteger(o.Mode() & kPointFigureMask), true); },
     [](Point& o, Typed text) { return ParseIntegerThen(text, [&](int32_t v) { o.SetShape(v); }); }},
    WithoutTypedValue(
        SwitchRow<Point, HasMark<kPointCircle>, &Point::SetCircle>(kPropPointCircle, u"PROP_PNT_CIRCLE", kOwnStyleRow)),
    WithoutTypedValue(
        SwitchRow<Point, HasMark<kPointSquare>, &Point::SetSquare>(kPropPointSquare, u"PROP_PNT_SQUARE", kOwnStyleRow)),
    WithoutTypedValue(
        SwitchRow<Point, HasMark<kPointRhombus>, &Point::SetRhomb>(kPropPointRhomb, u"PROP_PNT_RHOMB", kOwnStyleRow)),
    WithoutTypedValue(
        SwitchRow<Point, HasMark<kPointFilled>, &Point::SetFilled>(kxPropEntFilled, u"PROP_PNT_FILLED", kOwnStyleRow)),
    WithoutTypedValue(SwitchRow<Point, FlagIsOn<kEntFlagBorder>{}, &Point::SetBorder>(
        kxPropEntBorder, u"PROP_PNT_BORDER", kOwnStyleRow)),
    {{kxPropEntBorderColor, kPropKindChoice, kOwnStyleRow, u"PROP_ENT_BCOLOR"},
     KxPropValue::Text,
     nullptr,
     nullptr,
     [](const Point& o, Text& text) { return (text = BorderColorIndexText(o), true); },
     [](Point& o, Typed text) { return SetBorderColorByIndex(o, text); }},
    {{kxPropPointBorder, 0, 0, nullptr},
     KxPropValue::Bool,
     ReadAs<Point, bool, FlagIsOn<kEntFlagBorder>{}>,
     PutAs<Point, bool, &Point::SetBorder>},
};

// The choices offered are 0 to 4. The row's text is masked but not limited to this range, so a
// mode word with a higher mark still shows its number.
constexpr int kMarks = 5;

} // namespace point_properties_detail

// The table has static storage, so the span stays valid for the whole run. The same array serves
// listing, text and typed access below, and a new row reaches them all from one place.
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
    // Rows are looked up in the same table that GetSubCount counts, so the two must keep using one
    // array. A row without an entry leaves the descriptor unfilled.
    const KxPropRow* entry = ListedRow<Point>(kProps, row);
    if (!entry)
        return false;
    // An own style drops all switches of the row, not just the lock, so a row given a further
    // switch would lose it here. The override row itself carries no lock, which lets the user turn
    // it on while the style rows are still greyed.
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

// For the mode, text and typed value differ. Text reads and sets the mark alone through SetShape,
// while the typed value is the whole word. With the low five bits as the mask, a mode of 35 reads
// as "3", and the text "4" turns it into 36, keeping the figure bit.
bool KxDbPoint::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbPoint::GetPropValue(int propertyId) const
{
    // The value travels in the property cells, which the row's reader fills; the result only tells
    // whether it was served.
    return ReadByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId);
}

bool KxDbPoint::PutPropValue(int propertyId, PropCellKind cell)
{
    // The mode row's writer doesn't look at `cell`: it takes the integer cell.
    return WriteByTable<KxDbPoint>(point_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
