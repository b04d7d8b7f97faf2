/*
 * Adds, renames and snapshots multiline styles; Add settles the name before it creates the record,
 * so a refused name leaves the table without a new style.
 */
#include "database/mline_style_table.h"

#include "database/mline_style.h"
#include "database/record_names.h"

namespace kx {

KxDbMlineStyle* KxDbMlineStyleTable::Add(std::u16string_view name)
{
    std::optional<std::u16string> chosen = ChooseRecordName(*this, name, u"Style", kLastGeneratedName);
    if (!chosen)
        return nullptr;
    auto* style = Join(std::make_unique<KxDbMlineStyle>(Drawing()));
    style->AddDefaultLines();
    if (!style->IsStandard())
        RenameRecord(style, *chosen);
    return style;
}

bool KxDbMlineStyleTable::Rename(KxDbMlineStyle* style, std::u16string_view name)
{
    // Tested before the empty name, so the standard style answers false even when nothing would
    // change.
    if (style->IsStandard())
        return false;
    return name.empty() || RenameRecord(style, name);
}

void KxDbMlineStyleTable::SaveSnapshots(bool keep)
{
    for (KxDbTableRecord* record = First(); record; record = record->NextRecord())
        static_cast<KxDbMlineStyle*>(record)->SaveSnapshot(keep);
}

} // namespace kx
