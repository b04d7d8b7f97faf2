#pragma once
// The drawing's layers; its current record is the layer new entities go on.
#include "database/symbol_table.h"

namespace kx {

class KxDbLayerTable : public KxDbSymbolTable {
public:
    explicit KxDbLayerTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Layer) {}
};

} // namespace kx
