// The hatch's pattern: line families parsed from definition text, looked up in pattern files, built
// family by family by the host, and written back as definition text.
#include "entities/hatch.h"
#include "entities/hatch_pattern_file.h"

#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "foundation/property_cells.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace hatch_pattern_detail {

// The shortest line that counts has 4 characters, such as "45,0"; blank lines and the empty piece
// after a last LF fall below it.
constexpr size_t kMinCountedLine = 4; // shorter lines are no family
// Tokens 0 to 4 are the angle, x0, y0, dx and dy, so the sixth token is the first dash.
constexpr int kDashTokenFirst = 5;
constexpr int kAnglePrecision = 11;
constexpr int kDashPrecision = 10;

// The text up to its first zero, split into lines at LF.
std::vector<std::u16string_view> LinesOf(std::u16string_view text)
{
    text = text.substr(0, text.find(u'\0'));
    std::vector<std::u16string_view> lines;
    // The test is "<=" so that the text after the last LF counts too: "a\nb" gives "a" and "b",
    // and "a\n" gives "a" and an empty line, which ParsePattern passes over by its length.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The comma-separated tokens of one line, up to its first CR; empty tokens are skipped.
std::vector<std::u16string_view> TokensOf(std::u16string_view line)
{
    line = line.substr(0, line.find(u'\r'));
    std::vector<std::u16string_view> tokens;
    // Blanks stay in the tokens: "45, 0,0, 0,3.175" gives "45", " 0", "0", " 0" and "3.175". A
    // skipped empty token moves the later ones up a place, so in "45,,7" the 7 becomes x0.
    for (size_t start = 0; start <= line.size();) {
        const size_t end = std::min(line.find(u',', start), line.size());
        if (end > start)
            tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// When no character of the token can be read as a number, value keeps what the caller put there.
// ParseFamily relies on this for its defaults.
bool ReadNumber(std::u16string_view token, double& value)
{
    size_t consumed = 0;
    const double number = platform::ParseDouble(token, &consumed);
    if (consumed == 0)
        return false;
    value = number;
    return true;
}

// Fills a family by token position, and tokens left out keep the defaults. "45, 0,0, 0,3.175"
// gives an angle of 45 degrees in radians, dy 3.175 and no dashes. A first token that is no number
// leaves the previous family's angle in force.
KxPatternLine ParseFamily(std::u16string_view line, double previousAngle)
{
    KxPatternLine family;
    family.angle = previousAngle;
    const std::vector<std::u16string_view> tokens = TokensOf(line);
    // The angle holds place 0 only so that the index equals the token number. The loop writes
    // places 1 to 4 through this array and sets the angle apart, because it needs the change from
    // degrees.
    double* fields[] = {&family.angle, &family.x0, &family.y0, &family.dx, &family.dy};
    for (size_t k = 0; k < tokens.size(); ++k) {
        double value = 0;
        const bool number = ReadNumber(tokens[k], value);
        if (k == 0) {
            if (number)
                family.angle = value * kRadiansPerDegree;
        } else if (k < kDashTokenFirst) {
            *fields[k] = number ? value : 0;
        } else if (family.dashCount < KxDbHatch::kMaxTextDashes) {
            // A dash that cannot be read is stored as 0 and still takes a place. The total adds
            // absolute lengths, so 12.7 and -3.175 give 15.875.
            family.dashes[family.dashCount++] = value;
            family.totalDashLength += std::fabs(value);
        }
    }
    return family;
}

} // namespace hatch_pattern_detail

// Numbers that are not finite take no part: the fill leaves their families out.
void KxDbHatch::ComputePatternSize()
{
    // The size is the largest absolute value among the offsets and dashes; angle and origin do not
    // count. With dy 3.175 and dashes 12.7 and -3.175 it is 12.7, and without families it stays 0.
    patternSize_ = 0;
    auto take = [this](double value) {
        if (std::isfinite(value))
            patternSize_ = std::max(patternSize_, std::fabs(value));
    };
    for (const KxPatternLine& family : lines_) {
        take(family.dx);
        take(family.dy);
        for (int k = 0; k < std::min<int>(family.dashCount, kPatternDashes); ++k)
            take(family.dashes[size_t(k)]);
    }
}

// Replaces the families with those of the text. A text under 3 characters, or with a zero among
// its first 3, makes the hatch solid and returns false. True depends on this test alone, not on
// how many families came out.
bool KxDbHatch::ParsePattern(std::u16string_view text)
{
    using namespace hatch_pattern_detail;
    lines_.clear();
    if (text.size() <= 2 || text.substr(0, 3).find(u'\0') != std::u16string_view::npos) {
        SetSolid();
        return false;
    }
    solid_ = false;
    // Lines too short to be a family are passed over, so they cannot take the place of a family
    // that follows them.
    for (std::u16string_view line : LinesOf(text)) {
        if (line.size() < kMinCountedLine)
            continue;
        // Families past the limit are dropped and the text still counts as taken.
        if (int(lines_.size()) == kMaxTextFamilies)
            break;
        // The angle handed on is the last stored family's, so it carries over skipped lines; the
        // first family starts from 0.
        lines_.push_back(ParseFamily(line, lines_.empty() ? 0 : lines_.back().angle));
    }
    ComputePatternSize();
    return true;
}

// On failure the hatch is left as it was, unless solidOnFailure asks for the solid fill.
bool KxDbHatch::LoadPatternFromFile(std::u16string_view name, std::u16string_view path, bool solidOnFailure)
{
    std::u16string definition;
    if (!path.empty() && ReadPatternDefinitionFromFile(path, name, definition)) {
        // The result needs no look: a definition that was found has at least 4 characters and no
        // zeros, so it passes ParsePattern's length test.
        ParsePattern(definition);
        SetPatternName(name);
        return true;
    }
    if (solidOnFailure)
        SetSolid();
    return false;
}

// The meaning of text depends on path: with a path it is the pattern's name in that file, without
// one it is "SOLID" or the definition itself. With both empty the pattern stays and only scale and
// angle change.
bool KxDbHatch::SetPattern(double scale, double angle, std::u16string_view path, std::u16string_view text)
{
    bool result = true;
    if (!path.empty()) {
        result = LoadPatternFromFile(text, path, false);
    } else if (!text.empty()) {
        if (platform::EqualsIgnoringAsciiCase(text, u"SOLID")) {
            // The solid fill returns here, so the scale and angle passed in are not applied.
            SetSolid();
            return true;
        }
        result = ParsePattern(text);
    }
    if (result) {
        SetScale(scale);
        SetAngle(angle);
        UpdateGeometry();
    }
    return result;
}

// Starts a pattern built by calls: PatternStart, then PatternLine for each family, then
// PatternEnd. The old families go at once, but solid_ changes only in PatternEnd. The space
// reserved here covers the most families PatternLine accepts, so adding them never reallocates.
void KxDbHatch::PatternStart()
{
    lines_.clear();
    lines_.reserve(kMaxCustomFamilies);
}

bool KxDbHatch::PatternLine(const double (&dashes)[kPatternDashes], double angle, double x0, double y0, double dx,
                            double dy, int dashCount)
{
    if (int(lines_.size()) >= kMaxCustomFamilies)
        return false;
    KxPatternLine family;
    family.angle = angle;
    family.x0 = x0;
    family.y0 = y0;
    family.dx = dx;
    family.dy = dy;
    // A family holds 8 dashes: a larger count would walk past them.
    family.dashCount = uint16_t(std::clamp(dashCount, 0, kPatternDashes));
    for (int k = 0; k < family.dashCount; ++k) {
        family.dashes[size_t(k)] = dashes[k];
        family.totalDashLength += std::fabs(dashes[k]);
    }
    lines_.push_back(family);
    return true;
}

void KxDbHatch::PatternEnd()
{
    // With no family added, solid_ and the pattern size stay as they were.
    if (lines_.empty())
        return;
    solid_ = false;
    lines_.shrink_to_fit();
    ComputePatternSize();
}

// Writes the families into the text cell in the layout ParseFamily reads, with the angle back in
// degrees. The cell is set again after each family that fits, so on false it holds the whole
// families before the one that was too long.
bool KxDbHatch::GetPatternText() const
{
    using namespace hatch_pattern_detail;
    std::u16string text;
    SetTextCell(u"");
    for (const KxPatternLine& family : lines_) {
        std::u16string line = FormatReal(family.angle * kDegreesPerRadian, kAnglePrecision) + u", " +
            FormatReal(family.x0, kAnglePrecision) + u"," + FormatReal(family.y0, kAnglePrecision) + u", " +
            FormatReal(family.dx, kAnglePrecision) + u"," + FormatReal(family.dy, kAnglePrecision);
        for (int k = 0; k < family.dashCount; ++k)
            line += (k == 0 ? u",  " : u",") + FormatReal(family.dashes[size_t(k)], kDashPrecision);
        // The length counts the line break between families, and the limit keeps one character of
        // the cell free for the closing zero.
        const size_t joined = text.size() + (text.empty() ? 0 : 1) + line.size();
        if (joined > kTextCellSize - 1)
            return false;
        if (!text.empty())
            text += u'\n';
        text += line;
        SetTextCell(text);
    }
    return true;
}

// Copies the family into the shared value cells, where the rows for a single pattern line read it.
// The copy does not follow later changes of the pattern, and an index out of range leaves the last
// selection in place.
bool KxDbHatch::SelectPatternLine(int index) const
{
    if (index < 0 || index >= int(lines_.size()))
        return false;
    ValueCells().patternLine = lines_[size_t(index)];
    return true;
}

} // namespace kx
