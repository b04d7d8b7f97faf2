/*
 * Draws chains of world points as dashed, wide or thin lines and finishes filled paths.
 * ChooseOutlineDraw settles the manner from the pass, panning, linetype and width, and DrawChain
 * carries it out. Point conversion and wide bands share the list's devicePoints buffer, so
 * converted points last only until the next such call.
 */
#include "display/outline_draw.h"

#include "display/dash_pattern.h"
#include "display/display_list.h"
#include "display/draw_settings.h"
#include "foundation/ge_fillet.h"
#include "platform/gfx/canvas.h"

namespace kx {

namespace outline_draw_detail {

// The band's outline goes through the same device buffer as a converted chain.
constexpr size_t kMaxBandPoints = kMaxChainPoints - 2;

} // namespace outline_draw_detail

double WideWidth(double width, double unitsPerPixel)
{
    // Zero tells DrawChain to use a thin line; a width of exactly kWideMinPixels is still thin.
    return width > 0 && width / unitsPerPixel > kWideMinPixels ? width : 0;
}

KxOutlineDraw ChooseOutlineDraw(const CDispList& list, bool filled, const KxLinetypePattern* pattern,
                                double linetypeScale, double width)
{
    const KxDrawSettings& settings = DrawSettings();
    KxOutlineDraw how;
    // Dragging uses the default manner, whatever the object's fill, pattern or width.
    if (list.state.pass == kPassDrag)
        return how;
    const bool pan = list.state.pan;
    how.fill = filled && (!pan || settings.panFilling);
    if (pattern && (!pan || settings.panLinetype) && PatternFitsScreen(*pattern, linetypeScale, list.unitsPerPixel))
        how.pattern = pattern;
    how.width = pan ? 0 : WideWidth(width, list.unitsPerPixel);
    return how;
}

std::span<const platform::Point> ToDevicePoints(CDispList& list, std::span<const CGePoint> points)
{
    std::vector<platform::Point>& device = list.devicePoints;
    device.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k)
        device[k] = list.PointToPixel(points[k]);
    return device;
}

void DrawChain(platform::Canvas& dc, CDispList& list, std::span<const CGePoint> chain, const KxOutlineDraw& how,
               double linetypeScale)
{
    if (chain.size() < 2)
        return;
    // The pattern is tested before the width because the dash walker takes the width itself.
    if (how.pattern) {
        KxDashPattern walker(*how.pattern, dc, list);
        walker.Start(chain[0], linetypeScale, how.width);
        for (size_t k = 1; k < chain.size(); ++k)
            walker.WalkTo(chain[k], k + 1 == chain.size());
        return;
    }
    if (how.width > 0) {
        DrawWideBand(dc, list, chain, how.width);
        return;
    }
    dc.Polyline(ToDevicePoints(list, chain));
}

void DrawWideBand(platform::Canvas& dc, CDispList& list, std::span<const CGePoint> chain, double width)
{
    const size_t n = chain.size();
    // Each vertex yields two band points, so a chain over half of kMaxBandPoints draws nothing.
    if (n < 2 || 2 * n > outline_draw_detail::kMaxBandPoints)
        return;
    const bool closed = PointsEqual(chain.front(), chain.back());
    std::vector<platform::Point>& band = list.devicePoints;
    band.resize(2 * n);
    for (size_t k = 0; k < n; ++k) {
        // A closed chain's ends are one vertex, whose neighbours are the second and the next-to-last.
        const CGePoint* before = k > 0 ? &chain[k - 1] : closed ? &chain[n - 2] : nullptr;
        const CGePoint* after = k + 1 < n ? &chain[k + 1] : closed ? &chain[1] : nullptr;
        CGePoint right;
        CGePoint left;
        OffsetVertexBothSides(chain[k], before, after, width / 2, &right, &left);
        band[k] = list.PointToPixel(left);
        // The right side is stored backwards to form one ring: with three vertices, left takes
        // slots 0 to 2 and right takes 5, 4, 3.
        band[2 * n - 1 - k] = list.PointToPixel(right);
    }
    // Filling through a path uses only the brush; a direct Polygon would add the pen's outline.
    dc.BeginPath();
    dc.Polygon(band);
    dc.EndPath();
    dc.FillPath();
}

void FillEndedPath(platform::Canvas& dc, CDispList& list, uint32_t fillColor, bool outline, bool blendable)
{
    // Outside the normal pass the pass's own pen and brush apply, so outline and alpha are
    // ignored.
    if (list.state.pass != kPassNormal) {
        dc.StrokeAndFillPath();
        return;
    }
    // brushAlpha comes from the last SelectBrush, which must have been for this object.
    if (blendable && list.state.brushAlpha < 255) {
        list.FillPathBlended(dc, fillColor, list.state.brushAlpha, outline);
        return;
    }
    if (outline)
        dc.StrokeAndFillPath();
    else
        dc.FillPath();
}

} // namespace kx
