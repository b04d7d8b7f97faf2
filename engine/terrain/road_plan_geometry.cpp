// The road plan's alignment: curve elements at the vertices, fitting checks, chainages, the point at
// a chainage, the chainage of a point, sampling, and the vertex or straight under a pick.
#include "terrain/road_plan.h"

#include "database/vertex.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace road_plan_geometry_detail {

// A tangent may come no nearer than this to the neighbour's tangent point.
constexpr double kTangentMargin = 0.00001;
// Chainages of element ends match within this.
constexpr double kChainageTolerance = 0.001;
// A pick must lie this far inside a straight to offer an insertion.
constexpr double kStraightEndMargin = 0.01;

// AngleFromPoints takes the target point first, so the arguments swap here and callers can name
// the points in travel order.
double Direction(const CGePoint& from, const CGePoint& to)
{
    return AngleFromPoints(to, from);
}

// The element at V between P and N, with V's curve parameters; false when the curve does not fit.
bool ComputeElement(KxRPlanCurve& element, const CGePoint& p, const CGePoint& v, const CGePoint& n, double radius,
                    double entryLength, double exitLength)
{
    // The sign of the deflection picks the side and its size goes in separately; a deflection of
    // exactly zero counts with the positive side.
    const double a = DeflectionAngle(p, v, n);
    return RoadPlanComputeCurve(element, a >= 0, std::fabs(a), radius, entryLength, exitLength);
}

// An end vertex has a straight on one side only, so a radius stored there is ignored.
bool HasCurve(const KxRPlanRec& v)
{
    return v.PrevVertex() && v.NextVertex() && v.values.radius > 0;
}

// The element's point at distance s from TS (-1: ST) in world coordinates.
CGePoint ElementPoint(const KxRPlanRec& v, double incoming, double s, double* direction)
{
    CGePoint point;
    RoadPlanPointAt(v.values.curve, v.values.position, incoming, s, point, direction);
    return point;
}

int PartSteps(double turnRadians, int pointsPerDegree)
{
    // Adding 0.5 before the cut rounds to the nearest step: 30 degrees at 2 points per degree
    // gives 60 steps, while 1 degree at 1 point gives 1, which is raised to 3.
    const int steps = int(turnRadians / kRadiansPerDegree * pointsPerDegree + 0.5);
    return std::max(steps, 3);
}

void AddSample(std::vector<CGePoint>& path, const CGePoint& point)
{
    // Only the last point is compared, so neighbouring parts may share an end, yet the path may
    // still come back to an earlier place.
    if (path.empty() || !PointsEqual(path.back(), point))
        path.push_back(point);
}

} // namespace road_plan_geometry_detail

double KxDbRPlan::IncomingDirection(const KxRPlanRec& vertex) const
{
    const KxRPlanRec* previous = vertex.PrevVertex();
    return previous ? road_plan_geometry_detail::Direction(previous->values.position, vertex.values.position) : 0;
}

// Rebuilds everything derived from positions and curve parameters. Elements come before chainages,
// because each straight is what the tangents at its two ends leave over.
void KxDbRPlan::UpdateGeometry()
{
    using namespace road_plan_geometry_detail;
    // Set before the test for an empty plan, which therefore counts as valid with length 0.
    totalLength_ = 0;
    valid_ = 1;
    KxRPlanRec* first = FirstVertex();
    if (!first)
        return;
    // The passes below only ever set the error mark, so old marks must go first.
    for (KxRPlanRec* v = first; v; v = v->NextVertex())
        v->values.error = 0;
    // The loop below skips both end vertices, but the chainage pass still reads the first one's
    // exit tangent and the last one's entry tangent.
    RoadPlanRecalc(first->values.curve);
    RoadPlanRecalc(LastVertex()->values.curve);
    for (KxRPlanRec* v = first->NextVertex(); v && v->NextVertex(); v = v->NextVertex()) {
        KxRPlanValues& value = v->values;
        if (!ComputeElement(value.curve, v->PrevVertex()->values.position, value.position,
                            v->NextVertex()->values.position, value.radius, value.entryLength, value.exitLength)) {
            // A curve that does not fit doesn't end the loop, so each failing vertex gets its own
            // mark.
            valid_ = 0;
            value.error = 1;
        }
    }
    first->values.startChainage = first->values.endChainage = 0;
    double total = 0;
    // With three vertices 100 apart, tangents of 20 and a curve 38 long, the middle vertex runs
    // from chainage 80 to 118 and the total is 198.
    for (KxRPlanRec* a = first; a->NextVertex(); a = a->NextVertex()) {
        KxRPlanRec* b = a->NextVertex();
        const double straight = a->values.position.DistanceTo(b->values.position) - a->values.curve.exitTangent -
            b->values.curve.entryTangent;
        // Overlapping tangents give a negative straight: 50 between vertices with tangents 30 and
        // 25 leaves -5. Both ends are marked, as either curve may be the one to shorten.
        if (straight < 0) {
            valid_ = 0;
            a->values.error = b->values.error = 1;
        }
        total += straight;
        b->values.startChainage = b->values.endChainage = total;
        // The last vertex has no curve to pass through, so its start and end chainages stay equal.
        if (b->NextVertex()) {
            total += b->values.curve.totalLength;
            b->values.endChainage = total;
        }
    }
    totalLength_ = total;
}

// Tries the parameters on a separate element and stores them only when the curve fits between its
// neighbours. A refusal leaves the vertex's parameters as they were; end vertices are always
// refused.
bool KxDbRPlan::SetCurve(KxRPlanRec* vertex, double radius, double entryLength, double exitLength)
{
    using namespace road_plan_geometry_detail;
    if (!Owns(vertex) || !vertex->PrevVertex() || !vertex->NextVertex())
        return false;
    RefreshGeometry(); // the neighbours' tangents must be those of the current vertices
    const KxRPlanRec& p = *vertex->PrevVertex();
    const KxRPlanRec& n = *vertex->NextVertex();
    const CGePoint& v = vertex->values.position;
    // The room is what the neighbour's own tangent leaves: 100 between vertices with a neighbour's
    // tangent of 30 gives just under 70.
    const double roomBefore = p.values.position.DistanceTo(v) - kTangentMargin - p.values.curve.exitTangent;
    const double roomAfter = v.DistanceTo(n.values.position) - kTangentMargin - n.values.curve.entryTangent;
    KxRPlanCurve trial;
    if (!ComputeElement(trial, p.values.position, v, n.values.position, radius, entryLength, exitLength))
        return false;
    // Written as a negated "both fit", so a NaN on either side also refuses the curve.
    if (!(roomBefore > trial.entryTangent && roomAfter > trial.exitTangent))
        return false;
    vertex->SetCurveParams(radius, entryLength, exitLength);
    UpdateGeometry();
    return true;
}

void KxDbRPlan::VertexMoved() const
{
    NotifyChanged(true, kPropVertexPoint);
}

// Moves the vertex first and judges the rebuilt plan afterwards. If the plan is not valid, the old
// position returns and the geometry is rebuilt again, so that the derived values match it.
bool KxDbRPlan::SetVertexPos(KxRPlanRec* vertex, const CGePoint& position)
{
    if (!Owns(vertex))
        return false;
    const CGePoint old = vertex->values.position;
    vertex->values.position = position;
    VertexMoved();
    UpdateGeometry();
    if (IsValid())
        return true;
    vertex->values.position = old;
    VertexMoved();
    UpdateGeometry();
    return false;
}

// Walks the vertices in order, carrying the end of the last curve as the start of the next
// straight, and works from the chainages UpdateGeometry stored. A chainage that no element covers
// returns false and leaves the outputs untouched.
bool KxDbRPlan::GetPoint(double c, CGePoint* point, double* direction, int* side) const
{
    using namespace road_plan_geometry_detail;
    const KxRPlanRec* first = FirstVertex();
    if (!first)
        return false;
    CGePoint straightStart = first->values.position;
    double straightChainage = 0;
    auto answer = [&](const CGePoint& at, double angle, int code) {
        if (point)
            *point = at;
        if (direction)
            *direction = angle;
        if (side)
            *side = code;
        return true;
    };
    for (const KxRPlanRec* v = first->NextVertex(); v; v = v->NextVertex()) {
        const KxRPlanValues& value = v->values;
        const double d = Direction(v->PrevVertex()->values.position, value.position);
        CGePoint ts = value.position, st = value.position;
        if (value.radius > 0) {
            const int code = value.curve.deflection > 0 ? 1 : -1;
            double angle = d;
            ts = ElementPoint(*v, d, 0, nullptr);
            st = ElementPoint(*v, d, -1, nullptr);
            // The curve's ends are tested before its inside, so a chainage within the tolerance
            // gets the exact end point and its direction there, whatever rounding did to the sum.
            if (std::fabs(c - value.startChainage) < kChainageTolerance) {
                const CGePoint at = ElementPoint(*v, d, 0, &angle);
                return answer(at, angle, code);
            }
            if (std::fabs(c - value.endChainage) < kChainageTolerance) {
                const CGePoint at = ElementPoint(*v, d, -1, &angle);
                return answer(at, angle, code);
            }
            if (c > value.startChainage && c < value.endChainage) {
                const CGePoint at = ElementPoint(*v, d, c - value.startChainage, &angle);
                return answer(at, angle, code);
            }
        } else if (std::fabs(c - value.startChainage) < kChainageTolerance) {
            // At a vertex without a curve the direction is that of the arriving straight, not the
            // leaving one.
            return answer(value.position, d, 0);
        }
        if (straightChainage <= c && c <= value.startChainage) {
            // If the previous curve ended at chainage 118, chainage 150 lies 32 along this
            // straight from that curve's end.
            const double along = c - straightChainage;
            return answer(CGePoint(straightStart.x + along * std::cos(d), straightStart.y + along * std::sin(d)), d, 0);
        }
        straightStart = st;
        straightChainage = value.endChainage;
    }
    return false;
}

// Straights add no points of their own: the end of one curve and the start of the next, or a bare
// vertex, already bound them.
std::vector<CGePoint> KxDbRPlan::SamplePath(int pointsPerDegree) const
{
    using namespace road_plan_geometry_detail;
    std::vector<CGePoint> path;
    for (const KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex()) {
        if (!HasCurve(*v)) {
            AddSample(path, v->values.position);
            continue;
        }
        const KxRPlanCurve& e = v->values.curve;
        const double d = IncomingDirection(*v);
        AddSample(path, ElementPoint(*v, d, 0, nullptr));
        auto part = [&](double length, double turn, double from) {
            if (length <= 0)
                return;
            const int steps = PartSteps(turn, pointsPerDegree);
            // Starts at 1 because the part's first point was added by the part before it or as the
            // curve's start.
            for (int i = 1; i <= steps; ++i)
                AddSample(path, ElementPoint(*v, d, from + length * i / steps, nullptr));
        };
        part(e.entryLength, e.entryAngle, 0);
        part(e.circularLength, e.circularAngle, e.entryLength);
        // Measured back from the curve's end: with parts of 30, 60 and 30 it runs from 90 to 120.
        part(e.exitLength, e.exitAngle, e.totalLength - e.exitLength);
    }
    return path;
}

bool KxDbRPlan::BuildPath(std::vector<CGePoint>& path) const
{
    path = SamplePath(2);
    return path.size() > 1;
}

// Measures against the sampled chain, not the exact curves, so the results carry the small error
// of chords at two points a degree. Fewer than two distinct points give false and no outputs.
bool KxDbRPlan::GetDist(const CGePoint& point, CGePoint* nearest, double* chainage, double* offset) const
{
    std::vector<CGePoint> path;
    if (!BuildPath(path))
        return false;
    CGeVertexList chain;
    for (const CGePoint& p : path)
        chain.AddPoint(p);
    CGePoint foot;
    double station = 0;
    const double distance = chain.NearestPoint(point, &foot, &station);
    if (nearest)
        *nearest = foot;
    if (chainage)
        *chainage = station;
    if (offset)
        *offset = distance;
    return true;
}

// The reach is a square, not a circle: with tolerance 1, a point 0.9 off on both axes is found.
// The first match in list order wins, and a tolerance of 0 finds nothing.
KxRPlanRec* KxDbRPlan::FindVertexNear(const CGePoint& point, double tolerance) const
{
    for (KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        if (std::fabs(v->values.position.x - point.x) < tolerance &&
            std::fabs(v->values.position.y - point.y) < tolerance)
            return v;
    return nullptr;
}

bool KxDbRPlan::FindSegmentNear(const CGePoint& point, double tolerance, KxRPlanRec*& start, CGePoint& foot) const
{
    using namespace road_plan_geometry_detail;
    for (KxRPlanRec* a = FirstVertex(); a && a->NextVertex(); a = a->NextVertex()) {
        const KxRPlanRec* b = a->NextVertex();
        const double d = Direction(a->values.position, b->values.position);
        const double t2 = a->values.curve.exitTangent;
        const double t1 = b->values.curve.entryTangent;
        const CGePoint from(a->values.position.x + t2 * std::cos(d), a->values.position.y + t2 * std::sin(d));
        const CGePoint to(b->values.position.x - t1 * std::cos(d), b->values.position.y - t1 * std::sin(d));
        const double length = from.DistanceTo(to);
        CGePoint at;
        double along = 0, across = 0;
        ProjectPointOnLine(CGeLine(from, to), point, &at, &along, &across);
        if (std::fabs(across) < tolerance && along > kStraightEndMargin && along < length - kStraightEndMargin) {
            start = a;
            foot = at;
            return true;
        }
    }
    return false;
}

} // namespace kx
