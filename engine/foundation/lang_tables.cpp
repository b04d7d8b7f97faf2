/*
 * Holds the default and the current language table in one engine area and answers text lookups
 * from them. Registering a tag appends to both tables, and a lookup tries the current one before
 * falling back to the default. Lookups walk the lists from the head, so their cost grows with the
 * number of tags.
 */
#include "foundation/lang_tables.h"

#include "foundation/engine_context.h"

#include <memory>

namespace kx {

namespace lang_tables_detail {
// The lists own their entries and cannot be copied, so the area holds them through pointers to stay
// resettable.
struct LangTablesArea {
    // Filled on construction, so the accessors dereference both pointers without a null check.
    std::unique_ptr<CVyLangTable> defaultTable = std::make_unique<CVyLangTable>();
    std::unique_ptr<CVyLangTable> currentTable = std::make_unique<CVyLangTable>();
};

LangTablesArea& Area()
{
    return EngineArea<LangTablesArea>();
}
} // namespace lang_tables_detail

CVyLangTable& DefaultLangTable()
{
    return *lang_tables_detail::Area().defaultTable;
}

CVyLangTable& CurrentLangTable()
{
    return *lang_tables_detail::Area().currentTable;
}

void InitLangTables()
{
    // Replaces the table objects themselves, so references to the old tables or their entries
    // dangle afterwards; ResetLangTables keeps the tables and deletes only the entries.
    lang_tables_detail::Area() = lang_tables_detail::LangTablesArea{};
}

void ResetLangTables()
{
    DefaultLangTable().entries.Clear();
    DefaultLangTable().SetName(u"English");
    CurrentLangTable().entries.Clear();
    CurrentLangTable().SetName(u"unknown");
}

void AddLangString(std::u16string_view key, std::u16string_view englishText)
{
    DefaultLangTable().Append(key, englishText);
    // The empty entry lets an updating ReadLangFile find the key, so tags must be registered
    // before such a read.
    CurrentLangTable().Append(key, u"");
}

void AddLangStrings(std::span<const LangText> texts)
{
    for (const LangText& text : texts)
        AddLangString(text.key, text.english);
}

CVyLangStr* FindLangString(const CVyLangTable& table, std::u16string_view key)
{
    for (CVyLangStr* entry = table.FirstEntry(); entry; entry = entry->NextEntry())
        if (entry->Key() == key)
            return entry;
    return nullptr;
}

std::u16string_view GetLangText(std::u16string_view key)
{
    const CVyLangStr* current = FindLangString(CurrentLangTable(), key);
    // A missing tag makes the key itself the candidate, so a non-empty key returns without
    // consulting the default table.
    std::u16string_view candidate = current ? std::u16string_view(current->Text()) : key;
    if (!candidate.empty())
        return candidate;
    const CVyLangStr* english = FindLangString(DefaultLangTable(), key);
    return english ? std::u16string_view(english->Text()) : key;
}

std::u16string GetLangTextOr(std::u16string_view key, std::u16string_view fallback)
{
    // Only the default table decides whether a tag counts as registered. The result is a copy, so
    // it survives later table changes.
    return std::u16string(FindLangString(DefaultLangTable(), key) ? GetLangText(key) : fallback);
}

} // namespace kx
