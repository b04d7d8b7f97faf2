// The formatted text's values and the readers of its code parameters.
#include "entities/formatted_text.h"

#include "database/text_style.h"
#include "entities/text_shared.h"

#include <optional>

namespace kx {

namespace formatted_text_detail {

// Limits in characters: the first for the parameter of a code, the second for each half of a
// stack.
constexpr int kMaxParameterLength = 80;
constexpr size_t kMaxStackedPartLength = 30;

bool EndsParameter(char16_t c)
{
    return c < u' ' || c == u'\\' || c == u'{' || c == u'}';
}

// Each line break as an edit box gives it (CR LF, or a lone CR or LF) made the paragraph code, so
// the lines typed stay lines once the other control characters are dropped.
std::u16string WithParagraphCodes(std::u16string_view text)
{
    std::u16string coded;
    coded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            coded += u"\\P";
            // CR LF counts as one break: the four characters a, CR, LF, b give a\Pb, not two
            // paragraph codes.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            coded += c;
        }
    }
    return coded;
}

} // namespace formatted_text_detail

void KxMText::Init()
{
    *this = KxMText();
}

bool KxMText::SetText(std::u16string_view text)
{
    // The codes must go in before this call, which drops control characters and would take the
    // breaks with them. The old string is replaced only after it succeeds; the items stay as they
    // were until Layout runs again.
    std::optional<std::u16string> kept = KeptTextString(formatted_text_detail::WithParagraphCodes(text));
    if (!kept)
        return false;
    text_ = std::move(*kept);
    return true;
}

bool KxMText::SetAlignment(int code)
{
    if (code < 0 || code > kLastAttachment)
        return false;
    attachment = uint8_t(code);
    return true;
}

double KxMText::ShownHeight() const
{
    // Without a style a height of 0 stays 0; the width factor and the oblique angle follow the
    // same rule.
    return height == 0 && style ? style->Height() : height;
}

double KxMText::ShownWidthFactor() const
{
    return widthFactor == 0 && style ? style->WidthFactor() : widthFactor;
}

double KxMText::ShownOblique() const
{
    return oblique == 0 && style ? style->Oblique() : oblique;
}

int ReadFormatParameter(std::u16string_view text, size_t& position, std::u16string& parameter)
{
    using namespace formatted_text_detail;
    parameter.clear();
    for (size_t at = position;; ++at) {
        const int length = int(at - position);
        // For \H2.5; the position starts at the 2, the parameter is 2.5, the answer 3, and the
        // position ends after the semicolon. A semicolon standing first is consumed too, but
        // answers 0 like a missing parameter.
        if (at < text.size() && text[at] == u';') {
            parameter = text.substr(position, size_t(length));
            position = at + 1;
            return length;
        }
        // Tested after the semicolon, so a parameter of exactly 80 characters still counts when
        // the semicolon follows it.
        if (length == kMaxParameterLength || at >= text.size() || EndsParameter(text[at])) {
            position = at;
            return 0;
        }
    }
}

int ParseStackedText(std::u16string_view text, size_t& position, std::u16string& upper, std::u16string& lower,
                     int& kind)
{
    using namespace formatted_text_detail;
    upper.clear();
    lower.clear();
    kind = -1;
    while (position < text.size()) {
        const char16_t c = text[position++];
        if (c == u';')
            break;
        const int separator = c == u'^' ? 0 : c == u'/' ? 1 : c == u'#' ? 2 : -1;
        // Reading 1/2; gives upper 1, lower 2, kind 1 and answers 2. Reading 1/2#3; ends with
        // lower 3 and kind 2, as the second separator empties the lower part.
        if (separator >= 0) {
            kind = separator;
            lower.clear();
            continue;
        }
        std::u16string& part = kind < 0 ? upper : lower;
        // Characters beyond the limit are consumed but not kept, so the position still reaches the
        // semicolon.
        if (part.size() < kMaxStackedPartLength)
            part += c;
    }
    return int(upper.size() + lower.size());
}

} // namespace kx
