// The TIN entity's property table: its rows, their texts and its typed property values. The text
// rows take what the typed text starts with, as the model's own dialogs do.
#include "terrain/tin_entity.h"

#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/number_format.h"
#include "foundation/property_ids.h"
#include "platform/core/number_text.h"

#include <cstdint>

namespace kx {

namespace tin_entity_properties_detail {

using Tin = KxDbTIN;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;
using Typed = std::u16string_view;

// Digits after the point passed to FormatReal for the vector scale and the contour step, the two
// real numbers shown as text in the table.
constexpr int kRealDecimals = 5;

// Builds a switch row for one entry of model.flags. The flag is a template argument because the
// row holds captureless functions, which could not carry an index. They come in the order value
// read, value put, text read, text set. Each assigns in a comma expression and then yields true,
// so a switch refuses nothing.
template <int Id, TinFlag Flag>
constexpr KxPropSpec<Tin> FlagRow(const char16_t* key)
{
    // Typed text counts as a number tested against 0: "2" switches the flag on, "0" switches it
    // off.
    return {{Id, kPropKindSwitch, 0, key},
            KxPropValue::Bool,
            [](const Tin& o, Cells& cells) { return (cells.boolValue = o.model.flags[Flag], true); },
            [](Tin& o, const Cells& cells, Cell) { return (o.model.flags[Flag] = cells.boolValue, true); },
            [](const Tin& o, Text& text) { return (text = FlagText(o.model.flags[Flag]), true); },
            [](Tin& o, Typed text) { return (o.model.flags[Flag] = platform::ParseInt(text) != 0, true); }};
}

// The counterpart of FlagRow for model.colors, with the same order of functions. A put or typed
// number is stored as it comes, with no range check, and the row function answers true.
template <int Id, TinColor Color>
constexpr KxPropSpec<Tin> ColorRow(const char16_t* key)
{
    return {{Id, kPropKindColor, 0, key},
            KxPropValue::Int,
            [](const Tin& o, Cells& cells) { return (cells.intValue = o.model.colors[Color], true); },
            [](Tin& o, const Cells& cells, Cell) { return (o.model.colors[Color] = cells.intValue, true); },
            [](const Tin& o, Text& text) { return (text = platform::FormatInteger(o.model.colors[Color]), true); },
            [](Tin& o, Typed text) { return (o.model.colors[Color] = platform::ParseInt(text), true); }};
}

// The plan and height extents, read only and by value only.
template <int Id, double (*Value)(const CVyTIN&)>
constexpr KxPropSpec<Tin> ExtentRow()
{
    // Through first takes the entity's model and then applies Value to it, so the extent functions
    // need to know only CVyTIN. No setter is passed, which is what makes the row read only.
    return ValueRow<Tin, Through<&Tin::model, Value>{}>(Id);
}

// This and the functions below report what the model has stored, not what its points say now.
// AddPoint leaves the extents alone, so the values lag behind until UpdateExtents runs.
constexpr double MinX(const CVyTIN& m)
{
    return m.extents.x1;
}
constexpr double MaxX(const CVyTIN& m)
{
    return m.extents.x2;
}
constexpr double MinY(const CVyTIN& m)
{
    return m.extents.y1;
}
constexpr double MaxY(const CVyTIN& m)
{
    return m.extents.y2;
}
constexpr double MinZ(const CVyTIN& m)
{
    return m.zMin;
}
constexpr double MaxZ(const CVyTIN& m)
{
    return m.zMax;
}
// Worked out on each read rather than stored, so it cannot disagree with the two limits: x1 = 10
// and x2 = 25 give 15.
constexpr double Width(const CVyTIN& m)
{
    return m.extents.x2 - m.extents.x1;
}
constexpr double Height(const CVyTIN& m)
{
    return m.extents.y2 - m.extents.y1;
}
// A model with one point has zMin equal to zMax after UpdateExtents, so the range is 0. With no
// points UpdateExtents keeps the former z range, and so does this value; Clear sets it to 0.
constexpr double ZRange(const CVyTIN& m)
{
    return m.zMax - m.zMin;
}

// One constant table describes every TIN entity; the functions receive the entity as an argument
// and keep no state. A row's value pair and text pair are independent: the vector scale has null
// value functions but working text ones, while the reserved and model rows can only be read by
// value. Header rows carry identifier 0 and no functions.
constexpr KxPropSpec<Tin> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_TIN"}},
    IntegerRow<Tin, Through<&Tin::model, &CVyTIN::PointCount>{}, nullptr>(kxPropTinPointCount, kPropKindText,
                                                                          u"PROP_TIN_NPT", kPropReadOnly),
    IntegerRow<Tin, Through<&Tin::model, &CVyTIN::TrianCount>{}, nullptr>(kxPropTinTrianCount, kPropKindText,
                                                                          u"PROP_TIN_NTR", kPropReadOnly),
    // The vectors' scale is the window's only.
    {{kxPropTinVectorScale, kPropKindText, 0, u"PROP_TIN_SCALETRV"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Tin& o, Text& text) { return (text = FormatReal(o.model.vectorScale, kRealDecimals), true); },
     [](Tin& o, Typed text) { return (o.model.vectorScale = platform::ParseDouble(text), true); }},
    // A typed step not above 0 is ignored; a put one is refused.
    {{kxPropTinContourStep, kPropKindText, 0, u"PROP_TIN_ISOSTEP"},
     KxPropValue::Float,
     [](const Tin& o, Cells& cells) { return (cells.floatValue = o.model.ContourStep(), true); },
     [](Tin& o, const Cells& cells, Cell) { return o.model.SetContourStep(cells.floatValue); },
     [](const Tin& o, Text& text) { return (text = FormatReal(o.model.ContourStep(), kRealDecimals), true); },
     [](Tin& o, Typed text) { return (o.model.SetContourStep(platform::ParseDouble(text)), true); }},
    {{0, kPropKindHeader, 0, u"PROP_TIN_VIEW"}},
    FlagRow<kxPropTinShowPoints, kTinShowPoints>(u"PROP_TIN_VIEWPT"),
    FlagRow<kxPropTinShowPointTypes, kTinShowPointType>(u"PROP_TIN_VIEWPTT"),
    FlagRow<kxPropTinShowPointNumbers, kTinShowPointNumbers>(u"PROP_TIN_VIEWPTI"),
    FlagRow<kxPropTinShowPointZ, kTinShowPointZ>(u"PROP_TIN_VIEWPTZ"),
    FlagRow<kxPropTinShowTriangles, kTinShowTriangles>(u"PROP_TIN_VIEWTR"),
    FlagRow<kxPropTinFillTriangles, kTinFillTriangles>(u"PROP_TIN_VIEWTRF"),
    FlagRow<kxPropTinShowTriangleNumbers, kTinShowTriangleNumbers>(u"PROP_TIN_VIEWTRI"),
    FlagRow<kxPropTinShowTriangleVectors, kTinShowTriangleVectors>(u"PROP_TIN_VIEWTRV"),
    FlagRow<kxPropTinShowContours, kTinShowContours>(u"PROP_TIN_VIEWIZO"),
    {{0, kPropKindHeader, 0, u"PROP_TIN_COLOR"}},
    ColorRow<kxPropTinTriangleColor, kTinTriangleColor>(u"PROP_TIN_COLTR"),
    ColorRow<kxPropTinTriangleNumberColor, kTinTriangleNumberColor>(u"PROP_TIN_COLTRI"),
    ColorRow<kxPropTinTriangleVectorColor, kTinTriangleVectorColor>(u"PROP_TIN_COLTRV"),
    ColorRow<kxPropTinContourColor, kTinContourColor>(u"PROP_TIN_COLISO"),
    // The point-type row's editor finds the model by its address.
    {{kxPropTinPointTypes, kPropKindTinPointType, kPropReadOnly, u"PROP_TIN_PTYPE"},
     KxPropValue::None,
     nullptr,
     nullptr,
     [](const Tin& o, Text& text) {
         // The number is an address in this process, valid only while the entity lives, since the
         // model is a member of it. Going through long long means a very high address would show
         // as negative, so a reader must convert back through the same types.
         return (text = platform::FormatInteger(static_cast<long long>(reinterpret_cast<uintptr_t>(&o.model))), true);
     }},
    ExtentRow<kxPropTinMinX, MinX>(),
    ExtentRow<kxPropTinMaxX, MaxX>(),
    ExtentRow<kxPropTinMinY, MinY>(),
    ExtentRow<kxPropTinMaxY, MaxY>(),
    ExtentRow<kxPropTinMinZ, MinZ>(),
    ExtentRow<kxPropTinMaxZ, MaxZ>(),
    ExtentRow<kxPropTinWidth, Width>(),
    ExtentRow<kxPropTinHeight, Height>(),
    ExtentRow<kxPropTinZRange, ZRange>(),
    {{kxPropTinReserved, 0, 0, nullptr},
     KxPropValue::Int,
     [](const Tin&, Cells& cells) { return (cells.intValue = 0, true); }},
    // The host's handle of the model.
    {{kxPropTinModel, 0, 0, nullptr},
     KxPropValue::Handle,
     [](const Tin& o, Cells& cells) { return (cells.handle = const_cast<CVyTIN*>(&o.model), true); }},
};

} // namespace tin_entity_properties_detail

// The span refers to static storage, so it outlives any entity. The six methods below all pass
// this same table on, so a property is added or changed in kProps alone.
std::span<const KxPropSpec<KxDbTIN>> KxDbTIN::PropTable()
{
    return tin_entity_properties_detail::kProps;
}

// Counts over the table that ListProps indexes, which keeps the count and the row positions in
// step.
int KxDbTIN::GetSubCount() const
{
    return ListedRowCount(PropTable());
}

// Takes a position in the listing, whereas the text and value methods below take a property
// identifier.
bool KxDbTIN::ListProps(int row, KxPropDesc& descriptor) const
{
    return ListTableRow(PropTable(), *this, row, descriptor);
}

bool KxDbTIN::GetPropText(int propertyId, std::u16string& text) const
{
    return TextByTable(PropTable(), *this, propertyId, text);
}

// For the contour step, typing "-1" leaves the old step in place, yet the row's function still
// answers true.
bool KxDbTIN::SetPropText(int propertyId, std::u16string_view text)
{
    return ParseByTable(PropTable(), *this, propertyId, text);
}

// The value is not returned here: the row's reader leaves it in the cell of its own type, and the
// result tells only whether there was one.
bool KxDbTIN::GetPropValue(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

// The rows of this table ignore the cell kind and take the cell that matches their own type. A
// contour step of 0 is refused here, because the row passes on the answer of SetContourStep.
bool KxDbTIN::PutPropValue(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
