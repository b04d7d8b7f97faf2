/*
 * Creates the text styles of a drawing's table. Add settles the name first, so a refused one
 * leaves the table untouched, then joins the new style to the table and names it there.
 */
#include "database/text_style_table.h"

#include "database/record_names.h"
#include "database/text_style.h"

namespace kx {

KxDbTextStyle* KxDbTextStyleTable::FirstStyle() const
{
    return static_cast<KxDbTextStyle*>(First());
}

KxDbTextStyle* KxDbTextStyleTable::Add(std::u16string_view name, std::u16string_view fontFile)
{
    std::optional<std::u16string> chosen = ChooseRecordName(*this, name, u"Style", kLastGeneratedName);
    if (!chosen)
        return nullptr;
    auto* style = Join(std::make_unique<KxDbTextStyle>(Drawing(), fontFile));
    // A style flagged as standard keeps the name it already has.
    if (!style->IsStandard())
        RenameRecord(style, *chosen);
    return style;
}

KxDbTextStyle* KxDbTextStyleTable::AddStandard()
{
    return Add(u"Standard", u"");
}

} // namespace kx
