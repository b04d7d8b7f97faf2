#pragma once
// The ellipse and elliptic arc of the geometry kernel. Start angle and sweep are polar angles in the
// ellipse's own frame, seen from the centre and measured from the major axis; a sweep of 0 is a full
// ellipse. Plain value class; the ellipse entity derives from it.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_vertex_list.h"

#include <cstdint>

namespace kx {

// The geometry an ellipse entity's undo step keeps.
struct CGeEllipseSnapshot {
    CGePoint center;
    double majorRadius = 0;
    double minorRadius = 0;
    double rotation = 0;
    double startAngle = 0;
    double sweep = 0;
    uint8_t sector = 0;
};

class CGeEllipse {
public:
    constexpr CGeEllipse() = default;

    void Copy(const CGeEllipse& other) { *this = other; }
    void SaveSnapshot(CGeEllipseSnapshot& snapshot) const;
    void LoadSnapshot(const CGeEllipseSnapshot& snapshot);

    // The point seen from the centre in the direction θ of the ellipse's frame.
    CGePoint PointAtPolarAngle(double theta) const;
    CGePoint PointAtAngle(double theta) const { return PointAtPolarAngle(theta); }
    // centre + R(rotation)·(a·cos t, b·sin t), t the eccentric angle.
    CGePoint PointAtParam(double t) const;
    // The eccentric angle of the polar angle θ for the ratio b/a, in [0, 2π).
    static double PolarToParam(double theta, double ratio);
    CGePoint GetStartPoint() const;
    CGePoint GetEndPoint() const;
    // The ends of the axes: +a, −a, +b, −b.
    void GetAxisPoints(CGePoint out[4]) const;

    double GetRatio() const { return minorRadius / majorRadius; }
    double GetSweep() const { return sweep; }
    bool IsArc() const { return sweep != 0; }
    bool IsFull() const { return sweep == 0; }
    // start + sweep brought once into [0, 2π].
    double GetEndAngle() const;

    // Each setter answers true when it accepted the value.
    bool Set(const CGePoint& centre, double rotationAngle, double start, double sweepAngle, double a, double b);
    bool SetRadii(double a, double b);
    bool SetMajorRadius(double a);
    bool SetMinorRadius(double b);
    bool SetRatio(double k);
    bool SetRotation(double r);
    bool SetStartAngle(double s);
    // Magnitudes below 0.001 or within 0.001 of a full turn make the ellipse full (start 0).
    bool SetSweep(double s);

    // π·a·b for a full ellipse, 0 for an arc.
    double GetArea() const;
    // Ramanujan's perimeter for a full ellipse; chords every half degree for an arc.
    double GetLength() const;
    // Major radius times the angle at the centre from the start point to p, in the sense of the sweep.
    double LengthToPoint(const CGePoint& p) const;

    // n points along the ellipse or arc (see the source for the sampling); below 2, two points.
    void ToPoints(int n, CGePoint* points) const;
    // Answers the number of points ToPoints writes for a requested n.
    static int PointCount(int n) { return n < 2 ? 2 : n; }
    // The n (at least 3) points of ToPoints as a list, closed for a full ellipse or a sector.
    void ToVertexList(int n, CGeVertexList& list) const;

    // True for a full ellipse; for an arc, when the direction of p lies within the sweep.
    bool ContainsAngleOf(const CGePoint& p) const;
    void Rotate(const CGePoint& pivot, double angle);
    // Nothing for a zero factor; the radii take |sx| when sx = sy, else the smaller magnitude.
    void Scale(const CGePoint& base, double sx, double sy);
    void Mirror(const CGeLine& line);
    // Lengthens each end of an arc by the length (a negative one shortens) unless that closes it.
    void ExtendBothEnds(double length);

private:
    // centre + R(rotation)·(u, v).
    CGePoint PointAtParamVector(double u, double v) const;
    template <class Sink>
    void GeneratePoints(int n, Sink&& sink) const;

public:
    double majorRadius = 1;
    double minorRadius = 1;
    double rotation = 0;
    double startAngle = 0;
    double sweep = 0;
    CGePoint center;
    bool sector = false;
    bool keepMajor = false; // the setters keep majorRadius ≥ minorRadius
};

} // namespace kx
