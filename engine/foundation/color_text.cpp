/*
 * Converts colour values to text and back. Parsing tries the by-layer and by-block words, then the
 * colour names, then three comma-separated numbers, and last a single palette index. The two
 * output functions share one RGB builder but differ in the separator and in whether words are
 * fixed English or come from the language texts.
 */
#include "foundation/color_text.h"

#include "foundation/color_value.h"
#include "foundation/lang_tables.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"

#include <string>

namespace kx {

namespace color_text_detail {

// The first text is matched against input; the second is the key of the language text shown to the
// user.
struct NamedColor {
    std::u16string_view parseName;
    std::u16string_view displayTag;
};

// Palette indices 1 to 9 in order.
constexpr NamedColor kNamedColors[9] = {
    {u"red", u"COLOR_RED"},         {u"yellow", u"COLOR_YELLOW"}, {u"green", u"COLOR_GREEN"},
    {u"cyan", u"COLOR_CYAN"},       {u"blue", u"COLOR_BLUE"},     {u"magenta", u"COLOR_MAGENTA"},
    {u"foreground", u"COLOR_FORE"}, {u"gray", u"COLOR_GREY"},     {u"ltgray", u"COLOR_LTGREY"}};

// Reads up to three comma-separated integers the way "%d,%d,%d" scans them: blanks before each
// number are skipped, the commas must follow the numbers directly. Answers how many were read.
int ScanThreeIntegers(std::u16string_view text, long long (&numbers)[3])
{
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // For "12,34" the third round finds no comma and answers 2, so the parser goes on to
            // its palette index test.
            if (pos >= text.size() || text[pos] != u',')
                return i;
            ++pos;
        }
        size_t consumed = 0;
        numbers[i] = platform::ParseInteger(text.substr(pos), &consumed);
        if (consumed == 0)
            return i;
        pos += consumed;
    }
    return 3;
}

// Tests the numbers while they are still long long, so the later narrowing to int cannot change
// them.
bool AreColorComponents(const long long (&numbers)[3])
{
    for (long long n : numbers)
        if (n < 0 || n > 255)
            return false;
    return true;
}

std::u16string RgbText(uint32_t rgb, std::u16string_view separator)
{
    std::u16string text = platform::FormatInteger(RedOf(rgb));
    text += separator;
    text += platform::FormatInteger(GreenOf(rgb));
    text += separator;
    text += platform::FormatInteger(BlueOf(rgb));
    return text;
}

bool IsPaletteIndexColor(uint32_t value)
{
    return value >= IndexColor(1) && value <= IndexColor(255);
}

} // namespace color_text_detail

bool ParseColorText(bool allowByValues, std::u16string_view text, uint32_t& output)
{
    if (platform::EqualsIgnoringAsciiCase(text, u"ByLayer") || text == u"256") {
        // A by-value text that is not allowed ends the parse here, with output untouched, instead
        // of being tried as another form.
        if (!allowByValues)
            return false;
        output = kColorByLayer;
        return true;
    }
    if (platform::EqualsIgnoringAsciiCase(text, u"ByBlock") || text == u"0") {
        if (!allowByValues)
            return false;
        output = kColorByBlock;
        return true;
    }
    for (int i = 0; i < 9; ++i) {
        if (platform::EqualsIgnoringAsciiCase(text, color_text_detail::kNamedColors[i].parseName)) {
            // The table starts at palette index 1, so "red" in slot 0 gives index 1.
            output = IndexColor(i + 1);
            return true;
        }
    }
    long long rgb[3];
    if (color_text_detail::ScanThreeIntegers(text, rgb) == 3) {
        // Three numbers settle the form: "300,0,0" is refused here and not tried as a palette
        // index.
        if (!color_text_detail::AreColorComponents(rgb))
            return false;
        output = MakeRgb(int(rgb[0]), int(rgb[1]), int(rgb[2]));
        return true;
    }
    const long long index = platform::ParseInteger(text);
    // 0 and 256 are out of range because they are the by-block and by-layer texts handled above.
    if (index < 1 || index > 255)
        return false;
    output = IndexColor(int(index));
    return true;
}

void ColorToText(uint32_t value, std::u16string& output)
{
    // The palette branch gets the index by subtracting the by-block code, which must therefore lie
    // just below the code of index 1.
    if (IsRgbColor(value))
        output = color_text_detail::RgbText(value, u", ");
    else if (value == kColorByBlock)
        output = u"ByBlock";
    else if (value == kColorByLayer)
        output = u"ByLayer";
    else if (color_text_detail::IsPaletteIndexColor(value))
        output = platform::FormatInteger(value - kColorByBlock);
    else
        output.clear();
}

std::u16string ColorToDisplayText(uint32_t value)
{
    if (IsRgbColor(value))
        return color_text_detail::RgbText(value, u",");
    if (value == kColorByLayer)
        return std::u16string(GetLangText(u"PROP_BYLAYER"));
    if (value == kColorByBlock)
        return std::u16string(GetLangText(u"PROP_BYBLOCK"));
    if (value == kColorByColor)
        return std::u16string(GetLangText(u"COLOR_BYCOLOR"));
    // Subtracting the code of index 1 gives the table slot: palette 7 reads slot 6, COLOR_FORE.
    if (value >= IndexColor(1) && value <= IndexColor(9))
        return std::u16string(GetLangText(color_text_detail::kNamedColors[value - IndexColor(1)].displayTag));
    return platform::FormatInteger(value & 0xFF);
}

} // namespace kx
