/*
 * Creates dimension styles ready for use; the name is settled before anything is made, so a
 * refused name adds no style.
 */
#include "database/dim_style_table.h"

#include "database/dim_style.h"
#include "database/drawing.h"
#include "database/record_names.h"
#include "database/text_style_table.h"

namespace kx {

KxDbDimStyle* KxDbDimStyleTable::Add(std::u16string_view name)
{
    std::optional<std::u16string> chosen = ChooseRecordName(*this, name, u"Style", kLastGeneratedName);
    if (!chosen)
        return nullptr;
    auto made = std::make_unique<KxDbDimStyle>(Drawing());
    made->SetDefaults();
    KxDbDimStyle* style = Join(std::move(made));
    // A standard style is not renamed; for others the chosen name is applied once the table holds
    // the record.
    if (!style->IsStandard())
        RenameRecord(style, *chosen);
    if (Drawing()) // marks the drawing modified too
        style->SetTextStyle(Drawing()->TextStyles().FirstStyle());
    return style;
}

} // namespace kx
