#pragma once
// The drawing's linetypes; its current record is the linetype new entities take.
#include "database/symbol_table.h"

namespace kx {

class KxDbLinetypeTable : public KxDbSymbolTable {
public:
    explicit KxDbLinetypeTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Linetype) {}
};

} // namespace kx
