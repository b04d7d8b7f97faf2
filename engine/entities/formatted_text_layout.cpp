// The formatted text's layout: the string's format codes read into positioned characters, then the
// lines broken, stacked and aligned.
#include "database/text_style.h"
#include "entities/formatted_text.h"
#include "entities/glyph_output.h"
#include "foundation/font.h"
#include "foundation/font_manager.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kx {

namespace formatted_text_layout_detail {

// The gap between the parts of a stack, as a share of the text height.
constexpr double kStackGapFactor = 0.333;
constexpr char16_t kDiameterSign = 0x2205, kDegreeSign = 0x00B0, kPlusMinusSign = 0x00B1;
// Bounds both the characters of the three-digit percent code and the colour indexes.
constexpr int kMaxCharacterCode = 255;
constexpr size_t kUnicodeDigits = 4, kMinUnicodeDigits = 3;

// A number read as a C "%lf" conversion would, refused when nothing reads or it is not finite.
std::optional<double> LeadingNumber(std::u16string_view text)
{
    size_t used = 0;
    const double value = platform::ParseDouble(text, &used);
    if (used == 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The scan of the string: the state that codes change, and the items it appends.
class Scanner {
public:
    // Height, width factor, font and oblique angle start at the base values, which are the text's
    // own or its style's; the closing brace and the resetting codes return to these.
    Scanner(const KxMText& text, std::vector<KxLayoutItem>& items)
        : items_(items),
          charSpacing_(text.charSpacing),
          baseHeight_(text.ShownHeight()),
          baseWidth_(text.ShownWidthFactor()),
          baseOblique_(text.ShownOblique()),
          baseFont_(text.style ? text.style->Font() : nullptr),
          height_(baseHeight_),
          width_(baseWidth_),
          oblique_(baseOblique_),
          font_(baseFont_),
          previousHeight_(baseHeight_)
    {
    }

    // Each branch moves the position forward by at least one character, which is what ends the
    // loop. Percent and Backslash answer the position after whatever they used up.
    void Run(std::u16string_view text)
    {
        size_t at = 0;
        while (at < text.size()) {
            const char16_t c = text[at];
            const bool escaped = at > 0 && text[at - 1] == u'\\';
            if (c == u'{' && !escaped) {
                // Only the line switches are saved; the closing brace takes the other values from
                // the base, not from what was in force here.
                savedLines_ = lineFlags_;
                ++at;
            } else if (c == u'}' && !escaped) {
                CloseGroup();
                ++at;
            } else if (c == u'%' && at + 2 < text.size() && text[at + 1] == u'%') {
                at = Percent(text, at);
            } else if (c == u'\\') {
                at = Backslash(text, at);
            } else {
                AddCharacter(c, 0, lineFlags_);
                ++at;
            }
        }
    }

private:
    // Appends one character at the pen with the state in force and moves the pen. Glyph sizes are
    // scaled by height times width factor: at height 2 and factor 0.5 the scale is 1, so a glyph
    // advance of 0.6 with a spacing of 0.1 moves the pen by 0.7. The reference is good only until
    // the next append, which may move the vector's storage.
    KxLayoutItem& AddCharacter(char16_t code, double yOffset, uint8_t flags)
    {
        const KxGlyph& glyph = GlyphOrDefault(font_, code);
        const double size = height_ * width_;
        KxLayoutItem& item = items_.emplace_back();
        item.code = code;
        item.x = pen_;
        item.yOffset = yOffset;
        item.font = font_;
        item.height = float(height_);
        item.width = float(size * glyph.width);
        item.advance = float(size * (glyph.advance + charSpacing_));
        item.widthFactor = float(width_);
        item.oblique = float(oblique_);
        item.flags = flags;
        item.colour = colour_;
        pen_ += item.advance;
        return item;
    }

    void AddLineBreak()
    {
        // The break keeps the pen position and does not advance it; WrapLines uses that position
        // to bring the next line back to 0.
        KxLayoutItem& item = items_.emplace_back();
        item.code = kLayoutLineBreak;
        item.x = pen_;
        item.height = float(height_);
    }

    // The closing brace restores the base height, width factor, font and colour, and the line
    // switches saved at the opening brace; the oblique angle stays.
    void CloseGroup()
    {
        height_ = baseHeight_;
        width_ = baseWidth_;
        font_ = baseFont_;
        colour_ = 0;
        lineFlags_ = savedLines_;
    }

    size_t Percent(std::u16string_view text, size_t at)
    {
        const char16_t c = text[at + 2];
        char16_t shown = 0;
        switch (c) {
        case u'%':
            shown = u'%';
            break;
        case u'C':
        case u'c':
            shown = kDiameterSign;
            break;
        case u'D':
        case u'd':
            shown = kDegreeSign;
            break;
        case u'P':
        case u'p':
            shown = kPlusMinusSign;
            break;
        default:
            break;
        }
        if (shown) {
            AddCharacter(shown, 0, lineFlags_);
            return at + 3;
        }
        // %%065 gives character 65 and uses five characters. 000 and 256 to 299 match the digit
        // test but fail the range below, and are then drawn as typed.
        if (c >= u'0' && c <= u'2' && at + 4 < text.size() && IsDigit(text[at + 3]) && IsDigit(text[at + 4])) {
            const int code = (c - u'0') * 100 + (text[at + 3] - u'0') * 10 + (text[at + 4] - u'0');
            if (code >= 1 && code <= kMaxCharacterCode) {
                AddCharacter(char16_t(code), 0, lineFlags_);
                return at + 5;
            }
        }
        // Only the first percent sign is used up; the scan then meets the second and the rest as
        // ordinary text.
        AddCharacter(u'%', 0, lineFlags_);
        return at + 1;
    }

    size_t Backslash(std::u16string_view text, size_t at)
    {
        // A backslash at the very end draws nothing and ends the scan.
        if (at + 1 >= text.size())
            return text.size();
        const char16_t c = text[at + 1];
        size_t next = at + 2;
        std::u16string parameter;
        // Reading moves the position even when it answers false, so the cases return it either
        // way. A true answer guarantees a parameter of at least one character, which the indexing
        // of its first character and TakeHeight's look at its last rely on.
        const auto read = [&] { return ReadFormatParameter(text, next, parameter) > 0; };
        switch (c) {
        case u'A':
        case u'a':
            if (read() && parameter[0] >= u'0' && parameter[0] <= u'2')
                stackAlignment_ = parameter[0] - u'0';
            return next;
        case u'C':
        case u'c':
            if (read()) {
                const long long index = platform::ParseInteger(parameter);
                // An index outside 1 to 255 goes back to 0, the owner's colour.
                colour_ = index >= 1 && index <= kMaxCharacterCode ? uint16_t(index) : 0;
            }
            return next;
        case u'F':
        case u'f':
            if (read()) {
                // The name ends at the first bar, so name|b0 looks up name; without a bar the
                // whole parameter is the name. A font that is not found falls back to the base
                // font, not to the one in force.
                KxFont* found = FindFont(std::u16string_view(parameter).substr(0, parameter.find(u'|')));
                font_ = found ? found : baseFont_;
            }
            return next;
        case u'H':
        case u'h':
            if (read())
                TakeHeight(parameter);
            return next;
        case u'L':
        case u'l':
            // Toggled, so the same code switches the line on and off again.
            lineFlags_ ^= kLayoutUnderline;
            return next;
        case u'O':
        case u'o':
            lineFlags_ ^= kLayoutOverline;
            return next;
        case u'P':
            AddLineBreak();
            return next;
        case u'p':
            // With a parameter the small letter is read past and has no effect; without one it
            // breaks the line like the capital.
            if (!read())
                AddLineBreak();
            return next;
        case u'Q':
        case u'q':
            // No parameter returns to the base angle, while one that does not read as a number
            // leaves the angle in force.
            if (!read())
                oblique_ = baseOblique_;
            else if (const std::optional<double> degrees = LeadingNumber(parameter))
                oblique_ = *degrees * kRadiansPerDegree;
            return next;
        case u'S':
        case u's':
            Stack(text, next);
            return next;
        case u'T':
        case u't': {
            // Read past without effect up to and including the semicolon; with no semicolon the
            // rest of the string is skipped.
            const size_t semicolon = text.find(u';', next);
            return semicolon == std::u16string_view::npos ? text.size() : semicolon + 1;
        }
        case u'W':
        case u'w':
            if (read())
                if (const std::optional<double> factor = LeadingNumber(parameter))
                    width_ = *factor;
            return next;
        case u'~':
            // WrapLines breaks only after the ordinary blank, so this code keeps the words on both
            // sides together.
            AddCharacter(kLayoutNoBreakSpace, 0, lineFlags_);
            return next;
        case u'U':
        case u'u':
            // Three characters after the plus sign are enough to try, which is why Unicode limits
            // its answer to the end of the string.
            if (next < text.size() && text[next] == u'+' && text.size() - (next + 1) >= kMinUnicodeDigits)
                return Unicode(text, next + 1);
            break;
        default:
            break;
        }
        // A backslash, a brace or any code the scan does not know: the character itself.
        AddCharacter(c, 0, lineFlags_);
        return next;
    }

    // "\U+xxxx": the character of the four hexadecimal digits after the plus sign; without a number
    // only the backslash and the letter go.
    size_t Unicode(std::u16string_view text, size_t digits)
    {
        size_t used = 0;
        const long long code = platform::ParseInteger(text.substr(digits, kUnicodeDigits), &used, 16);
        // Answers the place of the plus sign, so it and what follows are drawn as text.
        if (used == 0)
            return digits - 1;
        AddCharacter(char16_t(code), 0, lineFlags_);
        return std::min(digits + kUnicodeDigits, text.size());
    }

    // A height, or with a trailing x a factor of the current one.
    void TakeHeight(std::u16string_view parameter)
    {
        const bool relative = parameter.back() == u'x';
        const std::optional<double> number =
            LeadingNumber(relative ? parameter.substr(0, parameter.size() - 1) : parameter);
        if (!number)
            return;
        // Kept only when a number was read: stacks with alignment 1 or 2 are placed against the
        // height before the last change. With height 2 in force, 1.5x gives 3 and remembers 2.
        previousHeight_ = height_;
        height_ = relative ? height_ * *number : *number;
    }

    // Stacked text: the upper part over the lower one from the same pen, raised by the stack
    // alignment, with a bar between them for a slash or number sign.
    void Stack(std::u16string_view text, size_t& next)
    {
        std::u16string upper, lower;
        int kind = -1;
        // An empty stack draws nothing, but the position has already passed it.
        if (ParseStackedText(text, next, upper, lower, kind) == 0)
            return;
        const double n = height_, gap = kStackGapFactor * n, hp = previousHeight_;
        double upperRaise = gap, lowerRaise = 0, barRaise = gap / 2;
        // Centred on the previous height. With height 1 after height 2 the gap is 0.333, the upper
        // part is raised by 1.1665, the lower by -0.1665 and the bar by 1, midway between the
        // lower part's top at 0.8335 and the upper baseline.
        if (stackAlignment_ == 1) {
            upperRaise = hp / 2 + gap / 2;
            lowerRaise = upperRaise - gap - n;
            barRaise = hp / 2;
        } else if (stackAlignment_ == 2) {
            // The top of the upper part meets the top of the previous height. For the same heights
            // the raises are 1 and -0.333, with the bar at 0.8335.
            upperRaise = hp - n;
            lowerRaise = hp - 2 * n - gap;
            // Half-way between the lower part's top and the upper part's baseline, as the other
            // alignments place it.
            barRaise = upperRaise - gap / 2;
        }
        const double start = pen_;
        const double upperLength = StackPart(upper, upperRaise);
        const double upperEnd = pen_;
        // The lower part starts again at the same pen; afterwards the pen goes to the farther of
        // the two ends, so that following text clears both.
        pen_ = start;
        const double lowerLength = StackPart(lower, lowerRaise);
        pen_ = std::max(pen_, upperEnd);
        // A caret stacks without a bar, and so does text without any separator, which is all upper
        // part.
        if (kind != 1 && kind != 2)
            return;
        KxLayoutItem& bar = items_.emplace_back();
        bar.code = kLayoutFractionBar;
        bar.x = start;
        // The bar spans the longer part. It does not move the pen, and its height stays 0, so it
        // never makes its line taller.
        bar.width = bar.advance = float(std::max(upperLength, lowerLength));
        bar.yOffset = barRaise;
        bar.widthFactor = float(width_);
        bar.oblique = float(oblique_);
        bar.colour = colour_;
    }

    // One part of a stack laid out at the raise; its length counts blanks by their advance and other
    // characters by their width.
    double StackPart(std::u16string_view part, double raise)
    {
        double length = 0;
        for (char16_t c : part) {
            // No line flags: the parts of a stack are drawn without underline or overline.
            const KxLayoutItem& item = AddCharacter(c, raise, 0);
            length += c == u' ' ? item.advance : item.width;
        }
        return length;
    }

    std::vector<KxLayoutItem>& items_;
    const double charSpacing_;
    // Members are initialised in the order they are declared here, and the current values are
    // copied from the base ones, so the base members must stay above them.
    const double baseHeight_, baseWidth_, baseOblique_;
    KxFont* const baseFont_;
    double height_, width_, oblique_;
    KxFont* font_;
    double previousHeight_;
    uint16_t colour_ = 0;
    uint8_t lineFlags_ = 0, savedLines_ = 0;
    int stackAlignment_ = 0;
    double pen_ = 0;
};

} // namespace formatted_text_layout_detail

// Runs the three stages in their fixed order: the scan puts the items on one endless line,
// WrapLines gives them line numbers and the line count, and AlignLines needs both. The results are
// cleared first, so an empty text ends with no lines and zero sizes.
void KxMText::Layout()
{
    items_.clear();
    items_.reserve(text_.size() + 2);
    lineCount_ = 0;
    totalHeight_ = actualWidth_ = 0;
    formatted_text_layout_detail::Scanner(*this, items_).Run(text_);
    // Breaks at the end would otherwise count as further lines and shift the alignment.
    while (!items_.empty() && items_.back().code == kLayoutLineBreak)
        items_.pop_back();
    // AlignLines takes its extents from the items and would have none to measure.
    if (items_.empty())
        return;
    WrapLines();
    AlignLines();
}

void KxMText::WrapLines()
{
    const bool limited = wrapWidth > 0;
    // The result goes into a new list, because line breaks and the blanks at a wrap are left out
    // of it.
    std::vector<KxLayoutItem> kept;
    kept.reserve(items_.size());
    double shift = 0; // how far the items still to come move left
    uint16_t line = 0;
    size_t lineStart = 0, wordStart = 0;
    bool afterBlank = true, lineHasWord = false, wordFollowsWord = false;
    for (KxLayoutItem item : items_) {
        item.x -= shift;
        if (item.code == kLayoutLineBreak) {
            // The position is already shifted, so adding it makes the shift equal to the break's
            // pen: with shift 4 and a break at pen 10, x is 6, the shift becomes 10, and the next
            // item starts at 0.
            shift += item.x;
            ++line;
            lineStart = kept.size();
            afterBlank = true;
            lineHasWord = false;
            continue;
        }
        item.line = line;
        kept.push_back(item);
        if (item.code == u' ') {
            afterBlank = true;
            continue;
        }
        // The first character after a blank or a break starts a word. Whether another word stands
        // before it on the line decides if it may be moved down.
        if (afterBlank) {
            wordStart = kept.size() - 1;
            wordFollowsWord = lineHasWord;
            lineHasWord = true;
            afterBlank = false;
        }
        // A word that starts its line stays whole and may overrun the width.
        if (!limited || !wordFollowsWord || item.x + item.width <= wrapWidth)
            continue;
        // The word overran: it moves to a new line and the blanks before it are removed, though
        // never past the start of the line.
        size_t blanks = wordStart;
        while (blanks > lineStart && kept[blanks - 1].code == u' ')
            --blanks;
        kept.erase(kept.begin() + std::ptrdiff_t(blanks), kept.begin() + std::ptrdiff_t(wordStart));
        // After the erase the word begins where the blanks began.
        wordStart = lineStart = blanks;
        const double left = kept[wordStart].x;
        ++line;
        // The part of the word already placed moves left to 0. For a word starting at x 8 the
        // items lose 8, and the shift below grows by 8 so that its remaining characters join on.
        for (size_t k = wordStart; k < kept.size(); ++k) {
            kept[k].x -= left;
            kept[k].line = line;
        }
        shift += left;
        // The word now starts its line, so its later characters cannot break it again.
        wordFollowsWord = false;
    }
    items_ = std::move(kept);
    lineCount_ = line + 1;
}

void KxMText::AlignLines()
{
    constexpr double kPitchPerHeight = 1 / 0.6;
    const size_t lines = size_t(lineCount_);
    std::vector<double> tallest(lines, 0), lineEnd(lines, 0), baseline(lines, 0);
    for (const KxLayoutItem& item : items_) {
        // The tallest item sets the depth of the whole line, so one line may mix heights.
        tallest[item.line] = std::max(tallest[item.line], double(item.height));
        lineEnd[item.line] = item.x + item.width; // the line's last item
    }
    double sum = 0;
    for (size_t k = 0; k < lines; ++k) {
        // Lines of height 1 with spacing 1 get baselines -1 and -2.667: down by the height, then
        // by the rest of the pitch, 0.667, before the next line's own height.
        sum -= tallest[k];
        baseline[k] = sum;
        sum -= tallest[k] * (lineSpacing * kPitchPerHeight - 1);
    }
    const double lastDepth = -baseline[lines - 1];
    // The code splits into row and column: 5 is row 1, column 2. Row 0 raises the text until its
    // last baseline is at 0, row 1 by half of that, and row 2 leaves its top at 0.
    const int row = attachment / 3, column = attachment % 3;
    const double raise = row == 0 ? lastDepth : row == 1 ? lastDepth / 2 : 0;
    double low = HUGE_VAL, high = -HUGE_VAL, left = HUGE_VAL, right = -HUGE_VAL;
    for (KxLayoutItem& item : items_) {
        item.y = baseline[item.line] + raise;
        // Column 0 leaves the line starting at 0, column 1 centres it and column 2 ends it at 0,
        // each line by its own length.
        item.x -= column * lineEnd[item.line] / 2;
        low = std::min(low, item.y);
        high = std::max(high, item.y + item.height);
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.width);
    }
    totalHeight_ = high - low;
    actualWidth_ = right - left;
    // Mirrored only after measuring, so the extents above are those of the unmirrored text.
    if (mirror)
        for (KxLayoutItem& item : items_)
            item.x = -item.x;
}

} // namespace kx
