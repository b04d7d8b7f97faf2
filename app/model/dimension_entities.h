#pragma once
// Wrappers of the dimensions: rotated (131), aligned (132), ordinate (133), radial (134), diametric
// (135) and angular (136). They give the defining points; the engine recomputes the measurement.
#include "app/model/entity.h"

#include <span>

// A defining point kept as a pair of float properties.
struct DimPoint {
    int x, y;
};

class cDimension : public cEnt {
public:
    using cEnt::cEnt;

    // Point i with z := 0; the type code is not tested.
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

protected:
    virtual std::span<const DimPoint> Points() const = 0;
};

class cDimRot : public cDimension {
public:
    using cDimension::cDimension;
    // The rotation is carried along with the first definition point.
    int TransformPoints(PointTransformFn fn) override;
    double GetRotation() const;
    void SetRotation(double angle);

protected:
    std::span<const DimPoint> Points() const override;
};

class cDimAli : public cDimension {
public:
    using cDimension::cDimension;

protected:
    std::span<const DimPoint> Points() const override;
};

class cDimOrd : public cDimension {
public:
    using cDimension::cDimension;

protected:
    std::span<const DimPoint> Points() const override;
};

class cDimRad : public cDimension {
public:
    using cDimension::cDimension;

protected:
    std::span<const DimPoint> Points() const override;
};

class cDimDia : public cDimension {
public:
    using cDimension::cDimension;

protected:
    std::span<const DimPoint> Points() const override;
};

// The arc point, then the points of its form: centre and two definition points (three-point form)
// or the two points of each of its two lines (two-line form).
class cDimAng : public cDimension {
public:
    using cDimension::cDimension;

protected:
    std::span<const DimPoint> Points() const override;
};
