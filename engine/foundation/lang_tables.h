#pragma once
// The engine's two process-wide language tables: the default table with the built-in English texts
// and the current table with the texts of the loaded language. Every text the engine shows is looked
// up by its tag here.
#include "foundation/lang_string.h"

#include <span>
#include <string>
#include <string_view>

namespace kx {

CVyLangTable& DefaultLangTable();
CVyLangTable& CurrentLangTable();

// Both tables empty, language number 1, no names (their state when the library loads).
void InitLangTables();

// Deletes every entry of both tables and names them "English" and "unknown"; the numbers stay.
void ResetLangTables();

// Registers a tag: (key, English text) joins the default table and (key, empty text) the current
// one. A key already present is not looked for.
void AddLangString(std::u16string_view key, std::u16string_view englishText);

// A tag with its built-in English text, as the folders list theirs.
struct LangText {
    const char16_t* key;
    const char16_t* english;
};
// Registers each tag of the list in order.
void AddLangStrings(std::span<const LangText> texts);

// The first entry from the head whose key equals the key exactly (case matters), or null.
CVyLangStr* FindLangString(const CVyLangTable& table, std::u16string_view key);

// The text to show for the tag: the current table's text when it is there and not empty; the
// default table's text when the current table holds the tag with an empty text (or the key is
// empty); the key itself when the current table lacks it (a language file that replaced the table
// and left a tag out shows the bare tag) or no table has it. The view points into a table entry or
// is the key given: copy it before the tables or the key change.
std::u16string_view GetLangText(std::u16string_view key);
// The text shown for a registered tag; the fallback for a tag no table registers (a part of the
// engine working without the interface's tables).
std::u16string GetLangTextOr(std::u16string_view key, std::u16string_view fallback);

} // namespace kx
