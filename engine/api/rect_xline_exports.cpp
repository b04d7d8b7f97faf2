// The rectangle's outline as polyline points and the construction line's direction.
#include "engine/api/export_frame.h"
#include "entities/rectangle.h"
#include "entities/xline.h"

#include <vector>

using namespace kx;

namespace rect_xline_exports_detail {

// A clockwise quarter turn: the bulge of a rounded corner from its first point to its second.
constexpr double kRoundedCornerBulge = -0.41421356237309503;

} // namespace rect_xline_exports_detail

extern "C" {

// The arrays take at most 8 values: one point per corner, or two per rounded or chamfered corner.
int kxRectGetPolyline(KxHandle rectangle, double* x, double* y, double* bulge)
{
    const auto* rect = static_cast<const KxDbRect*>(AsEntity(rectangle, kEntRect));
    if (!rect || !x || !y || !bulge)
        return 0;
    const std::vector<CGePoint> outline = rect->GetOutlinePoints(true, 0);
    const bool rounded = rect->cornerRadius > 0 && rect->cornerStyle == kRectFillet;
    const int count = int(outline.size()) - 1;
    for (int i = 0; i < count; ++i) {
        x[i] = outline[size_t(i)].x;
        y[i] = outline[size_t(i)].y;
        bulge[i] = rounded && i % 2 == 0 ? rect_xline_exports_detail::kRoundedCornerBulge : 0;
    }
    return count;
}

int kxXlinePutDir(KxHandle constructionLine, double dx, double dy)
{
    return ApplyTo(static_cast<KxDbXline*>(AsEntity(constructionLine, kEntXline)),
                   [&](KxDbXline& xline) { xline.SetDirection(dx, dy); });
}

} // extern "C"
