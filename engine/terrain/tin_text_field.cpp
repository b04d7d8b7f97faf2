#include "terrain/tin_text_field.h"

#include <vector>

namespace kx {

void WriteFlaggedText(CVyStream& stream, std::u16string_view text)
{
    stream.WriteInt1(text.empty() ? 0 : 1);
    if (!text.empty())
        stream.WriteText(text);
}

bool ReadTextAfterFlag(CVyStream& stream, size_t maxLength, std::u16string& text)
{
    std::vector<char16_t> buffer(maxLength + 1);
    if (!stream.ReadText(buffer.data(), buffer.size()))
        return false;
    text = buffer.data();
    return true;
}

} // namespace kx
