#pragma once
// Line by line through a text held in memory. A line ends at LF; a CR right before that LF belongs
// to the line end (CR LF and LF read alike), while any other CR is a character of the line.
#include <cstddef>
#include <string_view>

namespace platform {

template <class Char>
struct TextLine {
    std::basic_string_view<Char> text; // without its line end
    bool ended = false;                // a line end followed; false for the text's last characters
};

// Takes the next line off the front of `rest`. With a limit, at most that many characters are
// taken, the line end counting as one, as a fixed-size line buffer reads: a longer line comes in
// pieces, each but the last without a line end (a limit is at least 1). An empty `rest` gives an
// empty line, not ended.
TextLine<char> NextLine(std::string_view& rest, std::size_t limit = std::string_view::npos);
TextLine<char16_t> NextLine(std::u16string_view& rest, std::size_t limit = std::u16string_view::npos);

} // namespace platform
