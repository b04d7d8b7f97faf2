#pragma once
// The font replacement pairs ("name;replacement" lines of an ANSI text file in the Config folder),
// carried from the file at start-up and back at the end.
#include "foundation/vy_list.h"

#include <string>
#include <string_view>

namespace kx {

class KxRepFont : public CVyObject {
public:
    std::u16string name;
    std::u16string replacement;
};

const CVyList& FontReplacements();
// Empties the list and forgets the file.
void ClearFontReplacements();
// Appends a pair whose two names are not empty; false otherwise.
bool AddFontReplacement(std::u16string_view name, std::u16string_view replacement);
// Empties the list and reads the file, remembered for the save: one pair per line up to the first
// empty line. A missing file leaves the list empty.
void LoadFontReplacements(std::u16string_view path);
// Writes every pair to the remembered file; false when there is none or it cannot be written.
bool SaveFontReplacements();

} // namespace kx
