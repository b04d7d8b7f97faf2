/*
 * Keeps a point entity's position and its own mode and size, and tells the drawing about changes.
 * Transforms, grips and snapshots touch the position alone, while the style setters edit the mode
 * word and the size. Transforms report through GeometryChanged, and the property setters through
 * Changed with their property's identifier. The style fields take effect in drawing only while the
 * override flag is on.
 */
#include "entities/point.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "foundation/engine_options.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cstring>

namespace kx {

namespace point_detail {

// The byte of the flags word that holds the override.
constexpr uint32_t kOverrideByte = 0xFF000000;

} // namespace point_detail

KxDbPoint::KxDbPoint(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntPoint, objectId)
{
    // Seeding both fields means that switching the override on later, without giving values, draws
    // the style that was in force when the point was made.
    if (const KxDbDrawing* drawing = GetDrawing()) {
        mode_ = uint32_t(drawing->units.pointMode);
        size_ = drawing->units.pointSize;
    } else {
        mode_ = uint32_t(CurrentOptions().units.pointMode);
        size_ = CurrentOptions().units.pointSize;
    }
}

KxDbEntity* KxDbPoint::Clone(KxDbBlock* target)
{
    KxDbPoint* copy = target ? NewPoint(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->position_ = position_;
    copy->mode_ = mode_;
    copy->size_ = size_;
    return copy;
}

bool KxDbPoint::HitTest(KxSnapQuery& query)
{
    // Without the node mode the query is left untouched, so an answer it already holds survives.
    if (!(query.modes & kSnapNode))
        return false;
    query.kind = kSnapNode;
    query.result = position_;
    query.distance = query.point.DistanceTo(position_);
    return true;
}

void KxDbPoint::GetGeomSnapshot(void* buffer) const
{
    // The buffer must hold at least one CGePoint. Mode and size aren't part of the snapshot, so
    // restoring it leaves the style alone.
    std::memcpy(buffer, &position_, sizeof position_);
}

void KxDbPoint::SetGeomSnapshot(const void* buffer)
{
    // Restoring raises no change event; a caller that needs one must send it.
    std::memcpy(&position_, buffer, sizeof position_);
}

bool KxDbPoint::GetGrip(int index, KxGrip& grip)
{
    if (index != 0)
        return false;
    grip.SetPoint(kGripPoint, position_);
    return true;
}

bool KxDbPoint::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index != 0)
        return false;
    SetPosition(point);
    return true;
}

void KxDbPoint::Move(const CGePoint& displacement)
{
    MovePoint(position_, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbPoint::Scale(const CGePoint* base, double factorX, double factorY)
{
    // Without a base the point is scaled about the origin; Rotate does the same.
    ScalePoint(position_, base ? *base : CGePoint(), factorX, factorY);
    GeometryChanged();
}

void KxDbPoint::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(position_, base ? *base : CGePoint(), angle);
    GeometryChanged();
}

void KxDbPoint::Mirror(const CGeLine& axis)
{
    MirrorPoint(position_, axis);
    GeometryChanged();
}

void KxDbPoint::AddExplodedPieces(KxExplodedCopy& copy) const
{
    AddExplodedPoint(copy, position_);
}

void KxDbPoint::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

void KxDbPoint::SetPosition(const CGePoint& point)
{
    position_ = point;
    Changed(kPropPointPosition);
}

void KxDbPoint::SetX(double value)
{
    position_.x = value;
    Changed(kxPropPointX);
}

void KxDbPoint::SetY(double value)
{
    position_.y = value;
    Changed(kxPropPointY);
}

void KxDbPoint::SetStyleOverride(double size, uint32_t mode)
{
    size_ = size;
    mode_ = mode;
    // The flag goes on before the event, so a listener already sees the point with its own style.
    SetOwnStyleFlag(true);
    Changed(kxPropPointStyleOverride);
}

void KxDbPoint::SetSize(double value)
{
    size_ = value;
    Changed(kxPropPointSize);
}

void KxDbPoint::SetMode(uint32_t mode)
{
    mode_ = mode;
    Changed(kxPropPointMode);
}

void KxDbPoint::SetShape(int mark)
{
    // Bits outside the mask in `mark` are dropped, so they can't switch a figure bit: with the low
    // five bits as the mask, 35 stores mark 3.
    mode_ = (mode_ & ~kPointFigureMask) | (uint32_t(mark) & kPointFigureMask);
    Changed(kxPropPointMode);
}

void KxDbPoint::SetCircle(bool on)
{
    SetModeBit(kPointCircle, on);
}

void KxDbPoint::SetSquare(bool on)
{
    SetModeBit(kPointSquare, on);
}

void KxDbPoint::SetRhomb(bool on)
{
    SetModeBit(kPointRhombus, on);
}

void KxDbPoint::SetFilled(bool on)
{
    SetModeBit(kPointFilled, on);
}

void KxDbPoint::SetModeBit(uint32_t bit, bool on)
{
    mode_ = on ? mode_ | bit : mode_ & ~bit;
    Changed(kxPropPointMode);
}

void KxDbPoint::SetOwnStyleFlag(bool on)
{
    // The whole top byte is cleared first: flags 0x05000010 become 0x01000010 with the override on
    // and 0x00000010 with it off.
    SetFlags((Flags() & ~point_detail::kOverrideByte) | (on ? kEntFlagPointOwnStyle : 0));
}

} // namespace kx
