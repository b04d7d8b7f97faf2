// The block reference: binding to its block, its setters, its attributes and their agreement with
// the block's definitions, its grips, snaps, copies and transforms.
#include "entities/block_ref.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/exploded_copy.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/attrib.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"
#include "platform/core/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kx {

namespace block_ref_detail {

// What the undo snapshot keeps: position, scales and rotation.
struct Snapshot {
    double x, y, scaleX, scaleY, rotation;
};
// Snapshots go into a buffer of fixed size, so a field added beyond that size stops the build
// instead of overrunning it.
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

bool IsLiveDefinition(const KxDbEntity* entity)
{
    // Erased entities can still be in a block's list, so the type alone is not enough.
    return entity->IsLive() && entity->TypeCode() == kEntAttrib;
}

KxDbAttrib* NextAttribute(const KxDbAttrib* attribute)
{
    return static_cast<KxDbAttrib*>(attribute->Next());
}

} // namespace block_ref_detail

KxDbBlockRef::KxDbBlockRef(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntBlockRef, objectId) {}

KxDbBlockRef::~KxDbBlockRef() = default;

// ---- Binding. ----

bool KxDbBlockRef::MayInsert(const KxDbBlock& block) const
{
    // A block that leads back to the one holding this reference would contain itself, and drawing
    // it would never end. Without a holding block there is nothing to loop through.
    return !Block() || !block.RefersTo(*Block());
}

bool KxDbBlockRef::SetBlock(KxDbBlock* block)
{
    // A refusal comes before any assignment, so the earlier binding stays whole.
    if (!block || !MayInsert(*block))
        return false;
    inserted_ = block;
    blockId = block->id;
    if (!(block->Flags() & kBlockFlagHasAttDefs))
        return true;
    // A new binding starts again from the definitions, and values entered earlier are lost.
    // ResolveBlock uses SyncAttributes instead, which keeps the attributes whose tags match.
    ClearAttributes();
    for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
        if (block_ref_detail::IsLiveDefinition(entity))
            AddAttributeFrom(*static_cast<KxDbAttrib*>(entity));
    return true;
}

bool KxDbBlockRef::SetBlockBySerial(int32_t serial)
{
    const KxDbDrawing* drawing = GetDrawing();
    // A serial that is not found gives null, which SetBlock refuses, so no separate test is
    // needed.
    return drawing && SetBlock(static_cast<KxDbBlock*>(drawing->Blocks().FindBySerial(serial)));
}

bool KxDbBlockRef::SetBlockByName(std::u16string_view name)
{
    const KxDbDrawing* drawing = GetDrawing();
    return drawing && SetBlock(static_cast<KxDbBlock*>(drawing->Blocks().FindByName(name)));
}

// Turns the stored blockId into a pointer. On failure only the pointer is cleared; the identifier
// stays, so a later call can try again.
bool KxDbBlockRef::ResolveBlock()
{
    const KxDbDrawing* drawing = GetDrawing();
    auto* block = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindById(blockId)) : nullptr;
    if (!block || !MayInsert(*block)) {
        inserted_ = nullptr;
        return false;
    }
    inserted_ = block;
    if (block->Flags() & kBlockFlagHasAttDefs)
        SyncAttributes(true);
    else
        ClearAttributes();
    return true;
}

void KxDbBlockRef::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    // The block is looked up by name because its identifier belongs to the source drawing. If the
    // target has no such block, or inserting it would close a loop, both pointer and identifier
    // are cleared.
    auto* block = inserted_ ? static_cast<KxDbBlock*>(target.Blocks().FindByName(inserted_->Name())) : nullptr;
    inserted_ = block && MayInsert(*block) ? block : nullptr;
    blockId = inserted_ ? inserted_->id : 0;
}

KxDbEntity* KxDbBlockRef::Clone(KxDbBlock* target)
{
    // A copy into a block that the referenced block inserts would close a loop.
    if (!target || (inserted_ && inserted_->RefersTo(*target)))
        return nullptr;
    auto* copy = static_cast<KxDbBlockRef*>(target->AddEntity(new KxDbBlockRef(target)));
    // The fields are assigned directly instead of through SetBlock, which would rebuild the
    // attributes from the definitions and lose this reference's own values. The attributes are
    // copied one by one below.
    copy->blockId = blockId;
    copy->inserted_ = inserted_;
    copy->position = position;
    copy->scaleX = scaleX;
    copy->scaleY = scaleY;
    copy->rotation = rotation;
    if (ShowsAttributes())
        for (KxDbAttrib* attribute = FirstAttribute(); attribute;
             attribute = block_ref_detail::NextAttribute(attribute))
            copy->AddAttributeFrom(*attribute);
    return copy;
}

// ---- Setters. ----

bool KxDbBlockRef::IsScale(double value)
{
    // Rejects zero and near-zero scales, which could not be undone by division, as well as sizes
    // from kMaxScale up. NaN fails both comparisons. Negative scales pass, since they express
    // mirroring: -1 is valid.
    return std::fabs(value) > kGeTolerance && std::fabs(value) < kMaxScale;
}

void KxDbBlockRef::Place(const CGePoint& point, double scale, double angle)
{
    position = point;
    // An unusable scale is skipped without notice, while position and angle are still taken.
    // Unlike the setters below, this calls no Changed.
    if (IsScale(scale))
        scaleX = scaleY = scale;
    rotation = NormalizeAngle(angle);
}

void KxDbBlockRef::SetPosition(const CGePoint& point)
{
    position = point;
    // The value is stored before Changed is called, so whatever reacts to the event sees the new
    // state. The other setters keep this order.
    Changed(kPropBlkRefPosition);
}

void KxDbBlockRef::SetX(double value)
{
    position.x = value;
    Changed(kxPropBlkRefX);
}

void KxDbBlockRef::SetY(double value)
{
    position.y = value;
    Changed(kxPropBlkRefY);
}

bool KxDbBlockRef::SetScaleX(double value)
{
    if (!IsScale(value))
        return false;
    scaleX = value;
    Changed(kxPropBlkRefScaleX);
    return true;
}

bool KxDbBlockRef::SetScaleY(double value)
{
    if (!IsScale(value))
        return false;
    scaleY = value;
    Changed(kxPropBlkRefScaleY);
    return true;
}

bool KxDbBlockRef::SetScale(double value)
{
    return SetScaleXY(value, value);
}

bool KxDbBlockRef::SetScaleXY(double x, double y)
{
    // Both factors are checked before either is assigned, so 2 and 0 together leave the old pair
    // untouched. An accepted pair raises one event, not two.
    if (!IsScale(x) || !IsScale(y))
        return false;
    scaleX = x;
    scaleY = y;
    Changed(kxPropBlkRefScale);
    return true;
}

void KxDbBlockRef::SetAngle(double angle)
{
    rotation = NormalizeAngle(angle);
    Changed(kxPropBlkRefAngle);
}

// ---- Attributes. ----

KxDbAttrib* KxDbBlockRef::FirstAttribute() const
{
    return static_cast<KxDbAttrib*>(attributes_.Head());
}

int KxDbBlockRef::AttributeCount() const
{
    int count = 0;
    for (KxDbAttrib* attribute = FirstAttribute(); attribute; attribute = block_ref_detail::NextAttribute(attribute))
        ++count;
    return count;
}

bool KxDbBlockRef::ShowsAttributes() const
{
    // The flag belongs to the block, so a reference may hold attributes that do not show once its
    // block has no definitions.
    return inserted_ && (inserted_->Flags() & kBlockFlagHasAttDefs);
}

void KxDbBlockRef::ClearAttributes()
{
    attributes_.Clear();
}

KxDbAttrib* KxDbBlockRef::AddAttribute(std::u16string_view tag, std::u16string_view value)
{
    auto* attribute = static_cast<KxDbAttrib*>(attributes_.Append(new KxDbAttrib(Block(), this)));
    // Only the tag and value are set and the placement stays as constructed; AddAttributeFrom
    // instead hands a whole source attribute to CopyFrom.
    attribute->SetTag(tag);
    attribute->SetValue(value);
    return attribute;
}

KxDbAttrib* KxDbBlockRef::AddAttributeFrom(const KxDbAttrib& source)
{
    // The source may be a block's definition or, when a reference is cloned, another reference's
    // attribute. The new one belongs to this reference in both cases.
    auto* attribute = static_cast<KxDbAttrib*>(attributes_.Append(new KxDbAttrib(Block(), this)));
    attribute->CopyFrom(source, this);
    return attribute;
}

KxDbAttrib* KxDbBlockRef::GetAttribute(std::u16string_view tag) const
{
    // Tags are compared without regard to ASCII case, and the first match wins.
    for (KxDbAttrib* attribute = FirstAttribute(); attribute; attribute = block_ref_detail::NextAttribute(attribute))
        if (platform::EqualsIgnoringAsciiCase(attribute->Tag(), tag))
            return attribute;
    return nullptr;
}

// Brings the attributes into line with the definitions by tag. With attributes A and B and
// definitions B and C, B is kept and synchronised, C is added and A is deleted.
void KxDbBlockRef::SyncAttributes(bool afterLoad)
{
    if (!inserted_)
        return;
    std::vector<const KxDbAttrib*> matched;
    for (KxDbEntity* entity = inserted_->FirstEntity(); entity; entity = entity->NextEntity()) {
        if (!block_ref_detail::IsLiveDefinition(entity))
            continue;
        const auto& definition = *static_cast<KxDbAttrib*>(entity);
        KxDbAttrib* attribute = GetAttribute(definition.Tag());
        if (attribute)
            attribute->SyncWithDefinition(definition, afterLoad);
        else
            attribute = AddAttributeFrom(definition);
        // New attributes are recorded as well as found ones, since the deletion below removes
        // everything not in this list.
        matched.push_back(attribute);
    }
    attributes_.DeleteWhere(
        [&matched](CVyObject* member) { return std::find(matched.begin(), matched.end(), member) == matched.end(); });
}

// ---- Geometry. ----

CGeInsertXform KxDbBlockRef::InsertStep(const CGeInsertXform* enclosing) const
{
    CGeInsertXform step;
    if (inserted_)
        step.basePoint = CGePoint(inserted_->BaseX(), inserted_->BaseY());
    step.insertionPoint = position;
    step.scaleX = scaleX;
    step.scaleY = scaleY;
    step.angle = rotation;
    // Sine and cosine are stored in the step so they need not be worked out again for each point.
    step.cosAngle = std::cos(rotation);
    step.sinAngle = std::sin(rotation);
    // The step only points to the enclosing one, which must therefore outlive it.
    step.next = enclosing;
    return step;
}

bool KxDbBlockRef::HitTest(KxSnapQuery& query)
{
    // The insertion point is offered before the block's contents, and the first true answer ends
    // the search.
    if (query.TakeInsertion(position))
        return true;
    if (!inserted_)
        return false;
    for (KxDbEntity* entity = inserted_->FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->HitTest(query))
            return true;
    return false;
}

void KxDbBlockRef::GetGeomSnapshot(void* buffer) const
{
    const block_ref_detail::Snapshot snapshot{position.x, position.y, scaleX, scaleY, rotation};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbBlockRef::SetGeomSnapshot(const void* buffer)
{
    block_ref_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    // The fields are restored directly, without the scale test or a change event. The bound block
    // and the attributes are not part of the snapshot.
    position.Set(snapshot.x, snapshot.y);
    scaleX = snapshot.scaleX;
    scaleY = snapshot.scaleY;
    rotation = snapshot.rotation;
}

KxDbAttrib* KxDbBlockRef::GrippedAttribute(int index) const
{
    if (index < 2 || !ShowsAttributes())
        return nullptr;
    // Only attributes that are visible and not locked are counted. With three attributes and the
    // second locked, index 2 is the first, 3 is the third and 4 is none. The countdown stands last
    // in the condition so that skipped attributes do not use up a number.
    int k = index - 2;
    for (KxDbAttrib* attribute = FirstAttribute(); attribute; attribute = block_ref_detail::NextAttribute(attribute))
        if (attribute->IsShownByLayer() && !(attribute->mode & kAttLockPosition) && k-- == 0)
            return attribute;
    return nullptr;
}

bool KxDbBlockRef::GetGrip(int index, KxGrip& grip)
{
    // Both grips lie on the insertion point; the second also carries the rotation.
    if (index == 0 || index == 1) {
        grip.SetPoint(index == 0 ? kGripPoint : kGripRotation, position);
        if (index == 1)
            grip.angle = rotation;
        return true;
    }
    KxDbAttrib* attribute = GrippedAttribute(index);
    KxGrip own;
    if (!attribute || !attribute->GetGrip(0, own))
        return false;
    // The attribute's own grip is in block coordinates, so it passes through the insertion step to
    // land where the attribute is seen.
    const CGeInsertXform step = InsertStep(nullptr);
    grip.SetPoint(kGripPoint, TransformByInsertChain(own.point, &step));
    return true;
}

bool KxDbBlockRef::MoveGrip(int index, const CGePoint& point, double angle, bool detach)
{
    if (index == 0) {
        SetPosition(point);
        return true;
    }
    if (index == 1) {
        SetAngle(angle);
        return true;
    }
    // An attribute moves only when detach is set; otherwise its grip is refused. A non-null result
    // also proves that inserted_ is set, which the base point below needs.
    KxDbAttrib* attribute = detach ? GrippedAttribute(index) : nullptr;
    if (!attribute)
        return false;
    // Back into block coordinates through the inverse of the insertion step.
    CGePoint local(point.x - position.x, point.y - position.y);
    // The steps of the insertion are undone in reverse order: position, rotation, scale, base
    // point. With position (10,0), rotation 90 degrees, scale 2 and base (0,0), the point (10,4)
    // becomes (0,4), then (4,0), then (2,0).
    RotatePoint(local, CGePoint(), -rotation);
    local.Set(local.x / scaleX + inserted_->BaseX(), local.y / scaleY + inserted_->BaseY());
    attribute->SetPosition(local);
    attribute->UpdateGeometry();
    // The differences are recorded after the move, so they include the new position.
    if (const KxDbAttrib* definition = attribute->Definition())
        attribute->overrides = attribute->DifferencesFrom(*definition);
    return true;
}

void KxDbBlockRef::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbBlockRef::Scale(const CGePoint* base, double factorX, double factorY)
{
    ScalePoint(position, base ? *base : CGePoint(), factorX, factorY);
    scaleX *= factorX;
    scaleY *= factorY;
    GeometryChanged();
}

void KxDbBlockRef::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(position, base ? *base : CGePoint(), angle);
    rotation = NormalizeAngle(rotation + angle);
    GeometryChanged();
}

void KxDbBlockRef::Mirror(const CGeLine& axis)
{
    CGePoint unit;
    // A helper point one unit along the rotation is mirrored with the position, and the direction
    // between the two is the new rotation. It must be taken before the position changes. Mirroring
    // (3,0) at rotation 0 across the Y axis gives (-3,0) and a rotation of 180 degrees.
    GetPolarPoint(position, rotation, 1, unit);
    MirrorPoint(position, axis);
    MirrorPoint(unit, axis);
    rotation = AngleFromPoints(unit, position);
    // A rotation alone cannot reverse handedness, so the Y scale changes sign; a second mirroring
    // restores it.
    scaleY = -scaleY;
    GeometryChanged();
}

void KxDbBlockRef::Transform(const CGeInsertXform& step)
{
    // The order is that of an insertion: scale and turn about the base point, then shift. With
    // base (1,0), scale 2, 90 degrees and insertion (5,5), a position of (2,0) goes to (3,0),
    // (1,2) and finally (5,7).
    Scale(&step.basePoint, step.scaleX, step.scaleY);
    Rotate(&step.basePoint, step.angle);
    Move(CGePoint(step.insertionPoint.x - step.basePoint.x, step.insertionPoint.y - step.basePoint.y));
}

void KxDbBlockRef::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // A reference has a single position and cannot be bent, so it moves as a whole. The window is
    // not tested here.
    Move(displacement);
}

KxPlacement KxDbBlockRef::Placement() const
{
    KxPlacement placement;
    placement.baseX = inserted_ ? inserted_->BaseX() : 0;
    placement.baseY = inserted_ ? inserted_->BaseY() : 0;
    placement.targetX = position.x;
    placement.targetY = position.y;
    placement.scaleX = scaleX;
    placement.scaleY = scaleY;
    placement.rotation = rotation;
    return placement;
}

bool KxDbBlockRef::Explode(int* count, KxDbEntity** first)
{
    if (!inserted_ || !Block())
        return false;
    const KxPlacement placement = Placement();
    // Copies join the end of the holding block, which may be the block itself only if it were
    // cyclic; the last entity bounds the walk all the same.
    KxDbEntity* last = inserted_->LastEntity();
    int made = 0;
    for (KxDbEntity* entity = inserted_->FirstEntity(); entity;
         entity = entity == last ? nullptr : entity->NextEntity()) {
        if (entity->IsErased())
            continue;
        // CloneInto can return null, as Clone does for a reference that would close a loop. Such
        // an entity is left out and not counted.
        KxDbEntity* copy = entity->CloneInto(Block(), &placement);
        if (!copy)
            continue;
        // Written only for the first copy that succeeds, so the caller's pointer keeps its old
        // value when nothing is made.
        if (first && made == 0)
            *first = copy;
        ++made;
    }
    // The number is added to what the caller passed, so counts build up over several references
    // and must start from a set value. True is returned even when no copy was made, and the
    // reference itself is not erased here.
    if (count)
        *count += made;
    return true;
}

void KxDbBlockRef::AddExplodedPieces(KxExplodedCopy& copy) const
{
    if (!inserted_)
        return;
    // The step is linked in front of the copy's current chain, so nested references add up their
    // placements. It lives on the stack and is valid only during the ExplodeBlock call.
    const CGeInsertXform step = InsertStep(copy.Chain());
    copy.ExplodeBlock(*inserted_, &step);
}

} // namespace kx
