// The road plan's vertex list, current vertex, copies, grips and geometry snapshots.
#include "terrain/road_plan.h"

#include "database/block.h"
#include "database/grip.h"
#include "foundation/engine_context.h"

#include <cstring>

namespace kx {

namespace road_plan_detail {

// The vertex is only pointed at, not owned. The code that frees vertices therefore has to clear it
// first, as the destructor, DeleteVertex and DeleteAllVertices do.
struct InsertPointArea {
    KxRPlanRec* vertex = nullptr;
    CGePoint point;
};

size_t SnapshotCapacity()
{
    // Whole records only: the division drops the remainder, so 1000 bytes with records of 300
    // would hold 3.
    return KxDbEntity::kGeomSnapshotBytes / sizeof(KxRPlanValues);
}

} // namespace road_plan_detail

void SetRoadPlanInsertPoint(KxRPlanRec* vertex, const CGePoint& point)
{
    auto& area = EngineArea<road_plan_detail::InsertPointArea>();
    area.vertex = vertex;
    area.point = point;
}

KxRPlanRec* RoadPlanInsertVertex()
{
    return EngineArea<road_plan_detail::InsertPointArea>().vertex;
}

CGePoint RoadPlanInsertPoint()
{
    return EngineArea<road_plan_detail::InsertPointArea>().point;
}

KxRPlanRec::KxRPlanRec(KxDbRPlan* owner, const CGePoint& position, double radius, double entryLength, double exitLength)
    : owner_(owner)
{
    marker = kRPlanVertexMarker;
    values.position = position;
    values.radius = radius;
    values.entryLength = entryLength;
    values.exitLength = exitLength;
}

KxRPlanRec::KxRPlanRec(KxDbRPlan* owner, const KxRPlanRec& source) : owner_(owner)
{
    marker = kRPlanVertexMarker;
    // Chainages and curve element come along too and still describe the source's place until the
    // geometry is next updated.
    values = source.values;
    values.error = 0;
}

KxRPlanRec::KxRPlanRec() : owner_(nullptr)
{
    marker = kRPlanVertexMarker;
}

void KxRPlanRec::SetCurveParams(double radius, double entryLength, double exitLength)
{
    values.radius = radius;
    values.entryLength = entryLength;
    values.exitLength = exitLength;
    values.error = 0;
    RoadPlanRecalc(values.curve);
}

KxDbRPlan::KxDbRPlan(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntRPlan, objectId) {}

KxDbRPlan::~KxDbRPlan()
{
    // The pending insertion point must not outlive the vertex it names.
    for (KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        if (RoadPlanInsertVertex() == v)
            SetRoadPlanInsertPoint(nullptr, RoadPlanInsertPoint());
}

KxDbRPlan* NewRoadPlan(KxDbBlock& block)
{
    auto plan = std::make_unique<KxDbRPlan>(&block);
    // The plan stays owned here until the block accepts it: a refusal frees it on return, success
    // hands it over through release.
    if (!block.AddEntity(plan.get()))
        return nullptr;
    return plan.release();
}

KxDbEntity* KxDbRPlan::Clone(KxDbBlock* target)
{
    // A null target and a block that refuses the plan end alike, with null.
    KxDbRPlan* copy = target ? NewRoadPlan(*target) : nullptr;
    if (!copy)
        return nullptr;
    // A copy is made quietly, as the other kinds' copies are.
    for (const KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        copy->Link(std::make_unique<KxRPlanRec>(copy, *v), nullptr, false);
    // Validity and total length are not copied; they wait for a geometry update. The copy's
    // current vertex is its last one, whichever was current in the source, because Link makes each
    // new vertex current.
    copy->planFlags = planFlags;
    copy->markArcs = markArcs;
    copy->markerSize = markerSize;
    return copy;
}

KxRPlanRec* KxDbRPlan::Link(std::unique_ptr<KxRPlanRec> vertex, KxRPlanRec* before, bool announce)
{
    KxRPlanRec* linked = vertices_.Adopt(std::move(vertex));
    // The vertex is adopted first and then moved into place; without a vertex to precede, it stays
    // where Adopt put it, at the end.
    if (before)
        vertices_.MoveBefore(linked, before);
    ++vertexCount_;
    current_ = linked;
    totalLength_ = 0;
    // Announced only after list, count and current vertex agree, so that whoever reacts sees the
    // plan with its new vertex.
    if (announce)
        NotifyChanged(false, 0);
    SetFlagBits(kEntFlagRefresh, true);
    return linked;
}

KxRPlanRec* KxDbRPlan::AddVertex(double radius, double entryLength, double exitLength, const CGePoint& position)
{
    return Link(std::make_unique<KxRPlanRec>(this, position, radius, entryLength, exitLength), nullptr);
}

KxRPlanRec* KxDbRPlan::AddVertexCopy(const KxRPlanRec& source)
{
    return Link(std::make_unique<KxRPlanRec>(this, source), nullptr);
}

KxRPlanRec* KxDbRPlan::InsertVertex(KxRPlanRec* before, double radius, double entryLength, double exitLength)
{
    // Null means append. A vertex of another plan is refused, since it gives no position in this
    // list.
    if (before && !Owns(before))
        return nullptr;
    return Link(std::make_unique<KxRPlanRec>(this, RoadPlanInsertPoint(), radius, entryLength, exitLength), before);
}

KxRPlanRec* KxDbRPlan::InsertVertexCopy(KxRPlanRec* before, const KxRPlanRec& source)
{
    if (before && !Owns(before))
        return nullptr;
    return Link(std::make_unique<KxRPlanRec>(this, source), before);
}

bool KxDbRPlan::DeleteVertex(KxRPlanRec* vertex)
{
    // Owns also turns down null. Keeping the last vertex guarantees that the choice of a new
    // current vertex below finds a neighbour.
    if (!Owns(vertex) || vertexCount_ <= 1)
        return false;
    // Has to run while the vertex is still linked. Deleting B from A, B, C makes A current;
    // deleting A makes B current.
    if (vertex == current_)
        current_ = vertex->PrevVertex() ? vertex->PrevVertex() : vertex->NextVertex();
    // The pending point keeps its coordinates and loses only its vertex.
    if (RoadPlanInsertVertex() == vertex)
        SetRoadPlanInsertPoint(nullptr, RoadPlanInsertPoint());
    vertices_.Delete(vertex);
    --vertexCount_;
    totalLength_ = 0;
    NotifyChanged(false, 0);
    // Rebuilt at once rather than left to the refresh flag, because the validity and the error
    // marks read next must reflect the shortened list.
    UpdateGeometry();
    if (!IsValid())
        ResetFailedCurves();
    SetFlagBits(kEntFlagRefresh, true);
    return true;
}

void KxDbRPlan::ResetFailedCurves()
{
    // Only the vertices change here; the plan's validity and length stay as they were until the
    // geometry is updated again.
    for (KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        if (v->values.error)
            v->SetCurveParams(0, 0, 0);
}

void KxDbRPlan::DeleteAllVertices()
{
    // Must come before Clear: the owner is read through the vertex, which no longer exists
    // afterwards.
    if (RoadPlanInsertVertex() && RoadPlanInsertVertex()->Owner() == this)
        SetRoadPlanInsertPoint(nullptr, RoadPlanInsertPoint());
    vertices_.Clear();
    vertexCount_ = 0;
    current_ = nullptr;
    totalLength_ = 0;
}

KxRPlanRec* KxDbRPlan::GetVertex(int index) const
{
    if (index < 0)
        return nullptr;
    KxRPlanRec* v = FirstVertex();
    // Walks the list, so the cost grows with the index. An index past the end runs out of vertices
    // and gives null.
    for (; v && index > 0; --index)
        v = v->NextVertex();
    return v;
}

int KxDbRPlan::IndexOf(const KxRPlanRec* vertex) const
{
    int index = 0;
    // Null never matches a vertex, so a plan without a current vertex reports index -1.
    for (const KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex(), ++index)
        if (v == vertex)
            return index;
    return -1;
}

bool KxDbRPlan::SetCurrentByIndex(int index)
{
    KxRPlanRec* v = GetVertex(index);
    if (!v)
        return false;
    current_ = v;
    return true;
}

bool KxDbRPlan::GetGrip(int index, KxGrip& grip)
{
    const KxRPlanRec* v = GetVertex(index);
    if (!v)
        return false;
    grip.SetPoint(kGripPoint, v->values.position);
    return true;
}

bool KxDbRPlan::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    KxRPlanRec* v = GetVertex(index);
    if (!v)
        return false;
    SetVertexPos(v, point);
    return true;
}

void KxDbRPlan::GetGeomSnapshot(void* buffer) const
{
    KxRPlanValues* out = static_cast<KxRPlanValues*>(buffer);
    if (size_t(vertexCount_) > road_plan_detail::SnapshotCapacity()) {
        // The caller's buffer is left unwritten in this case. The member is mutable because taking
        // a snapshot is a const operation.
        snapshot_ = std::make_unique<KxRPlanValues[]>(size_t(vertexCount_));
        out = snapshot_.get();
    } else {
        snapshot_.reset(); // an older one would be read back instead of this
    }
    for (const KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        std::memcpy(static_cast<void*>(out++), &v->values, sizeof(KxRPlanValues));
}

void KxDbRPlan::SetGeomSnapshot(const void* buffer)
{
    // The plan's own copy takes precedence, as it exists only when the values did not fit the
    // buffer.
    const KxRPlanValues* in = snapshot_ ? snapshot_.get() : static_cast<const KxRPlanValues*>(buffer);
    // Values return by position and no count is stored: the loop reads as many records as the list
    // has vertices now.
    for (KxRPlanRec* v = FirstVertex(); v; v = v->NextVertex())
        std::memcpy(static_cast<void*>(&v->values), in++, sizeof(KxRPlanValues));
    snapshot_.reset();
}

} // namespace kx
