/*
 * State and editing of a text placed on a circle by a centre, a radius and the angle of its anchor
 * point. A text style supplies the height and width factor wherever the entity's own value is 0.
 * Property setters store their value, after a range check where one applies, and finish in
 * SetterDone, which raises the refresh flag and reports the property. The transforms write the
 * fields directly and send a general change instead, and restoring a snapshot sends nothing.
 */
#include "entities/arc_text.h"

#include "database/drawing.h"
#include "database/grip.h"
#include "database/text_style.h"
#include "entities/entity_creation.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>

namespace kx {

namespace arc_text_detail {

constexpr double kMaxCharSpace = 10;

// Holds exactly the fields that the transforms and grips write; one that starts changing another
// field needs it added here. It is copied with memcpy, so it must stay trivially copyable.
struct Snapshot {
    double x, y, radius, angle, height;
};

} // namespace arc_text_detail

KxDbArcText::KxDbArcText(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntArcText, objectId) {}

KxDbEntity* KxDbArcText::Clone(KxDbBlock* target)
{
    KxDbArcText* copy = target ? NewArcText(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->center = center;
    copy->radius = radius;
    copy->angle = angle;
    copy->direction = direction;
    // This is still the source's style object; Relink exchanges it for the matching one in the
    // target drawing.
    copy->style_ = style_;
    copy->height = height;
    copy->widthFactor = widthFactor;
    copy->charSpace = charSpace;
    copy->alignment = alignment;
    copy->text_ = text_;
    return copy;
}

void KxDbArcText::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    // A text without a style stays without one.
    if (style_)
        style_ = SameTextStyleIn(target, *style_);
}

KxDbTableRecord* KxDbArcText::MeasuringTextStyle() const
{
    return style_;
}

// Derived, not stored: centre (0, 0), radius 2 and angle 90 degrees give (0, 2).
CGePoint KxDbArcText::GetAnchorPoint() const
{
    CGePoint anchor;
    GetPolarPoint(center, angle, radius, anchor);
    return anchor;
}

// A height of 0 defers to the style; with no style either, the result is 0.
double KxDbArcText::EffectiveHeight() const
{
    return height == 0 && style_ ? style_->Height() : height;
}

double KxDbArcText::EffectiveWidthFactor() const
{
    return widthFactor == 0 && style_ ? style_->WidthFactor() : widthFactor;
}

// ---- Setters. ----

void KxDbArcText::SetterDone(int propertyId)
{
    // Raised before the report, so whoever reacts to the change already finds the flag set.
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

void KxDbArcText::SetCenter(const CGePoint& point)
{
    center = point;
    SetterDone(kPropArcTextCenter);
}

void KxDbArcText::SetCenterX(double x)
{
    center.x = x;
    SetterDone(kxPropArcTextCenterX);
}

void KxDbArcText::SetCenterY(double y)
{
    center.y = y;
    SetterDone(kxPropArcTextCenterY);
}

bool KxDbArcText::SetRadius(double value)
{
    // Written as a negation so that NaN is refused too.
    if (!(value > kMinRadius))
        return false;
    radius = value;
    SetterDone(kxPropArcTextRadius);
    return true;
}

void KxDbArcText::SetAngle(double value)
{
    angle = NormalizeAngle(value);
    SetterDone(kxPropArcTextAngle);
}

void KxDbArcText::SetDirection(uint8_t value)
{
    direction = value;
    SetterDone(kxPropArcTextDirection);
}

bool KxDbArcText::SetAlignment(int value)
{
    if (value < 0 || value > 2)
        return false;
    alignment = value;
    SetterDone(kxPropArcTextAlignment);
    return true;
}

bool KxDbArcText::SetText(std::u16string_view text)
{
    // What gets stored is the helper's result, not the argument; when it yields nothing the old
    // text stays.
    std::optional<std::u16string> kept = KeptTextString(text, kMaxLength);
    if (!kept)
        return false;
    text_ = std::move(*kept);
    SetterDone(kxPropArcTextString);
    return true;
}

// Null is accepted, since the effective height and width factor check for a missing style.
void KxDbArcText::SetTextStyle(KxDbTextStyle* style)
{
    style_ = style;
    SetterDone(kxPropArcTextStyle);
}

bool KxDbArcText::SetStyleBySerial(int32_t serial)
{
    KxDbTextStyle* style = TextStyleBySerial(*this, serial);
    if (!style)
        return false;
    SetTextStyle(style);
    return true;
}

bool KxDbArcText::SetStyleByName(std::u16string_view name)
{
    KxDbTextStyle* style = TextStyleByName(*this, name);
    if (!style)
        return false;
    SetTextStyle(style);
    return true;
}

bool KxDbArcText::SetHeight(double value)
{
    // Zero passes because it means "take the style's height".
    if (!(value >= 0))
        return false;
    height = value;
    SetterDone(kxPropArcTextHeight);
    return true;
}

bool KxDbArcText::SetWidthFactor(double value)
{
    using namespace arc_text_detail;
    // Zero is let through ahead of the range check, as the mark for the style's factor. NaN
    // differs from 0 and then fails the range, so it is refused.
    if (value != 0 && !(value >= kMinTextWidthFactor && value <= kMaxTextWidthFactor))
        return false;
    widthFactor = value;
    SetterDone(kxPropArcTextWidthFactor);
    return true;
}

bool KxDbArcText::SetCharSpace(double value)
{
    if (!(value >= 0 && value <= arc_text_detail::kMaxCharSpace))
        return false;
    charSpace = value;
    SetterDone(kxPropArcTextCharSpace);
    return true;
}

// ---- Grips, transforms and snapshots. ----

bool KxDbArcText::GetGrip(int index, KxGrip& grip)
{
    switch (index) {
    case 0:
        grip.SetPoint(kGripPoint, center);
        return true;
    case 1:
        grip.SetPoint(kGripPoint, GetAnchorPoint());
        return true;
    // Grips 1 and 2 share the anchor point, but dragging the first changes the radius and the
    // second the angle.
    case 2:
        grip.SetPoint(kGripHandle, GetAnchorPoint());
        grip.basePoint = center;
        grip.angle = angle;
        return true;
    default:
        return false;
    }
}

bool KxDbArcText::MoveGrip(int index, const CGePoint& point, double newAngle, bool /*final*/)
{
    switch (index) {
    case 0:
        center = point;
        SetFlagBits(kEntFlagRefresh, true);
        return true;
    case 1:
        SetRadius(center.DistanceTo(point));
        return true;
    case 2:
        SetAngle(newAngle);
        return true;
    default:
        return false;
    }
}

void KxDbArcText::Move(const CGePoint& displacement)
{
    MovePoint(center, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbArcText::Scale(const CGePoint* base, double factorX, double factorY)
{
    ScalePoint(center, base ? *base : CGePoint(), factorX, factorY);
    // The radius follows the horizontal factor and the height the vertical one.
    radius *= factorX;
    // The effective height becomes the text's own: a style height of 3 scaled by 2 is stored as 6,
    // where scaling the stored 0 would change nothing.
    height = factorY * EffectiveHeight();
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

void KxDbArcText::Rotate(const CGePoint* base, double delta)
{
    RotatePoint(center, base ? *base : CGePoint(), delta);
    angle = NormalizeAngle(angle + delta);
    NotifyChanged(false, 0);
}

void KxDbArcText::Mirror(const CGeLine& axis)
{
    // Taken before the centre is mirrored, because it derives from the centre. The new angle is
    // then read off the two mirrored points: 30 degrees across a vertical axis becomes 150.
    CGePoint anchor = GetAnchorPoint();
    MirrorPoint(center, axis);
    MirrorPoint(anchor, axis);
    angle = AngleFromPoints(anchor, center);
    NotifyChanged(false, 0);
}

void KxDbArcText::GetGeomSnapshot(void* buffer) const
{
    const arc_text_detail::Snapshot snapshot{center.x, center.y, radius, angle, height};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

// The height comes back as stored, so a 0 makes the text follow its style again after a scale is
// undone.
void KxDbArcText::SetGeomSnapshot(const void* buffer)
{
    arc_text_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    center.Set(snapshot.x, snapshot.y);
    radius = snapshot.radius;
    angle = snapshot.angle;
    height = snapshot.height;
}

} // namespace kx
