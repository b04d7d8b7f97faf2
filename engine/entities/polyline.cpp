/*
 * Holds a polyline as an owned list of vertices plus the settings that apply to the whole of it,
 * such as fit, widths, closing and end directions. New vertices go through Append, which drops the
 * index cursor and the kept length and area. Setters change the fields, bring the vertices into
 * line where needed, and finish in SetterDone, which asks for a refresh and reports the property.
 * What a vertex's bulge field means depends on the fit type, so code that changes either must
 * consider both.
 */
#include "entities/polyline.h"

#include "entities/entity_creation.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

namespace kx {

namespace polyline_detail {

// How far apart the ends of a fit spline may lie and still count as closed.
constexpr double kClosedEndTolerance = 0.0001;

bool IsKnownFitType(int type)
{
    switch (type) {
    case kPlineFitBulge:
    case kPlineFitQuad:
    case kPlineFitCubic:
    case kPlineFitSpline:
    case kPlineFitRound:
    case kPlineFitLinQuad:
        return true;
    default:
        return false;
    }
}

} // namespace polyline_detail

KxDbPolyline::KxDbPolyline(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntPolyline, objectId) {}

KxDbPolyline::~KxDbPolyline()
{
    ClearVertices();
}

KxDbEntity* KxDbPolyline::Clone(KxDbBlock* target)
{
    KxDbPolyline* copy = target ? NewPolyline(*target) : nullptr;
    if (!copy)
        return nullptr;
    for (const KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        copy->AppendVertexCopy(*vertex);
    // The fields are copied after the vertices, because each append zeroes the kept length and
    // area and would wipe values copied earlier.
    copy->plineFlags = plineFlags;
    copy->constWidth = constWidth;
    copy->valueCount = valueCount;
    copy->pathCount = pathCount;
    copy->fitType = fitType;
    copy->startAngle = startAngle;
    copy->endAngle = endAngle;
    copy->constRadius = constRadius;
    copy->cachedLength = cachedLength;
    copy->cachedArea = cachedArea;
    copy->orientation = orientation;
    return copy;
}

void KxDbPolyline::Move(const CGePoint& displacement)
{
    ForEachPoint([&](CGePoint& point) { MovePoint(point, displacement.x, displacement.y); });
    GeometryChanged();
}

void KxDbPolyline::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint about = base ? *base : CGePoint();
    ForEachPoint([&](CGePoint& point) { ScalePoint(point, about, factorX, factorY); });
    // A negative product means the scaling mirrors, which turns arcs to the other side: factors -1
    // and 1 make a bulge of 0.5 into -0.5. Factors -1 and -1 amount to a half turn, and the bulges
    // keep their sign.
    if (fitType == kPlineFitBulge && factorX * factorY < 0)
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            vertex->bulge = -vertex->bulge;
    // Scaling changes the length and area the polyline keeps: they must be measured again.
    SetFlagBits(kEntFlagRefresh, true);
    GeometryChanged();
}

void KxDbPolyline::Rotate(const CGePoint* base, double angle)
{
    const CGePoint about = base ? *base : CGePoint();
    ForEachPoint([&](CGePoint& point) { RotatePoint(point, about, angle); });
    GeometryChanged();
}

void KxDbPolyline::Mirror(const CGeLine& axis)
{
    ForEachPoint([&](CGePoint& point) { MirrorPoint(point, axis); });
    if (fitType == kPlineFitBulge)
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            if (vertex->bulge != 0)
                vertex->SetBulge(-vertex->bulge, false);
    // Mirroring reverses the direction in which the outline runs.
    orientation = orientation ? 0 : 1;
    GeometryChanged();
}

void* KxDbPolyline::operator new(size_t size)
{
    return PooledStorage<KxDbPolyline>::Allocate(size);
}

void KxDbPolyline::operator delete(void* polyline, size_t size)
{
    PooledStorage<KxDbPolyline>::Free(polyline, size);
}

KxVertex* KxDbPolyline::Append(std::unique_ptr<KxVertex> made)
{
    // The list takes ownership here; the returned pointer is only borrowed and must not be deleted
    // by the caller.
    KxVertex* vertex = vertices_.Adopt(std::move(made));
    ++vertexCount_;
    current_ = vertex;
    VertexListChanged();
    return vertex;
}

void KxDbPolyline::VertexListChanged()
{
    // The cursor may point at a vertex whose index has changed, so the next VertexAt has to start
    // from the head.
    cursorVertex_ = nullptr;
    cachedLength = 0;
    cachedArea = 0;
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

KxVertex* KxDbPolyline::VertexAt(int index) const
{
    if (index < 0 || index >= vertexCount_)
        return nullptr;
    // The list can only be walked forwards from the cursor. After index 3, asking for 5 takes two
    // steps, while asking for 2 restarts at the first vertex. Reading in rising order is therefore
    // cheap, and even this const call moves the shared cursor.
    if (!cursorVertex_ || cursorIndex_ > index) {
        cursorVertex_ = FirstVertex();
        cursorIndex_ = 0;
    }
    while (cursorIndex_ < index) {
        cursorVertex_ = cursorVertex_->NextVertex();
        ++cursorIndex_;
    }
    return cursorVertex_;
}

KxVertex* KxDbPolyline::AddVertex(const CGePoint& point, double value, double startWidth, double endWidth)
{
    KxVertex* vertex = Append(std::make_unique<KxVertex>(this, point, value, startWidth, endWidth));
    // In a round fit the bulge field holds the corner radius, so a constant radius replaces the
    // value passed in.
    if (fitType == kPlineFitRound && (plineFlags & kPlineConstRadius)) {
        vertex->bulge = constRadius;
        vertex->NotifyChanged(kxPropVertexRadius);
    }
    if (startWidth > 0 || endWidth > 0) {
        plineFlags |= kPlineWidths;
        // One differing width ends the constant width: with a constant of 2, a vertex of 2 and 2
        // keeps the flag, and one of 2 and 3 clears it.
        if (startWidth != constWidth || endWidth != constWidth)
            plineFlags &= ~kPlineConstWidth;
    }
    return vertex;
}

KxVertex* KxDbPolyline::AppendVertexCopy(const KxVertex& source)
{
    return Append(std::make_unique<KxVertex>(this, source));
}

void KxDbPolyline::ClearVertices()
{
    // The simplified list goes together with the vertices, and the cursor and current pointers are
    // reset so that none outlives its vertex. No event is raised here.
    vertices_.Clear();
    simplified_.Clear();
    vertexCount_ = 0;
    cursorVertex_ = nullptr;
    simplifiedCount_ = 0;
    valueCount = 0;
    current_ = nullptr;
    plineFlags &= ~kPlineHasValues;
}

void KxDbPolyline::SetterDone(int propertyId)
{
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

void KxDbPolyline::SetClosed(bool closed)
{
    if (closed == IsClosed())
        return;
    plineFlags = closed ? plineFlags | kPlineClosed : plineFlags & ~kPlineClosed;
    if (closed && fitType == kPlineFitSpline && FirstVertex()) {
        // The point is copied because it is handed on to AddVertex, which changes the list it came
        // from.
        const CGePoint first = FirstVertex()->point;
        // A spline closes by ending where it starts. With the first vertex at (0, 0), a last one
        // at (0, 1) gets another vertex at (0, 0) appended, while one at (0, 0.00005) counts as
        // closed already.
        if (!LastVertex()->point.EqualsTol(first, polyline_detail::kClosedEndTolerance))
            AddVertex(first, 0, 0, 0);
        // Both ends now meet in one point, so they share one direction.
        endAngle = startAngle;
    }
    if (!closed) {
        SetFilled(false);
        // The last vertex's bulge shaped the closing segment, which no longer exists.
        if (fitType == kPlineFitBulge && LastVertex())
            LastVertex()->bulge = 0;
    }
    SetterDone(kxPropPlineClosed);
}

bool KxDbPolyline::SetFitType(int type)
{
    if (!polyline_detail::IsKnownFitType(type))
        return false;
    if (type == fitType)
        return true;
    fitType = type;
    // The field may hold a bulge or a radius from the old fit, which the new one would misread.
    // Changing to a quadratic or cubic fit leaves the values in place.
    if (type != kPlineFitQuad && type != kPlineFitCubic)
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            vertex->SetBulge(0, false);
    if (type == kPlineFitSpline) {
        if (IsClosed()) {
            // SetClosed returns early when the state is unchanged, so the flag comes off first to
            // make it add the closing vertex and match the end angle. It also relies on fitType
            // being the spline already.
            plineFlags &= ~kPlineClosed;
            SetClosed(true);
        }
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            vertex->SetPathEnd(false);
    }
    SetterDone(kxPropPlineFit);
    return true;
}

bool KxDbPolyline::SetConstRadius(double radius)
{
    if (fitType != kPlineFitRound)
        return false;
    constRadius = radius;
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->SetRadius(radius, false);
    SetterDone(kxPropPlineConstRadius);
    return true;
}

void KxDbPolyline::SetConstWidth(double width)
{
    // Zero or a negative width means none: -3 is stored as 0, the vertices' own widths are zeroed
    // too, and both width flags go off.
    constWidth = width > 0 ? width : 0;
    for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        vertex->startWidth = vertex->endWidth = constWidth;
    if (constWidth > 0) {
        plineFlags |= kPlineConstWidth | kPlineWidths;
        SetFilled(false);
    } else {
        plineFlags &= ~(kPlineConstWidth | kPlineWidths);
    }
    SetterDone(kxPropPlineConstWidth);
}

void KxDbPolyline::SetFlag(uint32_t bit, bool on, int propertyId)
{
    plineFlags = on ? plineFlags | bit : plineFlags & ~bit;
    SetterDone(propertyId);
}

void KxDbPolyline::SetHasConstRadius(bool on)
{
    SetFlag(kPlineConstRadius, on, kxPropPlineConstRadius);
}

void KxDbPolyline::SetChamfer(bool on)
{
    SetFlag(kPlineChamfer, on, kxPropPlineChamfer);
}

void KxDbPolyline::SetHasStartAngle(bool on)
{
    SetFlag(kPlineStartVector, on, kxPropPlineHasStartAngle);
}

void KxDbPolyline::SetHasEndAngle(bool on)
{
    SetFlag(kPlineEndVector, on, kxPropPlineHasEndAngle);
}

void KxDbPolyline::SetStartAngle(double angle)
{
    startAngle = angle;
    // A closed spline has a single direction where its ends meet, so the end follows the start.
    if (IsClosed() && fitType == kPlineFitSpline)
        endAngle = angle;
    SetterDone(kxPropPlineStartAngle);
}

void KxDbPolyline::SetEndAngle(double angle)
{
    endAngle = angle;
    SetterDone(kxPropPlineEndAngle);
}

bool KxDbPolyline::IsElevationUniform() const
{
    // The comparison is exact, without a tolerance; a polyline without vertices counts as uniform.
    for (const KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        if (vertex->z != Z())
            return false;
    return true;
}

} // namespace kx
