// The window-font text entity: its setters, snaps, grips, copies, transforms and display.
#include "entities/window_text.h"

#include "database/grip.h"
#include "database/text_style.h"
#include "display/display_builders.h"
#include "entities/entity_creation.h"
#include "entities/text_shared.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cstring>
#include <numbers>

namespace kx {

namespace window_text_detail {

// The fields that moves, grips and transforms change, held by value. The style, the string, the
// label flag and the pixel offsets are not in here, so restoring a snapshot leaves those as they
// are. It is copied as raw bytes, so its fields must stay trivially copyable.
struct Snapshot {
    CGePoint position;
    double height, rotation, widthFactor;
    int32_t alignment;
};
// A field that takes the struct past the size set for snapshots stops the build here, instead of
// letting memcpy run past the end of a buffer of that size.
static_assert(sizeof(Snapshot) <= KxDbEntity::kGeomSnapshotBytes);

} // namespace window_text_detail

KxDbTextWin::KxDbTextWin(KxDbBlock* block, uint64_t objectId) : KxDbTextEntity(block, kEntTextWin, objectId) {}

KxDbEntity* KxDbTextWin::Clone(KxDbBlock* target)
{
    // No target block and a failed creation end the same way: a null result and nothing copied.
    KxDbTextWin* copy = target ? NewTextWin(*target) : nullptr;
    if (!copy)
        return nullptr;
    copy->style_ = style_;
    copy->position = position;
    copy->height = height;
    copy->rotation = rotation;
    copy->widthFactor = widthFactor;
    copy->alignment = alignment;
    copy->SetText(text_);
    return copy;
}

// Draws a cross when there is no style, no font or a font that is not TrueType, and otherwise a
// single text item. Past that test style_ is known to be non-null, which the flag reads below rely
// on.
void KxDbTextWin::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace window_text_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const double h = ShownHeight();
    const KxFont* font = style_ ? style_->Font() : nullptr;
    if (!font || !font->IsTrueType()) {
        // Each arm reaches a quarter of the shown height from the centre: with a height of 2 the
        // strokes run 0.5 to either side and are 1 long. They follow the x and y axes whatever the
        // rotation, and both ends go through the insert chain.
        const double arm = h / 4;
        for (const CGePoint& along : {CGePoint(arm, 0), CGePoint(0, arm)}) {
            const CGePoint from(position.x - along.x, position.y - along.y);
            const CGePoint to(position.x + along.x, position.y + along.y);
            DispAddSegment(*list, this, TransformByInsertChain(from, chain), TransformByInsertChain(to, chain), true);
        }
        return;
    }
    const uint32_t flags = style_->Flags();
    // One byte each for bold, italic, underline and strikeout, in that order. The test against 0
    // comes before the narrowing, because a flag bit above the lowest eight would be lost in a
    // plain cast to uint8_t.
    const uint8_t styleBytes[4] = {uint8_t((flags & kTextStyleBold) != 0), uint8_t((flags & kTextStyleItalic) != 0),
                                   uint8_t((flags & kTextStyleUnderline) != 0),
                                   uint8_t((flags & kTextStyleStrikeOut) != 0)};
    // The sign of the height tells a label from ordinary text: a height of 12 goes in as -12 for a
    // label and as 12 otherwise. The stored rotation is in radians and is turned into degrees for
    // the style.
    CDispTStyle* shown = DispGetTextStyle(*list, font->Name(), IsLabel() ? -h : h, ShownWidthFactor(),
                                          rotation * kDegreesPerRadian, styleBytes);
    const platform::Point offset{labelOffsetX, labelOffsetY};
    DispAddText(*list, this, shown, ExpandCodes(), TransformByInsertChain(position, chain), alignment, &offset);
}

void KxDbTextWin::GetGeomSnapshot(void* buffer) const
{
    const window_text_detail::Snapshot snapshot{position, height, rotation, widthFactor, alignment};
    std::memcpy(buffer, &snapshot, sizeof snapshot);
}

// Writes the fields directly and announces nothing, unlike the setters.
void KxDbTextWin::SetGeomSnapshot(const void* buffer)
{
    window_text_detail::Snapshot snapshot;
    std::memcpy(&snapshot, buffer, sizeof snapshot);
    position = snapshot.position;
    height = snapshot.height;
    rotation = snapshot.rotation;
    widthFactor = snapshot.widthFactor;
    alignment = snapshot.alignment;
}

bool KxDbTextWin::GetGrip(int index, KxGrip& grip)
{
    if (index == 0) {
        grip.SetPoint(kGripPoint, position);
        return true;
    }
    if (index != 1)
        return false;
    grip.SetPoint(kGripRotation, position);
    grip.angle = rotation;
    return true;
}

// Goes through the setters, so a dragged grip is announced like any other edit. Grip 0 ignores the
// angle, and grip 1 ignores the point.
bool KxDbTextWin::MoveGrip(int index, const CGePoint& point, double angle, bool /*detach*/)
{
    if (index == 0)
        SetPosition(point);
    else if (index == 1)
        SetAngle(angle);
    else
        return false;
    return true;
}

void KxDbTextWin::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbTextWin::Scale(const CGePoint* base, double factorX, double factorY)
{
    ScalePoint(position, base ? *base : CGePoint(), factorX, factorY);
    // A stored height of 0 means the style's height and would stay 0 under any factor, so the
    // shown height is scaled instead. With 0 stored, 2.5 shown and a y factor of 2 the text gets a
    // height of 5 of its own and no longer follows the style.
    height = factorY * (height > 0 ? height : ShownHeight());
    GeometryChanged();
}

void KxDbTextWin::Rotate(const CGePoint* base, double angle)
{
    // Without a base point the text turns about the origin.
    RotatePoint(position, base ? *base : CGePoint(), angle);
    rotation = NormalizeAngle(rotation + angle);
    GeometryChanged();
}

void KxDbTextWin::Mirror(const CGeLine& axis)
{
    MirrorPointAndDirection(position, rotation, axis);
    GeometryChanged();
}

void KxDbTextWin::SetPosition(const CGePoint& point)
{
    position = point;
    ChangedGeometry(kPropWinTextPosition);
}

// Goes through SetPosition, so listeners hear of the whole position and not of the single
// coordinate; the same holds for Y.
void KxDbTextWin::SetPositionX(double value)
{
    SetPosition({value, position.y});
}

void KxDbTextWin::SetPositionY(double value)
{
    SetPosition({position.x, value});
}

bool KxDbTextWin::SetAlignment(int code)
{
    // The code is checked before anything is stored, so a refused one leaves the alignment alone
    // and sends no event.
    if (!IsTextAlignmentCode(code))
        return false;
    alignment = code;
    ChangedGeometry(kxPropWinTextAlignment);
    return true;
}

bool KxDbTextWin::SetText(std::u16string_view text)
{
    return TakeText(text, kxPropWinTextString);
}

void KxDbTextWin::SetTextStyle(KxDbTextStyle* style)
{
    // A null style is stored as well; BuildDisplay then falls back to the cross.
    style_ = style;
    ChangedGeometry(kxPropWinTextStyle);
}

void KxDbTextWin::SetAngle(double angle)
{
    rotation = NormalizeAngle(angle);
    ChangedGeometry(kxPropWinTextAngle);
}

void KxDbTextWin::SetHeight(double value)
{
    // A negative value switches the label on, but a positive one does not switch it off: after -12
    // and then 5 the text is a label of 5 pixels. The label is announced first, while the old
    // height is still in place.
    if (value < 0) {
        SetLabel(true);
        value = -value;
    }
    height = value;
    ChangedGeometry(kxPropWinTextHeight);
}

bool KxDbTextWin::SetWidthFactor(double factor)
{
    return TakeWidthFactor(factor, kxPropWinTextWidthFactor);
}

void KxDbTextWin::SetLabel(bool on)
{
    SetFlagBits(kEntFlagWinTextLabel, on);
    Changed(kxPropWinTextLabel);
}

void KxDbTextWin::SetLabelOffsetX(int32_t pixels)
{
    // Kept whether or not the text is a label; BuildDisplay passes the offset on in both cases.
    labelOffsetX = pixels;
    Changed(kxPropWinTextOffsetX);
}

void KxDbTextWin::SetLabelOffsetY(int32_t pixels)
{
    labelOffsetY = pixels;
    Changed(kxPropWinTextOffsetY);
}

} // namespace kx
