// The angular dimension on the display: the text, the dimension arc broken where the text frame
// covers it, the stubs of arrowheads placed outside, the extension lines and the arrowheads.
#include "database/dim_style.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "entities/dim_angular.h"
#include "entities/dim_display.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kx {

namespace dim_angular_display_detail {

constexpr double kSamePoint = 0.0001;
constexpr int kMinArcPoints = 5;
// Above the arc the text block is lifted by this share of its clearance.
constexpr double kArcClearance = 1.1;

// The run of points is drawn when it has a length.
void Flush(KxDimPath& run, std::vector<KxDimPath>& paths)
{
    if (run.size() >= 2)
        paths.push_back(run);
    run.clear();
}

// The chords of the arc's points, joined into runs, less what the frame box covers.
void AddArcRuns(const std::vector<CGePoint>& points, const KxDimPath& frame, std::vector<KxDimPath>& paths)
{
    CGeVertexList box;
    for (const CGePoint& p : frame)
        box.AddPoint(p);
    const auto covered = [&](const CGePoint& p) { return !frame.empty() && PointInPolygon(p, box) != kGeOutside; };
    KxDimPath run;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (covered(points[i]) && covered(points[i + 1])) {
            Flush(run, paths);
            continue;
        }
        std::vector<KxDimPath> pieces;
        ClipByTextFrame(points[i], points[i + 1], frame, pieces);
        for (const KxDimPath& piece : pieces) {
            if (!run.empty() && PointsEqual(run.back(), piece.front())) {
                run.push_back(piece.back());
            } else {
                Flush(run, paths);
                run = piece;
            }
        }
    }
    Flush(run, paths);
}

// The text block at the text point; above the arc, lifted so that its lower corners clear it.
void BuildTextBlock(const KxDbDimAng& dim, KxDimTextBlock& block)
{
    const KxDimStyleValues& style = dim.StyleValues();
    BuildDimTextBlock(dim.DimStyle(), dim.DimensionText(), dim.textPoint, dim.textAngle, block);
    if (style.textVertical != 1 || style.textGap < 0 || !(dim.DimFlags() & kDimAngTextOutward))
        return;
    const double r = dim.Radius();
    const double half = block.width / 2;
    // A block wider than the arc's circle clears it by the whole radius.
    const double sag = r - std::sqrt(std::max(0.0, r * r - half * half));
    BuildDimTextBlock(dim.DimStyle(), dim.DimensionText(), dim.textPoint, dim.textAngle, block,
                      kArcClearance * (sag + std::fabs(style.textGap)));
}

// The extension line from the target on the leg to the arc's end, as a dot at the target and the
// line between the style's offsets; nothing when the target lies on the arc.
void AddExtensionLine(const KxDimStyleValues& style, const CGePoint& target, const CGePoint& arcEnd,
                      std::vector<KxDimPath>& paths)
{
    if (target.EqualsTol(arcEnd, kSamePoint))
        return;
    const double g = AngleFromPoints(arcEnd, target);
    CGePoint from, to;
    GetPolarPoint(target, g, style.extensionOffset, from);
    GetPolarPoint(arcEnd, g, style.extensionBeyond, to);
    paths.push_back({target});
    paths.push_back({from, to});
}

// The dimension line pieces, then the extension lines; answers how many lists the extension lines
// take.
size_t BuildLines(const KxDbDimAng& dim, const KxDimTextBlock& block, std::vector<KxDimPath>& paths)
{
    const double measured = dim.Measured();
    CGeArc arc;
    arc.center = dim.center;
    arc.radius = dim.Radius();
    arc.startAngle = AngleFromPoints(dim.arcEnd1, dim.center);
    arc.sweep = measured;
    if (dim.arrowsOutside) {
        for (const auto& [tail, end] : {std::pair(dim.arrowTail1, dim.arcEnd1), std::pair(dim.arrowTail2, dim.arcEnd2)})
            paths.push_back({tail, CGePoint(2 * tail.x - end.x, 2 * tail.y - end.y)});
    } else {
        // Between the arrowheads' tails.
        const KxDimStyleValues& style = dim.StyleValues();
        const double l1 = DimArrowExtent(style, KxDimArrow::first).extent;
        const double l2 = DimArrowExtent(style, KxDimArrow::second).extent;
        arc.startAngle += l1 / arc.radius;
        arc.sweep -= (l1 + l2) / arc.radius;
    }
    std::vector<CGePoint> points(
        size_t(CGeArc::PointCount(std::max(kMinArcPoints, int(measured * kDegreesPerRadian / 3)))));
    arc.ToPoints(int(points.size()), points.data());
    AddArcRuns(points, block.glyphs.empty() ? KxDimPath() : block.frame, paths);

    const size_t lines = paths.size();
    const KxDimStyleValues& style = dim.StyleValues();
    if (!(dim.DimFlags() & kDimAngHideExt1))
        AddExtensionLine(style, dim.extTarget1, dim.arcEnd1, paths);
    if (!(dim.DimFlags() & kDimAngHideExt2))
        AddExtensionLine(style, dim.extTarget2, dim.arcEnd2, paths);
    return paths.size() - lines;
}

} // namespace dim_angular_display_detail

void KxDbDimAng::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace dim_angular_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    if (dimFlags_ & kDimAngInvalid) {
        DispAddSegment(*list, this, TransformByInsertChain(extTarget1, chain),
                       TransformByInsertChain(extTarget2, chain), false);
        return;
    }
    KxDimTextBlock block;
    BuildTextBlock(*this, block);
    if (!block.glyphs.empty())
        EmitDimText(*this, *list, chain, block);
    std::vector<KxDimPath> paths;
    const size_t extensions = BuildLines(*this, block, paths);
    EmitDimLines(*this, *list, chain, paths, extensions);
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::first, arcEnd1, AngleFromPoints(arrowTail1, arcEnd1));
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::second, arcEnd2, AngleFromPoints(arrowTail2, arcEnd2));
    list->colorSelector = 0;
}

} // namespace kx
