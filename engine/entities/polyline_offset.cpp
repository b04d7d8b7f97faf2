// The parallel offset of a polyline: lines and arcs offset segment by segment and joined where the
// offset segments meet (arcs bridging the gaps); fitted curves move their control points.
#include "entities/polyline.h"

#include "database/block.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/offset_cleanup.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace polyline_offset_detail {

// Offset segments meet within this tolerance.
constexpr double kJoinTolerance = 0.0001;
// A vertex turning back more than this (about 178°) is a spike of the joins.
constexpr double kSpikeDeflection = 3.1066860685499074;

// Builds the parallel copy of a polyline at a signed distance, positive to the right of the
// travel. For the bulge fit, MakeRecords turns segments into shifted lines or resized arcs, Join
// takes neighbouring records and appends the corner vertices through OffsetBuilder, RemoveSpikes
// cleans the corners, and KeepTrueOffset decides whether the result stays. The other fits go to
// OffsetControlPoints, which moves vertices instead of segments. Intersections travel through
// shared state: Intersect returns only a count, and Join fetches the points with GetIntersectPoint
// before anything else intersects.
struct OffsetRecord {
    CGePoint sourceStart, sourceEnd;
    double startZ = 0, endZ = 0;
    bool straight = true;
    CGeLine extended, line; // straight
    CGeArc arc;             // arcs: the source arc at the offset radius
};

// Moves p along its radius onto the record's circle, whatever the arc's sweep: with centre (0,0)
// and offset radius 7, the source joint (5,0) becomes (7,0).
CGePoint OnCircleToward(const CGeArc& arc, const CGePoint& p)
{
    CGePoint on;
    GetPolarPoint(arc.center, AngleFromPoints(p, arc.center), arc.radius, on);
    return on;
}

double BulgeAbout(const CGePoint& centre, const CGePoint& from, const CGePoint& to, bool clockwise)
{
    CGeArc arc;
    return ArcFromCenterStartEnd(centre, from, to, clockwise, arc) ? arc.GetBulge() : 0;
}

// Restores the intersection tolerance the joins change, whatever way the offset ends.
class ToleranceScope {
public:
    explicit ToleranceScope(double value) : saved_(GetIntersectTolerance()) { SetIntersectTolerance(value); }
    ~ToleranceScope() { SetIntersectTolerance(saved_); }

private:
    double saved_;
};

// Gives the records in travel order, leaving out arcs that the offset shrinks away, so
// neighbouring records need not share a source point.
std::vector<OffsetRecord> MakeRecords(const KxDbPolyline& source, double d)
{
    std::vector<OffsetRecord> records;
    const double reach = 100 * std::fabs(d);
    const bool closed = source.IsClosed();
    int segments = 0;
    for (const KxVertex* v = source.FirstVertex(); v; v = v->NextVertex())
        if (source.SegmentEnd(*v))
            ++segments;
    int index = 0;
    for (const KxVertex* v = source.FirstVertex(); v; v = v->NextVertex()) {
        const KxVertex* n = source.SegmentEnd(*v);
        if (!n)
            continue;
        OffsetRecord r;
        r.sourceStart = v->point;
        r.sourceEnd = n->point;
        r.startZ = v->z;
        r.endZ = n->z;
        if (v->bulge == 0) {
            r.line = CGeLine(v->point, n->point);
            r.line.Offset(d);
            r.extended = r.line;
            const bool first = !closed && index == 0;
            const bool last = !closed && index == segments - 1;
            // Lines are lengthened by 100 times the distance so that they can still meet at sharp
            // outer corners; the free ends of an open polyline stay put, since Offset takes them
            // as the result's end points.
            r.extended.ExtendEnds(first ? 0 : reach, last ? 0 : reach);
            records.push_back(r);
        } else if (CGeArc arc; ArcFromBulge(v->point, n->point, v->bulge, arc)) {
            // The right-hand side lies outside a counter-clockwise arc and inside a clockwise one:
            // with radius 5 and distance 2 they become 7 and 3, and at distance 6 the clockwise
            // arc would get -1 and is left out.
            const double radius = v->bulge < 0 ? arc.radius - d : arc.radius + d;
            if (radius > 0) {
                r.straight = false;
                r.arc = arc;
                r.arc.radius = radius;
                records.push_back(r);
            }
        }
        ++index;
    }
    return records;
}

// Arcs are tested as whole circles, so a hit may lie off the arc itself; Join picks among the hits
// by their distance to the source joint.
int Intersect(const OffsetRecord& e, const OffsetRecord& f)
{
    if (e.straight && f.straight)
        return GeIntersectSegSeg(e.extended, f.extended, 0);
    if (e.straight != f.straight) {
        const OffsetRecord& s = e.straight ? e : f;
        const OffsetRecord& a = e.straight ? f : e;
        return GeIntersectCircleSeg(CGeCircle(a.arc.radius, a.arc.center), s.extended, nullptr, 0);
    }
    return GeIntersectCircles(CGeCircle(e.arc.radius, e.arc.center), CGeCircle(f.arc.radius, f.arc.center));
}

class OffsetBuilder {
public:
    OffsetBuilder(KxDbPolyline& target) : target_(target) {}

    // The bulge can only be set once the segment's far end is known, which is why BendAlong has to
    // come before the next Append replaces the last vertex.
    void Append(const CGePoint& p, double z)
    {
        last_ = target_.AddVertex(p, 0, 0, 0);
        last_->z = z;
    }
    // The previous vertex runs along e's arc up to the point.
    void BendAlong(const OffsetRecord& e, const CGePoint& to)
    {
        if (last_ && !e.straight)
            last_->SetBulge(BulgeAbout(e.arc.center, last_->point, to, e.arc.sweep < 0), true);
    }
    KxVertex* Last() const { return last_; }

private:
    KxDbPolyline& target_;
    KxVertex* last_ = nullptr;
};

void Join(OffsetBuilder& out, const OffsetRecord& e, const OffsetRecord& f)
{
    const CGePoint& joint = e.sourceEnd;
    const int count = Intersect(e, f);
    if (count > 0) {
        CGePoint best, p;
        GetIntersectPoint(0, best);
        // A line can cross a circle twice; the hit nearest the source corner is taken as the one
        // belonging to this joint.
        for (int i = 1; i < count; ++i)
            if (GetIntersectPoint(uint32_t(i), p) && p.DistanceTo(joint) < best.DistanceTo(joint))
                best = p;
        out.BendAlong(e, best);
        out.Append(best, e.endZ);
        return;
    }
    if (e.straight && f.straight) {
        // Lines that do not cross get a vertex only if their source segments touch; where a
        // dropped arc lay between them, nothing is added here.
        if (f.sourceStart.x == joint.x && f.sourceStart.y == joint.y)
            out.Append(e.line.End(), e.endZ);
        return;
    }
    if (e.straight) {
        out.Append(e.line.End(), e.endZ);
        const CGePoint entry = OnCircleToward(f.arc, joint);
        // The gap is bridged by an arc centred on the source joint, which keeps the offset
        // distance from it; it turns against the arc it leads into.
        out.Last()->SetBulge(BulgeAbout(joint, e.line.End(), entry, f.arc.sweep >= 0), true);
        out.Append(entry, e.endZ);
        return;
    }
    const CGePoint exit = OnCircleToward(e.arc, joint);
    out.BendAlong(e, exit);
    out.Append(exit, e.endZ);
    if (f.straight) {
        out.Last()->SetBulge(BulgeAbout(joint, exit, f.line.Start(), e.arc.sweep >= 0), true);
        out.Append(f.line.Start(), e.endZ);
        return;
    }
    const CGePoint entry = OnCircleToward(f.arc, joint);
    bool clockwise = e.arc.sweep >= 0;
    // Without a crossing, radii that add up to more than the centre distance mean that one circle
    // lies inside the other: radii 10 and 3 with centres 4 apart give 13 > 4. If the first is the
    // larger, the bridge turns the other way.
    if (e.arc.radius + f.arc.radius > e.arc.center.DistanceTo(f.arc.center) && e.arc.radius > f.arc.radius)
        clockwise = !clockwise;
    out.Last()->SetBulge(BulgeAbout(joint, exit, entry, clockwise), true);
    out.Append(entry, e.endZ);
}

void RemoveSpikes(KxDbPolyline& polyline)
{
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex()) {
            const KxVertex* p =
                v->PrevVertex() ? v->PrevVertex() : (polyline.IsClosed() ? polyline.LastVertex() : nullptr);
            const KxVertex* n = polyline.SegmentEnd(*v);
            if (!p || !n || p == v || n == p)
                continue;
            if (std::fabs(DeflectionAngle(p->point, v->point, n->point)) > kSpikeDeflection) {
                polyline.DeleteVertex(v);
                deleted = true;
                // v is gone and its neighbours now form new corners, so the scan starts again from
                // the first vertex.
                break;
            }
        }
    }
}

} // namespace polyline_offset_detail

bool KxDbPolyline::Offset(double distance, int* count, KxDbEntity** made)
{
    using namespace polyline_offset_detail;
    if (count)
        *count = 0;
    if (made)
        *made = nullptr;
    if (!Block() || !FirstVertex())
        return false;
    if (fitType != kPlineFitBulge)
        return OffsetControlPoints(distance, count, made);
    const std::vector<OffsetRecord> records = MakeRecords(*this, distance);
    // Checked before NewPolyline, so a polyline with no segment left to offset adds no empty
    // entity to the block.
    if (records.empty())
        return false;
    KxDbPolyline* result = NewPolyline(*Block());
    if (!result)
        return false;
    TakeSourceProperties(*result, *this);
    result->plineFlags = plineFlags;
    result->SetFlagBits(kEntFlagRefresh, true);
    const ToleranceScope tolerance(kJoinTolerance);
    OffsetBuilder out(*result);
    const bool closed = IsClosed();
    if (!closed) {
        const OffsetRecord& r = records.front();
        out.Append(r.straight ? r.extended.Start() : OnCircleToward(r.arc, r.sourceStart), r.startZ);
    }
    // A closed polyline also joins its last record to its first: 4 records give 4 joints, while an
    // open polyline's 4 give 3.
    const size_t pairs = closed ? records.size() : records.size() - 1;
    for (size_t i = 0; i < pairs; ++i)
        Join(out, records[i], records[(i + 1) % records.size()]);
    if (closed) {
        // The closing side runs from the last joint back to the first one along the first segment:
        // the first joint was made with no vertex before it to bend.
        if (result->FirstVertex())
            out.BendAlong(records.front(), result->FirstVertex()->point);
    } else {
        const OffsetRecord& r = records.back();
        const CGePoint end = r.straight ? r.extended.End() : OnCircleToward(r.arc, r.sourceEnd);
        out.BendAlong(r, end);
        out.Append(end, r.endZ);
    }
    RemoveSpikes(*result);
    std::vector<KxDbPolyline*> more;
    if (!KeepTrueOffset(*this, *result, distance, more)) {
        Block()->DeleteEntity(*result);
        return false;
    }
    GeometryChanged();
    AnswerOneMade(*result, count, made);
    // Further polylines from KeepTrueOffset are counted on top of the one AnswerOneMade reports.
    if (count)
        *count += int(more.size());
    return true;
}

bool KxDbPolyline::OffsetControlPoints(double distance, int* count, KxDbEntity** made)
{
    KxDbPolyline* result = NewPolyline(*Block());
    if (!result)
        return false;
    TakeSourceProperties(*result, *this);
    // The corners get larger or smaller radii below depending on their turn, so the copy can no
    // longer hold one constant radius.
    result->plineFlags = plineFlags & ~kPlineConstRadius;
    result->fitType = fitType;
    result->SetFlagBits(kEntFlagRefresh, true);
    const bool closed = IsClosed();
    for (const KxVertex* v = FirstVertex(); v; v = v->NextVertex()) {
        const KxVertex* p = v->PrevVertex() ? v->PrevVertex() : (closed ? LastVertex() : nullptr);
        const KxVertex* n = v->NextVertex() ? v->NextVertex() : (closed ? FirstVertex() : nullptr);
        KxVertex* copy = result->AppendVertexCopy(*v);
        // The same side as the lines and arcs: positive distances to the right of the travel.
        OffsetVertexLeftSide(v->point, p && p != v ? &p->point : nullptr, n && n != v ? &n->point : nullptr, -distance,
                             copy->point);
        if (fitType == kPlineFitRound && v->bulge != 0 && p && n) {
            const double radius =
                AngleBetweenPoints(p->point, v->point, n->point) < kPi ? v->bulge + distance : v->bulge - distance;
            // The round fit keeps the corner radius in bulge; a radius of 2 reduced by 3 would be
            // -1 and is held at 0.
            copy->SetRadius(std::max(radius, 0.0), false);
        }
    }
    if (fitType == kPlineFitRound && (plineFlags & kPlineConstRadius)) {
        plineFlags &= ~kPlineConstRadius;
        SetterDone(kxPropPlineConstRadius);
    }
    GeometryChanged();
    return AnswerOneMade(*result, count, made);
}

} // namespace kx
