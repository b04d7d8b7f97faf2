#pragma once
// The text form of 64-bit object handles: lower-case hexadecimal without leading zeros, the empty
// text for 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// Empty text and texts longer than 16 characters give 0. Digits of either case are read; any other
// character counts as the digit 0 ("1G" gives 16).
uint64_t HexToHandle(std::u16string_view text);

std::u16string HandleToHex(uint64_t handle);
// The same written at the end of a room of 16 units: the text starts at the answer.
char16_t* HandleToHexAtEnd(uint64_t handle, char16_t (&room)[16]);

} // namespace kx
