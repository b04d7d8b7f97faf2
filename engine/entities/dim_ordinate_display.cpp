// The ordinate dimension on the display: its text and the jogged leader from the definition point.
#include "database/dim_style.h"
#include "display/display_list.h"
#include "entities/dim_display.h"
#include "entities/dim_ordinate.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>

namespace kx {

namespace dim_ordinate_display_detail {

// The leader in the frame of an X ordinate (for a Y ordinate the axes are exchanged by the caller):
// up (or down) from the point past the extension offset, straight on for two arrow sizes, then across
// to the text's column, ending at the text frame.
KxDimPath Leader(const CGePoint& d, const CGePoint& t, double offset, double run, double height, double width,
                 const KxDimPath& frame, bool swap)
{
    const auto at = [swap](double along, double across) {
        return swap ? CGePoint(across, along) : CGePoint(along, across);
    };
    const double dx = swap ? d.y : d.x, dy = swap ? d.x : d.y;
    const double tx = swap ? t.y : t.x, ty = swap ? t.x : t.y;
    const double s = dy > ty ? -1 : 1;
    KxDimPath path{at(dx, dy + s * offset), at(dx, dy + s * (offset + run)), at(tx, ty - s * (width / 2 + height))};
    const CGePoint end = at(tx, ty + s * width / 2);
    CGeVertexList box;
    for (const CGePoint& p : frame)
        box.AddPoint(p);
    CGePoint crossings[8];
    const int n = frame.empty() ? 0 : GeIntersectSegVertexList(CGeLine(path.back(), end), box, 0, crossings, 8);
    const CGePoint& third = path.back();
    const CGePoint* nearest =
        std::min_element(crossings, crossings + std::min(n, 8),
                         [&](const auto& a, const auto& b) { return third.DistanceTo(a) < third.DistanceTo(b); });
    path.push_back(n > 0 ? *nearest : end);
    return path;
}

} // namespace dim_ordinate_display_detail

void KxDbDimOrd::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const KxDimStyleValues& style = StyleValues();
    KxDimTextBlock block;
    BuildDimTextBlock(DimStyle(), DimensionText(), textPoint, IsXOrdinate() ? kHalfPi : 0, block);
    const bool textShown = !block.glyphs.empty();
    if (textShown)
        EmitDimText(*this, *list, chain, block);
    std::vector<KxDimPath> paths{{defPoint}};
    paths.push_back(dim_ordinate_display_detail::Leader(defPoint, textPoint, style.extensionOffset, 2 * style.arrowSize,
                                                        style.textHeight, block.width,
                                                        textShown ? block.frame : KxDimPath(), !IsXOrdinate()));
    EmitDimLines(*this, *list, chain, paths, paths.size());
}

} // namespace kx
