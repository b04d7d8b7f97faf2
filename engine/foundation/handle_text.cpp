#include "foundation/handle_text.h"

namespace kx {

namespace handle_text_detail {

constexpr size_t kMaxDigits = 16;

// The value of one hexadecimal digit of either case; -1 for anything else.
int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace handle_text_detail

uint64_t HexToHandle(std::u16string_view text)
{
    if (text.size() > handle_text_detail::kMaxDigits)
        return 0;
    uint64_t handle = 0;
    for (char16_t c : text) {
        const int digit = handle_text_detail::HexDigitValue(c);
        handle = handle << 4 | static_cast<uint64_t>(digit < 0 ? 0 : digit);
    }
    return handle;
}

std::u16string HandleToHex(uint64_t handle)
{
    std::u16string text;
    for (; handle != 0; handle >>= 4)
        text.insert(text.begin(), u"0123456789abcdef"[handle & 0xF]);
    return text;
}

} // namespace kx
