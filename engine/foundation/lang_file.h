#pragma once
// Language files: a language table in the engine's binary form, little-endian, texts as UTF-16 units
// without terminators:
//   signature    16 bytes: "KXLNG%02d" of the language number as UTF-16, zero-padded (a number of
//                100 or more fills the eighth unit with its third digit)
//   name         16-bit length, the units
//   records      per entry: 16-bit key length, the key, 16-bit text length, the text
//   end marker   16 bits, 31333
#include "foundation/lang_string.h"

#include <string>
#include <string_view>

namespace kx {

// What a reader takes; longer keys or texts end the read with failure.
inline constexpr size_t kMaxLangKeyLength = 40;
inline constexpr size_t kMaxLangTextLength = 250;

// Encodes the table; with keysOnly every text is written empty (a template for translators). False,
// with nothing encoded, when a key or text is longer than a reader takes.
bool WriteLangFile(const CVyLangTable& table, bool keysOnly, std::string& bytes);

// Reads a language file into the table: its number and name, then the records. Replace mode
// empties the table first and appends every record in file order; update mode only changes the
// texts of keys the table already has. False for a wrong signature (table unchanged), and for an
// over-long key or text or a file that ends before the end marker (what was read stays).
bool ReadLangFile(CVyLangTable& table, bool replace, std::string_view bytes);

// The current table from or to a file. A name without a folder separator is taken in the engine's
// Languages folder. False when the file cannot be read or written, or as above. A table that a
// reader could not take back is refused before the file is touched.
bool LoadLangFile(std::u16string_view path, bool replace);
bool SaveLangFile(std::u16string_view path, bool keysOnly);

} // namespace kx
