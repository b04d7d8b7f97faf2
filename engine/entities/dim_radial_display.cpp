// The radial and diametric dimensions on the display: text, radius or diameter line, the leader to
// the text cut at its frame, the arrowheads.
#include "database/dim_style.h"
#include "display/display_list.h"
#include "entities/dim_display.h"
#include "entities/dim_radial.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

namespace kx {

namespace dim_radial_display_detail {

CGePoint Along(const CGePoint& base, double angle, double distance)
{
    CGePoint point;
    GetPolarPoint(base, angle, distance, point);
    return point;
}

// The leader from the arrowhead's end towards the text, stopped at the text frame.
KxDimPath Leader(const KxDbDimRad& dim, const KxDimTextBlock& block, double trim)
{
    // Inside text lies from the circle towards the centre, so both ends of the leader are measured
    // against the ray.
    const double side = (dim.DimFlags() & kDimTextInside) ? -1 : 1;
    const CGePoint a = Along(dim.radialPoint, dim.angle, side * trim);
    // Aims at the text's outer edge so that the line runs through the frame and is cut there. With
    // the radial point at (5, 0), text at (12, 0), a width of 4 and a trim of 1, it spans 6 to 14,
    // and a frame from 10 to 14 leaves 6 to 10.
    const CGePoint b = Along(dim.textPoint, dim.angle, side * block.width / 2);
    std::vector<KxDimPath> pieces;
    // Without glyphs an empty frame is passed, so there is no text to cut the line at.
    ClipByTextFrame(a, b, block.glyphs.empty() ? KxDimPath() : block.frame, pieces);
    // The first piece is taken as the one starting at the arrowhead; the clip has to deliver at
    // least one.
    return pieces.front();
}

// Lays out and emits the text; the caller's lists follow.
bool EmitText(KxDbDimRad& dim, CDispList*& list, KxViewState& view, const CGeInsertXform* chain, KxDimTextBlock& block)
{
    list = DisplayListOf(view);
    if (!list)
        return false;
    BuildDimTextBlock(dim.DimStyle(), dim.DimensionText(), dim.textPoint, dim.angle, block);
    if (!block.glyphs.empty())
        EmitDimText(dim, *list, chain, block);
    return true;
}

} // namespace dim_radial_display_detail

void KxDbDimRad::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace dim_radial_display_detail;
    CDispList* list = nullptr;
    KxDimTextBlock block;
    // Has to come first, because the leader below needs the block's width and frame. Without a
    // display list nothing is drawn.
    if (!EmitText(*this, list, view, chain, block))
        return;
    const bool inside = (dimFlags_ & kDimTextInside) != 0;
    const double trim = DimArrowExtent(StyleValues(), KxDimArrow::second).trim;
    std::vector<KxDimPath> paths;
    // With inside text the leader already runs from the circle towards the centre, so the radius
    // line is reduced to a path of the centre alone.
    paths.push_back(inside ? KxDimPath{center} : KxDimPath{center, radialPoint});
    paths.push_back(Leader(*this, block, trim));
    EmitDimLines(*this, *list, chain, paths, 0);
    // The arrowhead makes a half turn when the text is inside, so that it matches the side the
    // leader comes from.
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::second, radialPoint, inside ? angle + kPi : angle);
}

void KxDbDimDia::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace dim_radial_display_detail;
    CDispList* list = nullptr;
    KxDimTextBlock block;
    if (!EmitText(*this, list, view, chain, block))
        return;
    const bool inside = (dimFlags_ & kDimTextInside) != 0;
    const KxDimStyleValues& style = StyleValues();
    const double trim = DimArrowExtent(style, KxDimArrow::second).trim;
    // The measured value is the diameter, so half of it is the radius.
    const double half = measured_ / 2;
    std::vector<KxDimPath> paths;
    if (inside) {
        paths.push_back({center});
    } else {
        // A short tail beyond the far arrowhead, on the side away from the text. With a radius of
        // 5, an arrow size of 1 and a trim of 1, it runs from 7 to 6 behind the centre.
        paths.push_back({Along(center, angle, -(half + 2 * style.arrowSize)), Along(center, angle, -(half + trim))});
        paths.push_back({FarPoint(), radialPoint});
    }
    paths.push_back(Leader(*this, block, trim));
    EmitDimLines(*this, *list, chain, paths, 0);
    // Inside text leaves out the diameter line and its tail, so the far end gets no arrowhead
    // either.
    if (!inside)
        EmitDimArrowhead(*this, *list, chain, KxDimArrow::first, FarPoint(), angle + kPi);
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::second, radialPoint, inside ? angle + kPi : angle);
}

} // namespace kx
