/*
 * Keeps a hatch's boundary as one flat vertex list cut into loops by a list of sizes, filled
 * either from points or from boundary entities the hatch follows. Points go in through
 * BoundaryStart, BoundaryPoint, BoundaryEndLoop and BoundaryEnd, in that order. While the hatch is
 * associative, UpdateGeometry rebuilds the loops from the entities and the hatch's own transforms
 * leave them alone. Once the association is dropped, the last loops stay and are moved directly.
 * Grip point, extents and fill are derived from this data and must be brought up to date after it
 * changes.
 */
#include "entities/hatch.h"

#include "database/block.h"
#include "database/grip.h"
#include "database/sel_set.h"
#include "database/vertex.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/derived_entity.h"
#include "entities/drawn_path.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"
#include "platform/core/ascii_case.h"

#include <algorithm>
#include <cstring>

namespace kx {

namespace hatch_detail {

constexpr int kEllipsePointsPerQuarter = 18; // 72 points round a full ellipse
constexpr int kRectSegmentsPerCorner = 20;

// The snapshot buffer: the vertex count, then the vertices when they fit; otherwise the hatch keeps
// them itself.
struct SnapshotHeader {
    int32_t count;
    int32_t keptPrivately;
};
// The division rounds down, so only whole vertices count as fitting behind the header.
constexpr size_t kSnapshotRoom = (KxDbEntity::kGeomSnapshotBytes - sizeof(SnapshotHeader)) / sizeof(CGePoint);

const KxEntPtr& AsBoundary(const CVyObject* member)
{
    return AsEntPtr(member);
}

} // namespace hatch_detail

KxDbHatch::KxDbHatch(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntHatch, objectId)
{
    SetDefaults();
}

KxDbHatch::~KxDbHatch() = default;

// Empties the pattern lines, loops and entity links but leaves settings such as scale and angle,
// which SetDefaults resets on top of this.
void KxDbHatch::FreeData()
{
    lines_.clear();
    vertices_.clear();
    loopSizes_.clear();
    loopCount_ = 0;
    buildingBoundary_ = false;
    pendingIds_.clear();
    boundary_.Clear();
}

void KxDbHatch::SetDefaults()
{
    FreeData();
    name_.clear();
    // A new hatch counts as associative before it has any entity; giving it a boundary by points
    // turns this off.
    associative_ = true;
    solid_ = true;
    style_ = 0;
    patternType_ = 1;
    patternSize_ = 0;
    angle_ = 0;
    scale_ = 1;
    extraFlag_ = 0;
    extraValue1_ = 1;
    extraValue2_ = 0;
    gripPoint_ = CGePoint();
    extents_.Clear();
}

KxDbEntity* KxDbHatch::Clone(KxDbBlock* target)
{
    KxDbHatch* copy = target ? NewHatch(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->name_ = name_;
    copy->solid_ = solid_;
    copy->style_ = style_;
    copy->patternType_ = patternType_;
    copy->patternSize_ = patternSize_;
    copy->angle_ = angle_;
    copy->scale_ = scale_;
    copy->extraFlag_ = extraFlag_;
    copy->extraValue1_ = extraValue1_;
    copy->extraValue2_ = extraValue2_;
    copy->lines_ = lines_;
    copy->vertices_ = vertices_;
    copy->loopSizes_ = loopSizes_;
    copy->loopCount_ = loopCount_;
    copy->gripPoint_ = gripPoint_;
    copy->extents_ = extents_;
    // The links to boundary entities are not copied. Were the copy associative, its next
    // UpdateGeometry would rebuild the loops from an empty list and lose the copied ones.
    copy->associative_ = false;
    return copy;
}

// ---- Pattern name. ----

void KxDbHatch::SetPatternName(std::u16string_view name)
{
    name_.clear();
    // An empty name and SOLID in any letter case both mean a solid fill, which also drops the
    // pattern lines.
    if (name.empty() || platform::EqualsIgnoringAsciiCase(name, u"SOLID")) {
        SetSolid();
        return;
    }
    // Storing a name does not touch solid_ or the lines; a longer name is cut at the limit.
    name_ = name.substr(0, kMaxNameLength);
}

std::u16string KxDbHatch::GetPatternName() const
{
    return IsCustom() ? u"CUSTOM" : name_;
}

bool KxDbHatch::IsCustom() const
{
    // A custom pattern is known only by its lines: it has no stored name, so GetPatternName
    // answers CUSTOM in its place.
    return !solid_ && name_.empty() && !lines_.empty();
}

void KxDbHatch::SetSolid()
{
    solid_ = true;
    name_.clear();
    lines_.clear();
}

bool KxDbHatch::SetScale(double scale)
{
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0))
        return false;
    scale_ = scale;
    Changed(kxPropHatchScale);
    return true;
}

void KxDbHatch::SetAngle(double angle)
{
    angle_ = NormalizeAngle(angle);
    Changed(kxPropHatchAngle);
}

// ---- Boundary by points. ----

// A boundary given by points is the hatch's own: it no longer follows boundary entities, which
// would rebuild the loops from nothing and leave a saved hatch without a boundary.
void KxDbHatch::BoundaryStart()
{
    DropAssociation();
    vertices_.clear();
    // One counter for each possible loop is laid out in advance, so BoundaryPoint can count
    // straight into the current one. BoundaryEnd trims the list to the loops that were ended.
    loopSizes_.assign(kMaxLoops, 0);
    loopCount_ = 0;
    buildingBoundary_ = true;
}

bool KxDbHatch::BoundaryPoint(const CGePoint& point)
{
    // After the last loop was ended there is no loop left to count the point in.
    if (!buildingBoundary_ || int(vertices_.size()) >= kMaxBoundaryPoints || loopCount_ >= kMaxLoops)
        return false;
    // Only an exact repeat of the previous point is refused: after (1, 1), another (1, 1) is
    // dropped but (1, 1.001) is taken. False here does not end the building, so further points may
    // follow.
    if (!vertices_.empty() && vertices_.back().x == point.x && vertices_.back().y == point.y)
        return false;
    vertices_.push_back(point);
    ++loopSizes_[size_t(loopCount_)];
    return true;
}

bool KxDbHatch::BoundaryEndLoop()
{
    if (!buildingBoundary_ || loopCount_ >= kMaxLoops)
        return false;
    ++loopCount_;
    return true;
}

void KxDbHatch::BoundaryEnd()
{
    if (!buildingBoundary_)
        return;
    buildingBoundary_ = false;
    vertices_.shrink_to_fit();
    // Only ended loops keep their size, so the last loop too needs its BoundaryEndLoop before this
    // call.
    loopSizes_.resize(size_t(loopCount_));
    UpdateExtents();
    UpdateGripPoint();
}

bool KxDbHatch::AppendLoop(const CGeVertexList& loop)
{
    int n = int(loop.Count());
    // The closing vertex of a closed list is left out, since a loop closes by itself. A closed
    // list of 5 vertices gives a loop of 4, and a closed one of 3 leaves 2 and is refused.
    if (loop.IsClosed())
        --n;
    if (n < 3)
        return false;
    // Cuts away spare counters, so that the new size lands at index loopCount_.
    loopSizes_.resize(size_t(loopCount_));
    loopSizes_.push_back(n);
    ++loopCount_;
    int taken = 0;
    for (const CGeVertex* vertex = loop.First(); vertex && taken < n; vertex = vertex->NextVertex(), ++taken)
        vertices_.push_back(vertex->point);
    return true;
}

bool KxDbHatch::SetBoundaryFromPolygon(const CGeVertexList& polygon)
{
    if (polygon.Count() < 3)
        return false;
    // Without this, the next UpdateGeometry would overwrite the polygon with loops built from the
    // entities.
    DropAssociation();
    vertices_.clear();
    loopSizes_.clear();
    loopCount_ = 0;
    for (const CGeVertex* vertex = polygon.First(); vertex; vertex = vertex->NextVertex())
        vertices_.push_back(vertex->point);
    loopSizes_.push_back(int32_t(vertices_.size()));
    loopCount_ = 1;
    UpdateExtents();
    UpdateGripPoint();
    return true;
}

void KxDbHatch::UpdateExtents()
{
    // With two vertices or fewer the extents keep their earlier value.
    if (vertices_.size() <= 2)
        return;
    // Restarting from the first vertex keeps the old extents out of the new ones.
    extents_.Set(vertices_[0].x, vertices_[0].y, vertices_[0].x, vertices_[0].y);
    for (const CGePoint& point : vertices_)
        extents_.AddPoint(point);
}

// The perimeter-weighted centre of all vertices taken as one ring.
void KxDbHatch::UpdateGripPoint()
{
    if (vertices_.size() < 2)
        return;
    // Each edge adds its midpoint weighted by its length, and starting from the last vertex
    // includes the closing edge. For a rectangle from (0, 0) to (4, 2) the length is 12 and the
    // sums are 24 and 12, which gives (2, 1).
    double length = 0, sumX = 0, sumY = 0;
    const CGePoint* previous = &vertices_.back();
    for (const CGePoint& point : vertices_) {
        const double edge = previous->DistanceTo(point);
        length += edge;
        sumX += edge * (previous->x + point.x) / 2;
        sumY += edge * (previous->y + point.y) / 2;
        previous = &point;
    }
    // When all vertices coincide the length is 0; the old grip point then stays and a division by
    // zero is avoided.
    if (length > 0)
        gripPoint_ = CGePoint(sumX / length, sumY / length);
}

// ---- Boundary by entities. ----

bool KxDbHatch::CanBound(const KxDbEntity& entity)
{
    // Accepts only shapes that enclose an area: an arc must be a sector, and an ellipse must be
    // full or a sector.
    switch (entity.TypeCode()) {
    case kEntPolyline:
        return static_cast<const KxDbPolyline&>(entity).IsClosed();
    case kEntCircle:
    case kEntRect:
        return true;
    case kEntArc:
        return static_cast<const KxDbArc&>(entity).sector != 0;
    case kEntEllipse: {
        const auto& ellipse = static_cast<const KxDbEllipse&>(entity);
        return ellipse.IsFull() || ellipse.sector;
    }
    default:
        return false;
    }
}

bool KxDbHatch::AddBoundaryEntity(KxDbEntity& entity)
{
    if (!CanBound(entity))
        return false;
    // Adding an entity makes the hatch associative again, even after an earlier drop. The loops
    // are not rebuilt here, so a caller can add several entities and then build once, as
    // ResolveBoundaryEntities does.
    associative_ = true;
    boundary_.Emplace<KxEntPtr>(entity);
    entity.SetFlagBits(kEntFlagHatchBoundary, true);
    NotifyChanged(false, 0);
    return true;
}

void KxDbHatch::BuildLoopsFromEntities()
{
    using namespace hatch_detail;
    vertices_.clear();
    loopSizes_.clear();
    loopCount_ = 0;
    CGeVertexList outline;
    for (const CVyObject* member = boundary_.Head(); member; member = member->Next()) {
        const KxDbEntity& entity = *AsBoundary(member).entity;
        switch (entity.TypeCode()) {
        case kEntPolyline:
            // A polyline can yield several loops, one for each sub-path, so they are appended here
            // and the shared append below is skipped.
            KxGenVer::ForEachSubPath(static_cast<const KxDbPolyline&>(entity), CurrentOptions().splineSegments,
                                     [&](const CVyList& path) {
                                         if (KxGenVer::CopyToGePolyline(path, outline))
                                             AppendLoop(outline);
                                         return true;
                                     });
            continue;
        case kEntCircle:
            static_cast<const KxDbCircle&>(entity).GetGeOutline(outline);
            break;
        case kEntArc:
            static_cast<const KxDbArc&>(entity).GetGeOutline(outline);
            break;
        case kEntEllipse:
            static_cast<const KxDbEllipse&>(entity).GetGeOutline(outline, kEllipsePointsPerQuarter);
            break;
        case kEntRect:
            static_cast<const KxDbRect&>(entity).GetGeOutline(outline, kRectSegmentsPerCorner);
            break;
        default:
            // Skips the append below, which would otherwise take the outline left over from the
            // previous entity a second time.
            continue;
        }
        AppendLoop(outline);
    }
    UpdateExtents();
    UpdateGripPoint();
}

bool KxDbHatch::ResolveBoundaryEntities()
{
    // A hatch that follows nothing has nothing to resolve, which counts as success.
    if (!associative_)
        return true;
    if (pendingIds_.empty() || !Block())
        return false;
    // All ids are looked up before the first is added, so one missing entity leaves the hatch
    // unchanged and its pending ids ready for another try.
    for (uint64_t boundaryId : pendingIds_)
        if (!Block()->GetEntByID(boundaryId))
            return false;
    const std::vector<uint64_t> ids = std::move(pendingIds_);
    pendingIds_.clear();
    // An entity that CanBound refuses is passed over here without failing the whole call.
    for (uint64_t boundaryId : ids)
        AddBoundaryEntity(*Block()->GetEntByID(boundaryId));
    BuildLoopsFromEntities();
    UpdateFill();
    return true;
}

int KxDbHatch::BoundaryEntityCount() const
{
    int count = 0;
    for (const CVyObject* member = boundary_.Head(); member; member = member->Next())
        ++count;
    return count;
}

// Counts the index down along the list, so a negative index or one past the end gives null.
KxDbEntity* KxDbHatch::BoundaryEntity(int index) const
{
    for (const CVyObject* member = boundary_.Head(); member; member = member->Next(), --index)
        if (index == 0)
            return hatch_detail::AsBoundary(member).entity;
    return nullptr;
}

bool KxDbHatch::UsesBoundary(const KxDbEntity& entity) const
{
    for (const CVyObject* member = boundary_.Head(); member; member = member->Next())
        if (hatch_detail::AsBoundary(member).entity == &entity)
            return true;
    return false;
}

// Leaves vertices and loop sizes as they are, so the hatch keeps its last shape as its own.
void KxDbHatch::DropAssociation()
{
    associative_ = false;
    boundary_.Clear();
}

void KxDbHatch::EndAssociation()
{
    if (associative_)
        DropAssociation();
}

// An entity about to be freed can no longer be followed: the hatch keeps its last loops.
void KxDbHatch::ForgetDeletedBoundaries()
{
    // A deleted entity is recognised by its id of 0. Losing a single one ends the whole
    // association, because a rebuild from the remaining entities would give a different boundary.
    if (boundary_.DeleteWhere(
            [](const CVyObject* member) { return hatch_detail::AsBoundary(member).entity->id == 0; }) != 0)
        DropAssociation();
}

void KxDbHatch::MarkBoundaries()
{
    KxDbBlock* block = Block();
    if (!block)
        return;
    for (const CVyObject* member = boundary_.Head(); member; member = member->Next()) {
        KxDbEntity& entity = *hatch_detail::AsBoundary(member).entity;
        // A live hatch marks its entities outright. One that is not live leaves the answer to the
        // block, since another hatch may still use the same entity.
        entity.SetFlagBits(kEntFlagHatchBoundary, IsLive() || block->IsHatchBoundary(entity));
    }
    if (IsLive() && associative_) {
        // The refresh is only requested here, by a flag on the hatch and one on the block; the
        // loops are not rebuilt in this call.
        SetFlagBits(kEntFlagRefresh, true);
        block->hatchRefreshPending = 1;
    }
}

void KxDbHatch::UpdateGeometry()
{
    // The loops must be rebuilt before the fill, or the fill would be made for the old boundary.
    if (associative_)
        BuildLoopsFromEntities();
    UpdateFill();
}

// ---- Snapshots, grips and transforms. ----

void KxDbHatch::GetGeomSnapshot(void* buffer) const
{
    using namespace hatch_detail;
    SnapshotHeader header{int32_t(vertices_.size()), vertices_.size() > kSnapshotRoom};
    std::memcpy(buffer, &header, sizeof header);
    // A boundary too large for the buffer goes into a member instead, with only the header in the
    // buffer. The hatch holds one such copy, so a later large snapshot replaces it.
    if (header.keptPrivately)
        snapshot_ = vertices_;
    else
        std::memcpy(static_cast<char*>(buffer) + sizeof header, vertices_.data(), vertices_.size() * sizeof(CGePoint));
}

void KxDbHatch::SetGeomSnapshot(const void* buffer)
{
    using namespace hatch_detail;
    SnapshotHeader header;
    std::memcpy(&header, buffer, sizeof header);
    if (header.keptPrivately) {
        // Moving the copy out means a privately kept snapshot can be laid back only once. If the
        // count does not match the header, the copy is discarded and the vertices stay.
        if (snapshot_.size() == size_t(header.count))
            vertices_ = std::move(snapshot_);
        snapshot_.clear();
        return;
    }
    // A snapshot taken with another vertex count cannot be laid back.
    if (size_t(header.count) == vertices_.size())
        std::memcpy(vertices_.data(), static_cast<const char*>(buffer) + sizeof header,
                    vertices_.size() * sizeof(CGePoint));
}

bool KxDbHatch::GetGrip(int index, KxGrip& grip)
{
    // An associative hatch offers no grip, because its place comes from its boundary entities.
    if (associative_ || index != 0)
        return false;
    grip.SetPoint(kGripPoint, gripPoint_);
    return true;
}

bool KxDbHatch::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool apply)
{
    if (index != 0)
        return false;
    // The displacement is measured from the stored grip point, which stays put while apply is
    // false. With the grip at (2, 1), a drag to (5, 1) moves every vertex by 3. The vertices must
    // be back at their start before the next preview call, or the displacements add up.
    const double dx = point.x - gripPoint_.x;
    const double dy = point.y - gripPoint_.y;
    for (CGePoint& vertex : vertices_)
        MovePoint(vertex, dx, dy);
    if (apply) {
        UpdateGripPoint();
        UpdateExtents();
        UpdateFill();
        NotifyChanged(false, 0);
    }
    return true;
}

void KxDbHatch::VerticesMoved()
{
    // While the block has this switch set, the vertices have moved but grip point, extents and
    // fill keep their old values, and no change is reported.
    if (Block() && Block()->transformSwitch)
        return;
    UpdateGripPoint();
    UpdateExtents();
    UpdateFill();
    NotifyChanged(false, 0);
}

template <class Change>
void KxDbHatch::TransformVertices(Change change)
{
    // Moving the vertices of an associative hatch would be pointless, as the next UpdateGeometry
    // builds them anew from the entities.
    if (associative_)
        return;
    for (CGePoint& vertex : vertices_)
        change(vertex);
    VerticesMoved();
}

void KxDbHatch::Move(const CGePoint& displacement)
{
    TransformVertices([&](CGePoint& p) { MovePoint(p, displacement.x, displacement.y); });
}

void KxDbHatch::Scale(const CGePoint* base, double factorX, double factorY)
{
    // Without a base, the default point serves as the fixed point of the scaling.
    const CGePoint origin = base ? *base : CGePoint();
    TransformVertices([&](CGePoint& p) { ScalePoint(p, origin, factorX, factorY); });
}

void KxDbHatch::Rotate(const CGePoint* base, double angle)
{
    const CGePoint origin = base ? *base : CGePoint();
    TransformVertices([&](CGePoint& p) { RotatePoint(p, origin, angle); });
}

void KxDbHatch::Mirror(const CGeLine& axis)
{
    TransformVertices([&](CGePoint& p) { MirrorPoint(p, axis); });
}

void KxDbHatch::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // The window is ignored: a hatch is not stretched by single vertices but moved as a whole.
    if (!associative_)
        Move(displacement);
}

bool KxDbHatch::Explode(int* count, KxDbEntity** made)
{
    KxDbBlock* block = Block();
    if (!block)
        return false;
    // A solid hatch becomes one closed, filled polyline with its loops as sub-paths; a pattern
    // hatch becomes one line for each dash of its fill.
    if (solid_) {
        KxDbPolyline* polyline = NewPolyline(*block);
        if (!polyline)
            return false;
        TakeSourceProperties(*polyline, *this);
        polyline->SetClosed(true);
        polyline->SetFilled(true);
        size_t next = 0;
        for (int loop = 0; loop < loopCount_; ++loop) {
            KxVertex* last = nullptr;
            // The position runs on across the loops, and the second test keeps the loop sizes from
            // reading past the vertices.
            for (int k = 0; k < loopSizes_[size_t(loop)] && next < vertices_.size(); ++k)
                last = polyline->AddVertex(vertices_[next++], 0, 0, 0);
            // The path end separates a loop from the one after it, so the last loop needs none.
            if (last && loop + 1 < loopCount_)
                last->SetPathEnd(true);
        }
        polyline->UpdateGeometry();
        return AnswerOneMade(*polyline, count, made);
    }
    int madeCount = 0;
    KxDbEntity* first = nullptr;
    for (const KxHatchDash& dash : fill_) {
        KxDbLine* line = AddLinePts(*block, dash.start, dash.end);
        // A line the block refuses is skipped and not counted, and the remaining dashes are still
        // made.
        if (!line)
            continue;
        TakeSourceProperties(*line, *this);
        first = first ? first : line;
        ++madeCount;
    }
    if (count)
        *count = madeCount;
    // With no line made this stays untouched although the call answers true, so a caller must set
    // it beforehand or look at the count.
    if (made && first)
        *made = first;
    return true;
}

} // namespace kx
