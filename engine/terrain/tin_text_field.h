#pragma once
// The optional text of the terrain records: an Int1 that is 1 when the text exists, then the text only
// in that case. The model keeps no empty texts, so an empty text is written as absent.
#include "foundation/vy_stream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

// The longest text the terrain records read.
constexpr size_t kMaxFlaggedText = 1023;

void WriteFlaggedText(CVyStream& stream, std::u16string_view text);
// The text that follows a set flag; maxLength is at most kMaxFlaggedText.
bool ReadTextAfterFlag(CVyStream& stream, size_t maxLength, std::u16string& text);

// False when the flag says there is no text (or the stream failed); `text` then holds nothing. A
// stored text longer than maxLength fails the stream. Inline: a million-point record reads two flags
// a point, mostly clear.
inline bool ReadFlaggedText(CVyStream& stream, size_t maxLength, std::u16string& text)
{
    text.clear();
    return stream.ReadInt1() != 0 && ReadTextAfterFlag(stream, maxLength, text);
}

} // namespace kx
