#pragma once
// The drawing's multiline styles.
#include "database/symbol_table.h"

namespace kx {

class KxDbMlineStyleTable : public KxDbSymbolTable {
public:
    explicit KxDbMlineStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::MlineStyle) {}
};

} // namespace kx
