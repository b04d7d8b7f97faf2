#pragma once
// Wrappers of the terrain kinds: the triangulated terrain model (142), seen as a list of 3D points,
// and the road plan (141).
#include "app/model/entity.h"

class cTin : public cEnt {
public:
    using cEnt::cEnt;

    // Point i, walking from the first point.
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    // i = the point count appends a point (and answers -1).
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

    KxHandle FirstPoint();
    // The point after p (after the cursor's point when p is null).
    KxHandle NextPoint(KxHandle p);
    int GetPointCount() const;
    double GetPointX() const;
    double GetPointY() const;
    double GetPointZ() const;
    void SetPointX(double x);
    void SetPointY(double y);
    void SetPointZ(double z);

    KxHandle point = nullptr;
    int pointKind = 0;

private:
    // The cursor on point i; false when the points end first.
    bool SeekPoint(int i);
};

class cRoadPlan : public cEnt {
public:
    using cEnt::cEnt;

    double Length() override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }
};
