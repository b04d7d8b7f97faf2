// The multi-line text entity: its setters, grips, frame, copies and transforms.
#include "entities/mtext.h"

#include "database/drawing.h"
#include "database/grip.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "entities/entity_creation.h"
#include "entities/text_entity.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace kx {

namespace mtext_detail {

// The line spacing factor is the baseline distance over this many heights.
constexpr double kPitchPerFactor = 1 / 0.6;

// What the undo snapshot keeps of the geometry.
struct Snapshot {
    CGePoint position;
    // GetGeomSnapshot fills the struct by position, not by name, so these fields and its
    // initialiser list must stay in the same order.
    double height, rotation, widthFactor, oblique, wrapWidth, lineSpacing, charSpacing, cosine, sine;
    uint8_t attachment, mirror;
};
// The caller's buffer has the base class's fixed size. A field too many stops the build here
// instead of letting memcpy run past the end.
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

// Grips 2 to 5 are the corners of GetFrameCorners, index less 2: 2 and 3 are the left side, 4 and
// 5 the right side, as counted before mirroring. MoveGrip relies on that order.
enum : int {
    kInsertionGrip = 0,
    kRotationGrip = 1,
    kFirstFrameGrip = 2,
    kFirstRightFrameGrip = 4,
    kLastFrameGrip = 5,
};

} // namespace mtext_detail

KxDbMText::KxDbMText(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntMText, objectId)
{
    if (const KxDbDrawing* drawing = GetDrawing())
        text.style = static_cast<KxDbTextStyle*>(drawing->TextStyles().Active());
}

// The copy still points to the source's text style; Relink is what exchanges it for one of another
// drawing.
KxDbEntity* KxDbMText::Clone(KxDbBlock* target)
{
    KxDbMText* copy = target ? NewMText(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->text = text;
    copy->position = position;
    copy->cosine = cosine;
    copy->sine = sine;
    // The string came over with the assignment of text already. Going through the setter as well
    // gives the copy its changed bit and its change notice.
    copy->SetText(text.Text());
    return copy;
}

KxDbTableRecord* KxDbMText::MeasuringTextStyle() const
{
    return text.style;
}

// The target's style of that name may have other settings, so the layout made with the old style
// no longer counts and the changed bit is set. A text without a style stays without one.
void KxDbMText::Relink(KxDbDrawing& /*source*/, KxDbDrawing& target)
{
    if (text.style)
        text.style = SameTextStyleIn(target, *text.style);
    SetFlagBits(kEntFlagRefresh, true);
}

// The string and the style are not part of the snapshot, so restoring one leaves both as they are
// at that time.
void KxDbMText::GetGeomSnapshot(void* buffer) const
{
    const mtext_detail::Snapshot snapshot{position,     text.height,    text.rotation,    text.widthFactor,
                                          text.oblique, text.wrapWidth, text.lineSpacing, text.charSpacing,
                                          cosine,       sine,           text.attachment,  text.mirror};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

void KxDbMText::SetGeomSnapshot(const void* buffer)
{
    mtext_detail::Snapshot snapshot;
    // The bytes are copied into a local because the buffer is untyped and its alignment is not
    // known.
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    position = snapshot.position;
    text.height = snapshot.height;
    text.rotation = snapshot.rotation;
    text.widthFactor = snapshot.widthFactor;
    text.oblique = snapshot.oblique;
    text.wrapWidth = snapshot.wrapWidth;
    text.lineSpacing = snapshot.lineSpacing;
    text.charSpacing = snapshot.charSpacing;
    // The cosine and sine come back together with the rotation they belong to, so TurnTo is not
    // needed here.
    cosine = snapshot.cosine;
    sine = snapshot.sine;
    text.attachment = snapshot.attachment;
    text.mirror = snapshot.mirror;
    SetFlagBits(kEntFlagRefresh, true);
}

// The height comes from the laid-out text, so the corners are right only once the layout is up to
// date. The width test is written so that a NaN width fails it too.
bool KxDbMText::GetFrameCorners(CGePoint corners[4]) const
{
    const double w = text.wrapWidth, h = text.TotalHeight();
    if (!(w > 0))
        return false;
    // The code counts columns from the left and rows from the bottom. With code 5, a width of 10
    // and a height of 4, the column is 2 and the row 1, so the frame starts 10 left of the
    // insertion point and 2 below it.
    const int column = text.attachment % 3, row = text.attachment / 3;
    const double left = position.x - column * w / 2;
    const double bottom = position.y - row * h / 2;
    corners[0] = {left, bottom};
    corners[1] = {left, bottom + h};
    corners[2] = {left + w, bottom + h};
    corners[3] = {left + w, bottom};
    for (int k = 0; k < 4; ++k) {
        // Mirroring comes before the turn because it flips along the text's own baseline; after
        // the turn it would flip along the drawing's x axis. The corners keep their indices, so
        // corner 0 of a mirrored frame lies on the right.
        if (text.mirror)
            corners[k].x = 2 * position.x - corners[k].x;
        RotatePoint(corners[k], position, text.rotation);
    }
    return true;
}

// At a quarter turn the cosine is 0 and the sine 1, so a bar at x 2, y 1 with width 3 runs from
// (-1, 2) to (-1, 5).
void KxDbMText::GetBarSegment(const KxLayoutItem& bar, CGePoint& start, CGePoint& end) const
{
    // Mirrored items run leftwards from their x, as their glyphs are drawn backward.
    const double length = text.mirror ? -bar.width : bar.width;
    const double y = bar.y + bar.yOffset;
    start = {bar.x * cosine - y * sine, bar.x * sine + y * cosine};
    end = {(bar.x + length) * cosine - y * sine, (bar.x + length) * sine + y * cosine};
}

bool KxDbMText::GetGrip(int index, KxGrip& grip)
{
    using namespace mtext_detail;
    if (index == kInsertionGrip) {
        grip.SetPoint(kGripPoint, position);
        return true;
    }
    if (index == kRotationGrip) {
        grip.SetPoint(kGripRotation, position);
        grip.angle = text.rotation;
        return true;
    }
    CGePoint corners[4];
    if (index < kFirstFrameGrip || index > kLastFrameGrip || !GetFrameCorners(corners))
        return false;
    grip.SetPoint(kGripPoint, corners[index - kFirstFrameGrip]);
    return true;
}

// Dragging a frame grip changes the wrap width alone; the insertion point and the height stay.
// Without a wrap width there are no frame grips to move.
bool KxDbMText::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    using namespace mtext_detail;
    if (index == kInsertionGrip) {
        SetPosition(point);
        return true;
    }
    if (index == kRotationGrip) {
        SetAngle(angle);
        return true;
    }
    if (index < kFirstFrameGrip || index > kLastFrameGrip || !(text.wrapWidth > 0))
        return false;
    CGePoint turned = point;
    // Turning the point back by the rotation lets the drag be measured along the text's own
    // baseline.
    RotatePoint(turned, position, -text.rotation);
    // The distance has no sign, so the same rule serves mirrored text, whose frame lies on the
    // other side of the insertion point.
    const double d = std::fabs(turned.x - position.x);
    const int column = text.attachment % 3;
    // The column's fixed side cannot be dragged: left grips of a left-attached text, right grips of a
    // right-attached one.
    const int fixedColumn = index < kFirstRightFrameGrip ? 0 : 2;
    if (column == fixedColumn)
        return false;
    // A centred frame reaches equally far both ways, so a grip dragged to 6 from the insertion
    // point gives a width of 12. A drag onto the insertion point gives 0, which turns wrapping
    // off.
    return SetWrapWidth(column == 1 ? 2 * d : d);
}

void KxDbMText::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbMText::Scale(const CGePoint* base, double factorX, double factorY)
{
    ScalePoint(position, base ? *base : CGePoint(), factorX, factorY);
    text.wrapWidth *= factorX;
    // A height of 0 means the style's height and would stay 0 under any factor, so the shown
    // height is taken instead: 2.5 by style, scaled by 2, becomes an own height of 5. From then on
    // the text no longer follows its style's height.
    text.height = factorY * (text.height > 0 ? text.height : text.ShownHeight());
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

void KxDbMText::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(position, base ? *base : CGePoint(), angle);
    TurnTo(text.rotation + angle);
    NotifyChanged(false, 0);
}

// Mirrored text runs backward from its insertion point, so half a turn is added to the mirrored
// direction. For a text at angle 0 and a vertical axis the direction becomes half a turn, then a
// full one, which is 0 again; the mirror flag alone makes it run left.
void KxDbMText::Mirror(const CGeLine& axis)
{
    double direction = text.rotation;
    MirrorPointAndDirection(position, direction, axis);
    TurnTo(direction + std::numbers::pi);
    SetMirror(!text.mirror);
    SetFlagBits(kEntFlagRefresh, true);
    NotifyChanged(false, 0);
}

// The bit is set before Changed is called, so whatever reacts to the change already finds the text
// marked for a new layout.
void KxDbMText::ChangedGeometry(int propertyId)
{
    SetFlagBits(kEntFlagRefresh, true);
    Changed(propertyId);
}

// Rotation, cosine and sine must always agree, since grips and frame use the angle while glyphs
// and bars use the other two. Nothing is announced here; that is left to the caller.
void KxDbMText::TurnTo(double angle)
{
    text.rotation = NormalizeAngle(angle);
    cosine = std::cos(text.rotation);
    sine = std::sin(text.rotation);
}

void KxDbMText::SetPosition(const CGePoint& point)
{
    position = point;
    Changed(kPropMTextPosition);
}

void KxDbMText::SetPositionX(double value)
{
    position.x = value;
    Changed(kxPropMTextX);
}

void KxDbMText::SetPositionY(double value)
{
    position.y = value;
    Changed(kxPropMTextY);
}

bool KxDbMText::SetAlignment(int code)
{
    if (!text.SetAlignment(code))
        return false;
    ChangedGeometry(kxPropMTextAlignment);
    return true;
}

bool KxDbMText::SetWrapWidth(double width)
{
    // Written this way round, the test refuses NaN as well as negative widths. 0 is accepted and
    // means no wrapping.
    if (!(width >= 0))
        return false;
    text.wrapWidth = width;
    ChangedGeometry(kxPropMTextWrapWidth);
    return true;
}

bool KxDbMText::SetText(std::u16string_view string)
{
    if (!text.SetText(string))
        return false;
    ChangedGeometry(kxPropMTextString);
    return true;
}

void KxDbMText::SetTextStyle(KxDbTextStyle* style)
{
    text.style = style;
    ChangedGeometry(kxPropMTextStyle);
}

bool KxDbMText::SetStyleBySerial(int32_t serial)
{
    // An unknown serial leaves the style as it was and announces nothing; SetStyleByName does the
    // same for a name.
    KxDbTextStyle* style = TextStyleBySerial(*this, serial);
    if (style)
        SetTextStyle(style);
    return style != nullptr;
}

bool KxDbMText::SetStyleByName(std::u16string_view name)
{
    KxDbTextStyle* style = TextStyleByName(*this, name);
    if (style)
        SetTextStyle(style);
    return style != nullptr;
}

void KxDbMText::SetAngle(double angle)
{
    TurnTo(angle);
    Changed(kxPropMTextAngle);
}

bool KxDbMText::SetHeight(double height)
{
    if (!(height >= 0))
        return false;
    text.height = height;
    ChangedGeometry(kxPropMTextHeight);
    return true;
}

bool KxDbMText::SetWidthFactor(double factor)
{
    // 0 lies outside the range but is let through first, because it stands for the style's own
    // factor.
    if (factor != 0 && !(factor >= KxDbTextEntity::kMinWidthFactor && factor <= KxDbTextEntity::kMaxWidthFactor))
        return false;
    text.widthFactor = factor;
    ChangedGeometry(kxPropMTextWidthFactor);
    return true;
}

bool KxDbMText::SetOblique(double angle)
{
    if (!(std::fabs(angle) <= kMaxOblique))
        return false;
    text.oblique = angle;
    ChangedGeometry(kxPropMTextOblique);
    return true;
}

void KxDbMText::SetMirror(bool on)
{
    text.mirror = on ? 1 : 0;
    ChangedGeometry(kxPropMTextMirror);
}

bool KxDbMText::SetLineSpacing(double factor)
{
    if (!(factor >= kMinLineSpacing && factor <= kMaxLineSpacing))
        return false;
    text.lineSpacing = factor;
    ChangedGeometry(kxPropMTextLineSpacing);
    return true;
}

// The inverse of LineSpacingDistance: at height 3, factor 1 is a distance of 5. The factor limits
// still apply, so that height accepts distances from 1.25 to 20.
bool KxDbMText::SetLineSpacingDistance(double distance)
{
    if (!(text.height > 0))
        return false;
    return SetLineSpacing(distance / (text.height * mtext_detail::kPitchPerFactor));
}

bool KxDbMText::SetCharSpacing(double factor)
{
    if (!(factor >= 0 && factor <= kMaxCharSpacing))
        return false;
    text.charSpacing = factor;
    ChangedGeometry(kxPropMTextCharSpacing);
    return true;
}

// This uses the text's own height, not the shown one, so it gives 0 while the height is left to
// the style.
double KxDbMText::LineSpacingDistance() const
{
    return text.height * text.lineSpacing * mtext_detail::kPitchPerFactor;
}

} // namespace kx
