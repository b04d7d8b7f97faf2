/*
 * Parses a linetype definition into a fixed array of elements and sums their lengths. The text is
 * cut at commas and fed piece by piece to a small state machine, which makes an element of each
 * plain number and joins the pieces of a bracket into one string. When the bracket closes, that
 * string is cut at its commas again and its fields are put on the last element. The parser works
 * on its own result, so the caller's elements change only on success.
 */
#include "database/linetype_definition.h"

#include "foundation/ge_angle.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace kx {

namespace linetype_definition_detail {

// The extra element that carries a bracket element following another one: a space too short to see.
constexpr double kCarrierLength = -0.00000001;
constexpr size_t kMaxBracketFieldLength = 127;

double DegreesToRadians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

bool IsAllDigits(std::u16string_view text)
{
    // An empty field must not pass as a number, or SetShape would parse it as a code instead of
    // storing it as a name.
    if (text.empty())
        return false;
    for (char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Calls visit(piece) for each comma-separated piece of the text, in order; `skipEmpty` drops
// the pieces between adjacent commas.
template <class Visit>
void ForEachPiece(std::u16string_view text, bool skipEmpty, Visit visit)
{
    size_t start = 0;
    // The test includes the end of the text, so a trailing comma yields one last empty piece: "a,"
    // gives "a" and "".
    while (start <= text.size()) {
        size_t comma = text.find(u',', start);
        size_t end = comma == std::u16string_view::npos ? text.size() : comma;
        std::u16string_view piece = text.substr(start, end - start);
        if (!(skipEmpty && piece.empty()))
            visit(piece);
        if (comma == std::u16string_view::npos)
            break;
        start = comma + 1;
    }
}

void SetShape(KxLinetypeElement& element, std::u16string_view field)
{
    element.content = KxLinetypeContent::Shape;
    field = field.substr(0, KxLinetypeElement::kMaxTextLength);
    // A field of digits up to 65535 is a code and anything else a name: "132" becomes code 132,
    // while "TRACK1" and "70000" become names. The cut to 15 characters above keeps the number
    // well within a long long.
    long long code = IsAllDigits(field) ? platform::ParseInteger(field) : -1;
    if (code >= 0 && code <= 0xFFFF)
        element.shapeCode = static_cast<uint16_t>(code);
    else
        element.shapeName = field;
}

// The first field of a bracket: a quoted text, an unclosed quote (no content), or a shape.
void SetContent(KxLinetypeElement& element, std::u16string_view field)
{
    if (field.empty() || field.front() != u'"') {
        SetShape(element, field);
        return;
    }
    // At least one character must stand between the quotes. Otherwise the content stays None,
    // though the source and options that follow are still stored.
    if (field.size() >= 3 && field.back() == u'"') {
        element.content = KxLinetypeContent::Text;
        element.text = field.substr(1, field.size() - 2).substr(0, KxLinetypeElement::kMaxTextLength);
    }
}

void SetOption(KxLinetypeElement& element, std::u16string_view field)
{
    if (field.empty())
        return;
    // The value starts at the third character, after the letter and its "=": "S=.1" gives 0.1. A
    // field of one or two characters gives 0.
    double value = field.size() > 2 ? platform::ParseDouble(field.substr(2)) : 0.0;
    switch (field.front()) {
    case u'S':
    case u's':
        element.scale = value;
        break;
    case u'R':
    case u'r':
        element.rotation = DegreesToRadians(value);
        element.absoluteRotation = false;
        break;
    case u'A':
    case u'a':
        element.rotation = DegreesToRadians(value);
        element.absoluteRotation = true;
        break;
    case u'X':
    case u'x':
        element.xOffset = value;
        break;
    case u'Y':
    case u'y':
        element.yOffset = value;
        break;
    default:
        break;
    }
}

// Puts the shape or text of a bracket onto an element, which keeps its length.
void ApplyBracket(KxLinetypeElement& element, std::u16string_view bracket)
{
    double length = element.length;
    element = KxLinetypeElement{};
    element.length = length;
    int index = 0;
    // Empty fields are visited here because meaning depends on position: in "TRACK1,,S=.25", left
    // when only a blank stood between the commas, S=.25 must remain the third field.
    ForEachPiece(bracket, false, [&](std::u16string_view field) {
        field = field.substr(0, kMaxBracketFieldLength);
        if (index == 0)
            SetContent(element, field);
        else if (index == 1)
            element.source = field.substr(0, KxLinetypeElement::kMaxSourceLength);
        else
            SetOption(element, field);
        ++index;
    });
}

class DefinitionParser {
public:
    // False when the elements do not fit.
    bool Parse(std::u16string_view definition)
    {
        ForEachPiece(definition, true, [this](std::u16string_view piece) { Take(piece); });
        return !overflow_;
    }

    KxLinetypeElements result;

private:
    void Take(std::u16string_view piece)
    {
        size_t blanks = piece.find_first_not_of(u' ');
        piece = blanks == std::u16string_view::npos ? std::u16string_view() : piece.substr(blanks);
        // The bracket state is tested first, so that a field such as "A=45" inside a bracket is
        // not dropped as an alignment field below.
        if (inBracket_) {
            bool closes = !piece.empty() && piece.back() == u']';
            // Puts back the comma that the outer split removed, for ApplyBracket to split on.
            bracket_ += u',';
            bracket_ += closes ? piece.substr(0, piece.size() - 1) : piece;
            if (closes)
                CloseBracket();
            return;
        }
        if (!piece.empty() && piece.front() == u'A')
            return; // the alignment field
        if (!piece.empty() && piece.front() == u'[') {
            inBracket_ = true;
            bracket_.assign(piece.substr(1));
            return;
        }
        Append(platform::ParseDouble(piece));
        previousWasBracket_ = false;
    }

    void CloseBracket()
    {
        inBracket_ = false;
        if (bracket_.size() > 2) {
            // An element holds one shape or text, so a second bracket in a row needs an element of
            // its own: ".15,[..],[..]" gives 0.15 with the first and a tiny space with the second.
            // That extra element counts towards the limit of 15.
            if (previousWasBracket_)
                Append(kCarrierLength);
            // The fallback to slot 0 keeps the index valid when a bracket comes before any length.
            if (!overflow_)
                ApplyBracket(result.slots[result.count > 0 ? result.count - 1 : 0], bracket_);
        }
        previousWasBracket_ = true;
    }

    void Append(double length)
    {
        if (result.count == KxLinetypeElements::kMaxCount) {
            // A sixteenth element only sets the flag; the remaining pieces are still walked, and
            // Parse then refuses the whole definition.
            overflow_ = true;
            return;
        }
        KxLinetypeElement& element = result.slots[result.count++];
        element = KxLinetypeElement{};
        element.length = length;
    }

    std::u16string bracket_;
    bool inBracket_ = false;
    bool previousWasBracket_ = false;
    bool overflow_ = false;
};

} // namespace linetype_definition_detail

double KxLinetypeElements::TotalLength() const
{
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += std::fabs(slots[i].length);
    return total;
}

double KxLinetypeElements::DashLength() const
{
    // Spaces and dots add nothing here: ".5,-.25,0" has a dash length of 0.5 and a total length of
    // 0.75.
    double total = 0;
    for (int i = 0; i < count; ++i)
        if (slots[i].length > 0)
            total += slots[i].length;
    return total;
}

bool ParseLinetypeDefinition(std::u16string_view definition, KxLinetypeElements& elements)
{
    linetype_definition_detail::DefinitionParser parser;
    if (!parser.Parse(definition) || parser.result.count == 0)
        return false;
    elements = parser.result;
    return true;
}

} // namespace kx
