#pragma once
// 8-bit and double-byte text in a font's code page to UTF-16. The code-page type comes from the
// font's character set or from a text's multibyte escape:
//   0 the system "ANSI" code page (Windows-1252 here)
//   1 to 9 Windows 1250, 1251, 1252, 1253, 1254, 1255, 1256 (first edition), 1257 and DOS 862
//   10 a Hebrew keyboard layout (Latin letters typed on a Hebrew keyboard)
//   11 Windows 874 (Thai)
//   13 to 16 Windows 932 (Shift-JIS), 936 (GBK), 949 (Korean), 950 (Big5)
//   12 and anything else: no conversion, the result is empty.
#include <string>
#include <string_view>

namespace kx {

// Converts up to the first zero byte, storing at most capacity - 1 units. Bytes the code page leaves
// undefined, and bytes of a double-byte page that neither stand alone nor lead a character, are
// skipped; a lead byte whose trail byte is unknown ends the conversion.
std::u16string CodePageToWide(std::string_view bytes, int type, size_t capacity);

} // namespace kx
