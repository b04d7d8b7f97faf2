#pragma once
// The drawing's text styles. Its current record is the style new texts take; the first style of the
// list is the one dimension styles fall back to.
#include "database/symbol_table.h"

#include <string_view>

namespace kx {

class KxDbTextStyle;

class KxDbTextStyleTable : public KxDbSymbolTable {
public:
    static constexpr int kLastGeneratedName = 99;

    explicit KxDbTextStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::TextStyle) {}

    KxDbTextStyle* FirstStyle() const;

    // A new style with the font file (at most 31 characters; "simplex" when empty). An empty name
    // takes the first free "Style1" to "Style99". Null for a taken name or when no name is free.
    KxDbTextStyle* Add(std::u16string_view name, std::u16string_view fontFile);
    // The drawing's default style "Standard" with the default font.
    KxDbTextStyle* AddStandard();
};

} // namespace kx
