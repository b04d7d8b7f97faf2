// The process-wide surface: its triangles, its plan line and the section made along the line.
#include "terrain/surface.h"

#include "terrain/surface_index.h"
#include "terrain/surface_triangle.h"

#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kx {

namespace surface_detail {

// Arcs are divided into at most this many points; a finer step is clipped to it.
constexpr int kMaxArcPoints = 200;
// Section points nearer than this in both x and y are one point.
constexpr double kSamePointTolerance = 0.0001;

struct PlanVertex {
    double x, y, bulge;
};

struct SurfaceArea {
    std::unique_ptr<SurfSectPoint[]> points;
    int32_t capacity = 0;
    int32_t count = 0;
    double arcStep = 2.0;
    std::vector<SurfTriangle> triangles;
    SurfaceIndex index; // built for a section, dropped when the triangles change
    std::vector<uint32_t> candidates;
    std::vector<PlanVertex> plan;
    double station = 0; // plan length walked so far while a section is made
};

SurfaceArea& Surface()
{
    return EngineArea<SurfaceArea>();
}

// The first triangle in list order that holds the point; through the index once a section built it.
const SurfTriangle* FirstContaining(SurfaceArea& s, double x, double y)
{
    if (!s.index.IsBuilt()) {
        for (const SurfTriangle& t : s.triangles)
            if (t.ContainsPoint(x, y))
                return &t;
        return nullptr;
    }
    s.index.PointCandidates(x, y, s.candidates);
    for (uint32_t i : s.candidates)
        if (s.triangles[i].ContainsPoint(x, y))
            return &s.triangles[i];
    return nullptr;
}

void Append(SurfaceArea& s, double x, double y, double z, double station)
{
    if (s.count < s.capacity)
        s.points[size_t(s.count++)] = {x, y, z, station};
}

// Appends the plan point with its surface height (0 off the surface).
void AppendOnSurface(SurfaceArea& s, const CGePoint& p)
{
    double z = 0;
    SurfGetZ(p.x, p.y, z);
    Append(s, p.x, p.y, z, s.station);
}

// The segment's start and its crossings with the edges of every triangle whose box meets it; an
// edge two triangles share is crossed once for each (the duplicates go after the sort).
void AddSectionSegment(SurfaceArea& s, const CGePoint& from, const CGePoint& to)
{
    if (s.triangles.empty())
        return;
    AppendOnSurface(s, from);
    const CGeLine segment(from, to);
    const double minX = std::min(from.x, to.x), maxX = std::max(from.x, to.x);
    const double minY = std::min(from.y, to.y), maxY = std::max(from.y, to.y);
    s.index.RectCandidates(minX, minY, maxX, maxY, s.candidates);
    for (uint32_t i : s.candidates) {
        const SurfTriangle& t = s.triangles[i];
        if (!t.BoxOverlaps(minX, minY, maxX, maxY))
            continue;
        for (int k = 0; k < 3; ++k) {
            const CGePoint3& p = t.corner[k];
            const CGePoint3& q = t.corner[(k + 1) % 3];
            const CGePoint start(p.x, p.y);
            CGePoint crossing;
            if (IntersectLines(segment, CGeLine(start, CGePoint(q.x, q.y)), 0, 1, 0, 1, &crossing) != 3)
                continue;
            const double edgeLength = std::hypot(q.x - p.x, q.y - p.y);
            // An edge standing upright has no plan length: its start's height is taken.
            const double along = edgeLength > 0 ? start.DistanceTo(crossing) / edgeLength : 0;
            Append(s, crossing.x, crossing.y, p.z + along * (q.z - p.z), s.station + from.DistanceTo(crossing));
        }
    }
}

void AddStraight(SurfaceArea& s, const CGePoint& from, const CGePoint& to)
{
    AddSectionSegment(s, from, to);
    s.station += from.DistanceTo(to);
}

void AddPlanSegment(SurfaceArea& s, const PlanVertex& vertex, const PlanVertex& next)
{
    const CGePoint from(vertex.x, vertex.y), to(next.x, next.y);
    CGeArc arc;
    if (vertex.bulge == 0 || !ArcFromBulge(from, to, vertex.bulge, arc)) {
        AddStraight(s, from, to);
        return;
    }
    // Counted in double first: a tiny step makes a count no int can hold.
    const double divisions = std::fabs(arc.sweep) / (s.arcStep * kRadiansPerDegree) + 0.5;
    const int k = divisions >= kMaxArcPoints ? kMaxArcPoints : int(divisions);
    if (k < 3) {
        AddStraight(s, from, to);
        return;
    }
    std::vector<CGePoint> points(static_cast<size_t>(k));
    arc.ToPoints(int(points.size()), points.data());
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AddStraight(s, points[i], points[i + 1]);
}

// Keeps the first of every run of points within the tolerance of the last point kept.
void DedupeSection(SurfaceArea& s)
{
    int32_t kept = 1;
    for (int32_t i = 1; i < s.count; ++i) {
        const SurfSectPoint& last = s.points[size_t(kept - 1)];
        const SurfSectPoint& p = s.points[size_t(i)];
        if (std::fabs(p.x - last.x) < kSamePointTolerance && std::fabs(p.y - last.y) < kSamePointTolerance)
            continue;
        s.points[size_t(kept++)] = p;
    }
    s.count = kept;
}

} // namespace surface_detail

bool SurfInitialize(int32_t capacity, double arcStepDegrees)
{
    using namespace surface_detail;
    // A step that is not a positive number divides no arc.
    if (capacity < 0 || !(arcStepDegrees > 0) || !std::isfinite(arcStepDegrees))
        return false;
    SurfaceArea& s = Surface();
    s.points = std::make_unique<SurfSectPoint[]>(size_t(capacity));
    s.capacity = capacity;
    s.count = 0;
    s.arcStep = arcStepDegrees;
    return true;
}

void SurfUnInitialize()
{
    surface_detail::SurfaceArea& s = surface_detail::Surface();
    s.points.reset();
    s.capacity = 0;
    s.count = 0;
}

void SurfClearTriangles()
{
    surface_detail::Surface().triangles.clear();
    surface_detail::Surface().index.Clear();
}

bool SurfAddTriangle(const CGePoint3& p1, const CGePoint3& p2, const CGePoint3& p3)
{
    if (p1.x == p2.x && p1.x == p3.x && p1.y == p2.y && p1.y == p3.y)
        return false;
    surface_detail::Surface().triangles.emplace_back(p1, p2, p3);
    surface_detail::Surface().index.Clear();
    return true;
}

bool SurfGetZ(double x, double y, double& z, CGePoint3* corners)
{
    if (const SurfTriangle* t = surface_detail::FirstContaining(surface_detail::Surface(), x, y)) {
        z = t->HeightAt(x, y);
        if (corners)
            std::copy(std::begin(t->corner), std::end(t->corner), corners);
        return true;
    }
    z = 0;
    if (corners)
        std::fill(corners, corners + 3, CGePoint3{});
    return false;
}

void SurfClearPlan()
{
    surface_detail::Surface().plan.clear();
}

bool SurfAddPlanVer(double x, double y, double bulge)
{
    std::vector<surface_detail::PlanVertex>& plan = surface_detail::Surface().plan;
    if (!plan.empty() && plan.back().x == x && plan.back().y == y)
        return false;
    plan.push_back({x, y, bulge});
    return true;
}

int32_t SurfMakeSection()
{
    using namespace surface_detail;
    SurfaceArea& s = Surface();
    s.count = 0;
    s.station = 0;
    if (s.plan.empty())
        return 0;
    if (!s.index.IsBuilt())
        s.index.Build(s.triangles);
    for (size_t i = 0; i + 1 < s.plan.size(); ++i)
        AddPlanSegment(s, s.plan[i], s.plan[i + 1]);
    AppendOnSurface(s, CGePoint(s.plan.back().x, s.plan.back().y));
    if (s.count > 1) {
        std::sort(s.points.get(), s.points.get() + s.count,
                  [](const SurfSectPoint& p, const SurfSectPoint& q) { return p.station < q.station; });
        DedupeSection(s);
    }
    return s.count;
}

bool SurfGetSectPoint(int32_t index, SurfSectPoint& point)
{
    const surface_detail::SurfaceArea& s = surface_detail::Surface();
    if (index < 0 || index >= s.count)
        return false;
    point = s.points[size_t(index)];
    return true;
}

} // namespace kx
