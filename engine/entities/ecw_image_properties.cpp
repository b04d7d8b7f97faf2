// The ECW image's property table: its rows, their texts and its typed property values, all read-only
// but the border-line switch.
#include "entities/ecw_image.h"

#include "database/measure_text.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/path_text.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace ecw_image_properties_detail {

using Ecw = KxDbECW;
using Cells = PropertyCells;
using Text = std::u16string;

// The picture's numbers, which the typed get answers and no row shows.
template <uint32_t EcwImageInfo::*Count>
constexpr KxPropSpec<Ecw> CountRow(int32_t id)
{
    // The member pointer is a template argument, so the lambda captures nothing and can itself be
    // one. A single template therefore serves the columns, rows and bands.
    return ValueRow<Ecw, [](const Ecw& o) { return o.Info().*Count; }>(id);
}

// The right edge is derived, not stored, because Position is the lower-left corner: x 10 and width
// 5 give 15.
double Right(const Ecw& o)
{
    return o.Position().x + o.Width();
}
// World y grows upwards, so the top is the position plus the height; the pixel code in DrawSelf
// runs the other way.
double Top(const Ecw& o)
{
    return o.Position().y + o.Height();
}

// Listing, texts and typed values all work from this one table, so a change to a row reaches every
// method below. The border line is the one row given a setter.
constexpr KxPropSpec<Ecw> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_ECW"}},
    {{kPropEcwName, kPropKindText, kPropReadOnly, u"PROP_ECW_NAME"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Ecw& o, Text& text) { return (text = GetFileTitle(o.Path(), false), true); }},
    {{kxPropEcwPath, kPropKindText, kPropReadOnly, u"PROP_ECW_PATH"},
     KxPropValue::Text,
     [](const Ecw& o, Cells&) { return (SetTextCell(o.Path()), true); },
     nullptr,
     [](const Ecw& o, Text& text) { return (text = o.Path(), true); }},
    {{kPropEcwSize, kPropKindText, kPropReadOnly, u"PROP_ECW_SIZE"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Ecw& o, Text& text) {
         // A picture of 640 by 480 pixels with 3 bands reads 640 x 480 x 3. The numbers come from
         // the picture's info, which Read resets before it opens the file, and not from the stored
         // world size.
         const EcwImageInfo& info = o.Info();
         text = platform::FormatInteger(info.columns) + u" x " + platform::FormatInteger(info.rows) + u" x " +
             platform::FormatInteger(info.bands);
         return true;
     }},
    {{0, kPropKindHeader, 0, u"PROP_GEOM"}},
    ComputedRow<Ecw, kPointX<&Ecw::Position>, DistanceText>(kxPropEcwLeft, u"PROP_ECW_XMIN"),
    ComputedRow<Ecw, kPointY<&Ecw::Position>, DistanceText>(kxPropEcwBottom, u"PROP_ECW_YMIN"),
    ComputedRow<Ecw, Right, DistanceText>(kxPropEcwRight, u"PROP_ECW_XMAX"),
    ComputedRow<Ecw, Top, DistanceText>(kxPropEcwTop, u"PROP_ECW_YMAX"),
    ComputedRow<Ecw, &Ecw::Width, DistanceText>(kxPropEcwWidth, u"PROP_ECW_W"),
    ComputedRow<Ecw, &Ecw::Height, DistanceText>(kxPropEcwHeight, u"PROP_ECW_H"),
    ComputedRow<Ecw, &Ecw::GetScaleX, DistanceText>(kxPropEcwScaleX, u"PROP_ECW_SCALEX"),
    ComputedRow<Ecw, &Ecw::GetScaleY, DistanceText>(kxPropEcwScaleY, u"PROP_ECW_SCALEY"),
    ValueRow<Ecw, [](const Ecw& o) { return o.View() != nullptr; }>(kxPropEcwOpen),
    CountRow<&EcwImageInfo::columns>(kxPropEcwColumns),
    CountRow<&EcwImageInfo::rows>(kxPropEcwRows),
    CountRow<&EcwImageInfo::bands>(kxPropEcwBands),
    ValueRow<Ecw, &Ecw::BorderLine, &Ecw::SetBorderLine>(kxPropEcwBorder),
};

} // namespace ecw_image_properties_detail

// The span refers to a constexpr array at namespace scope, so it stays valid for the whole run.
std::span<const KxPropSpec<KxDbECW>> KxDbECW::PropTable()
{
    return ecw_image_properties_detail::kProps;
}

int KxDbECW::GetSubCount() const
{
    return ListedRowCount<KxDbECW>(ecw_image_properties_detail::kProps);
}

bool KxDbECW::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow<KxDbECW>(ecw_image_properties_detail::kProps, *this, row, descriptor);
}

// Every text comes from the table itself. No fallback callable is passed, whereas the ellipse
// passes one for its fill rows.
bool KxDbECW::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable<KxDbECW>(ecw_image_properties_detail::kProps, *this, propertyId, text);
}

bool KxDbECW::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable<KxDbECW>(ecw_image_properties_detail::kProps, *this, propertyId, text);
}

// The bool is just the answer; the value goes out through a property cell, as the path row does
// with SetTextCell.
bool KxDbECW::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbECW>(ecw_image_properties_detail::kProps, *this, propertyId);
}

// The argument names the kind of cell and carries no value.
bool KxDbECW::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable<KxDbECW>(ecw_image_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
