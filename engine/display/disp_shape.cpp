/*
 * Stores, draws and picks figures of one or more paths. The paths lie end to end in one vertex
 * array, so loops over them carry the index of the path's first vertex and advance it by the
 * path's clamped size. Drawing thins each path by its stored segment lengths into a buffer that
 * belongs to the list, so one thinned path must be used up before the next is made.
 */
#include "display/disp_shape.h"

#include "display/display_builders.h"
#include "display/outline_draw.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <memory>

namespace kx {

void* CDispShape::operator new(size_t size)
{
    return PooledStorage<CDispShape>::Allocate(size);
}

void CDispShape::operator delete(void* shape, size_t size)
{
    PooledStorage<CDispShape>::Free(shape, size);
}

CDispShape::CDispShape(CDispDbEnt* entity, int vertexCount, int pathCount) : CDispOutlined(kDispShape, entity)
{
    // The counts stay 0 and the arrays null, so loops over vertices or paths do nothing.
    if (vertexCount <= 0 || pathCount <= 0)
        return;
    vertexCount_ = vertexCount;
    pathCount_ = pathCount;
    const size_t n = size_t(vertexCount), m = size_t(pathCount);
    // Vertices first: the block's alignment suits them, and each array after keeps its own.
    static_assert(alignof(CGePoint) >= alignof(double) && alignof(double) >= alignof(int));
    // The block arrives uninitialised, and the three construct calls below zero its arrays. The
    // pointers into it are not owners: storage_ frees everything at once.
    storage_ = std::make_unique_for_overwrite<std::byte[]>(n * sizeof(CGePoint) + n * sizeof(double) + m * sizeof(int));
    vertices_ = reinterpret_cast<CGePoint*>(storage_.get());
    segmentLengths_ = reinterpret_cast<double*>(vertices_ + n);
    pathSizes_ = reinterpret_cast<int*>(segmentLengths_ + n);
    std::uninitialized_value_construct_n(vertices_, n);
    std::uninitialized_value_construct_n(segmentLengths_, n);
    std::uninitialized_value_construct_n(pathSizes_, m);
    // With several paths the sizes stay 0 until SetPathSize or SetVertices fills them, and Draw
    // stops at a path of size 0.
    if (pathCount == 1)
        pathSizes_[0] = vertexCount;
}

void CDispShape::SetVertex(const CGePoint& point, int index)
{
    if (index < 0 || index >= vertexCount_)
        return;
    vertices_[index] = point;
    // Updates just the segment that reaches this vertex, not the one that leaves it, so vertices
    // must be set in ascending order. After (0, 0) at index 0, setting (3, 4) at index 1 stores 5.
    segmentLengths_[index] = index > 0 ? vertices_[index - 1].DistanceTo(point) : 0;
}

void CDispShape::SetVertices(std::span<const CGePoint> points, std::span<const int> pathSizes)
{
    // Surplus points are dropped; with too few, the remaining vertices keep their old values,
    // which is why the lengths are recomputed over the whole array.
    std::copy_n(points.begin(), std::min<size_t>(points.size(), vertexCount_), vertices_);
    std::copy_n(pathSizes.begin(), std::min<size_t>(pathSizes.size(), pathCount_), pathSizes_);
    for (int k = 0; k < vertexCount_; ++k)
        segmentLengths_[k] = k > 0 ? vertices_[k - 1].DistanceTo(vertices_[k]) : 0;
}

void CDispShape::SetPathSize(int path, int size)
{
    if (path >= 0 && path < pathCount_)
        pathSizes_[path] = size;
}

int CDispShape::PathLength(int path, int first) const
{
    // With 10 vertices, a path starting at 7 with a stored size of 5 yields 3, and a negative size
    // yields 0. As callers advance by this result, first never passes vertexCount_ and the upper
    // bound never drops below 0.
    return std::clamp(pathSizes_[path], 0, vertexCount_ - first);
}

void CDispShape::UpdateExtents()
{
    CGeRect box;
    if (vertexCount_ > 0) {
        // Starting from the first vertex keeps the default box's own coordinates out of the
        // extents.
        box.Set(vertices_[0].x, vertices_[0].y, vertices_[0].x, vertices_[0].y);
        for (int k = 1; k < vertexCount_; ++k)
            box.AddPoint(vertices_[k]);
    }
    SetExtents(box);
}

std::span<const CGePoint> CDispShape::ThinPath(CDispList& list, int first, int size) const
{
    std::vector<CGePoint>& thinned = list.worldPoints;
    thinned.clear();
    thinned.push_back(vertices_[first]);
    const int last = first + size - 1;
    double run = 0;
    // When the buffer reaches kMaxChainPoints, the rest of the path is drawn as one segment to its
    // last vertex. Callers pass a size of at least 2, so first and last differ.
    for (int k = first + 1; k < last && thinned.size() < kMaxChainPoints; ++k) {
        // Adds up length along the path, not straight distance from the last kept vertex. At one
        // unit per pixel, segments of 2, 2, 2 and 2 run to 2 (skipped), 4 (kept, reset), 2
        // (skipped) and 4 (kept).
        run += segmentLengths_[k];
        if (run / list.unitsPerPixel > kThinPixels) {
            thinned.push_back(vertices_[k]);
            run = 0;
        }
    }
    thinned.push_back(vertices_[last]);
    return thinned;
}

void CDispShape::Draw(platform::Canvas& dc, CDispList& list)
{
    const KxOutlineDraw how = ChooseOutlineDraw(list, filled, pattern, linetypeScale, width);
    if (how.fill) {
        DrawFilled(dc, list);
        return;
    }
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        // Stops at a short path, but the paths before it are already on the canvas, whereas
        // DrawFilled checks them all before drawing.
        if (size < 2)
            return;
        DrawChain(dc, list, ThinPath(list, first, size), how, linetypeScale);
        first += size;
    }
}

void CDispShape::DrawFilled(platform::Canvas& dc, CDispList& list) const
{
    // A path of fewer than two vertices abandons the whole fill: the figure it belongs to is broken.
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        if (size < 2)
            return;
        first += size;
    }
    // With no paths the loop above finds nothing to reject, so an empty figure is turned away
    // here.
    if (pathCount_ == 0)
        return;
    // No return lies between here and EndPath, so the canvas is not left with an open path. The
    // paths all go into one device path and are filled together.
    dc.BeginPath();
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        dc.Polyline(ToDevicePoints(list, ThinPath(list, first, size)));
        first += size;
    }
    dc.EndPath();
    FillEndedPath(dc, list, fillColor, outline, true);
}

bool CDispShape::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        if (size < 2) {
            // A path of one vertex counts as crossing when it lies strictly inside the rectangle;
            // an empty one does not. Either way the answer is final and later paths are not looked
            // at.
            const CGePoint* single = size == 1 ? &vertices_[first] : nullptr;
            return single && rect.x1 < single->x && single->x < rect.x2 && rect.y1 < single->y && single->y < rect.y2;
        }
        for (int k = first + 1; k < first + size; ++k)
            if (SegmentCrossesRect(CGeLine(vertices_[k - 1], vertices_[k]), rect))
                return true;
        first += size;
    }
    return false;
}

bool CDispShape::CrossesPolygon(const CGeVertexList& polygon) const
{
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        if (size < 2)
            return false;
        for (int k = first + 1; k < first + size; ++k)
            if (polygon.CrossesSegment(CGeLine(vertices_[k - 1], vertices_[k])))
                return true;
        first += size;
    }
    return false;
}

bool CDispShape::IsInsidePolygon(const CGeVertexList& polygon) const
{
    // Without this test an empty shape would pass the loop and count as inside every polygon.
    if (vertexCount_ == 0)
        return false;
    for (int k = 0; k < vertexCount_; ++k)
        if (PointInPolygon(vertices_[k], polygon) == kGeOutside)
            return false;
    return true;
}

bool CDispShape::ContainsPoint(const CGePoint& point) const
{
    if (vertexCount_ <= 3)
        return false;
    CGeVertexList ring;
    int holding = 0;
    for (int path = 0, first = 0; path < pathCount_; ++path) {
        const int size = PathLength(path, first);
        // A closed path needs three corners and the repeat of its first vertex.
        if (size >= 4 && vertices_[first + size - 1].EqualsTol(vertices_[first], kGeTolerance)) {
            ring.SetPoints(&vertices_[first], size, true);
            if (PointInPolygon(point, ring) == kGeInside)
                ++holding;
        }
        first += size;
    }
    // For a square with a square hole, a point in the hole is held by both paths, and 2 is even,
    // so it misses. Between the two squares the count is 1, and on an island within the hole it is
    // 3, so both hit.
    return holding % 2 == 1;
}

CDispShape* DispAddShape(CDispList& list, CDispDbEnt* entity, int vertexCount, int pathCount, bool outline,
                         double linetypeScale, const KxLinetypePattern* pattern, bool filled)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto shape = std::make_unique<CDispShape>(entity, vertexCount, pathCount);
    // A pattern handed in is used as it is; DispAddSegment has already looked up the entity's
    // linetype and passes it with its scale.
    if (!pattern)
        pattern = TakeEntityLinetype(entity, linetypeScale);
    shape->pattern = pattern;
    shape->linetypeScale = linetypeScale > 0 ? linetypeScale : 1;
    TakeOutlineStyle(*shape, list, filled, outline);
    return JoinCurrentGroup(list, std::move(shape));
}

CDispShape* DispAddPolyline(CDispList& list, CDispDbEnt* entity, const CGeVertexList& vertices, bool filled,
                            bool outline)
{
    // The paths are counted first because the constructor fixes the storage. If no vertex carries
    // pathEnd the count is 0, the shape gets no vertices, and the SetVertex calls below are
    // ignored.
    int pathCount = 0;
    for (const CGeVertex* v = vertices.First(); v; v = v->NextVertex())
        pathCount += v->pathEnd != 0 ? 1 : 0;
    CDispShape* shape =
        DispAddShape(list, entity, static_cast<int>(vertices.Count()), pathCount, outline, 1, nullptr, filled);
    if (!shape)
        return nullptr;
    int index = 0;
    int path = 0;
    int run = 0;
    for (const CGeVertex* v = vertices.First(); v; v = v->NextVertex(), ++index) {
        shape->SetVertex(v->point, index);
        ++run;
        // Seven vertices with pathEnd on the fourth and the seventh give path sizes 4 and 3.
        if (v->pathEnd != 0) {
            shape->SetPathSize(path++, run);
            run = 0;
        }
    }
    return shape;
}

} // namespace kx
