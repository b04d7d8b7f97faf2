/*
 * Gives the line entity its copying, snapping, grips and edits on top of the kernel segment it
 * inherits. The ends live in that segment, the heights apart from it in the entity's rare values.
 * Setters announce their own property through Changed, the whole-line transforms announce through
 * GeometryChanged, and restoring a snapshot or stretching raises no event here. Grip drags reuse
 * these routes: an end grip goes to SetStart or SetEnd, the middle one to Move.
 */
#include "entities/line.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "database/snap_query.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/snap_candidates.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cstring>

namespace kx {

KxDbLine::KxDbLine(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntLine, objectId) {}

void* KxDbLine::operator new(size_t size)
{
    // The size is passed on because a derived class would inherit this operator and could need
    // more room than a KxDbLine.
    return PooledStorage<KxDbLine>::Allocate(size);
}

void KxDbLine::operator delete(void* line, size_t size)
{
    // Storage has to return to the pool it came from; the default delete would hand it to the
    // heap.
    PooledStorage<KxDbLine>::Free(line, size);
}

KxDbEntity* KxDbLine::Clone(KxDbBlock* target)
{
    KxDbLine* copy = target ? NewLine(*target) : nullptr;
    if (!copy)
        return nullptr;
    // Only the segment part is assigned, so the new entity keeps its own entity data. The heights
    // are not in that part and follow separately.
    static_cast<CGeLine&>(*copy) = *this;
    copy->PutHeights(StartZ(), EndZ());
    return copy;
}

bool KxDbLine::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    const CGePoint start = Start();
    const CGePoint end = End();
    // The comparison is strict, so at equal distances the end point is offered.
    if (query.modes & kSnapEndpoint)
        candidates.Offer(kSnapEndpoint, query.point.DistanceTo(start) < query.point.DistanceTo(end) ? start : end);
    if (query.modes & kSnapMidpoint)
        candidates.Offer(kSnapMidpoint, GetMidPoint());
    if (query.modes & kSnapNearest) {
        CGePoint nearest;
        DistanceToSegment(*this, query.point, &nearest);
        candidates.Offer(kSnapNearest, nearest);
    }
    if (query.modes & kSnapPerpendicular) {
        if (query.hasReference) {
            CGePoint foot;
            double across = 0;
            ProjectPointOnLine(*this, query.reference, &foot, nullptr, &across);
            // A reference on the line would be its own foot and give no perpendicular. For a line
            // from (0, 0) to (10, 0), the reference (4, 3) has its foot at (4, 0).
            if (across > 0.0001)
                candidates.Offer(kSnapPerpendicular, foot);
        } else {
            // Without a reference there is nothing to drop a perpendicular from, so the line
            // itself is passed on instead of a point.
            DeferSnap(query, kSnapPerpendicular, this);
        }
    }
    return candidates.Answer(query);
}

void KxDbLine::GetGeomSnapshot(void* buffer) const
{
    // The buffer must hold four doubles, and SetGeomSnapshot reads them in this order. The heights
    // are not included, so a restore leaves them alone.
    const double points[4] = {x1, y1, x2, y2};
    std::memcpy(buffer, points, sizeof points);
}

void KxDbLine::SetGeomSnapshot(const void* buffer)
{
    double points[4];
    std::memcpy(points, buffer, sizeof points);
    *static_cast<CGeLine*>(this) = CGeLine(points[0], points[1], points[2], points[3]);
}

bool KxDbLine::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, Start());
        return true;
    case 1:
        grip.SetPoint(kGripPoint, End());
        return true;
    case 2:
        grip.SetPoint(kGripPoint, GetMidPoint());
        return true;
    default:
        return false;
    }
}

CGePoint KxDbLine::HeldGripPoint(int index, const CGePoint& point) const
{
    if (index < 0 || index > 2)
        return point;
    // The guide is a copy, so turning it leaves the line as it is. On a line from (0, 0) to (10,
    // 0), the end grip dragged to (14, 3) lands on (14, 0); the middle grip dragged to (7, 4)
    // follows the turned guide to (5, 4).
    CGeLine guide = *this;
    if (index == 2)
        guide.TurnQuarterAboutMid();
    CGePoint target;
    double along = 0;
    ProjectPointOnLine(guide, point, &target, &along, nullptr);
    // At the guide's start the grip stays where it is.
    if (along != 0)
        return target;
    return index == 0 ? Start() : index == 1 ? End() : GetMidPoint();
}

bool KxDbLine::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    switch (index) {
    case 0:
    case 1:
        index == 0 ? SetStart(point) : SetEnd(point);
        return true;
    case 2: {
        // The drag becomes a displacement from the present middle: for (0, 0) to (10, 0) dragged
        // to (7, 4) it is (2, 4), giving (2, 4) to (12, 4).
        const CGePoint middle = GetMidPoint();
        Move(CGePoint(point.x - middle.x, point.y - middle.y));
        return true;
    }
    default:
        return false;
    }
}

void KxDbLine::Move(const CGePoint& displacement)
{
    CGeLine::Move(displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbLine::Scale(const CGePoint* base, double factorX, double factorY)
{
    CGeLine::Scale(base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbLine::Rotate(const CGePoint* base, double angle)
{
    // The qualified name is needed, as a plain Rotate would find this class's override, which
    // hides the kernel's. A null base falls back to a default point.
    CGeLine::Rotate(base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbLine::Mirror(const CGeLine& axis)
{
    CGePoint start = Start();
    CGePoint end = End();
    MirrorPoint(start, axis);
    MirrorPoint(end, axis);
    // Start stays start and end stays end, so the direction of travel is reflected too.
    SetPoints(start, end);
    GeometryChanged();
}

bool KxDbLine::Offset(double distance, int* count, KxDbEntity** made)
{
    // A line of no length has no side to be offset to.
    if (PointsEqual(Start(), End()))
        return false;
    // A quarter turn clockwise from the line's direction: (0, 0) to (10, 0) at distance 2 gives
    // (0, -2) to (10, -2), and a negative distance the other side.
    const double direction = GetAngle() - kHalfPi;
    CGePoint start = Start();
    CGePoint end = End();
    MovePolar(start, direction, distance);
    MovePolar(end, direction, distance);
    KxDbLine* line = Block() ? NewLine(*Block()) : nullptr;
    if (!line)
        return false;
    line->SetPoints(start, end);
    TakeSourceProperties(*line, *this);
    return AnswerOneMade(*line, count, made);
}

void KxDbLine::AddExplodedPieces(KxExplodedCopy& copy) const
{
    AddExplodedLine(copy, Start(), End());
}

void KxDbLine::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    CGePoint start = Start();
    CGePoint end = End();
    // The window argument is not used; StretchPoint receives the line itself and decides for each
    // end separately, so one end can move while the other stays.
    StretchPoint(*this, start, displacement);
    StretchPoint(*this, end, displacement);
    SetPoints(start, end);
}

void KxDbLine::SetStartX(double value)
{
    // The value is stored before the announcement, so whoever reacts reads the new one. There is
    // no comparison with the old value: setting the same number announces again.
    x1 = value;
    Changed(kxPropLineStartX);
}

void KxDbLine::SetStartY(double value)
{
    y1 = value;
    Changed(kxPropLineStartY);
}

void KxDbLine::SetStartZ(double value)
{
    PutRare(&KxEntityRareValues::lineStartZ, value);
    Changed(kxPropLineStartZ);
}

void KxDbLine::SetEndX(double value)
{
    x2 = value;
    Changed(kxPropLineEndX);
}

void KxDbLine::SetEndY(double value)
{
    y2 = value;
    Changed(kxPropLineEndY);
}

void KxDbLine::SetEndZ(double value)
{
    PutRare(&KxEntityRareValues::lineEndZ, value);
    Changed(kxPropLineEndZ);
}

void KxDbLine::SetStart(const CGePoint& point)
{
    // Both coordinates are stored before the one announcement, so no listener meets a new x with
    // an old y.
    x1 = point.x;
    y1 = point.y;
    Changed(kPropLineStart);
}

void KxDbLine::SetEnd(const CGePoint& point)
{
    x2 = point.x;
    y2 = point.y;
    Changed(kPropLineEnd);
}

} // namespace kx
