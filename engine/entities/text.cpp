// The single-line text entity: its setters, snaps, grips, copies and transforms.
#include "entities/text.h"

#include "database/grip.h"
#include "database/text_style.h"
#include "entities/entity_creation.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace text_detail {

// What the undo snapshot keeps of the geometry.
struct Snapshot {
    // GetGeomSnapshot fills this by position, so a reordered or inserted member must be matched
    // there: two swapped doubles would compile without complaint.
    CGePoint position, baseStart, alignPoint;
    double height, rotation, widthFactor, oblique, charSpace;
    uint8_t alignment, genFlags;
};
// The whole struct is copied into a buffer of that fixed size, so a new field that no longer fits
// has to fail here and not overwrite memory.
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

} // namespace text_detail

KxDbText::KxDbText(KxDbBlock* block, uint64_t objectId) : KxDbTextEntity(block, kEntText, objectId) {}

KxDbText::KxDbText(KxDbBlock* block, uint16_t typeCode, uint64_t objectId) : KxDbTextEntity(block, typeCode, objectId)
{
}

// The fields are stored directly and raise no events; the closing SetText sets the refresh flag
// and announces the copy once. The style pointer is taken as it is, so a copy that goes to another
// drawing depends on Relink to exchange it for that drawing's style. A null target or a refused
// entity gives null.
KxDbEntity* KxDbText::Clone(KxDbBlock* target)
{
    KxDbText* copy = target ? NewText(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->style_ = style_;
    copy->position = position;
    copy->baseStart = baseStart;
    copy->alignPoint = alignPoint;
    copy->height = height;
    copy->rotation = rotation;
    copy->widthFactor = widthFactor;
    copy->oblique = oblique;
    copy->charSpace = charSpace;
    copy->alignment = alignment;
    copy->genFlags = genFlags;
    copy->SetText(text_);
    return copy;
}

KxDbTableRecord* KxDbText::MeasuringTextStyle() const
{
    return style_;
}

void KxDbText::GetGeomSnapshot(void* buffer) const
{
    const text_detail::Snapshot snapshot{position,    baseStart, alignPoint, height,    rotation,
                                         widthFactor, oblique,   charSpace,  alignment, genFlags};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

// Only stores the fields: it sets no refresh flag, raises no event and recomputes nothing. The
// string and the style are not part of the snapshot. The bytes go through a local struct because
// the buffer need not be aligned for doubles.
void KxDbText::SetGeomSnapshot(const void* buffer)
{
    text_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    position = snapshot.position;
    baseStart = snapshot.baseStart;
    alignPoint = snapshot.alignPoint;
    height = snapshot.height;
    rotation = snapshot.rotation;
    widthFactor = snapshot.widthFactor;
    oblique = snapshot.oblique;
    charSpace = snapshot.charSpace;
    alignment = snapshot.alignment;
    genFlags = snapshot.genFlags;
}

bool KxDbText::GetGrip(int index, KxGrip& grip)
{
    if (index == 0) {
        grip.SetPoint(kGripPoint, position);
        return true;
    }
    if (index != 1)
        return false;
    if (UsesAlignPoint()) {
        grip.SetPoint(kGripPoint, alignPoint);
    } else {
        // For codes 0 to 8 the second grip shares the insertion point and carries the angle, which
        // is why MoveGrip takes the angle and ignores the point in that case.
        grip.SetPoint(kGripRotation, position);
        grip.angle = rotation;
    }
    return true;
}

// The setters only store and announce, so the geometry is recomputed here at once. For Aligned and
// Fit this matters twice over: moving either point also changes the rotation and the height or
// width factor derived from the pair.
bool KxDbText::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    if (index == 0)
        SetPosition(point);
    else if (index == 1 && UsesAlignPoint())
        SetAlignPoint(point);
    else if (index == 1)
        SetAngle(angle);
    else
        return false;
    UpdateGeometry();
    return true;
}

// The alignment point moves only for Aligned and Fit, where it is input; for the other codes
// ComputeGeometry derives it again. The coordinates are changed directly so that the move is
// reported once, by GeometryChanged.
void KxDbText::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    if (UsesAlignPoint())
        MovePoint(alignPoint, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbText::Scale(const CGePoint* base, double factorX, double factorY)
{
    const CGePoint about = base ? *base : CGePoint();
    ScalePoint(position, about, factorX, factorY);
    // A height of 0 cannot be scaled, so the style's height is scaled in its place and becomes the
    // text's own. With a style height of 2.5 and a y factor of 2 the text stores 5 and stops
    // following the style.
    height = factorY * (height > 0 ? height : ShownHeight());
    if (UsesAlignPoint())
        ScalePoint(alignPoint, about, factorX, factorY);
    GeometryChanged();
}

void KxDbText::Rotate(const CGePoint* base, double angle)
{
    const CGePoint about = base ? *base : CGePoint();
    RotatePoint(position, about, angle);
    rotation = NormalizeAngle(rotation + angle);
    if (UsesAlignPoint())
        RotatePoint(alignPoint, about, angle);
    GeometryChanged();
}

void KxDbText::Mirror(const CGeLine& axis)
{
    MirrorPointAndDirection(position, rotation, axis);
    // The flag is toggled, not set, so mirroring twice about the same axis restores it. The setter
    // announces its own property in addition to the general notice below.
    SetUpsideDown(!(genFlags & kTextUpsideDown));
    if (UsesAlignPoint())
        MirrorPoint(alignPoint, axis);
    GeometryChanged();
}

void KxDbText::SetPosition(const CGePoint& point)
{
    // The baseline start must be shifted before the position is overwritten, because the
    // displacement is measured from the old position. Going from (1, 1) to (4, 3) shifts it by (3,
    // 2).
    MovePoint(baseStart, point.x - position.x, point.y - position.y);
    position = point;
    ChangedGeometry(kPropTextPosition);
}

void KxDbText::SetPositionX(double value)
{
    SetPosition({value, position.y});
}

void KxDbText::SetPositionY(double value)
{
    SetPosition({position.x, value});
}

void KxDbText::SetAlignPoint(const CGePoint& point)
{
    alignPoint = point;
    ChangedGeometry(kPropTextAlignPoint);
}

void KxDbText::SetAlignPointX(double value)
{
    SetAlignPoint({value, alignPoint.y});
}

void KxDbText::SetAlignPointY(double value)
{
    SetAlignPoint({alignPoint.x, value});
}

bool KxDbText::SetAlignment(int code)
{
    // The code is checked while it is still an int: narrowed first, 256 would become 0 and pass as
    // a valid alignment.
    if (!IsTextAlignmentCode(code))
        return false;
    alignment = uint8_t(code);
    ChangedGeometry(kxPropTextAlignment);
    return true;
}

bool KxDbText::SetText(std::u16string_view text)
{
    return TakeText(text, kxPropTextString);
}

void KxDbText::SetTextStyle(KxDbTextStyle* style)
{
    // Both flags go through their setters, so each is announced even when it was already clear. A
    // null style is accepted, and the text then falls back on its own values alone.
    if (style && style->styleFlag) {
        SetUpsideDown(false);
        SetBackward(false);
    }
    style_ = style;
    ChangedGeometry(kxPropTextStyle);
}

void KxDbText::SetAngle(double angle)
{
    rotation = NormalizeAngle(angle);
    ChangedGeometry(kxPropTextAngle);
}

bool KxDbText::SetHeight(double value)
{
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused along with negative values. The oblique and spacing setters use the same form.
    if (!(value >= 0))
        return false;
    height = value;
    ChangedGeometry(kxPropTextHeight);
    return true;
}

bool KxDbText::SetWidthFactor(double factor)
{
    return TakeWidthFactor(factor, kxPropTextWidthFactor);
}

bool KxDbText::SetOblique(double angle)
{
    if (!(std::fabs(angle) <= kMaxOblique))
        return false;
    oblique = angle;
    ChangedGeometry(kxPropTextOblique);
    return true;
}

bool KxDbText::SetCharSpace(double space)
{
    if (!(space >= 0 && space <= kMaxCharSpace))
        return false;
    charSpace = space;
    ChangedGeometry(kxPropTextCharSpace);
    return true;
}

void KxDbText::SetUpsideDown(bool on)
{
    // Only the one bit changes: with both flags on the value is 6, and switching upside-down off
    // leaves 2, still backward.
    genFlags = on ? genFlags | kTextUpsideDown : genFlags & ~kTextUpsideDown;
    ChangedGeometry(kxPropTextUpsideDown);
}

void KxDbText::SetBackward(bool on)
{
    genFlags = on ? genFlags | kTextBackward : genFlags & ~kTextBackward;
    ChangedGeometry(kxPropTextBackward);
}

// Since 0 means "by style", a text cannot be made upright through its own angle while its style
// slants.
double KxDbText::ShownOblique() const
{
    return oblique == 0 && style_ ? style_->Oblique() : oblique;
}

} // namespace kx
