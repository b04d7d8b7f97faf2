/*
 * Builds the key that sorts a block's entities into take-off rows, then answers from that key what
 * a row is called, how it is measured, coloured and coded. MakeRowKey fills a RowKey from an
 * entity's properties as the grouping asks, and MatchesKey compares every part of it with a row's
 * own. The naming and colour methods read only the stored key and the records it points to;
 * selecting is what reaches the entities.
 */
#include "app/takeoff/takeoff_row.h"

#include "app/model/colour_texts.h"
#include "app/model/decimal_text.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "platform/core/number_text.h"

namespace takeoff_row_detail {

struct TextProperties {
    int kind;
    int style;
    int height;
};
// Each kind of text keeps its style and height under properties of its own.
constexpr TextProperties kTexts[] = {{kxEntText, kxPropTextStyle, kxPropTextHeight},
                                     {kxEntTextWin, kxPropWinTextStyle, kxPropWinTextHeight},
                                     {kxEntMText, kxPropMTextStyle, kxPropMTextHeight},
                                     {kxEntArcText, kxPropArcTextStyle, kxPropArcTextHeight}};

const TextProperties* TextPropertiesOf(int kind)
{
    for (const TextProperties& text : kTexts)
        if (text.kind == kind)
            return &text;
    return nullptr;
}

std::u16string NameOf(KxHandle record)
{
    return record ? PropText(record, kxPropRecordName) : std::u16string();
}

} // namespace takeoff_row_detail

using namespace takeoff_row_detail;

bool MakeRowKey(KxHandle entity, const TakeoffGrouping& grouping, RowKey& key)
{
    // Parts the grouping leaves out keep these defaults in every key: without byColour, entities
    // of colours 1 and 5 both get colour 0 and can share a row.
    key = RowKey{};
    if (grouping.byLayer)
        key.layer = PropHandle(entity, kxPropEntLayer);
    key.kind = PropInt(entity, kxPropEntKind);
    if (grouping.byLineType)
        key.lineType = PropHandle(entity, kxPropEntLinetype);
    if (grouping.byColour)
        key.colour = PropInt(entity, kxPropEntColorIndex);
    if (key.kind == kxEntPolyline) {
        if (PropBool(entity, kxPropPlineClosed))
            key.kind += kClosedKindOffset;
        if (grouping.byWidth)
            key.width = PropFloat(entity, kxPropPlineConstWidth);
    } else if (key.kind == kxEntMline) {
        if (PropBool(entity, kxPropMlineClosed))
            key.kind += kClosedKindOffset;
    } else if (key.kind == kxEntBlockRef) {
        key.block = PropHandle(entity, kxPropBlkRefBlock);
        // The key is already partly filled here, so on false the caller must not use it.
        if (NameOf(key.block).starts_with(u"*"))
            return false;
    } else if (const TextProperties* text = TextPropertiesOf(key.kind)) {
        // For texts the style replaces the line type and the height goes into width. Both depend
        // on byLineType; byWidth has no say here.
        key.lineType = nullptr;
        if (grouping.byLineType) {
            key.lineType = PropHandle(entity, text->style);
            key.width = PropFloat(entity, text->height);
        }
    }
    return true;
}

cUnMetre::cUnMetre(KxHandle measured) : entities(measured) {}

void cUnMetre::ClearKey()
{
    static_cast<RowKey&>(*this) = RowKey{};
}

bool cUnMetre::MatchesKey(const RowKey& key) const
{
    return layer == key.layer && kind == key.kind && block == key.block && lineType == key.lineType &&
        colour == key.colour && width == key.width;
}

int cUnMetre::ComputeGeomClass() const
{
    // A takeoff measures circles and rectangles as surfaces, where the drawing counts them as
    // point-like.
    if (kind == kxEntCircle || kind == kxEntRect)
        return 1;
    return GeometryClassOfType(kind);
}

std::u16string cUnMetre::GetTypeLabel() const
{
    return EntityTypeLabel(kind);
}

std::u16string cUnMetre::GetLayerName() const
{
    return NameOf(layer);
}

std::u16string cUnMetre::GetLineTypeName() const
{
    return NameOf(lineType);
}

std::u16string cUnMetre::GetBlockName() const
{
    return NameOf(block);
}

int cUnMetre::KeyColourRgb() const
{
    constexpr int kByLayer = 256;
    // Colour 256 on a layer of colour 3 gives the RGB of palette entry 3.
    return PaletteColorToRgb(colour == kByLayer ? PropInt(layer, kxPropLayerColorIndex) : colour);
}

std::u16string cUnMetre::GetKindCode(const TakeoffGrouping& grouping) const
{
    const int geometry = ComputeGeomClass();
    static constexpr char16_t kLetters[] = u"CLPT";
    // Class 5 has no letter and must leave before the lookup: classes 1 to 4 read kLetters at 0 to
    // 3.
    if (geometry == 5)
        return u"";
    std::u16string code = kLetters[geometry - 1] + GetLayerName();
    if (geometry == 3)
        code += GetBlockName();
    if (grouping.byLineType && geometry != 3)
        code += GetLineTypeName();
    // Width comes before colour. A class 2 row on layer "MUR" with line type "AXE" and colour 3,
    // grouped without width, gives "LMURAXE|3".
    if (grouping.byWidth)
        code += u"|" + FormatDecimal(grouping.decimalSeparator, -1, false, width);
    if (grouping.byColour)
        code += u"|" + platform::FormatInteger(colour);
    return code;
}

void cUnMetre::SetSelected(bool on)
{
    selected = on;
    entities.SelectInBlock(on);
}

void cUnMetre::SetIncluded(bool included)
{
    // Switching a row either way unselects it first, so an excluded row does not keep its entities
    // selected.
    SetSelected(false);
    excluded = !included;
}

int CompareRows(const cUnMetre& a, const cUnMetre& b)
{
    int order = a.GetTypeLabel().compare(b.GetTypeLabel());
    if (order == 0)
        order = a.GetLayerName().compare(b.GetLayerName());
    // compare may return any signed number; callers get just -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
