/*
 * Evaluates, edits and samples an ellipse or elliptic arc held as centre, two radii, rotation,
 * start angle and signed sweep. Points are first found in the ellipse's own frame, from a polar or
 * an eccentric angle, and PointAtParamVector then rotates and shifts them into place. A sweep of
 * exactly 0 is the mark of a full ellipse, so SetSweep turns near-zero and near-full values into
 * it and the other methods branch on IsFull. Edits such as Mirror and ExtendBothEnds must keep
 * start and sweep consistent, because the end angle is derived from them and not stored.
 */
#include "foundation/ge_ellipse.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace ge_ellipse_detail {

// Sweeps closer than this to nothing or to a full turn make the ellipse full.
constexpr double kSweepEpsilon = 0.001;
// Polar step of the arc length sum: half a degree.
constexpr double kLengthStep = 0.008726646259971648;

// Distance from the centre to the ellipse in the direction θ of its frame.
double PolarRadius(double a, double b, double theta)
{
    // This is b / sqrt(1 - e²·cos²θ). With a = 2 and b = 1, e2 is 0.75: θ = 0 gives sqrt(1 / 0.25)
    // = 2, the major radius, and a quarter turn gives 1, the minor one.
    const double c = std::cos(theta);
    const double e2 = 1 - b * b / (a * a);
    return std::sqrt(b * b / (1 - c * c * e2));
}

// Brings start + sweep once into [0, 2π].
double EndAngleOf(double start, double sweep)
{
    // One turn of correction is enough while start lies in [0, 2π] and the sweep stays below a
    // full turn in magnitude.
    double end = start + sweep;
    if (end < 0)
        end += kTwoPi;
    else if (end > kTwoPi)
        end -= kTwoPi;
    return end;
}

// The angle from direction `from` to direction `to` in the sense of the sweep, in [0, 2π).
double AngleInSweepSense(double from, double to, double sweep)
{
    // A clockwise sweep swaps the operands, so the result grows along the arc either way. From
    // 350° to 10° is 20° for a positive sweep and 340° for a negative one.
    double d = sweep < 0 ? from - to : to - from;
    if (d < 0)
        d += kTwoPi;
    return d;
}

} // namespace ge_ellipse_detail

// keepMajor is not part of the snapshot, so loading one leaves the target's own setting in place.
void CGeEllipse::SaveSnapshot(CGeEllipseSnapshot& snapshot) const
{
    snapshot.center = center;
    snapshot.majorRadius = majorRadius;
    snapshot.minorRadius = minorRadius;
    snapshot.rotation = rotation;
    snapshot.startAngle = startAngle;
    snapshot.sweep = sweep;
    snapshot.sector = sector ? 1 : 0;
}

// Writes the fields directly, without the clamping and normalising of the setters, so the saved
// values come back unchanged.
void CGeEllipse::LoadSnapshot(const CGeEllipseSnapshot& snapshot)
{
    center = snapshot.center;
    majorRadius = snapshot.majorRadius;
    minorRadius = snapshot.minorRadius;
    rotation = snapshot.rotation;
    startAngle = snapshot.startAngle;
    sweep = snapshot.sweep;
    sector = snapshot.sector != 0;
}

CGePoint CGeEllipse::PointAtPolarAngle(double theta) const
{
    const double rho = ge_ellipse_detail::PolarRadius(majorRadius, minorRadius, theta);
    return PointAtParamVector(rho * std::cos(theta), rho * std::sin(theta));
}

CGePoint CGeEllipse::PointAtParam(double t) const
{
    return PointAtParamVector(majorRadius * std::cos(t), minorRadius * std::sin(t));
}

CGePoint CGeEllipse::PointAtParamVector(double u, double v) const
{
    // Without rotation the sine and cosine are skipped and the offsets are added as they are.
    if (rotation == 0)
        return {center.x + u, center.y + v};
    const double c = std::cos(rotation), s = std::sin(rotation);
    return {center.x + c * u - s * v, center.y + s * u + c * v};
}

double CGeEllipse::PolarToParam(double theta, double ratio)
{
    // A point with polar angle θ has cos t proportional to cos θ and sin t to sin θ / ratio, so
    // the direction of that vector is t. For a ratio of 0.5, θ = 45° gives the direction of (1,
    // 2), about 63.4°.
    return AngleOfVector(CGePoint(std::cos(theta), std::sin(theta) / ratio));
}

CGePoint CGeEllipse::GetStartPoint() const
{
    return PointAtPolarAngle(startAngle);
}

CGePoint CGeEllipse::GetEndPoint() const
{
    return PointAtPolarAngle(GetEndAngle());
}

void CGeEllipse::GetAxisPoints(CGePoint out[4]) const
{
    out[0] = PointAtParamVector(majorRadius, 0);
    out[1] = PointAtParamVector(-majorRadius, 0);
    out[2] = PointAtParamVector(0, minorRadius);
    out[3] = PointAtParamVector(0, -minorRadius);
}

double CGeEllipse::GetEndAngle() const
{
    return ge_ellipse_detail::EndAngleOf(startAngle, sweep);
}

// The centre, angles and sweep are stored before the radii are checked, so a false answer does not
// mean that nothing changed.
bool CGeEllipse::Set(const CGePoint& centre, double rotationAngle, double start, double sweepAngle, double a, double b)
{
    center = centre;
    rotation = rotationAngle;
    startAngle = start;
    // Must follow the assignment of startAngle, since a sweep that makes the ellipse full also
    // resets the start to 0.
    SetSweep(sweepAngle);
    sector = false;
    if (!(a > 0))
        return false;
    majorRadius = keepMajor && a < minorRadius ? minorRadius : a;
    if (!(b > 0))
        return false;
    minorRadius = keepMajor && b > majorRadius ? majorRadius : b;
    return true;
}

bool CGeEllipse::SetRadii(double a, double b)
{
    // The negated comparisons also refuse NaN. Both radii are tested before either is stored, so a
    // refusal changes nothing.
    if (!(a > 0) || !(b > 0))
        return false;
    if (keepMajor && a < b)
        std::swap(a, b);
    majorRadius = a;
    minorRadius = b;
    return true;
}

bool CGeEllipse::SetMajorRadius(double a)
{
    if (!(a > 0))
        return false;
    // A single radius is clamped to the other one, where SetRadii swaps the pair: with keepMajor
    // and a minor radius of 3, asking for 2 stores 3 and still answers true.
    majorRadius = keepMajor && a < minorRadius ? minorRadius : a;
    return true;
}

bool CGeEllipse::SetMinorRadius(double b)
{
    if (!(b > 0))
        return false;
    minorRadius = keepMajor && b > majorRadius ? majorRadius : b;
    return true;
}

bool CGeEllipse::SetRatio(double k)
{
    if (!(k >= 0))
        return false;
    // A ratio of 0 is taken as a circle, which keeps the minor radius from becoming zero.
    if (k == 0 || k == 1) {
        minorRadius = majorRadius;
        return true;
    }
    if (k > 1 && keepMajor)
        return false;
    minorRadius = k * majorRadius;
    return true;
}

bool CGeEllipse::SetRotation(double r)
{
    rotation = NormalizeAngle(r);
    return true;
}

bool CGeEllipse::SetStartAngle(double s)
{
    startAngle = NormalizeAngle(s);
    return true;
}

bool CGeEllipse::SetSweep(double s)
{
    using ge_ellipse_detail::kSweepEpsilon;
    double magnitude = std::fabs(s);
    // Whole turns are dropped first: 2.5 turns become half a turn. Exactly 2π passes through and
    // is caught by the next test as full.
    if (magnitude > kTwoPi)
        magnitude = std::fmod(magnitude, kTwoPi);
    // Written as a negated range so that NaN also ends up as a full ellipse.
    if (!(magnitude >= kSweepEpsilon && magnitude <= kTwoPi - kSweepEpsilon)) {
        startAngle = 0;
        sweep = 0;
        return true;
    }
    sweep = s < 0 ? -magnitude : magnitude;
    return true;
}

double CGeEllipse::GetArea() const
{
    return IsFull() ? kPi * majorRadius * minorRadius : 0;
}

double CGeEllipse::GetLength() const
{
    const double a = majorRadius, b = minorRadius;
    if (IsFull())
        return kPi * (3 * (a + b) - std::sqrt((a + 3 * b) * (3 * a + b)));
    const double total = std::fabs(sweep);
    const double sense = sweep < 0 ? -1 : 1;
    // Works in the ellipse's own frame, because centre and rotation do not affect the length.
    auto local = [&](double theta) {
        const double rho = ge_ellipse_detail::PolarRadius(a, b, theta);
        return CGePoint(rho * std::cos(theta), rho * std::sin(theta));
    };
    double length = 0;
    CGePoint previous = local(startAngle);
    for (int k = 1;; ++k) {
        // The last step is cut to the sweep, so the final chord ends on the arc's end: a sweep of
        // 1.2° is measured at 0.5°, 1.0° and 1.2°.
        const double done = std::min(k * ge_ellipse_detail::kLengthStep, total);
        const CGePoint next = local(startAngle + sense * done);
        length += previous.DistanceTo(next);
        previous = next;
        if (done >= total)
            return length;
    }
}

double CGeEllipse::LengthToPoint(const CGePoint& p) const
{
    // Both directions are taken from points around the centre, so each includes the rotation and
    // it cancels in the difference.
    const double from = AngleFromPoints(GetStartPoint(), center);
    return ge_ellipse_detail::AngleInSweepSense(from, AngleFromPoints(p, center), sweep) * majorRadius;
}

template <class Sink>
void CGeEllipse::GeneratePoints(int n, Sink&& sink) const
{
    // Two points are produced even here, which matches the count PointCount promises for such n.
    if (n < 2) {
        const CGePoint start = GetStartPoint();
        sink(start);
        sink(CGePoint(start.x + 1, start.y));
        return;
    }
    // Divides by n, not n - 1, so the first point is not repeated at the end.
    if (IsFull()) {
        for (int k = 0; k < n; ++k)
            sink(PointAtParam(kTwoPi * k / n));
        return;
    }
    // A sector gives up one of its n points to the centre, which is sent last.
    const int m = sector ? n - 1 : n;
    const double ratio = GetRatio();
    const double ts = PolarToParam(startAngle, ratio);
    const double te = PolarToParam(GetEndAngle(), ratio);
    // Samples are spaced evenly in the eccentric angle, and the difference must run the same way
    // as the sweep. For ts = 350°, te = 10° and a positive sweep, -340° becomes 20°.
    double eccentricSweep = te - ts;
    if (sweep >= 0 && te <= ts)
        eccentricSweep += kTwoPi;
    else if (sweep < 0 && te > ts)
        eccentricSweep -= kTwoPi;
    // The first sample takes ts directly, which also avoids 0 / 0 when a sector with n = 2 leaves
    // m at 1.
    for (int k = 0; k < m; ++k)
        sink(PointAtParam(k == 0 ? ts : ts + k * eccentricSweep / (m - 1)));
    if (sector)
        sink(center);
}

void CGeEllipse::ToPoints(int n, CGePoint* points) const
{
    int i = 0;
    GeneratePoints(n, [&](const CGePoint& p) { points[i++] = p; });
}

void CGeEllipse::ToVertexList(int n, CGeVertexList& list) const
{
    list.Clear();
    GeneratePoints(std::max(n, 3), [&](const CGePoint& p) { list.AddPoint(p); });
    list.SetClosed(IsFull() || sector);
}

bool CGeEllipse::ContainsAngleOf(const CGePoint& p) const
{
    if (IsFull())
        return true;
    const double from = AngleFromPoints(GetStartPoint(), center);
    // The strict comparison counts the start direction as inside and the end direction as outside.
    return ge_ellipse_detail::AngleInSweepSense(from, AngleFromPoints(p, center), sweep) < std::fabs(sweep);
}

void CGeEllipse::Rotate(const CGePoint& pivot, double angle)
{
    RotatePoint(center, pivot, angle);
    // The start angle is measured from the major axis, so it turns along without being changed.
    rotation = NormalizeAngle(rotation + angle);
}

void CGeEllipse::Scale(const CGePoint& base, double sx, double sy)
{
    if (sx == 0 || sy == 0)
        return;
    ScalePoint(center, base, sx, sy);
    // Unequal factors still give a scaled copy with the same ratio: 2 and -3 multiply both radii
    // by 2, while the centre is scaled by each factor on its own axis.
    const double factor = sx == sy ? std::fabs(sx) : std::min(std::fabs(sx), std::fabs(sy));
    majorRadius *= factor;
    minorRadius *= factor;
}

void CGeEllipse::Mirror(const CGeLine& line)
{
    // Both points depend on the centre and rotation, so they must be taken before either is
    // changed.
    CGePoint axisEnd = PointAtParamVector(majorRadius, 0);
    CGePoint start = GetStartPoint();
    MirrorPoint(center, line);
    MirrorPoint(axisEnd, line);
    rotation = AngleFromPoints(axisEnd, center);
    if (IsFull())
        return;
    MirrorPoint(start, line);
    startAngle = AngleFromPoints(start, center) - rotation;
    if (startAngle < 0)
        startAngle += kTwoPi;
    // Reflection reverses the sense of travel, so the mirrored start keeps its role and the arc
    // runs the other way.
    sweep = -sweep;
}

void CGeEllipse::ExtendBothEnds(double length)
{
    if (IsFull())
        return;
    // The length becomes an angle through the mean radius: with radii 3 and 1, a length of 1 gives
    // 0.5 radians at each end, so a sweep of 1 grows to 2.
    const double beta = length / ((majorRadius + minorRadius) / 2);
    const double magnitude = std::fabs(sweep) + 2 * beta;
    // Reaching a full turn would close the arc; shortening it to nothing would make it full.
    if (magnitude >= kTwoPi || magnitude < ge_ellipse_detail::kSweepEpsilon)
        return;
    // The start moves against the sweep by one share, and the doubled growth of the sweep then
    // carries the end forward by the other.
    const double newStart = sweep < 0 ? startAngle + beta : startAngle - beta;
    const double newSweep = sweep < 0 ? -magnitude : magnitude;
    startAngle = NormalizeAngle(newStart);
    SetSweep(newSweep);
}

} // namespace kx
