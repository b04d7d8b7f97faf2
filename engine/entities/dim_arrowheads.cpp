// The arrowheads of dimension styles: how far each reaches, how much it trims the line, and its
// outline.
#include "database/dim_style.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "entities/dim.h"
#include "entities/dim_display.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_transform.h"

#include <cmath>
#include <span>

namespace kx {

namespace dim_arrowheads_detail {

// This code still has a row of its own in kKinds, all zeros, so DimArrowExtent gives 0 for it
// without a special test; only BuildDimArrowhead has to compare with it.
constexpr int64_t kNone = 19;

// What each arrow code needs besides its outline. Both lengths are factors of the style's arrow
// size, so an extent of 0.5 at arrow size 3 reaches 1.5.
struct Kind {
    double extent; // in arrow sizes
    double trim;
    bool filled;
};

// Indexed directly by the arrow code, so the order of the rows is the meaning of the codes and
// must stay in step with the cases of UnitShape.
constexpr Kind kKinds[kDimArrowCount] = {
    {1, 1, true},        {1, 1, false},      {1, 0, false},     {0.5, 0.5, true},    {1.0 / 3, 0, true},
    {1.0 / 3, 0, false}, {0.5, 0, false},    {0.5, 0, false},   {0.5, 0.5, false},   {1, 0, false},
    {1, 0, false},       {1.0 / 3, 0, true}, {0.5, 0.5, false}, {0.25, 0, false},    {0.5, 0.5, false},
    {0.5, 0.5, true},    {1, 1, false},      {1, 1, true},      {1.0 / 3, 0, false}, {0, 0, false},
};

constexpr CGePoint kClosed[] = {{0, 0}, {1, 0.1667}, {1, -0.1667}, {0, 0}};
constexpr CGePoint kTick[] = {{0.447, 0.553}, {0.553, 0.447}, {-0.447, -0.553}, {-0.553, -0.447}, {0.447, 0.553}};
constexpr CGePoint kOblique[] = {{0.5, 0.5}, {-0.5, -0.5}};
constexpr CGePoint kOpen[] = {{1, 0.1667}, {0, 0}, {1, -0.1667}};
constexpr CGePoint kRightAngle[] = {{0.5, 0.5}, {0, 0}, {0.5, -0.5}};
constexpr CGePoint kOpen30[] = {{1, 0.268}, {0, 0}, {1, -0.268}};
constexpr CGePoint kBox[] = {{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}, {-0.5, 0.5}};
constexpr CGePoint kDatum[] = {{0, 0.576}, {1, 0}, {0, -0.576}, {0, 0.576}};
constexpr CGePoint kIntegral[] = {{-0.35, -0.353}, {-0.227, -0.307}, {-0.124, -0.23}, {-0.041, -0.117}, {0, 0},
                                  {0.041, 0.117},  {0.124, 0.23},    {0.227, 0.307},  {0.35, 0.353}};

int64_t CodeOf(const KxDimStyleValues& style, KxDimArrow which)
{
    switch (which) {
    case KxDimArrow::first:
        return style.arrow1;
    case KxDimArrow::second:
        return style.arrow2;
    default:
        return style.leaderArrow;
    }
}

// Guards the index into kKinds: a negative code or one past the table, such as a block's
// identifier, must not reach it.
bool HasShape(int64_t code)
{
    return code >= 0 && code < kDimArrowCount;
}

void Append(KxDimPath& out, std::span<const CGePoint> points)
{
    out.insert(out.end(), points.begin(), points.end());
}

// A 16-sided polygon about the tip, from (radius, 0) clockwise back to it: 17 points.
void AppendPolygon(KxDimPath& out, double radius)
{
    // Runs to 16 inclusive, so the last point falls on the first again (up to rounding) and the
    // outline closes. The negative angle makes it clockwise: k = 4 gives (0, -radius).
    for (int k = 0; k <= 16; ++k) {
        const double a = -k * kPi / 8;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
}

// Appends the outline for an arrow size of 1, tip at (0, 0) and body towards positive x;
// BuildDimArrowhead scales and turns it. Codes 0, 1 and 2 share the closed triangle and differ
// only in their kKinds rows.
void UnitShape(int64_t code, KxDimPath& out)
{
    switch (code) {
    case 4:
        return Append(out, kTick);
    case 5:
        return Append(out, kOblique);
    case 6:
        return Append(out, kOpen);
    case 9:
        return Append(out, kRightAngle);
    case 10:
        return Append(out, kOpen30);
    case 14:
    case 15:
        return Append(out, kBox);
    case 16:
    case 17:
        return Append(out, kDatum);
    case 18:
        return Append(out, kIntegral);
    case 3:
    case 7:
    case 12:
        return AppendPolygon(out, 0.5);
    case 11:
    case 13:
        return AppendPolygon(out, 0.3);
    case 8:
        // Both rings go into one path of 34 points, so the outline passes from (0.5, 0) to (0.25,
        // 0) between them.
        AppendPolygon(out, 0.5);
        return AppendPolygon(out, 0.25);
    default: // the closed arrows, and a block's identifier
        return Append(out, kClosed);
    }
}

} // namespace dim_arrowheads_detail

// Both lengths are multiples of arrowSize alone; overallScale, which BuildDimArrowhead multiplies
// into the outline, is not in them.
KxDimArrowExtent DimArrowExtent(const KxDimStyleValues& style, KxDimArrow which)
{
    using namespace dim_arrowheads_detail;
    const int64_t code = CodeOf(style, which);
    if (!HasShape(code))
        return {};
    const Kind& kind = kKinds[code];
    return {kind.extent * style.arrowSize, kind.trim * style.arrowSize};
}

bool BuildDimArrowhead(const KxDimStyleValues& style, KxDimArrow which, const CGePoint& tip, double direction,
                       KxDimPath& outline, bool& filled)
{
    using namespace dim_arrowheads_detail;
    // Cleared before the test for no arrowhead, so a false return leaves the outline empty; filled
    // then keeps the caller's value.
    outline.clear();
    const int64_t code = CodeOf(style, which);
    if (code == kNone)
        return false;
    // A code outside the table has no row to read and is drawn as the filled closed arrow.
    filled = HasShape(code) ? kKinds[code].filled : true;
    UnitShape(code, outline);
    const double size = style.overallScale * style.arrowSize;
    // Scaled and then turned, both about the tip, so the unit shape's (0, 0) stays on it. With tip
    // (10, 5) and size 2, the unit point (1, 0.1667) goes to (12, 5.3334) before the turn.
    for (CGePoint& p : outline) {
        p.Set(tip.x + p.x * size, tip.y + p.y * size);
        RotatePoint(p, tip, direction);
    }
    return true;
}

void EmitDimArrowhead(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, KxDimArrow which, const CGePoint& tip,
                      double direction)
{
    KxDimPath outline;
    bool filled = false;
    // A dimension without a style is drawn with the default style values.
    const KxDimStyleValues values = dim.DimStyle() ? dim.DimStyle()->values : KxDimStyleValues{};
    if (!BuildDimArrowhead(values, which, tip, direction, outline, filled) || outline.size() < 2)
        return;
    // The chain is applied last, since the outline was built in the dimension's own coordinates.
    for (CGePoint& p : outline)
        p = TransformByInsertChain(p, chain);
    // The leader's arrowhead takes the colour and lineweight of its line.
    list.colorSelector = which == KxDimArrow::leader ? kDimPartLine : kDimPartArrow;
    const int sizes[1] = {int(outline.size())};
    if (CDispShape* shape = DispAddShape(list, &dim, int(outline.size()), 1, false, 1, nullptr, filled))
        shape->SetVertices(outline, sizes);
    // The selector belongs to the list and would otherwise colour whatever is added next.
    list.colorSelector = 0;
}

} // namespace kx
