#pragma once
// Wrappers of the terrain kinds: the triangulated terrain model (142), seen as a list of 3D points,
// and the road plan (141).
#include "app/model/entity.h"

#include <vector>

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

// A road plan's vertex: its position, and the radius and transition lengths of its curve.
struct RoadPlanVertex {
    double x = 0, y = 0, radius = 0, entryLength = 0, exitLength = 0;
};

class cRoadPlan : public cEnt {
public:
    using cEnt::cEnt;

    double Length() override;
    // The position of vertex i.
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    // Every vertex converted, its curve's radius and transitions changed by the conversion's scale
    // there; the plan is laid again through them. 0, the plan as it was, when a point or a curve
    // does not follow.
    int TransformPoints(PointTransformFn fn) override;

    std::vector<RoadPlanVertex> GetVertices() const;
    // The plan laid through these vertices in place of its own; false when a curve no longer fits
    // (the plan then stops at the vertex before it).
    bool PutVertices(const std::vector<RoadPlanVertex>& vertices);
};
