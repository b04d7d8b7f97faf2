#pragma once
// The drawn path of a polyline: the points that its vertices, bulge arcs, rounded corners and fitted
// curves give, in drawing order. Display, snaps, measures, offsets and containment all work on it. A
// path is a list of KxGenVer owned by the caller and rebuilt from the vertices whenever needed.
#include "entities/polyline.h"
#include "foundation/ge_point.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace kx {

class CGeVertexList;
class KxDbMline;

// Arcs are sampled into at most this many points.
inline constexpr int kMaxArcPoints = 180;

class KxGenVer : public CVyObject {
public:
    KxGenVer(double x, double y, double arriving, double leaving) : point(x, y), widthIn(arriving), widthOut(leaving) {}
    KxGenVer* NextPoint() const { return static_cast<KxGenVer*>(Next()); }
    KxGenVer* PrevPoint() const { return static_cast<KxGenVer*>(Prev()); }

    CGePoint point;
    double widthIn = 0;  // stroke width where the path arrives here
    double widthOut = 0; // stroke width where the path leaves here
    int32_t segment = 0; // index of the vertex whose segment holds the point (NumberBySegment)

    static KxGenVer* First(const CVyList& path) { return static_cast<KxGenVer*>(path.Head()); }
    static KxGenVer* Last(const CVyList& path) { return static_cast<KxGenVer*>(path.Tail()); }
    static int Count(const CVyList& path);

    // Appends the point unless it repeats the last one exactly; answers whether it was appended.
    static bool AppendPoint(CVyList& path, double x, double y, double arriving, double leaving);
    // Empties the path and builds the polyline's whole drawn path into it, `steps` sample intervals
    // per curve span.
    static void Build(const KxDbPolyline& polyline, CVyList& path, int steps);
    // The whole drawn path of a polyline of straight segments (lines and arcs fit, no arc, two
    // vertices or more) into `points`, the same points Build gives, without a list node per point;
    // false, the points untouched, for any other polyline or for `steps` below 2.
    static bool BuildStraight(const KxDbPolyline& polyline, std::vector<CGePoint>& points, int steps);
    // The path of the k-th run of vertices (a run ends at a vertex marked as a path end); false, the
    // path untouched, when that run has fewer than two vertices. Every run is closed when the
    // polyline is.
    static bool BuildSubPath(const KxDbPolyline& polyline, int k, CVyList& path, int steps);
    // Empties the path and builds the multiline's centre path: no widths, and a closed path does not
    // repeat its first point.
    static void BuildMline(const KxDbMline& mline, CVyList& path, int steps);
    // Calls visit(path) for each run in order until a run cannot be built or visit answers false.
    template <class Visit>
    static void ForEachSubPath(const KxDbPolyline& polyline, int steps, Visit visit);
    // Replaces the list's points by the path's (closed flag cleared); false for an empty path.
    static bool CopyToGePolyline(const CVyList& path, CGeVertexList& list);
    // More than two points and the last equal to the first.
    static bool IsClosedPath(const CVyList& path);
    // Tags every point with the index of the vertex whose segment it belongs to.
    static void NumberBySegment(CVyList& path, std::span<const CGePoint> vertices);
    // The first point whose segment to the next point crosses a side of the square of half size h
    // about the point; null when none does.
    static KxGenVer* FindSegmentInBox(const CVyList& path, const CGePoint& point, double h);
    // Sample points of an arc of bulge v at `steps` intervals per span: flat arcs get fewer.
    static int ArcStepCount(double v, int steps);
    // The direction of travel at the end of the path built last (0 for fewer than two vertices).
    static double EndDirection();
    // The same for the multiline path built last.
    static double MlineEndDirection();

private:
    // Builds the run starting at `first` into the path; answers the first vertex of the next run
    // (null after the last) and, in built, whether the run had two vertices or more.
    static const KxVertex* BuildRun(const KxDbPolyline& polyline, const KxVertex* first, CVyList& path, int steps,
                                    bool& built);
};

template <class Visit>
void KxGenVer::ForEachSubPath(const KxDbPolyline& polyline, int steps, Visit visit)
{
    CVyList path;
    bool built = false;
    for (const KxVertex* run = polyline.FirstVertex(); run;) {
        run = BuildRun(polyline, run, path, steps, built);
        if (!built || !visit(path))
            return;
    }
}

} // namespace kx
