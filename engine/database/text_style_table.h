#pragma once
// The drawing's text styles.
#include "database/symbol_table.h"

namespace kx {

class KxDbTextStyleTable : public KxDbSymbolTable {
public:
    explicit KxDbTextStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::TextStyle) {}
};

} // namespace kx
