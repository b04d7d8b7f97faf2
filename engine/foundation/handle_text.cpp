/*
 * Converts 64-bit handles to and from hexadecimal text; both writers share one digit loop that
 * fills a buffer from its end.
 */
#include "foundation/handle_text.h"

#include "platform/core/hex_digit.h"

#include <iterator>

namespace kx {

namespace handle_text_detail {

constexpr size_t kMaxDigits = 16;

} // namespace handle_text_detail

uint64_t HexToHandle(std::u16string_view text)
{
    // Sixteen digits of four bits fill the result exactly, so no digit is shifted out.
    if (text.size() > handle_text_detail::kMaxDigits)
        return 0;
    uint64_t handle = 0;
    for (char16_t c : text) {
        const int digit = platform::HexDigitValue(c);
        handle = handle << 4 | static_cast<uint64_t>(digit < 0 ? 0 : digit);
    }
    return handle;
}

std::u16string HandleToHex(uint64_t handle)
{
    char16_t room[handle_text_detail::kMaxDigits];
    return std::u16string(HandleToHexAtEnd(handle, room), std::end(room));
}

char16_t* HandleToHexAtEnd(uint64_t handle, char16_t (&room)[16])
{
    char16_t* start = std::end(room);
    // The lowest digit is stored first, moving backwards: 0x1A stores 'a', then '1'.
    for (; handle != 0; handle >>= 4)
        *--start = u"0123456789abcdef"[handle & 0xF];
    return start;
}

} // namespace kx
