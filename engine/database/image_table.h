#pragma once
// The drawing's raster image records.
#include "database/symbol_table.h"

namespace kx {

class KxDbImageTable : public KxDbSymbolTable {
public:
    explicit KxDbImageTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Image) {}
};

} // namespace kx
