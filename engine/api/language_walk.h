#pragma once
// The host's walk over the language tables: one cursor in the default table and one in the current
// table, moved together, read through global properties 251 to 253.
#include <string_view>

namespace kx {

class CVyLangStr;

// "*F" puts both cursors on the first entries; "*N" moves both to the next ones, and does nothing
// once the default table's cursor has run out. True while the default table's cursor is on an entry;
// false for any other text.
bool StepLanguageWalk(std::u16string_view control);

// The entries under the cursors; null past the end, before a walk, or when the tables changed so
// that the position no longer holds an entry.
const CVyLangStr* WalkDefaultEntry();
const CVyLangStr* WalkCurrentEntry();

} // namespace kx
