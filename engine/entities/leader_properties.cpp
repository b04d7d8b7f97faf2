// The leader's property table: its rows, their texts and its typed property values. Its style and
// the typed elevation are the dimension's.
#include "database/prop_table.h"
#include "entities/entity_rows.h"
#include "entities/leader.h"
#include "foundation/lang_tables.h"
#include "foundation/property_ids.h"

#include <string>

namespace kx {

namespace leader_properties_detail {

// Shared through NumberText by the point coordinates, the landing distance and the elevation, so a
// change here reaches all of them.
constexpr int kNumberPrecision = 5;

using Leader = KxDbLeader;
using Cells = PropertyCells;
using Cell = PropCellKind;
using Text = std::u16string;

constexpr auto NumberText = DecimalsText<kNumberPrecision>;

// A switch between two captions: 1 chooses the second, the flag set.
template <uint32_t Flag, void (Leader::*SetFirst)(bool)>
constexpr KxPropSpec<Leader> ChoiceSwitchRow(int32_t id, const char16_t* key)
{
    // The setters are phrased for the first caption and the flag for the second, hence the
    // negation. Choosing the vertical landing gives second = true and so calls
    // SetHorizontalLanding(false); without the negation each choice would ask for its opposite.
    return SwitchRow<Leader, [](const Leader& o) { return (o.DimFlags() & Flag) != 0; },
                     [](Leader& o, bool second) { (o.*SetFirst)(!second); }>(id, key);
}

// The style row calls KxDbDim's get and put by qualified name: a plain call would dispatch to the
// leader's own override and look for kxPropDimStyle in this table, which has no such row. The
// elevation row has neither get nor put, only a text function; typed elevations take the fallback
// in SetPropText. The knee, landing end and text size rows name no setter and no caption, as these
// values are derived.
constexpr KxPropSpec<Leader> kProps[] = {
    {{0, kPropKindHeader, 0, u"PROP_LEADER"}},
    LongTextRow<Leader, Through<&Leader::text, &KxMText::Text>{}, &Leader::SetText>(kxPropLeaderText, u"PROP_LDR_TEXT"),
    {{kxPropLeaderStyle, kPropKindChoice, 0, u"PROP_DIM_STYLE"},
     KxPropValue::Handle,
     [](const Leader& o, Cells&) { return o.KxDbDim::GetPropValue(kxPropDimStyle); },
     [](Leader& o, const Cells&, Cell cell) { return o.KxDbDim::PutPropValue(kxPropDimStyle, cell); }},
    IntegerRow<Leader, &Leader::Alignment, &Leader::SetAlignment>(kxPropLeaderAlignment, kPropKindSwitch,
                                                                  u"PROP_LDR_ALIGN"),
    RealRow<Leader, kPointX<&Leader::origin>, &Leader::SetOriginX, NumberText>(kxPropLeaderOriginX, u"PROP_LDR_P0X"),
    RealRow<Leader, kPointY<&Leader::origin>, &Leader::SetOriginY, NumberText>(kxPropLeaderOriginY, u"PROP_LDR_P0Y"),
    RealRow<Leader, kPointX<&Leader::textPoint>, &Leader::SetTextPointX, NumberText>(kxPropLeaderTextX,
                                                                                     u"PROP_DIM_TPX"),
    RealRow<Leader, kPointY<&Leader::textPoint>, &Leader::SetTextPointY, NumberText>(kxPropLeaderTextY,
                                                                                     u"PROP_DIM_TPY"),
    RealRow<Leader, &Leader::LandingDistance, &Leader::SetLandingDistance, NumberText>(kxPropLeaderLandingDistance,
                                                                                       u"PROP_LDR_LDIST"),
    ChoiceSwitchRow<kLeaderVertical, &Leader::SetHorizontalLanding>(kxPropLeaderVertical, u"PROP_LDR_LDIR"),
    ChoiceSwitchRow<kLeaderCorner, &Leader::SetCentreAttachment>(kxPropLeaderCorner, u"PROP_LDR_LATT"),
    {{kxPropEntZ, kPropKindText, 0, u"PROP_ENT_Z"},
     KxPropValue::Float,
     nullptr,
     nullptr,
     [](const Leader& o, Text& text) { return NumberText(o, o.Z(), text); }},
    ValueRow<Leader, kPointX<&Leader::Knee>>(kxPropLeaderKneeX),
    ValueRow<Leader, kPointY<&Leader::Knee>>(kxPropLeaderKneeY),
    ValueRow<Leader, kPointX<&Leader::LandingEnd>>(kxPropLeaderLandingEndX),
    ValueRow<Leader, kPointY<&Leader::LandingEnd>>(kxPropLeaderLandingEndY),
    ValueRow<Leader, Through<&Leader::text, &KxMText::ActualWidth>{}>(kxPropLeaderTextWidth),
    ValueRow<Leader, Through<&Leader::text, &KxMText::TotalHeight>{}>(kxPropLeaderTextHeight),
};

// The captions of the rows that choose between named values, by the values' order.
struct Captions {
    int propertyId;
    // A row with two choices leaves the third key null.
    const char16_t* keys[3];
};
// The position of a key is the value it names: alignment 2 is kRight and so takes PROP_RIGHT, and
// a clear flag takes the first key, a set one the second. Reordering the keys would mislabel the
// values.
constexpr Captions kCaptions[] = {
    {kxPropLeaderAlignment, {u"PROP_CENTER", u"PROP_LEFT", u"PROP_RIGHT"}},
    {kxPropLeaderVertical, {u"PROP_LDR_HOR", u"PROP_LDR_VERT", nullptr}},
    {kxPropLeaderCorner, {u"PROP_LDR_CENTER", u"PROP_LDR_CORNER", nullptr}},
};

std::u16string_view Caption(const char16_t* key)
{
    // A null key gives an empty text without a lookup, so ListProps can pass three captions for a
    // two-way choice as well.
    return key ? GetLangText(key) : std::u16string_view();
}

// The dimension's identifier for the texts the leader takes from it, 0 for the others.
int DimensionIdOf(int propertyId)
{
    // The style has one identifier in the leader and another in the dimension, so it is
    // translated; the elevation uses the same one in both.
    return propertyId == kxPropLeaderStyle ? kxPropDimStyle : propertyId == kxPropEntZ ? kxPropEntZ : 0;
}

} // namespace leader_properties_detail

// The span views a constant array with static storage, so it stays valid after the call.
std::span<const KxPropSpec<KxDbLeader>> KxDbLeader::PropTable()
{
    return leader_properties_detail::kProps;
}

int KxDbLeader::GetSubCount() const
{
    // ListProps finds its rows by number in this same table, so the count and that lookup must
    // agree on which rows are listed.
    return ListedRowCount<KxDbLeader>(leader_properties_detail::kProps);
}

bool KxDbLeader::ListProps(int row, KxPropDesc& descriptor) const
{
    using namespace leader_properties_detail;
    // A number without a row gives null, and the descriptor is then left untouched.
    const KxPropRow* entry = ListedRow<Leader>(kProps, row);
    if (!entry)
        return false;
    FillPropRow(*entry, entry->switches, descriptor);
    if (entry->propertyId == kxPropLeaderStyle)
        FillStyleRow(descriptor);
    // Each identifier occurs once in kCaptions, so SetChoices runs at most once; rows not named
    // there get no captions.
    for (const Captions& captions : kCaptions)
        if (captions.propertyId == entry->propertyId)
            descriptor.SetChoices(Caption(captions.keys[0]), Caption(captions.keys[1]), Caption(captions.keys[2]));
    return true;
}

bool KxDbLeader::GetPropText(int propertyId, std::u16string& shown) const
{
    using namespace leader_properties_detail;
    // Only the style needs the dimension's help here, asked for under the dimension's identifier.
    // The elevation's row formats Z() itself.
    return TextByTable<Leader>(kProps, *this, propertyId, shown, [&] {
        return propertyId == kxPropLeaderStyle && GetDimPropText(kxPropDimStyle, shown);
    });
}

bool KxDbLeader::SetPropText(int propertyId, std::u16string_view typed)
{
    using namespace leader_properties_detail;
    // The zero test comes first, so an identifier that is not the dimension's never reaches
    // SetDimPropText and the lambda answers false.
    return ParseByTable<Leader>(kProps, *this, propertyId, typed, [&] {
        const int dimensionId = DimensionIdOf(propertyId);
        return dimensionId != 0 && SetDimPropText(dimensionId, typed);
    });
}

bool KxDbLeader::GetPropValue(int propertyId) const
{
    return ReadByTable<KxDbLeader>(leader_properties_detail::kProps, *this, propertyId);
}

bool KxDbLeader::PutPropValue(int propertyId, PropCellKind cell)
{
    // The row for kxPropLeaderOriginX, for instance, names SetOriginX, which hands the present y
    // to SetOrigin, so one coordinate changes and the other stays.
    return WriteByTable<KxDbLeader>(leader_properties_detail::kProps, *this, propertyId, cell);
}

} // namespace kx
