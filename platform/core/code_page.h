#pragma once
// The Windows "ANSI" code page (Windows-1252) as the system's 8-bit text encoding: profile and
// configuration files, MIF files and other "ANSI" text files are read and written through it.
#include <string>
#include <string_view>

namespace platform {

// Every byte maps to one UTF-16 unit; the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as the Windows conversion does.
std::u16string AnsiToUtf16(std::string_view ansi);
// The same appended to a text.
void AppendAnsiAsUtf16(std::u16string& out, std::string_view ansi);

// Characters with no Windows-1252 byte become '?'.
std::string Utf16ToAnsi(std::u16string_view text);
// The same appended to bytes.
void AppendUtf16AsAnsi(std::string& out, std::u16string_view text);
// The Windows-1252 byte of one UTF-16 unit, '?' when it has none.
char Utf16UnitToAnsi(char16_t unit);

// The UTF-16 unit of one Windows-1252 byte.
char16_t AnsiByteToUtf16(unsigned char byte);

} // namespace platform
