#pragma once
// The drawing's dimension styles; its current record is given to every new dimension and leader.
#include "database/symbol_table.h"

namespace kx {

class KxDbDimStyleTable : public KxDbSymbolTable {
public:
    explicit KxDbDimStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::DimStyle) {}
};

} // namespace kx
