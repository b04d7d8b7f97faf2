/*
 * Creates, names, renames and finds the views of a drawing. Add settles the name before it builds
 * the record, so a refused name leaves the table as it was. The first record becomes the model
 * view and later ones get their name through RenameRecord. Generated names are a language-table
 * stem plus the first free number, and RegisterViewStrings supplies the built-in stems.
 */
#include "database/view_table.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "foundation/lang_tables.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace view_table_detail {

// Further model views count from 2, since the bare stem already stands for the model view itself.
constexpr int kFirstModelNumber = 2;
constexpr int kLastNumber = 999;

std::u16string Numbered(std::u16string_view stem, int number)
{
    return std::u16string(stem) + platform::FormatInteger(number);
}

constexpr LangText kTexts[] = {
    {u"BLK_MODEL", u"Model"},
    {u"BLK_LAYOUT", u"Layout"},
};

} // namespace view_table_detail

KxDbView* KxDbViewTable::FirstView() const
{
    return static_cast<KxDbView*>(First());
}

KxDbView* KxDbViewTable::Add(std::u16string_view name, KxDbBlock* block)
{
    if (!block && Drawing())
        block = Drawing()->ModelSpace();
    const bool paperLayout = block && block->Type() == kBlockPaperSpace;
    std::u16string wanted;
    if (!name.empty() && name != u"*") {
        wanted = name.substr(0, KxDbTableRecord::kMaxNameLength);
        // The cut name is looked up, so two long names that differ only past the limit count as
        // the same.
        if (FindByName(wanted))
            return nullptr;
    } else if (!MakeLayoutName(paperLayout, wanted, name == u"*")) {
        return nullptr;
    }
    // Read before Join adds the record, after which the table is no longer empty.
    const bool modelView = IsEmpty();
    auto* view = Join(std::make_unique<KxDbView>(Drawing(), paperLayout, modelView));
    // The model view is shown by its language name and keeps none of its own.
    if (!modelView)
        RenameRecord(view, wanted);
    view->SetBlock(block, false);
    CVyList::Sort(&KxDbSymbolTable::CompareSortKey);
    return view;
}

KxDbView* KxDbViewTable::AppendForRead()
{
    return Emplace<KxDbView>(Drawing(), false, IsEmpty());
}

bool KxDbViewTable::MakeLayoutName(bool layout, std::u16string& name, bool star) const
{
    using namespace view_table_detail;
    const std::u16string base(GetLangText(layout ? u"BLK_LAYOUT" : u"BLK_MODEL"));
    for (int number = layout ? 1 : kFirstModelNumber; number <= kLastNumber; ++number) {
        const std::u16string plain = Numbered(base, number);
        if (layout) {
            if (!FindByName(plain)) {
                name = plain;
                return true;
            }
            continue;
        }
        const std::u16string starred = u"*" + plain;
        if (!FindByName(plain) && !FindByName(starred)) {
            // A number taken in either form is passed over: with "*Model2" present and nothing
            // else, both the plain and the starred request get number 3.
            name = star ? starred : plain;
            return true;
        }
    }
    name.clear();
    return false;
}

bool KxDbViewTable::Rename(KxDbView* view, std::u16string_view name)
{
    if (!view || name.empty() || view->IsStandard())
        return false;
    return RenameRecord(view, name);
}

KxDbView* KxDbViewTable::GetByBlock(const KxDbBlock* block) const
{
    for (KxDbView* view = FirstView(); view; view = view->NextView())
        if (view->Block() == block)
            return view;
    return nullptr;
}

std::span<const LangText> ViewStrings()
{
    return view_table_detail::kTexts;
}

void RegisterViewStrings()
{
    AddLangStrings(ViewStrings());
}

} // namespace kx
