/*
 * Owns and edits a multiline's vertex path, its style link and its settings, and measures the
 * path. Vertex additions funnel through PlaceBefore, which hands ownership to the list and updates
 * the count and the current vertex before listeners are told. Vertex-list edits and scaling drop
 * length and area to 0 and raise the refresh flag; UpdateGeometry fills them again from the built
 * path. Setters store a value and finish in SetterDone, while transforms change the points in
 * place and then notify.
 */
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "entities/drawn_path.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <vector>

namespace kx {

KxDbMline::KxDbMline(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntMline, objectId) {}

KxDbMline::~KxDbMline() = default;

KxDbEntity* KxDbMline::Clone(KxDbBlock* target)
{
    KxDbMline* copy = target ? NewMline(*target) : nullptr;
    if (!copy)
        return nullptr;
    // The copy still points at the source's style record; Relink swaps it for one of the target
    // drawing's own.
    copy->style_ = style_;
    copy->mlineFlags = mlineFlags;
    copy->justification = justification;
    copy->scale = scale;
    copy->fitType = fitType;
    copy->constRadius = constRadius;
    for (const KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
        copy->AppendVertexCopy(*vertex);
    // Each append above resets the copy's measures through GeometryStale, so they are carried over
    // only after the last vertex.
    copy->length = length;
    copy->area = area;
    return copy;
}

void KxDbMline::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (!style_)
        return;
    KxDbMlineStyleTable& styles = target.MlineStyles();
    auto* same = static_cast<KxDbMlineStyle*>(styles.FindByName(style_->Name()));
    if (!same && (same = styles.Add(style_->Name())) != nullptr)
        same->CopyFrom(*style_);
    // If Add gave null, the multiline ends up without a style instead of keeping a pointer into
    // the source drawing.
    style_ = same;
}

// ---- Vertices. ----

KxVertex* KxDbMline::VertexAt(int index) const
{
    // A negative index starts from null and an index past the end runs off the list, so both give
    // null. Each call walks from the head.
    KxVertex* vertex = index >= 0 ? FirstVertex() : nullptr;
    for (int i = 0; vertex && i < index; ++i)
        vertex = vertex->NextVertex();
    return vertex;
}

void KxDbMline::GeometryStale()
{
    length = 0;
    area = 0;
    SetFlagBits(kEntFlagRefresh, true);
}

void KxDbMline::VertexListChanged()
{
    GeometryStale();
    NotifyChanged(false, 0);
}

KxVertex* KxDbMline::PlaceBefore(std::unique_ptr<KxVertex> made, KxVertex* before)
{
    // The list takes ownership and holds the new vertex at its end; a given successor then has it
    // moved into place.
    KxVertex* vertex = vertices_.Adopt(std::move(made));
    if (before)
        vertices_.MoveBefore(vertex, before);
    ++vertexCount_;
    current_ = vertex;
    VertexListChanged();
    return vertex;
}

KxVertex* KxDbMline::AddVertex(const CGePoint& point, double bulge)
{
    return PlaceBefore(std::make_unique<KxVertex>(this, point, bulge, 0, 0), nullptr);
}

KxVertex* KxDbMline::AppendVertexCopy(const KxVertex& source)
{
    return PlaceBefore(std::make_unique<KxVertex>(this, source), nullptr);
}

KxVertex* KxDbMline::InsertVertex(const CGePoint& point, double bulge, KxVertex* before)
{
    // A vertex of another owner is refused before anything is made, so the list stays untouched.
    if (before && before->Owner() != this)
        return nullptr;
    return PlaceBefore(std::make_unique<KxVertex>(this, point, bulge, 0, 0), before);
}

KxVertex* KxDbMline::InsertVertexCopy(KxVertex* before, const KxVertex& source)
{
    if (before && before->Owner() != this)
        return nullptr;
    return PlaceBefore(std::make_unique<KxVertex>(this, source), before);
}

KxVertex* KxDbMline::InsertVertexNear(KxVertex& vertex, double pixelSize)
{
    // Needs at least one vertex, because the head is dereferenced.
    const KxVertex::InsertPlace place = vertex.PlaceAfter(*FirstVertex(), IsClosed(), pixelSize);
    return InsertVertex(place.point, 0, place.before);
}

bool KxDbMline::DeleteVertex(KxVertex* vertex)
{
    if (!vertex || vertex->Owner() != this)
        return false;
    KxVertex* stay = current_;
    if (vertex == current_) {
        // The replacement is picked while the vertex is still linked: the one before it, or the
        // one after when the first is deleted. With A, B, C and B current, A becomes current.
        stay = vertex->PrevVertex() ? vertex->PrevVertex() : vertex->NextVertex();
        if (!stay)
            return false;
    }
    if (!vertices_.Delete(vertex))
        return false;
    current_ = stay;
    // Comes after the current vertex is replaced, because SetClosed notifies by itself.
    if (--vertexCount_ == 1)
        SetClosed(false);
    VertexListChanged();
    return true;
}

KxVertex* KxDbMline::FindVertexAt(const CGePoint& point, double tolerance) const
{
    return KxVertex::FindNear(FirstVertex(), point, tolerance);
}

void KxDbMline::Reverse()
{
    std::vector<std::unique_ptr<KxVertex>> old;
    // The copies have no owner and only carry the data across Clear, which empties the list they
    // were read from.
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        old.push_back(std::make_unique<KxVertex>(nullptr, *v));
    vertices_.Clear();
    vertexCount_ = 0;
    current_ = nullptr;
    for (size_t k = old.size(); k-- > 0;) {
        // A bulge belongs to the vertex its segment starts on, so in reverse each vertex takes the
        // negated bulge of its old predecessor. A, B, C with bulges 1, 0.5, 0 become C, B, A with
        // -0.5, -1, 0.
        double value = 0;
        if (fitType == kPlineFitBulge)
            value = k > 0 ? -old[k - 1]->bulge : 0;
        else if (fitType == kPlineFitLinQuad)
            value = old[k]->bulge;
        AddVertex(old[k]->point, value);
    }
    SetFlagBits(kEntFlagRefresh, true);
}

// ---- Setters. ----

void KxDbMline::SetterDone(int propertyId)
{
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

KxDbTableRecord* KxDbMline::StyleRecord() const
{
    return style_;
}

void KxDbMline::SetStyle(KxDbMlineStyle* style)
{
    // Stores the pointer as given, null included; the lookups by serial and by name refuse a
    // missing style before they get here.
    style_ = style;
    SetterDone(kxPropMlineStyle);
}

bool KxDbMline::SetStyleBySerial(int32_t serial)
{
    const KxDbDrawing* drawing = GetDrawing();
    auto* style = drawing ? static_cast<KxDbMlineStyle*>(drawing->MlineStyles().FindBySerial(serial)) : nullptr;
    if (!style)
        return false;
    SetStyle(style);
    return true;
}

bool KxDbMline::SetStyleByName(std::u16string_view name)
{
    const KxDbDrawing* drawing = GetDrawing();
    auto* style = drawing ? static_cast<KxDbMlineStyle*>(drawing->MlineStyles().FindByName(name)) : nullptr;
    if (!style)
        return false;
    SetStyle(style);
    return true;
}

bool KxDbMline::SetJustification(uint32_t value)
{
    // One test is enough for an unsigned value: 3 is refused, and so is a negative number
    // converted by a caller, which arrives as a huge one.
    if (value > kMlineJustBottom)
        return false;
    justification = int(value);
    SetterDone(kxPropMlineJustification);
    return true;
}

bool KxDbMline::SetScale(double value)
{
    // The negated comparison refuses NaN together with 0 and negative values.
    if (!(value > 0))
        return false;
    scale = value;
    SetterDone(kxPropMlineScale);
    return true;
}

void KxDbMline::SetClosed(bool closed)
{
    if (closed == IsClosed())
        return;
    // Only the closed bit changes, so the other bits survive: opening 0x9 leaves 0x8.
    mlineFlags = closed ? mlineFlags | kMlineClosed : mlineFlags & ~kMlineClosed;
    SetterDone(kxPropMlineClosed);
}

bool KxDbMline::SetFitType(int type)
{
    const bool known =
        type == kPlineFitBulge || type == kPlineFitQuad || type == kPlineFitCubic || type == kPlineFitRound;
    // Asking for the type already set returns false too, without a notification.
    if (!known || type == fitType)
        return false;
    fitType = type;
    // The stored vertex values do not carry over into these two types; a change to quadratic or
    // cubic leaves them in place.
    if (type == kPlineFitBulge || type == kPlineFitRound)
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            vertex->bulge = 0;
    SetterDone(kxPropMlineFit);
    return true;
}

// ---- Transforms. ----

void KxDbMline::Move(const CGePoint& displacement)
{
    // A shift changes neither length nor area, so the measures are kept and only the notification
    // goes out.
    ForEachPoint([&](CGePoint& point) { MovePoint(point, displacement.x, displacement.y); });
    NotifyChanged(false, 0);
}

void KxDbMline::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint about = base ? *base : CGePoint();
    ForEachPoint([&](CGePoint& point) { ScalePoint(point, about, factorX, factorY); });
    // The path's length and area change with it.
    GeometryStale();
    NotifyChanged(false, 0);
}

void KxDbMline::Rotate(const CGePoint* base, double angle)
{
    const CGePoint about = base ? *base : CGePoint();
    ForEachPoint([&](CGePoint& point) { RotatePoint(point, about, angle); });
    NotifyChanged(false, 0);
}

void KxDbMline::Mirror(const CGeLine& axis)
{
    ForEachPoint([&](CGePoint& point) { MirrorPoint(point, axis); });
    // The sign of a bulge tells which way the arc turns, and a mirror image turns the other way;
    // without the change the arcs would bow to the wrong side.
    if (fitType == kPlineFitBulge)
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            vertex->bulge = -vertex->bulge;
    NotifyChanged(false, 0);
}

bool KxDbMline::Offset(double /*distance*/, int* count, KxDbEntity** made)
{
    // Both outputs are optional, and are cleared so that a caller reading them after the true
    // result finds no entity.
    if (count)
        *count = 0;
    if (made)
        *made = nullptr;
    return true;
}

void KxDbMline::UpdateGeometry()
{
    CVyList path;
    // The measures come from the built path, not from the raw vertices, so the fit type and the
    // spline segment setting affect them.
    KxGenVer::BuildMline(*this, path, CurrentOptions().splineSegments);
    CGeVertexList ring;
    KxGenVer::CopyToGePolyline(path, ring);
    length = 0;
    for (const KxGenVer* p = KxGenVer::First(path); p && p->NextPoint(); p = p->NextPoint())
        length += p->point.DistanceTo(p->NextPoint()->point);
    // The loop stops at the last point, so the closing stretch is added here. For a closed path
    // (0,0), (3,0), (3,4) the loop gives 3 + 4 = 7 and this adds 5, making 12. The count test also
    // keeps an empty path from being dereferenced.
    if (IsClosed() && vertexCount_ >= 2)
        length += KxGenVer::Last(path)->point.DistanceTo(KxGenVer::First(path)->point);
    area = PolygonArea(ring, true);
}

void KxDbMline::GetGeomSnapshot(void* buffer) const
{
    TakeVertexSnapshot(FirstVertex(), vertexCount_, buffer, snapshot_);
}

void KxDbMline::SetGeomSnapshot(const void* buffer)
{
    // Restoring starts at the same list head but is given no vertex count, so the list should not
    // gain or lose vertices between the two calls.
    RestoreVertexSnapshot(FirstVertex(), buffer, snapshot_);
}

} // namespace kx
