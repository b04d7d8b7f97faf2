// The property table of a loaded font, reached by its handle: its names, design height, header
// switches, glyph count and the glyph of the selected character code.
#include "engine/api/font_properties.h"

#include "database/prop_table.h"
#include "foundation/font.h"

namespace kx {

namespace font_properties_detail {

using Cells = PropertyCells;
using Cell = PropCellKind;

constexpr KxPropSpec<KxFont> kProps[] = {
    {{281, 0, 0, nullptr},
     "kxPropFontFileName",
     KxPropValue::Text,
     [](const KxFont& o, Cells&) { return (SetTextCell(o.FileName()), true); }},
    {{282, 0, 0, nullptr},
     "kxPropFontName",
     KxPropValue::Text,
     [](const KxFont& o, Cells&) { return (SetTextCell(o.Name()), true); }},
    {{283, 0, 0, nullptr},
     "kxPropFontDesignHeight",
     KxPropValue::Float,
     [](const KxFont& o, Cells& cells) { return (cells.floatValue = o.DesignHeight(), true); }},
    {{284, 0, 0, nullptr},
     "kxPropFontHeaderFlag",
     KxPropValue::Bool,
     [](const KxFont& o, Cells& cells) { return (cells.boolValue = o.HeaderFlag() != 0, true); }},
    {{285, 0, 0, nullptr},
     "kxPropFontPointFlags",
     KxPropValue::Bool,
     [](const KxFont& o, Cells& cells) { return (cells.boolValue = o.HasPointFlags(), true); }},
    {{286, 0, 0, nullptr},
     "kxPropFontGlyphCount",
     KxPropValue::Int,
     [](const KxFont& o, Cells& cells) { return (cells.intValue = int32_t(o.GlyphCount()), true); }},
    {{287, 0, 0, nullptr},
     "kxPropFontGlyphCode",
     KxPropValue::Int,
     [](const KxFont& o, Cells& cells) { return (cells.intValue = int32_t(o.CurrentGlyphCode()), true); },
     [](KxFont& o, const Cells& cells, Cell cell) {
         return cell == Cell::Int && (o.SetCurrentGlyphCode(uint32_t(cells.intValue)), true);
     }},
    // The glyph loads on first use: the font a handle reaches is a live, changeable one.
    {{288, 0, 0, nullptr},
     "kxPropFontGlyph",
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
