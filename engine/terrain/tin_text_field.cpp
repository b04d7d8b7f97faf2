#include "terrain/tin_text_field.h"

#include <algorithm>

namespace kx {

void WriteFlaggedText(CVyStream& stream, std::u16string_view text)
{
    stream.WriteInt1(text.empty() ? 0 : 1);
    if (!text.empty())
        stream.WriteText(text);
}

bool ReadTextAfterFlag(CVyStream& stream, size_t maxLength, std::u16string& text)
{
    // On the stack: a record of named points reads a text per point.
    char16_t buffer[kMaxFlaggedText + 1];
    if (!stream.ReadText(buffer, std::min(maxLength, kMaxFlaggedText) + 1))
        return false;
    text = buffer;
    return true;
}

} // namespace kx
