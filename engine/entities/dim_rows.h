#pragma once
// The property rows the dimension kinds share: the group header, the style choice, the elevation,
// the measured value and the override, and the coordinate rows of their points, which show five
// decimals and are set through the kind's SetCoordinate.
#include "entities/dim.h"

#include "database/prop_desc.h"
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "foundation/property_ids.h"

#include <string>
#include <string_view>

namespace kx {

constexpr int kDimDecimals = 5;
// A number as the dimension rows show it.
constexpr auto DimNumberText = DecimalsText<kDimDecimals>;

// The style: by handle and name through the value cells, by serial number as text.
bool ReadDimStyle(const KxDbDim& dim);
bool WriteDimStyle(KxDbDim& dim, PropCellKind cell);
bool DimStyleText(const KxDbDim& dim, std::u16string& text);
bool ParseDimStyle(KxDbDim& dim, std::u16string_view text);
// The override through the text cell.
bool ReadDimOverride(const KxDbDim& dim);
bool WriteDimOverride(KxDbDim& dim, PropCellKind cell);

template <class Dim>
constexpr KxPropSpec<Dim> DimHeadRow()
{
    return {{0, kPropKindHeader, 0, u"PROP_DIM"}};
}

template <class Dim>
constexpr KxPropSpec<Dim> DimStyleRow()
{
    return {{kxPropDimStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"},
            KxPropValue::Handle,
            [](const Dim& dim, PropertyCells&) { return ReadDimStyle(dim); },
            [](Dim& dim, const PropertyCells&, PropCellKind cell) { return WriteDimStyle(dim, cell); },
            [](const Dim& dim, std::u16string& text) { return DimStyleText(dim, text); },
            [](Dim& dim, std::u16string_view text) { return ParseDimStyle(dim, text); }};
}

// The elevation row of any entity, shown as the other dimension numbers.
template <class Dim>
constexpr KxPropSpec<Dim> DimElevationRow()
{
    return WithoutTypedValue(RealRow<Dim, &Dim::Z, &Dim::SetZ, DimNumberText>(kxPropEntZ, u"PROP_ENT_Z"));
}

template <class Dim>
constexpr KxPropSpec<Dim> DimMeasuredRow()
{
    return ComputedRow<Dim, &Dim::Measured, DimNumberText>(kxPropDimMeasured, u"PROP_DIM_MEAS");
}

template <class Dim>
constexpr KxPropSpec<Dim> DimOverrideRow()
{
    return {{kxPropDimOverride, kPropKindText, 0, u"PROP_DIM_TEXT"},
            KxPropValue::Text,
            [](const Dim& dim, PropertyCells&) { return ReadDimOverride(dim); },
            [](Dim& dim, const PropertyCells&, PropCellKind cell) { return WriteDimOverride(dim, cell); },
            [](const Dim& dim, std::u16string& text) { return (text = dim.TextOverride(), true); },
            [](Dim& dim, std::u16string_view text) { return dim.SetTextOverride(text); }};
}

// The X (or, with ForY, the Y) of the point member; SetId is the identifier SetCoordinate takes,
// which differs where a form gives a point a name of its own.
template <class Dim, int Id, auto Point, bool ForY, int SetId = Id>
constexpr KxPropSpec<Dim> DimCoordinateRow(const char16_t* key)
{
    return RealRow<Dim, [](const Dim& dim) { return ForY ? (dim.*Point).y : (dim.*Point).x; },
                   [](Dim& dim, double value) { return dim.SetCoordinate(SetId, value); }, DimNumberText>(Id, key);
}

// A row the window does not list and the text paths do not serve: only read and put by value.
template <class Dim>
constexpr KxPropSpec<Dim> ValueOnlyRow(KxPropSpec<Dim> spec)
{
    spec.row.key = nullptr;
    spec.text = nullptr;
    spec.parse = nullptr;
    return spec;
}

} // namespace kx
