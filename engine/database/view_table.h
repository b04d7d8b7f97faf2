#pragma once
// The drawing's views and layouts; its current record is the drawing's active view.
#include "database/symbol_table.h"

namespace kx {

class KxDbViewTable : public KxDbSymbolTable {
public:
    explicit KxDbViewTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::View) {}
};

} // namespace kx
