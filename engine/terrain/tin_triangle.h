#pragma once
// A triangle of a terrain model: three corners (points of the same CVyTIN, not owned). What follows
// from the corners — the plane a·x + b·y + c·z = d, its unit normal, the box, the centroid — is
// computed when asked rather than kept: a million-point model holds two million triangles, and a
// load that stored these values would spend most of its time writing them. Being derived, they
// also follow a corner that moves.
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_object.h"
#include "terrain/tin_point.h"

#include <cstdint>

namespace kx {

// The plane a·x + b·y + c·z = d through the corners; (a, b, c) is (P2 − P1) × (P3 − P1), so c is
// twice the signed plan area, positive for a counter-clockwise triangle.
struct TinPlane {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
};

// Lowest and highest x, y and z over the corners.
struct TinBox {
    CGePoint3 min;
    CGePoint3 max;
};

class CTinTrian : public CVyObject {
public:
    static constexpr uint16_t kMarker = 11352;
    // The most contour segments ContourAt delivers.
    static constexpr int kMaxContourSegments = 50;

    // The corners must not be null.
    // Inline: a load builds two million of them.
    CTinTrian(CTinPoint* p1, CTinPoint* p2, CTinPoint* p3, int32_t trianId) : corner{p1, p2, p3}
    {
        kind = kTinKind;
        marker = kMarker;
        SetTrianId(trianId);
    }

    // The identifier and the corners by identifier (tin_part_properties.cpp).
    static std::span<const KxPropSpec<CTinTrian>> PropTable();

    // Destroys the triangle; frees it unless its model's arena holds it.
    static void operator delete(CTinTrian* trian, std::destroying_delete_t) { ArenaAwareDelete(trian); }

    TinPlane Plane() const;
    // Zero for collinear corners.
    CGePoint3 Normal() const;
    TinBox Box() const;
    CGePoint3 Centroid() const;
    // The three corners at one height.
    bool IsFlat() const;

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

    // The triangle's persisted identifier, kept as the object's id.
    int32_t TrianId() const { return static_cast<int32_t>(id); }
    void SetTrianId(int32_t trianId) { id = static_cast<uint32_t>(trianId); }

    CTinPoint* corner[3] = {nullptr, nullptr, nullptr};

private:
    friend class TinArena<CTinTrian>;
    friend void ArenaAwareDelete<CTinTrian>(CTinTrian*);
};

// A million-point model holds two million triangles, which its load writes one by one: one cache line
// each.
static_assert(sizeof(CTinTrian) == 64);

} // namespace kx
