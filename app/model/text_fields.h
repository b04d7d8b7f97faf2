#pragma once
// Fields of a text cut at a separator, and quote handling, for the program's exchange files.
#include <cstdint>
#include <string>
#include <string_view>

// The n-th field (from 1) of the text cut at the separator's first character; with a blank
// separator a run of blanks is one separator. Empty past the last field or below 1.
std::u16string GetField(const std::u16string& text, int n, const std::u16string& separator);
// The text from the start of the n-th field to its end, separators included; with a blank separator
// the text is trimmed first and a run of blanks is one separator.
std::u16string GetFieldsFrom(const std::u16string& text, int n, const std::u16string& separator);
// The text without its leading and trailing blanks.
std::u16string TrimBlanks(std::u16string_view text);
// The last "/" field: the file name at the end of an address.
std::u16string GetLastSlashField(const std::u16string& text);
// Every double quote becomes a blank.
std::u16string QuotesToSpaces(const std::u16string& text);
// A leading double quote becomes a blank and leading blanks go; a trailing double quote becomes a
// blank (which stays).
std::u16string Unquote(const std::u16string& text);
// The four bytes of a 32-bit integer in reverse order (big-endian fields of shapefiles).
std::int32_t SwapInt32(std::int32_t value);
std::int32_t FromBigEndian32(std::int32_t value);
