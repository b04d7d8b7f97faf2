// Small services a host uses without a drawing: colour texts and the palette, window coordinates,
// a fillet between two lines and a polar point.
#include "engine/api/export_frame.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

using namespace kx;

namespace geometry_exports_detail {

// The colour of the text; none when it reads as no colour.
std::optional<uint32_t> ParseColor(const KxChar* text, bool allowByValues)
{
    uint32_t value = 0;
    // The null test must stay first, so that a null text never reaches the parser and simply
    // counts as no colour.
    if (!text || !ParseColorText(allowByValues, text, value))
        return std::nullopt;
    return value;
}

// Texts that read as no colour count as the foreground's palette entry.
uint32_t ColorOrForeground(const KxChar* text)
{
    return ParseColor(text, false).value_or(IndexColor(kForegroundIndex));
}

// Components exist only for RGB values. Any other colour answers 0 for red, green and blue alike,
// without a palette lookup; kxColorToVal does make that lookup.
int ComponentOf(const KxChar* text, int (*component)(uint32_t))
{
    const uint32_t value = ColorOrForeground(text);
    return IsRgbColor(value) ? component(value) : 0;
}

bool IsEditablePaletteEntry(int index)
{
    // Entry 0 and the foreground's entry are excluded, so the valid indices run from 1 to
    // kPaletteSize - 1 with one hole.
    return index >= 1 && index < kPaletteSize && index != kForegroundIndex;
}

// The two lines' corner and ends: 0 the first line's far end, 1 to 3 the fillet's tangent point,
// midpoint and other tangent point (the corner until a fillet is made), 4 the second line's far end,
// 5 and 6 the corner.
struct FilletState {
    // Set only once kxFilletSetLines has found a corner; until then kxFillet and kxFilletGetPoint
    // return 0.
    bool valid = false;
    std::array<CGePoint, 7> points;
};

FilletState& Fillet()
{
    // The three fillet exports share this one state, so kxFilletSetLines must be called before the
    // other two.
    return EngineArea<FilletState>();
}

CGePoint FartherEnd(const CGeLine& line, const CGePoint& corner)
{
    // The longer leg is the one kept: with the corner at (4,0), a line from (0,0) to (10,0) gives
    // (10,0). When both ends are equally far, End() is taken.
    return corner.DistanceTo(line.Start()) > corner.DistanceTo(line.End()) ? line.Start() : line.End();
}

// Half the angle at the corner between the two far ends, at most a right angle.
double HalfCornerAngle(const FilletState& state)
{
    const CGePoint& corner = state.points[5];
    const double first = std::atan2(state.points[0].y - corner.y, state.points[0].x - corner.x);
    const double second = std::atan2(state.points[4].y - corner.y, state.points[4].x - corner.x);
    // The directions may lie on either side of the half-turn where atan2 jumps. Far ends at 170
    // and -170 degrees differ by 340, which folds to 20, so the half angle is 10 degrees.
    double angle = std::fmod(std::fabs(first - second), 2 * std::numbers::pi);
    if (angle > std::numbers::pi)
        angle = 2 * std::numbers::pi - angle;
    return angle / 2;
}

} // namespace geometry_exports_detail

extern "C" {

// Both a palette colour and a text that cannot be read answer 0.
int kxColorIsRGB(const KxChar* text)
{
    const std::optional<uint32_t> value = geometry_exports_detail::ParseColor(text, false);
    return value && IsRgbColor(*value) ? 1 : 0;
}

int kxColorGetRed(const KxChar* text)
{
    return geometry_exports_detail::ComponentOf(text, RedOf);
}

int kxColorGetGreen(const KxChar* text)
{
    return geometry_exports_detail::ComponentOf(text, GreenOf);
}

int kxColorGetBlue(const KxChar* text)
{
    return geometry_exports_detail::ComponentOf(text, BlueOf);
}

int kxColorGetIndex(const KxChar* text)
{
    return GetColorIndex(geometry_exports_detail::ColorOrForeground(text));
}

int kxColorToVal(const KxChar* text, int* kind, int* index, int* red, int* green, int* blue)
{
    // Unlike the other colour exports, this one passes true for allowByValues, and it reports an
    // unreadable text as 0 without touching the outputs.
    const std::optional<uint32_t> value = geometry_exports_detail::ParseColor(text, true);
    if (!value)
        return 0;
    int colorKind = 1;
    int colorIndex = 0;
    uint32_t rgb = *value;
    if (!IsRgbColor(*value)) {
        colorKind = 0;
        colorIndex = GetColorIndex(*value);
        // These values have no palette entry of their own to show here, so their components come
        // from the model foreground option instead.
        const bool drawnInForeground =
            colorIndex == 0 || colorIndex == 256 || colorIndex == kForegroundIndex || *value == kColorByColor;
        rgb = drawnInForeground ? CurrentOptions().colorForeModel : GetPaletteColor(colorIndex);
    }
    // Each output is optional. An RGB colour reports kind 1 and index 0, any other colour kind 0
    // with its index.
    for (auto [out, part] : {std::pair{kind, colorKind},
                             {index, colorIndex},
                             {red, RedOf(rgb)},
                             {green, GreenOf(rgb)},
                             {blue, BlueOf(rgb)}})
        if (out)
            *out = part;
    return 1;
}

int kxColorSetPalette(int index, int r, int g, int b)
{
    if (!geometry_exports_detail::IsEditablePaletteEntry(index))
        return 0;
    // Components wrap to their low eight bits rather than being clamped: 256 becomes 0 and 300
    // becomes 44.
    SetPaletteColor(index, MakeRgb(r & 0xFF, g & 0xFF, b & 0xFF));
    return 1;
}

int kxColorGetPalette(int index, int* r, int* g, int* b)
{
    const bool known = geometry_exports_detail::IsEditablePaletteEntry(index);
    // For a refused index the outputs are still written, as zeros, so only the return value tells
    // that case from a black entry.
    const uint32_t rgb = known ? GetPaletteColor(index) : 0;
    if (r)
        *r = RedOf(rgb);
    if (g)
        *g = GreenOf(rgb);
    if (b)
        *b = BlueOf(rgb);
    return known ? 1 : 0;
}

int kxCoordDrwToWnd(KxHandle window, double x, double y, int* px, int* py)
{
    return kxWndCoordFromDrw(window, x, y, px, py);
}

int kxCoordWndToDrw(KxHandle window, int px, int py, double* x, double* y)
{
    return kxWndCoordToDrw(window, px, py, x, y);
}

int kxFilletSetLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    using namespace geometry_exports_detail;
    FilletState& state = Fillet();
    // Cleared first, so that lines without a crossing do not leave the previous corner in use.
    state.valid = false;
    const CGeLine first(x1, y1, x2, y2);
    const CGeLine second(x3, y3, x4, y4);
    double t = 0;
    if (LineIntersectParam(first, second, &t) != kGeCrossing)
        return 0;
    // t is the fraction of the way along the first line. Lines (0,0)-(10,0) and (4,-5)-(4,5) give
    // t = 0.4 and the corner (4,0).
    const CGePoint corner(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
    // Filling comes before the far ends are stored, since it overwrites all seven points; it also
    // drops the tangent points of an earlier fillet.
    state.points.fill(corner);
    state.points[0] = FartherEnd(first, corner);
    state.points[4] = FartherEnd(second, corner);
    state.valid = true;
    return 1;
}

int kxFillet(double radius, double gap, double tangentLength)
{
    using namespace geometry_exports_detail;
    FilletState& state = Fillet();
    if (!state.valid)
        return 0;
    // A positive radius wins, then a positive gap, then the tangent length. With none of them
    // positive the call succeeds and leaves the points as they are.
    if (!(radius > 0)) {
        if (!(gap > 0) && !(tangentLength > 0))
            return 1;
        const double half = HalfCornerAngle(state);
        // The arc's centre lies radius / sin(half) from the corner, and gap is that distance less
        // the radius. With a half angle of 30 degrees and a gap of 2 the radius is 2: the centre
        // is 4 away and the arc 2. A tangent length is the radius divided by tan(half).
        radius = gap > 0 ? gap * std::sin(half) / (1 - std::sin(half)) : tangentLength * std::tan(half);
    }
    double bulge = 0;
    CGePoint midpoint, start, end;
    // Results go to locals first, so a failed fillet leaves the stored points unchanged. The
    // inputs, points 0, 4 and 5, are never altered here, so another radius can be tried without
    // setting the lines again.
    if (!FilletLines(state.points[0], state.points[5], state.points[4], radius, &bulge, &midpoint, &start, &end))
        return 0;
    state.points[1] = start;
    state.points[2] = midpoint;
    state.points[3] = end;
    return 1;
}

int kxFilletGetPoint(int index, double* x, double* y)
{
    const geometry_exports_detail::FilletState& state = geometry_exports_detail::Fillet();
    // Indices 0 to 6 are accepted; on refusal the outputs are not written.
    if (!state.valid || index < 0 || index >= int(state.points.size()))
        return 0;
    if (x)
        *x = state.points[size_t(index)].x;
    if (y)
        *y = state.points[size_t(index)].y;
    return 1;
}

void kxGetPolarPoint(double x, double y, double angle, double distance, double* x2, double* y2)
{
    CGePoint point;
    GetPolarPoint(CGePoint(x, y), angle, distance, point);
    // Either output may be null when the host wants only one coordinate.
    if (x2)
        *x2 = point.x;
    if (y2)
        *y2 = point.y;
}

} // extern "C"
