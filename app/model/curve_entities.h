#pragma once
// Wrappers of the curved and area kinds: circle (103), arc (104), ellipse (109), rectangle (118),
// Bezier curve (125), 3D face (126) and hatch (124).
#include "app/model/entity.h"

#include <vector>

class cCercle : public cEnt {
public:
    using cEnt::cEnt;

    double Area() override;
    // A closed polyline of two clockwise half circles replaces the circle.
    KxHandle ToPolyline() override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The centre converted, the radius changed by the conversion's scale at the centre.
    int TransformPoints(PointTransformFn fn) override;
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;

    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetRadius() const;
};

class cArc : public cEnt {
public:
    using cEnt::cEnt;

    double Area() override;
    double Length() override;
    // An open polyline of one bulged segment replaces the arc.
    KxHandle ToPolyline() override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override;
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;
    // The fill, border and sector flags of the source arc.
    void CopyGeometryFrom(KxHandle source) override;

    double GetCenterX() const;
    double GetCenterY() const;
    void SetCenterX(double x);
    void SetCenterY(double y);
    double GetRadius() const;
    double GetTotalAngle() const;
    double GetStartX() const;
    double GetStartY() const;
    double GetEndX() const;
    double GetEndY() const;
    double GetChordLength() const;
    bool IsFilled() const;
    void SetFilled(bool on);
    bool HasBorder() const;
    void SetBorder(bool on);
    bool IsSector() const;
    void SetSector(bool on);

private:
    // The polyline of ToPolyline without erasing the arc.
    KxHandle BuildPolyline();
    // The radius, arc length and chord length of both arcs agree within tolerance.
    bool SameMeasures(KxHandle other, double tolerance) const;
};

class cEllipse : public cEnt {
public:
    using cEnt::cEnt;

    double Area() override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The centre converted, the first axis turned and the radii changed as the conversion turns and
    // scales about the centre.
    int TransformPoints(PointTransformFn fn) override;
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;

    double GetCenterX() const;
    double GetCenterY() const;
    void SetCenterX(double x);
    void SetCenterY(double y);
    double GetRadius1() const;
    double GetRadius2() const;
    double GetStartX() const;
    double GetStartY() const;
    double GetEndX() const;
    double GetEndY() const;
    double GetLength() const;
    // The first radius's direction, and the span as polar angles about the centre measured from
    // that direction (radians; the span of a whole ellipse is a full turn).
    double GetRotation() const;
    double GetStartAngle() const;
    double GetArcAngle() const;

private:
    // 1 when the radii, length and spans agree, else the code of the first that does not.
    int CompareSizes(KxHandle other, double tolerance) const;
};

// Both radii of an ellipse, whichever way they change.
void PutEllipseRadii(KxHandle ellipse, double first, double second);

class cRect : public cEnt {
public:
    using cEnt::cEnt;

    double Area() override;
    double Length() override;
    KxHandle ToPolyline() override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override;

    // A rectangle centred on (x, y), now held by the wrapper.
    KxHandle Create(KxHandle block, int filled, double x, double y, double width, double height, double angle);
    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetWidth() const;
    double GetHeight() const;
    double GetAngle() const;
};

// The extents of a width by height box centred on (cx, cy) and turned by angle about its centre.
void RotatedBoxExtents(double cx, double cy, double width, double height, double angle, double& xmin, double& ymin,
                       double& xmax, double& ymax);

class cBezier : public cEnt {
public:
    using cEnt::cEnt;

    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }
};

class cFace : public cEnt {
public:
    using cEnt::cEnt;

    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    // Vertex k with the visibility of edge k as its path-end flag.
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

    bool IsEdgeVisible(int k) const;
};

class cHatch : public cEnt {
public:
    using cEnt::cEnt;

    // The boundary points of every loop, one loop after the other.
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    // The boundary moves in place, loop by loop; the pattern, layer and the hatch itself stay.
    int TransformPoints(PointTransformFn fn) override;
    // The boundary rebuilt through the points, one loop after the other in the loops' present sizes.
    void PutBoundaryPoints(const std::vector<double>& xs, const std::vector<double>& ys);
    // Whether the boundary's points, one loop after the other, are these.
    bool HasBoundaryPoints(const std::vector<double>& xs, const std::vector<double>& ys) const;

    KxHandle Create(KxHandle block, const std::u16string& name, const std::u16string& second, double scale,
                    double angle);
    std::u16string GetPatternName() const;
    std::u16string GetSecondText() const;
    double GetScale() const;
    void SetScale(double scale);
    double GetAngle() const;
    void SetAngle(double angle);
    int GetLoopSize(int k) const;
    int EndLoop();
    int EndBoundary();
};
