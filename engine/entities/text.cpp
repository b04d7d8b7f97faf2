// The single-line text entity: its setters, snaps, grips, copies and transforms.
#include "entities/text.h"

#include "database/drawing.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/entity_creation.h"
#include "entities/text_codes.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace text_detail {

// The distance of the point that carries the direction through a mirror.
constexpr double kMirrorDirectionLength = 100;

// What the undo snapshot keeps of the geometry.
struct Snapshot {
    CGePoint position, baseStart, alignPoint;
    double height, rotation, widthFactor, oblique, charSpace;
    uint8_t alignment, genFlags;
};
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

bool IsAlignmentCode(int code)
{
    return (code >= kTextLeftBottom && code <= kTextRightTop) || code == kTextAligned || code == kTextFit;
}

} // namespace text_detail

KxDbText::KxDbText(KxDbBlock* block, uint64_t id) : KxDbEntity(block, kEntText, id)
{
    if (const KxDbDrawing* drawing = GetDrawing())
        style_ = static_cast<KxDbTextStyle*>(drawing->TextStyles().Active());
}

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

void KxDbText::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (!style_)
        return;
    KxDbTextStyleTable& styles = target.TextStyles();
    auto* same = static_cast<KxDbTextStyle*>(styles.FindByName(style_->Name()));
    if (!same) {
        same = styles.Add(style_->Name(), style_->FontFile());
        if (same)
            same->CopyFrom(*style_);
    }
    style_ = same;
}

bool KxDbText::HitTest(KxSnapQuery& query)
{
    if (!(query.modes & kSnapInsertion))
        return false;
    query.kind = kSnapInsertion;
    query.result = position;
    query.distance = query.point.DistanceTo(position);
    return true;
}

void KxDbText::GetGeomSnapshot(void* buffer) const
{
    const text_detail::Snapshot snapshot{position,    baseStart, alignPoint, height,    rotation,
                                         widthFactor, oblique,   charSpace,  alignment, genFlags};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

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
        grip.SetPoint(kGripRotation, position);
        grip.angle = rotation;
    }
    return true;
}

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
    CGePoint along;
    GetPolarPoint(position, rotation, text_detail::kMirrorDirectionLength, along);
    MirrorPoint(position, axis);
    MirrorPoint(along, axis);
    rotation = AngleFromPoints(along, position);
    SetUpsideDown(!(genFlags & kTextUpsideDown));
    if (UsesAlignPoint())
        MirrorPoint(alignPoint, axis);
    GeometryChanged();
}

void KxDbText::ChangedGeometry(int propertyId)
{
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

void KxDbText::GeometryChanged()
{
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

void KxDbText::SetPosition(const CGePoint& point)
{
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
    if (!text_detail::IsAlignmentCode(code))
        return false;
    alignment = uint8_t(code);
    ChangedGeometry(kPropTextAlignment);
    return true;
}

bool KxDbText::SetText(std::u16string_view text)
{
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text)
        if (c >= u' ')
            kept += c;
    if (kept.size() > kMaxLength)
        return false;
    text_ = std::move(kept);
    ChangedGeometry(kPropTextString);
    return true;
}

void KxDbText::SetTextStyle(KxDbTextStyle* style)
{
    if (style && style->styleFlag) {
        SetUpsideDown(false);
        SetBackward(false);
    }
    style_ = style;
    ChangedGeometry(kPropTextStyle);
}

bool KxDbText::SetStyleBySerial(int32_t serial)
{
    const KxDbDrawing* drawing = GetDrawing();
    return SetFoundStyle(drawing ? drawing->TextStyles().FindBySerial(serial) : nullptr);
}

bool KxDbText::SetStyleByName(std::u16string_view name)
{
    const KxDbDrawing* drawing = GetDrawing();
    return SetFoundStyle(drawing ? drawing->TextStyles().FindByName(name) : nullptr);
}

bool KxDbText::SetFoundStyle(KxDbTableRecord* style)
{
    if (!style)
        return false;
    SetTextStyle(static_cast<KxDbTextStyle*>(style));
    return true;
}

void KxDbText::SetAngle(double angle)
{
    rotation = NormalizeAngle(angle);
    ChangedGeometry(kPropTextAngle);
}

bool KxDbText::SetHeight(double value)
{
    if (!(value >= 0))
        return false;
    height = value;
    ChangedGeometry(kPropTextHeight);
    return true;
}

bool KxDbText::SetWidthFactor(double factor)
{
    if (factor != 0 && !(factor >= kMinWidthFactor && factor <= kMaxWidthFactor))
        return false;
    widthFactor = factor;
    ChangedGeometry(kPropTextWidthFactor);
    return true;
}

bool KxDbText::SetOblique(double angle)
{
    if (!(std::fabs(angle) <= kMaxOblique))
        return false;
    oblique = angle;
    ChangedGeometry(kPropTextOblique);
    return true;
}

bool KxDbText::SetCharSpace(double space)
{
    if (!(space >= 0 && space <= kMaxCharSpace))
        return false;
    charSpace = space;
    ChangedGeometry(kPropTextCharSpace);
    return true;
}

void KxDbText::SetUpsideDown(bool on)
{
    genFlags = on ? genFlags | kTextUpsideDown : genFlags & ~kTextUpsideDown;
    ChangedGeometry(kPropTextUpsideDown);
}

void KxDbText::SetBackward(bool on)
{
    genFlags = on ? genFlags | kTextBackward : genFlags & ~kTextBackward;
    ChangedGeometry(kPropTextBackward);
}

std::u16string KxDbText::ExpandCodes() const
{
    return ExpandTextCodes(text_);
}

double KxDbText::ShownHeight() const
{
    return height == 0 && style_ ? style_->Height() : height;
}

double KxDbText::ShownWidthFactor() const
{
    return widthFactor == 0 && style_ ? style_->WidthFactor() : widthFactor;
}

double KxDbText::ShownOblique() const
{
    return oblique == 0 && style_ ? style_->Oblique() : oblique;
}

} // namespace kx
