// The block family's adders of dimensions: rotated (also horizontal and vertical), aligned,
// ordinate, radial, diametric and angular, each with the drawing's current dimension style. An
// override longer than the drawing files can hold back is refused before anything is made: null,
// and nothing left in the block; a null or empty one leaves the measured text.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_transform.h"

#include <cmath>

using namespace kx;

namespace block_add_dim_exports_detail {

// The dimension `add` makes in the block, with the override, when the block is one and the override
// fits; null otherwise.
template <class Add>
KxHandle Added(KxHandle block, const KxChar* textOverride, Add add)
{
    KxDbBlock* owner = KxDbDim::OverrideFits(TextArg(textOverride)) ? AsBlock(block) : nullptr;
    KxDbDim* dim = owner ? add(*owner) : nullptr;
    if (!dim)
        return nullptr;
    dim->SetTextOverride(TextArg(textOverride));
    return ToHandle(dim);
}

CGePoint Polar(const CGePoint& base, double angle, double distance)
{
    CGePoint point;
    GetPolarPoint(base, angle, distance, point);
    return point;
}

} // namespace block_add_dim_exports_detail

extern "C" {

KxHandle kxBlockAddDimRot(KxHandle block, double x1, double y1, double x2, double y2, double textX, double textY,
                          double angle, const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimRot(owner, {x1, y1}, {x2, y2}, {textX, textY}, angle);
    });
}

KxHandle kxBlockAddDimHor(KxHandle block, double x1, double y1, double x2, double y2, double textY,
                          const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimRot(owner, {x1, y1}, {x2, y2}, {(x1 + x2) / 2, textY}, 0);
    });
}

KxHandle kxBlockAddDimVer(KxHandle block, double x1, double y1, double x2, double y2, double textX,
                          const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimRot(owner, {x1, y1}, {x2, y2}, {textX, (y1 + y2) / 2}, kHalfPi);
    });
}

KxHandle kxBlockAddDimAli(KxHandle block, double x1, double y1, double x2, double y2, double textX, double textY,
                          const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimAli(owner, {x1, y1}, {x2, y2}, {textX, textY});
    });
}

// The text point stands off the middle of the two points, square to the direction between them.
KxHandle kxBlockAddDimAli2(KxHandle block, double x1, double y1, double x2, double y2, double offset,
                           const KxChar* textOverride)
{
    using namespace block_add_dim_exports_detail;
    const CGePoint first(x1, y1), second(x2, y2);
    const CGePoint text =
        Polar(CGePoint((x1 + x2) / 2, (y1 + y2) / 2), AngleFromPoints(second, first) + kHalfPi, offset);
    return Added(block, textOverride, [&](KxDbBlock& owner) { return AddDimAli(owner, first, second, text); });
}

KxHandle kxBlockAddDimOrd(KxHandle block, double x, double y, double textX, double textY, int axis,
                          const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimOrd(owner, {x, y}, {textX, textY}, axis != 0);
    });
}

KxHandle kxBlockAddDimRad(KxHandle block, double centreX, double centreY, double pointX, double pointY, double textX,
                          double textY, const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimRad(owner, {centreX, centreY}, {pointX, pointY}, {textX, textY});
    });
}

// The text stays on the angle's side of the centre whatever the distance's sign.
KxHandle kxBlockAddDimRad2(KxHandle block, double centreX, double centreY, double radius, double angle,
                           double textDistance, const KxChar* textOverride)
{
    using namespace block_add_dim_exports_detail;
    const CGePoint centre(centreX, centreY);
    return Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimRad(owner, centre, Polar(centre, angle, radius), Polar(centre, angle, std::fabs(textDistance)));
    });
}

KxHandle kxBlockAddDimDia(KxHandle block, double centreX, double centreY, double pointX, double pointY, double textX,
                          double textY, const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimDia(owner, {centreX, centreY}, {pointX, pointY}, {textX, textY});
    });
}

// A negative text distance puts the text on the opposite side of the centre.
KxHandle kxBlockAddDimDia2(KxHandle block, double centreX, double centreY, double radius, double angle,
                           double textDistance, const KxChar* textOverride)
{
    using namespace block_add_dim_exports_detail;
    const CGePoint centre(centreX, centreY);
    return Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimDia(owner, centre, Polar(centre, angle, radius), Polar(centre, angle, textDistance));
    });
}

KxHandle kxBlockAddDimAng(KxHandle block, double centreX, double centreY, double x1, double y1, double x2, double y2,
                          double arcX, double arcY, double textPosition, const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimAng(owner, {centreX, centreY}, {x1, y1}, {x2, y2}, {arcX, arcY}, textPosition);
    });
}

// The first line runs from the first point to the second, the other from the third to the fourth.
KxHandle kxBlockAddDimAng2(KxHandle block, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, double arcX, double arcY, double textPosition, const KxChar* textOverride)
{
    return block_add_dim_exports_detail::Added(block, textOverride, [&](KxDbBlock& owner) {
        return AddDimAng2(owner, CGeLine(x1, y1, x2, y2), CGeLine(x3, y3, x4, y4), {arcX, arcY}, textPosition);
    });
}

} // extern "C"
