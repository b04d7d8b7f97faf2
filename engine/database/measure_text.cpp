/*
 * Turns distances and angles into the user's text, and typed angles back into radians. FormatAngle
 * and ParseAngle mirror each other: both take unit, precision, base and direction from SettingsOf,
 * and one undoes the shift to the base angle that the other makes. Degrees, minutes and seconds go
 * through FormatDms and ParseDms, which share the signs in the engine options, so changing those
 * signs changes both what is shown and what is understood.
 */
#include "database/measure_text.h"

#include "database/drawing.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/number_format.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kx {

namespace measure_text_detail {

constexpr size_t kMaxAngleText = 62;

struct AngleSettings {
    int unit;
    int precision;
    double base;
    bool clockwise;
};

// The settings come wholly from the drawing or wholly from the engine's defaults; the two are not
// mixed.
AngleSettings SettingsOf(const KxDbDrawing* drawing)
{
    if (drawing)
        return {drawing->units.aunits, drawing->units.auprec, drawing->units.angbase, drawing->units.angdir != 0};
    const UnitDefaults& defaults = CurrentOptions().units;
    return {defaults.angularUnits, defaults.angularPrecision, defaults.angleBase, defaults.angleClockwise};
}

// The degree, minute and second signs (ANGSEPDMS); a missing sign is left out.
std::u16string Sign(int which)
{
    // The sign is picked by position: 0 for degrees, 1 for minutes, 2 for seconds. With only two
    // signs set, seconds are printed bare.
    const std::u16string& signs = CurrentOptions().angleSeparators;
    return size_t(which) < signs.size() ? std::u16string(1, signs[size_t(which)]) : std::u16string();
}

// A width pads with zeros, so 5 at width 2 gives "05"; width 0 adds nothing.
std::u16string Whole(long long value, int width = 0)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

double RoundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

// Degrees, minutes and seconds with the carries of the precision: seconds close to 60 become a whole
// minute, 60 minutes a whole degree, and a full turn 0.
std::u16string FormatDms(double degrees, int precision)
{
    if (precision <= 0)
        return Whole(std::llround(degrees)) + Sign(0);
    double whole = std::floor(degrees);
    if (precision <= 2) {
        double minutes = (degrees - whole) * 60;
        // The carry is made before rounding, which would otherwise print 60 minutes: 12.995
        // degrees has 59.7 minutes and becomes 13 degrees 00 minutes.
        if (minutes > 59.5) {
            minutes = 0;
            whole += 1;
        }
        return Whole((long long)whole) + Sign(0) + Whole((long long)RoundHalfUp(minutes), 2) + Sign(1);
    }
    // Precision 3 and 4 show whole seconds, 5 shows one decimal, and 8 or more stays at four. The
    // result also indexes kCarry, so the limit of 4 must match the last entry of that table.
    const int decimals = precision <= 4 ? 0 : std::min(precision - 4, 4);
    // Each limit is 60 less half a unit of the last decimal shown, such as 59.95 for one decimal.
    static constexpr double kCarry[] = {59.5, 59.95, 59.995, 59.9995, 59.99995};
    const double totalMinutes = (degrees - whole) * 60;
    double minutes = std::floor(totalMinutes);
    double seconds = (totalMinutes - minutes) * 60;
    if (seconds > kCarry[decimals]) {
        seconds = 0;
        minutes += 1;
        if (minutes >= 60) {
            minutes = 0;
            whole += 1;
            // At precision 4, 359.99999 degrees has 59 minutes and about 59.96 seconds. The
            // seconds carry to 60 minutes, those to 360 degrees, and the text shows 0 degrees 00
            // minutes 00 seconds.
            if (whole >= 360)
                whole = minutes = seconds = 0;
        }
    }
    std::u16string secondsText;
    if (decimals == 0) {
        secondsText = Whole((long long)RoundHalfUp(seconds), 2);
    } else {
        const double scale = std::pow(10.0, decimals);
        secondsText = FormatReal(seconds, decimals);
        // The test uses the rounded value, as the text does: at one decimal 9.94 counts as 9.9 and
        // gets a leading zero, while 9.96 counts as 10 and gets none.
        if (std::round(seconds * scale) / scale < 10)
            secondsText.insert(0, 1, u'0');
    }
    return Whole((long long)whole) + Sign(0) + Whole((long long)minutes, 2) + Sign(1) + secondsText + Sign(2);
}

// The leading whole number of the text (0 when there is none).
double LeadingWhole(std::u16string_view text)
{
    return double(platform::ParseInteger(text));
}

// Degrees, minutes and seconds typed with the signs or with underscores. A letter sign is found in
// either case: the drawing window upper-cases what is typed, so "d" arrives as "D".
double ParseDms(std::u16string_view text)
{
    // The underscore is tried only when the configured sign is not in the text. Lowering ASCII
    // letters keeps the length, so the position found also holds in the original text.
    auto separator = [](std::u16string_view in, int which) {
        const std::u16string sign = Sign(which);
        size_t at = std::u16string_view::npos;
        if (!sign.empty())
            at = platform::AsciiLowered(in).find(platform::AsciiLower(sign[0]));
        return at != std::u16string_view::npos ? at : in.find(u'_');
    };
    const size_t degreeEnd = separator(text, 0);
    if (degreeEnd == std::u16string_view::npos)
        return LeadingWhole(text);
    const double degrees = LeadingWhole(text.substr(0, degreeEnd));
    const std::u16string_view rest = text.substr(degreeEnd + 1);
    const size_t minuteEnd = separator(rest, 1);
    // Without a minute separator the rest is whole minutes: 12 degrees followed by 30 gives 12.5.
    if (minuteEnd == std::u16string_view::npos)
        return degrees + LeadingWhole(rest) / 60;
    const double minutes = LeadingWhole(rest.substr(0, minuteEnd));
    const double seconds = platform::ParseDouble(rest.substr(minuteEnd + 1));
    // For 12 degrees, 30 minutes and 36 seconds this is 0.5 + 12 + 0.01 = 12.51 degrees.
    return minutes / 60 + degrees + seconds / 3600;
}

} // namespace measure_text_detail

std::u16string FormatDistance(double value, const KxDbDrawing* drawing)
{
    return FormatReal(value, drawing ? drawing->units.luprec : CurrentOptions().units.linearPrecision);
}

std::u16string FormatAngle(int unit, const KxDbDrawing* drawing, bool normalise, double angle)
{
    using namespace measure_text_detail;
    const AngleSettings settings = SettingsOf(drawing);
    if (unit == kAngleUnitOfDrawing)
        unit = settings.unit;
    // With a base of 90 degrees and clockwise direction, an engine angle of 60 degrees is shown as
    // 30.
    double value = settings.clockwise ? settings.base - angle : angle - settings.base;
    // Done after the base is taken off, since that difference can leave the range of one turn.
    if (normalise)
        value = NormalizeAngle(value);
    switch (unit) {
    case kAngleDegrees:
    case kAngleSurveyor:
        return FormatReal(value * kDegreesPerRadian, settings.precision);
    case kAngleGrads:
        // Half a turn is 200 grads, so a right angle prints as 100.
        return FormatReal(value / kPi * 200, settings.precision) + u"g";
    case kAngleRadians:
        return FormatReal(value, settings.precision) + u"r";
    case kAngleDms:
        return FormatDms(value * kDegreesPerRadian, settings.precision);
    default:
        return {};
    }
}

std::optional<double> ParseAngle(int unit, const KxDbDrawing* drawing, std::u16string_view text, bool relative)
{
    using namespace measure_text_detail;
    const AngleSettings settings = SettingsOf(drawing);
    if (unit == kAngleUnitOfDrawing)
        unit = settings.unit;
    // Typed text beyond kMaxAngleText characters is ignored.
    text = text.substr(0, kMaxAngleText);
    double value = 0;
    switch (unit) {
    case kAngleDegrees:
    case kAngleSurveyor:
        value = platform::ParseDouble(text) / kDegreesPerRadian;
        break;
    case kAngleGrads:
        value = platform::ParseDouble(text) * kPi / 200;
        break;
    case kAngleRadians:
        value = platform::ParseDouble(text);
        break;
    case kAngleDms:
        value = ParseDms(text) / kDegreesPerRadian;
        break;
    default:
        // An unknown unit leaves 0, which as a direction comes out as the base angle.
        break;
    }
    // "nan", "inf" or an overflow are no angle: an entity must never take one.
    if (!std::isfinite(value))
        return std::nullopt;
    // A relative angle is a difference between directions, so adding the base would be wrong; only
    // the sense of rotation applies.
    if (relative)
        return settings.clockwise ? -value : value;
    // Undoes the shift in FormatAngle: with a clockwise base of 90 degrees, a typed 30 gives 60.
    // The sum is not brought into one turn.
    return settings.clockwise ? settings.base - value : settings.base + value;
}

} // namespace kx
