#pragma once
// The drawing's views and layouts; its current record is the drawing's active view.
#include "database/symbol_table.h"
#include "foundation/lang_tables.h"

#include <string>
#include <string_view>

namespace kx {

class KxDbBlock;
class KxDbView;

class KxDbViewTable : public KxDbSymbolTable {
public:
    explicit KxDbViewTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::View) {}

    KxDbView* FirstView() const;
    // A new view of the block (model space for none). A name is kept to 159 characters and must be
    // free; no name, or "*", asks for a generated one ("*" the starred form of a model view name).
    // The first view of a table is the model view: it keeps no name of its own. Null for a taken
    // name or when no name is free.
    KxDbView* Add(std::u16string_view name, KxDbBlock* block);
    // An empty view for the drawing reader to fill, without an identifier.
    KxDbView* AppendForRead();
    // Layouts: "Layout1", "Layout2"...; model views "Model2"... whose plain and starred forms are both
    // free. False (empty name) when none of 999 is free.
    bool MakeLayoutName(bool layout, std::u16string& name, bool star) const;
    // False for an empty name, the model view or a taken name.
    bool Rename(KxDbView* view, std::u16string_view name);
    // The first view showing the block, or null.
    KxDbView* GetByBlock(const KxDbBlock* block) const;
};

// The built-in English names of the model view and of layouts, and their registration.
std::span<const LangText> ViewStrings();
void RegisterViewStrings();

} // namespace kx
