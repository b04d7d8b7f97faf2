#pragma once
// The optional text of the terrain records: an Int1 that is 1 when the text exists, then the text only
// in that case. The model keeps no empty texts, so an empty text is written as absent.
#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

class CVyStream;

void WriteFlaggedText(CVyStream& stream, std::u16string_view text);
// False when the flag says there is no text (or the stream failed); `text` then holds nothing. A
// stored text longer than maxLength fails the stream.
bool ReadFlaggedText(CVyStream& stream, size_t maxLength, std::u16string& text);

} // namespace kx
