#pragma once
// UTF-8 <-> UTF-16 conversion. Engine and program text is UTF-16 (char16_t); UTF-8 is used only at
// the operating-system boundary (paths, fonts, Cairo, PROJ).
#include <string>
#include <string_view>

namespace platform {

// Ill-formed input (bad lead or continuation bytes, overlong forms, surrogates encoded in UTF-8,
// values above U+10FFFF) becomes U+FFFD, one per offending byte sequence.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The text cut to at most `limit` code units, one fewer where the cut would split a surrogate pair:
// a cut text never ends in half a character.
std::u16string_view Utf16Prefix(std::u16string_view utf16, std::size_t limit);

} // namespace platform
