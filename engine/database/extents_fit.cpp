#include "database/extents_fit.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace extents_fit_detail {

CGeRect Grown(const CGeRect& extents, const KxScreenReach& reach, double unitsPerScreenPixel)
{
    CGeRect grown;
    grown.Set(extents.x1 - reach.left * unitsPerScreenPixel, extents.y1 - reach.below * unitsPerScreenPixel,
              extents.x2 + reach.right * unitsPerScreenPixel, extents.y2 + reach.above * unitsPerScreenPixel);
    return grown;
}

} // namespace extents_fit_detail

CGeRect GrowByReach(const CGeRect& extents, const KxViewDisplay* display, double unitsPerScreenPixel)
{
    if (!display || !(unitsPerScreenPixel > 0) || !std::isfinite(unitsPerScreenPixel))
        return extents;
    return extents_fit_detail::Grown(extents, display->ReachPastExtents(unitsPerScreenPixel), unitsPerScreenPixel);
}

CGeRect FitExtentsWithReach(const CGeRect& extents, const KxViewDisplay* display, double across, double up)
{
    if (!display || !(across > 0 && up > 0))
        return extents;
    const double bare = std::max(extents.Width() / across, extents.Height() / up);
    if (!(bare > 0))
        return extents;
    // What the display draws at the bare scale; at the coarser scale that makes room for it, it draws
    // no more: labels only go as the view zooms out.
    const KxScreenReach reach = display->ReachPastExtents(bare);
    const double roomAcross = across - reach.left - reach.right;
    const double roomUp = up - reach.below - reach.above;
    if (reach.IsZero() || !(roomAcross > 0 && roomUp > 0))
        return extents;
    const double fitted = std::max(extents.Width() / roomAcross, extents.Height() / roomUp);
    return extents_fit_detail::Grown(extents, reach, fitted);
}

} // namespace kx
