// The property table of a loaded font, reached by its handle: its names, design height, header
// switches, glyph count and the glyph of the selected character code.
#include "engine/api/font_properties.h"

#include "database/prop_table.h"
#include "foundation/font.h"
#include "foundation/property_ids.h"

namespace kx {

namespace font_properties_detail {

using Cells = PropertyCells;
using Cell = PropCellKind;

constexpr KxPropSpec<KxFont> kProps[] = {
    ValueRow<KxFont, &KxFont::FileName>(kxPropFontFileName),
    ValueRow<KxFont, &KxFont::Name>(kxPropFontName),
    ValueRow<KxFont, &KxFont::DesignHeight>(kxPropFontDesignHeight),
    ValueRow<KxFont, [](const KxFont& o) { return o.HeaderFlag() != 0; }>(kxPropFontHeaderFlag),
    ValueRow<KxFont, &KxFont::HasPointFlags>(kxPropFontPointFlags),
    ValueRow<KxFont, &KxFont::GlyphCount>(kxPropFontGlyphCount),
    {{kxPropFontGlyphCode, 0, 0, nullptr},
     KxPropValue::Int,
     [](const KxFont& o, Cells& cells) { return (cells.intValue = int32_t(o.CurrentGlyphCode()), true); },
     [](KxFont& o, const Cells& cells, Cell cell) {
         return cell == Cell::Int && (o.SetCurrentGlyphCode(uint32_t(cells.intValue)), true);
     }},
    // The glyph loads on first use: the font a handle reaches is a live, changeable one.
    {{kxPropFontGlyph, 0, 0, nullptr},
     KxPropValue::Handle,
     [](const KxFont& o, Cells& cells) {
         KxFont& font = const_cast<KxFont&>(o);
         return (cells.handle = const_cast<KxGlyph*>(font.GetGlyph(font.CurrentGlyphCode())), true);
     }},
};

} // namespace font_properties_detail

std::span<const KxPropSpec<KxFont>> FontPropTable()
{
    return font_properties_detail::kProps;
}

} // namespace kx
