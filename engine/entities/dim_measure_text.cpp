/*
 * Turns measured lengths and angles into the text a dimension shows. DimLengthText and
 * DimAngleText read the format, precision, separator and zero suppression from the style and
 * produce the number, and ComposeDimText then sets it into an override or between prefix and
 * suffix. The functions keep no state, so the same style and value give the same text.
 */
#include "entities/dim_measure_text.h"

#include "database/dim_style.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kx {

namespace dim_measure_text_detail {

constexpr int kMaxPrecision = 8;
constexpr char16_t kInchMark = u'"';
constexpr char16_t kDegreeSign = u'\u00B0';
constexpr double kGradsPerRadian = 63.66197723675814;
constexpr uint32_t kTrailingZeros = 8;      // linear zero-suppression bit
constexpr uint32_t kAngleTrailingZeros = 2; // angular zero-suppression bit

// Values of the style's linearUnitFormat with special handling; any other value is written as a
// plain decimal number.
enum : int { kScientific = 1, kEngineering = 3 };
enum : int { kDecimalDegrees = 0, kDms = 1, kGrads = 2, kRadians = 3 };

std::u16string Whole(long long value)
{
    return platform::FormatInteger(value);
}

// The exponent with its sign and at least two digits when positive, three when negative.
std::u16string Scientific(double value, int precision, char16_t separator)
{
    std::u16string text = FormatNumber(false, false, 'E', value, std::min(precision, kMaxPrecision), separator);
    const size_t e = text.find(u'E');
    // Text without an exponent is returned as it is. The check also keeps the substr at e + 2
    // within the string.
    if (e == std::u16string::npos || e + 1 >= text.size())
        return text;
    const char16_t sign = text[e + 1];
    std::u16string digits = text.substr(e + 2);
    // Padding adds zeros and never cuts: +5 becomes +05, -5 becomes -005, and longer exponents
    // stay.
    const size_t least = sign == u'-' ? 3 : 2;
    while (digits.size() < least)
        digits.insert(digits.begin(), u'0');
    return text.substr(0, e + 2) + digits;
}

std::u16string TwoDigits(int value)
{
    std::u16string text = Whole(value);
    return text.size() < 2 ? u"0" + text : text;
}

// Splits the angle by cutting off whole degrees, then whole minutes. Precision 0 shows degrees, 1
// adds minutes, 2 adds whole seconds, and from 3 on the seconds get precision - 2 decimals.
std::u16string DegreesMinutesSeconds(double radians, int precision, bool trim, char16_t separator)
{
    const double degrees = radians * kDegreesPerRadian;
    int d = int(degrees);
    const double minutes = (degrees - d) * 60;
    int m = int(minutes);
    const double seconds = (minutes - m) * 60;
    std::u16string text = Whole(d) + kDegreeSign;
    if (precision <= 0)
        return text;
    if (precision == 1)
        return text + TwoDigits(m) + u'\'';
    // The seconds are rounded; when they reach a whole minute it is carried.
    std::u16string secondsText;
    if (precision == 2) {
        // For 29 degrees 59 minutes 59.7 seconds, s becomes 60, then 0, and m becomes 60; the step
        // after the branches turns that into 30 degrees 00 minutes 00 seconds.
        int s = int(seconds + 0.5);
        if (s >= 60) {
            s -= 60;
            ++m;
        }
        secondsText = TwoDigits(s);
    } else {
        double s = seconds;
        const double factor = std::pow(10.0, std::min(precision - 2, kMaxPrecision));
        // Tests the value as it will be printed: with one decimal, 59.96 rounds to 60.0 and
        // carries, while 59.94 stays. The max keeps the remainder, here -0.04, from showing as
        // negative seconds.
        if (std::round(s * factor) / factor >= 60) {
            s = std::max(s - 60, 0.0);
            ++m;
        }
        secondsText = FormatNumber(trim, false, 'f', s, precision - 2, separator);
    }
    if (m >= 60) {
        m -= 60;
        ++d;
    }
    return Whole(d) + kDegreeSign + TwoDigits(m) + u'\'' + secondsText + u'"';
}

} // namespace dim_measure_text_detail

std::u16string DimLengthText(const KxDimStyleValues& style, double value, bool keepPointZero)
{
    using namespace dim_measure_text_detail;
    const int p = style.linearPrecision;
    const char16_t c = char16_t(style.decimalSeparator);
    const bool trim = (style.linearZeroSuppression & kTrailingZeros) != 0;
    // Scaling comes before rounding, so the step applies to the displayed value: 10 at scale 2.54
    // is 25.4, and a step of 0.5 makes it 25.5. A step of 0 or less leaves the value unrounded.
    double v = value * style.measurementScale;
    if (style.roundingStep > 0)
        v = std::floor(v / style.roundingStep + 0.5) * style.roundingStep;
    if (style.linearUnitFormat == kScientific)
        return p <= 0 ? Whole(std::llround(v)) : Scientific(v, p, c);
    if (style.linearUnitFormat != kEngineering)
        return FormatNumber(trim, keepPointZero, 'f', v, p, c);
    // The sign is set aside because floor would take -41 down to -4 feet; working on the magnitude
    // gives -3'-5".
    const std::u16string sign = v < 0 ? u"-" : u"";
    const double a = std::fabs(v);
    const double feet = std::floor(a / 12);
    // The inches are what is left of the length past the whole feet: taken by subtraction, so that
    // 41 gives 5 inches rather than 4.999...
    const double inches = a - feet * 12;
    const std::u16string inchText =
        p <= 0 ? Whole((long long)inches) : FormatNumber(trim, keepPointZero, 'f', inches, p, c);
    // Under one foot the feet part is left out, so 7 reads 7".
    if (feet == 0)
        return sign + inchText + kInchMark;
    return sign + Whole((long long)feet) + u"'-" + inchText + kInchMark;
}

std::u16string DimAngleText(const KxDimStyleValues& style, double radians)
{
    using namespace dim_measure_text_detail;
    const int p = style.angularPrecision;
    const char16_t c = char16_t(style.decimalSeparator);
    const bool trim = (style.angularZeroSuppression & kAngleTrailingZeros) != 0;
    // A right angle reads 90 with the degree sign or 100g. An unlisted format falls back to bare
    // radians without a unit mark.
    switch (style.angularUnitFormat) {
    case kDecimalDegrees:
        return FormatNumber(trim, false, 'f', radians * kDegreesPerRadian, p, c) + kDegreeSign;
    case kDms:
        return DegreesMinutesSeconds(radians, p, trim, c);
    case kGrads:
        return FormatNumber(trim, false, 'f', radians * kGradsPerRadian, p, c) + u'g';
    case kRadians:
        return FormatNumber(trim, false, 'f', radians, p, c) + u'r';
    default:
        return FormatNumber(trim, false, 'f', radians, p, c);
    }
}

std::u16string ComposeDimText(std::u16string_view textOverride, std::u16string_view number, std::u16string_view prefix,
                              std::u16string_view suffix)
{
    // Prefix and suffix belong to the text without an override; an override replaces them too.
    if (textOverride.empty())
        return std::u16string(prefix) + std::u16string(number) + std::u16string(suffix);
    std::u16string text(textOverride);
    const size_t marker = text.find(u"<>");
    // With the number 25.4, "<> typ" becomes "25.4 typ". A second marker would stay as written.
    if (marker != std::u16string::npos)
        text.replace(marker, 2, number);
    return text;
}

} // namespace kx
