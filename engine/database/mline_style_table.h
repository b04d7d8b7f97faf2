#pragma once
// The drawing's multiline styles; its current record is the style new multilines take.
#include "database/symbol_table.h"

#include <string_view>

namespace kx {

class KxDbMlineStyle;

class KxDbMlineStyleTable : public KxDbSymbolTable {
public:
    static constexpr int kLastGeneratedName = 99;

    explicit KxDbMlineStyleTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::MlineStyle) {}

    // A new style with the two default lines at +1 and -1. An empty name takes the first free
    // "Style1" to "Style99". Null for a taken name or when no name is free.
    KxDbMlineStyle* Add(std::u16string_view name);
    // The drawing's default style "Standard".
    KxDbMlineStyle* AddStandard() { return Add(u"Standard"); }
    // False for the standard style or a taken name; an empty name changes nothing (true).
    bool Rename(KxDbMlineStyle* style, std::u16string_view name);
    // Every style keeps (true) or drops (false) its edit snapshot.
    void SaveSnapshots(bool keep);
};

} // namespace kx
