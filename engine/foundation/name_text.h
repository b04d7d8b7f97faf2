#pragma once
// Small operations on names: trimming and the loose match used to find a replacement font.
#include <string>
#include <string_view>

namespace kx {

// Removes blanks (U+0020 only) from the end; an all-blank text becomes empty.
void TrimTrailingSpaces(std::u16string& text);

// True when the two names, cut to 31 characters and compared without ASCII case, share a run of at
// least three equal characters at the same positions ("arial" and "Arial Narrow", "Times" and
// "Timor"; not "abc" and "xbc").
bool NamesMatchLoosely(std::u16string_view a, std::u16string_view b);

} // namespace kx
