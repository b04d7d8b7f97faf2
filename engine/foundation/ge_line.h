#pragma once
// The segment of the geometry kernel: start (x1, y1), end (x2, y2). Plain value class; line entities
// and display lines derive from it.
#include "foundation/ge_point.h"

namespace kx {

class CGeLine {
public:
    // The unit segment (0, 0)–(1, 0).
    constexpr CGeLine() = default;
    constexpr CGeLine(double ax, double ay, double bx, double by) : x1(ax), y1(ay), x2(bx), y2(by) {}
    constexpr CGeLine(const CGePoint& start, const CGePoint& end) : CGeLine(start.x, start.y, end.x, end.y) {}

    CGePoint Start() const { return {x1, y1}; }
    CGePoint End() const { return {x2, y2}; }
    void SetPoints(const CGePoint& start, const CGePoint& end);
    void SetUnitX();

    // Direction from start to end in [0, 2π).
    double GetAngle() const;
    double Length() const;
    CGePoint GetMidPoint() const;
    // Both starts and both ends equal within the kernel tolerance.
    bool EqualsTol(const CGeLine& other) const;
    // The start of each equal to the end of the other within the kernel tolerance.
    bool EqualsReversedTol(const CGeLine& other) const;

    // start + (d/L)·(end − start); the segment must have a length.
    CGePoint PointAtDistance(double d) const;
    // Moves the end along the unchanged direction.
    void SetLength(double length);
    // Turns the end about the start, keeping the length.
    void SetAngle(double angle);
    void Move(double dx, double dy);
    // Moves both points by d to the right of the travel (left for a negative d).
    void Offset(double d);
    void Rotate(const CGePoint& centre, double angle);
    void Scale(const CGePoint& base, double sx, double sy);
    // Lengthens backwards at the start by dStart and forwards at the end by dEnd (exact zeros leave
    // that end alone).
    void ExtendEnds(double dStart, double dEnd);
    void Reverse();
    // A quarter turn clockwise about the midpoint, length kept.
    void TurnQuarterAboutMid();

    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 0;
};

} // namespace kx
