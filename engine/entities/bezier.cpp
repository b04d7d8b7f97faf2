/*
 * Keeps a quadratic curve whose ends and tangent angles are the source values, while vertex, side,
 * included angle and length are derived from them. Changing an end or an angle is followed by
 * UpdateGeometry, which must run before GetPoints because that reads side and vertex. Placing the
 * vertex works backwards: it is turned into two tangent angles, from which the vertex is then
 * found again. Move, Scale and Rotate carry the vertex along with the ends and report the change
 * through NotifyChanged.
 */
#include "entities/bezier.h"

#include "database/grip.h"
#include "database/sel_set.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_bezier.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"

#include <cstring>

namespace kx {

namespace bezier_detail {

// How far along its direction each tangent is sought for the crossing, in chord lengths.
constexpr double kTangentReach = 50.1;
// Points the length is measured along.
constexpr int kLengthPoints = 200;

// Holds only the source values, copied as raw bytes. The caller's buffer must have room for the
// whole struct, and its members must stay plain data.
struct Snapshot {
    CGePoint start;
    CGePoint end;
    double startAngle;
    double endAngle;
};

} // namespace bezier_detail

KxDbBezier2::KxDbBezier2(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntBezier, objectId)
{
    // Without this call includedAngle would stay 0 instead of the kPi of a straight curve, and
    // BuildDisplay would take it for a sharp bend.
    UpdateGeometry();
}

KxDbEntity* KxDbBezier2::Clone(KxDbBlock* target)
{
    KxDbBezier2* copy = target ? NewBezier(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->flags = flags;
    copy->start = start;
    copy->end = end;
    copy->startAngle = startAngle;
    copy->endAngle = endAngle;
    // The derived fields are not copied above, so they are computed here from the copied ends and
    // angles.
    copy->UpdateGeometry();
    return copy;
}

void KxDbBezier2::UpdateGeometry()
{
    using namespace bezier_detail;
    // Zero stands for "no usable vertex yet"; only a crossing off the chord changes it, and the
    // test further down relies on that.
    side = 0;
    // The reach grows with the chord, so the result does not depend on drawing size: a chord of 10
    // is searched to 501.
    const double reach = kTangentReach * start.DistanceTo(end);
    CGePoint startFar, endFar;
    GetPolarPoint(start, startAngle, reach, startFar);
    // The end tangent points onward out of the curve, so its line is followed backwards. With
    // start (0,0) at 45 degrees and end (10,0) at -45 degrees, the two lines meet at (5,5), left
    // of the chord, which gives side -1 and an included angle of 90 degrees.
    GetPolarPoint(end, endAngle, -reach, endFar);
    CGePoint crossing;
    if (IntersectLines(CGeLine(end, endFar), CGeLine(start, startFar), 0, 1, 0, 1, &crossing) == 3) {
        vertex = crossing;
        // The outer points change places with the side, so the angle is measured on the inside of
        // the bend either way. A vertex on the chord's own line matches neither case and leaves
        // the curve straight.
        switch (ClassifyPointToSegment(CGeLine(start, end), vertex)) {
        case kGeRight:
            side = 1;
            includedAngle = AngleBetweenPoints(start, vertex, end);
            break;
        case kGeLeft:
            side = -1;
            includedAngle = AngleBetweenPoints(end, vertex, start);
            break;
        default:
            break;
        }
    }
    if (side == 0) {
        vertex.Set((start.x + end.x) / 2, (start.y + end.y) / 2);
        includedAngle = kPi;
    }
    // This comes last because GetPoints depends on the side and vertex just set. The length is the
    // sum of 199 short chords, or the single chord when the curve is straight.
    const std::vector<CGePoint> points = GetPoints(kLengthPoints);
    length = 0;
    for (size_t k = 1; k < points.size(); ++k)
        length += points[k - 1].DistanceTo(points[k]);
}

std::vector<CGePoint> KxDbBezier2::GetPoints(int n) const
{
    if (side == 0 || n < 3)
        return {start, end};
    std::vector<CGePoint> points(static_cast<size_t>(n));
    QuadBezierToPoints(points.data(), start, end, vertex, n - 1);
    // The last point is set to the stored end itself, so the chain closes on it exactly, without
    // rounding.
    points.back() = end;
    return points;
}

void KxDbBezier2::GetGeomSnapshot(void* buffer) const
{
    const bezier_detail::Snapshot snapshot{start, end, startAngle, endAngle};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbBezier2::SetGeomSnapshot(const void* buffer)
{
    bezier_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    start = snapshot.start;
    end = snapshot.end;
    startAngle = snapshot.startAngle;
    endAngle = snapshot.endAngle;
    UpdateGeometry();
}

bool KxDbBezier2::GetGrip(int index, KxGrip& grip)
{
    // Grips 2 and 3 lie on the same points as 0 and 1 and differ by their vector kind and the
    // angle they carry.
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, start);
        return true;
    case 1:
        grip.SetPoint(kGripPoint, end);
        return true;
    case 2:
        grip.SetPoint(kGripVector, start);
        grip.angle = startAngle;
        return true;
    case 3:
        grip.SetPoint(kGripVector, end);
        grip.angle = endAngle;
        return true;
    case 4:
        grip.SetPoint(kGripPoint, vertex);
        return true;
    default:
        return false;
    }
}

bool KxDbBezier2::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    // The end and vertex grips use only the point, the tangent grips only the angle. Case 4
    // returns at once because SetVertex already updates the geometry.
    switch (index) {
    case 0:
        start = point;
        break;
    case 1:
        end = point;
        break;
    case 2:
        startAngle = NormalizeAngle(angle);
        break;
    case 3:
        endAngle = angle;
        break;
    case 4:
        SetVertex(point);
        return true;
    default:
        return false;
    }
    UpdateGeometry();
    return true;
}

void KxDbBezier2::Move(const CGePoint& displacement)
{
    for (CGePoint* point : {&start, &end, &vertex})
        MovePoint(*point, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbBezier2::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base means the origin.
    const CGePoint about = base ? *base : CGePoint();
    for (CGePoint* point : {&start, &end, &vertex})
        ScalePoint(*point, about, factorX, factorY);
    NotifyChanged(false, 0);
}

void KxDbBezier2::Rotate(const CGePoint* base, double angle)
{
    const CGePoint about = base ? *base : CGePoint();
    for (CGePoint* point : {&start, &end, &vertex})
        RotatePoint(*point, about, angle);
    // The tangents turn with the points, so they still run through the rotated vertex.
    startAngle = NormalizeAngle(startAngle + angle);
    endAngle = NormalizeAngle(endAngle + angle);
    NotifyChanged(false, 0);
}

// The vertex is found again at once, so the curve never shows a vertex off its tangents.
void KxDbBezier2::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // Both results are stored before they are tested; calling StretchPoint inside the condition
    // would skip the second end whenever the first had moved.
    const bool startMoved = StretchPoint(*this, start, displacement);
    const bool endMoved = StretchPoint(*this, end, displacement);
    if (startMoved || endMoved)
        UpdateGeometry();
}

void KxDbBezier2::SetVertex(const CGePoint& point)
{
    // The start tangent runs from the start to the point, the end tangent from the point to the
    // end. For ends (0,0) and (10,0), the point (5,5) gives 45 and -45 degrees. A point on the
    // chord makes the curve straight, and its vertex then goes to the chord's middle.
    startAngle = AngleFromPoints(point, start);
    endAngle = AngleFromPoints(end, point);
    UpdateGeometry();
}

void KxDbBezier2::SetVertexX(double value)
{
    // The other coordinate comes from the current vertex, which for a straight curve is the middle
    // of the chord.
    SetVertex(CGePoint(value, vertex.y));
}

void KxDbBezier2::SetVertexY(double value)
{
    SetVertex(CGePoint(vertex.x, value));
}

// The caller's tangents are kept as given (taking the chord's direction for both would lose them);
// the command, which has none yet, passes 0 for both.
void KxDbBezier2::SetEnds(const CGePoint& startPoint, const CGePoint& endPoint, double startTangent, double endTangent)
{
    start = startPoint;
    end = endPoint;
    // One non-zero angle is enough for both to be taken, so a 0 beside it is a real direction: 0
    // and 1.5 set the start tangent to 0.
    if (startTangent != 0 || endTangent != 0) {
        startAngle = NormalizeAngle(startTangent);
        endAngle = NormalizeAngle(endTangent);
    }
    UpdateGeometry();
}

} // namespace kx
