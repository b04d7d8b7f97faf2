#pragma once
// The engine's own UTF-8 conversion, used by the annotated text form of the record stream. It works
// unit by unit and is deliberately not platform::Utf8ToUtf16/Utf16ToUtf8: a surrogate pair is written
// as two three-byte sequences (and read back as the same two units), four-byte sequences are not
// read, and bad bytes are dropped instead of becoming U+FFFD. Files written by the engine keep that
// form, so the two conversions must stay apart.
#include <string>
#include <string_view>

namespace kx {

// Decodes at most min(bytes, capacity - 1) input bytes, ending early at a zero byte or a sequence
// that decodes to zero. One-, two- and three-byte sequences give one unit each; any other byte
// (stray continuation, four-byte lead, lead without its continuation bytes) is skipped.
std::u16string Utf8ToWide(std::string_view utf8, size_t capacity);

// Encodes each unit on its own in one to three bytes, up to a zero unit, stopping before the first
// unit that no longer fits in capacity - 1 bytes (room for a terminator); nothing below a capacity
// of 3.
std::string WideToUtf8(size_t capacity, std::u16string_view text);

} // namespace kx
