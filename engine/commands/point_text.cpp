/*
 * Turns typed text into a point or a number. ParsePointText chooses the form by separator: a
 * less-than sign wins over a comma, and a text with neither is a distance. The helpers fill a
 * local point, which is copied to the caller only when both coordinates are finite, so a refused
 * text leaves the caller's point as it was.
 */
#include "commands/point_text.h"

#include "database/measure_text.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "platform/core/number_text.h"

#include <cmath>

namespace kx {

namespace point_text_detail {

constexpr size_t kWorkLength = 255;
constexpr size_t kNoPosition = std::u16string_view::npos;

bool ParsePolar(const KxPointTextContext& context, std::u16string_view text, size_t lessThan, CGePoint& out)
{
    const std::optional<double> angle =
        ParseAngle(kAngleUnitOfDrawing, context.drawing, text.substr(lessThan + 1), false);
    if (!angle)
        return false;
    std::u16string_view distance = text.substr(0, lessThan);
    out = CGePoint(0, 0);
    if (!distance.empty() && distance.front() == u'@') {
        distance.remove_prefix(1);
        out = context.base;
    }
    // With degrees counted counterclockwise from the x axis and the base at (5,5), "@10<90" moves
    // ten units up from the base to (5,15); without the at sign it gives (0,10).
    MovePolar(out, *angle, platform::ParseDouble(distance));
    return true;
}

bool ParseCoordinates(const KxPointTextContext& context, std::u16string_view text, size_t comma, CGePoint& out)
{
    // The comma already found proves the text is not empty, so front() is valid. For "@3,4,9" with
    // the base at (10,20), x is "3", y is cut from "4,9" to "4", and the point is (13,24).
    const bool relative = text.front() == u'@';
    const std::u16string_view x = text.substr(relative ? 1 : 0, comma - (relative ? 1 : 0));
    if (x.empty())
        return false;
    std::u16string_view y = text.substr(comma + 1);
    const size_t second = y.find(u',');
    if (second != kNoPosition) {
        // A third coordinate may follow, but not an empty one.
        if (second + 1 == y.size())
            return false;
        y = y.substr(0, second);
    }
    if (y.empty())
        return false;
    out = CGePoint(platform::ParseDouble(x), platform::ParseDouble(y));
    if (relative)
        out = CGePoint(out.x + context.base.x, out.y + context.base.y);
    return true;
}

bool ParseDistance(const KxPointTextContext& context, std::u16string_view text, CGePoint& out)
{
    // Text without a leading number also reads as 0 and is refused here.
    const double distance = platform::ParseDouble(text);
    if (distance == 0)
        return false;
    // The test is a square, not a circle: at 0.5 units per pixel, the cursor must be more than 2.5
    // units away on at least one axis.
    const double near = 5 * context.unitsPerPixel;
    if (std::abs(context.cursor.x - context.base.x) <= near && std::abs(context.cursor.y - context.base.y) <= near)
        return false;
    GetPolarPoint(context.base, AngleFromPoints(context.cursor, context.base), distance, out);
    return true;
}

} // namespace point_text_detail

bool ParsePointText(const KxPointTextContext& context, std::u16string_view text, CGePoint& out, bool noDistanceForm)
{
    using namespace point_text_detail;
    // Only the first 255 characters count, so a separator after them does not influence the form.
    text = text.substr(0, kWorkLength);
    CGePoint point;
    bool parsed = false;
    if (const size_t lessThan = text.find(u'<'); lessThan != kNoPosition)
        parsed = ParsePolar(context, text, lessThan, point);
    else if (const size_t comma = text.find(u','); comma != kNoPosition)
        parsed = ParseCoordinates(context, text, comma, point);
    else if (!noDistanceForm)
        parsed = ParseDistance(context, text, point);
    // "nan", "inf" and overflowing numbers read as numbers, but must never become a coordinate.
    if (!parsed || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    out = point;
    return true;
}

bool ParseNumber(std::u16string_view text, double& out)
{
    // Without this test "3,4" would pass as the number 3.
    if (text.find_first_of(u",<@") != std::u16string_view::npos)
        return false;
    const double value = platform::ParseDouble(text);
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace kx
