#pragma once
// The drawing's dimension styles; its current record is given to every new dimension and leader.
#include "database/symbol_table.h"

#include <string_view>

namespace kx {

class KxDbDimStyle;

class KxDbDimStyleTable : public KxDbSymbolTable {
public:
    static constexpr int kLastGeneratedName = 99;

    explicit KxDbDimStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::DimStyle) {}

    // A new style with the default values and the drawing's first text style. An empty name takes
    // the first free "Style1" to "Style99". Null for a taken name or when no name is free.
    KxDbDimStyle* Add(std::u16string_view name);
    // The drawing's default style "Standard".
    KxDbDimStyle* AddStandard() { return Add(u"Standard"); }
};

} // namespace kx
