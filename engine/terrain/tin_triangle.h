#pragma once
// A triangle of a terrain model: three corners (points of the same CVyTIN, not owned) and what is
// derived from them — the plane a·x + b·y + c·z = d, its unit normal, the box and the centroid —
// which UpdatePlane and UpdateBox recompute whenever the corners change.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_object.h"
#include "terrain/tin_point.h"

#include <cstdint>

namespace kx {

class CTinTrian : public CVyObject {
public:
    static constexpr uint16_t kMarker = 11352;
    // The most contour segments ContourAt delivers.
    static constexpr int kMaxContourSegments = 50;

    // Computes box and plane; the corners must not be null.
    CTinTrian(CTinPoint* p1, CTinPoint* p2, CTinPoint* p3, int32_t trianId);

    // Destroys the triangle; frees it unless its model's arena holds it.
    static void operator delete(CTinTrian* trian, std::destroying_delete_t) { ArenaAwareDelete(trian); }

    void UpdateBox();
    // Plane, normal (zero for collinear corners), centroid and the flat flag.
    void UpdatePlane();

    // Strictly inside: a point on an edge or at a corner is in no triangle.
    bool ContainsPoint(double px, double py) const;
    // Plan positions of corners 1, 2, 3; their heights too when `heights` is given.
    void GetCorners(CGePoint corners[3], double* heights = nullptr) const;
    // The first edge (1→2, 2→3, 3→1) that meets the rectangle gives its two corners.
    bool EdgeInRect(const CGeRect& rect, CTinPoint** edgeStart, CTinPoint** edgeEnd) const;
    // The plan segment where the level h cuts the triangle; false (and a zero segment) when the level
    // meets it in fewer than two distinct points.
    bool ContourSegment(double h, CGeLine& segment) const;
    // The contour segments at the multiples of step over the triangle's heights, at most
    // kMaxContourSegments; levels and flags (always 1) go with each segment.
    int ContourAt(CGeLine* segments, double* levels, int32_t* flags, double step) const;

    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    CGePoint3 normal;
    CGePoint3 boxMin;
    CGePoint3 boxMax;
    CGePoint3 centroid;
    bool flat = true;
    int32_t trianId = 0;
    int32_t displayMark = 0; // scratch of the display, not persisted
    CTinPoint* corner[3] = {nullptr, nullptr, nullptr};

private:
    friend class TinArena<CTinTrian>;
    friend void ArenaAwareDelete<CTinTrian>(CTinTrian*);

    bool inArena_ = false;
};

} // namespace kx
