/*
 * Implements what all drawing entities share: property changes with their notifications, erasing
 * and protection, and copying within a drawing or into another. Most setters store a value and end
 * in NotifyChanged, which reaches the drawing through the owning block and does nothing for an
 * entity without one. Rarely used values live in a separate object that is created on demand, and
 * reads fall back to one shared set of defaults. Copies build on each other: CloneToDrawing calls
 * CloneInto, which calls the kind's own Clone and then CopyProps, all by direct stores, so these
 * steps of the base send no property events.
 */
#include "database/entity.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "foundation/color_text.h"
#include "foundation/ge_line.h"
#include "foundation/ge_point.h"
#include "foundation/host_events.h"
#include "foundation/property_ids.h"

namespace kx {

namespace entity_detail {

uint32_t ColorFromIndexed(uint32_t current, int value, bool isIndex)
{
    // Keeps the low 24 bits, so -1 gives 0xFFFFFF.
    if (!isIndex)
        return uint32_t(value) & 0xFFFFFF;
    // Works on the parameter's own copy, so the stored colour changes only when the caller hands
    // the result to its setter.
    SetIndexColor(value, current);
    return current;
}

} // namespace entity_detail

KxDbEntity::KxDbEntity(KxDbBlock* block, uint16_t typeCode, uint64_t objectId) : block_(block)
{
    // These members belong to a base class and so cannot go in the initialiser list. Layer and
    // linetype stay null until a setter or a copy fills them.
    kind = typeCode;
    marker = kEntityMarker;
    this->id = objectId;
}

KxDbEntity::~KxDbEntity() = default;

KxDbDrawing* KxDbEntity::GetDrawing() const
{
    return block_ ? block_->Drawing() : nullptr;
}

CGePoint KxDbEntity::HeldGripPoint(int /*index*/, const CGePoint& point) const
{
    return point;
}

void KxDbEntity::RefreshGeometry()
{
    // The flag makes repeated calls cheap. It is cleared only after the rebuild, so a kind that
    // sets it again inside UpdateGeometry loses that request.
    if (!HasFlag(kEntFlagRefresh))
        return;
    UpdateGeometry();
    SetFlagBits(kEntFlagRefresh, false);
}

void KxDbEntity::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    // The default ignores the window and moves the whole entity; kinds that can stretch in part
    // override this.
    Move(displacement);
}

void KxDbEntity::NotifyChanged(bool notify, int propertyId) const
{
    // A free-standing entity has no drawing, so its setters store their values without any
    // notification.
    KxDbDrawing* drawing = GetDrawing();
    if (!drawing)
        return;
    // Comes before the event, so a host handler already sees the drawing marked as modified, and
    // it happens even when notify is false.
    drawing->MarkModified();
    if (notify)
        FireHostEvent<HostEvent::EntProp>(HostObject{const_cast<KxDbEntity*>(this)}, propertyId);
    // The hatches this entity bounds follow it (an erase through any path ends their association).
    if (HasFlag(kEntFlagHatchBoundary) && block_)
        block_->DetachFromHatches(*this);
}

const KxEntityRareValues KxDbEntity::kDefaultRareValues;

KxEntityRareValues& KxDbEntity::Rare()
{
    // Reached only when something has to be stored. Reading goes through RareValues, which never
    // allocates.
    if (!rare_)
        rare_ = std::make_unique<KxEntityRareValues>();
    return *rare_;
}

void KxDbEntity::SetUserData(int32_t value)
{
    // Writing the default 0 to an entity that has no rare values allocates nothing, because
    // PutRare compares with the defaults first.
    PutRare(&KxEntityRareValues::userData, value);
    Changed(kxPropEntUserData);
}

void KxDbEntity::SetColor(uint32_t color)
{
    color_ = color;
    Changed(kxPropEntColor);
}

bool KxDbEntity::SetColorFromText(std::u16string_view text)
{
    uint32_t color = color_;
    if (!ParseColorText(true, text, color))
        return false;
    SetColor(color);
    return true;
}

void KxDbEntity::SetColorIndexed(int value, bool isIndex)
{
    SetColor(entity_detail::ColorFromIndexed(color_, value, isIndex));
}

void KxDbEntity::SetBorderColor(uint32_t color)
{
    borderColor_ = color;
    Changed(kxPropEntBorderColor);
}

bool KxDbEntity::SetBorderColorFromText(std::u16string_view text)
{
    uint32_t color = borderColor_;
    if (!ParseColorText(true, text, color))
        return false;
    SetBorderColor(color);
    return true;
}

void KxDbEntity::SetBorderColorIndexed(int value, bool isIndex)
{
    SetBorderColor(entity_detail::ColorFromIndexed(borderColor_, value, isIndex));
}

bool KxDbEntity::FitsDrawing(const KxDbTableRecord* record, uint16_t tableKind) const
{
    // A record of another kind or of another drawing would leave the entity pointing at something
    // its drawing does not own.
    return record && record->kind == tableKind && record->Drawing() == GetDrawing();
}

bool KxDbEntity::SetLayer(KxDbTableRecord* layer)
{
    if (!FitsDrawing(layer, uint16_t(KxObjectType::Layer)))
        return false;
    layer_ = layer;
    Changed(kxPropEntLayer);
    return true;
}

bool KxDbEntity::SetLayerBySerial(int32_t serial)
{
    KxDbDrawing* drawing = GetDrawing();
    // A null from the search needs no test of its own: SetLayer passes it to FitsDrawing, which
    // turns it down. The linetype lookups work the same way.
    return drawing && SetLayer(drawing->Layers().FindBySerial(serial));
}

bool KxDbEntity::SetLayerByName(std::u16string_view name)
{
    KxDbDrawing* drawing = GetDrawing();
    return drawing && SetLayer(drawing->Layers().FindByName(name));
}

bool KxDbEntity::SetLinetype(KxDbTableRecord* linetype)
{
    if (!FitsDrawing(linetype, uint16_t(KxObjectType::Linetype)))
        return false;
    linetype_ = linetype;
    Changed(kxPropEntLinetype);
    return true;
}

bool KxDbEntity::SetLinetypeBySerial(int32_t serial)
{
    KxDbDrawing* drawing = GetDrawing();
    return drawing && SetLinetype(drawing->Linetypes().FindBySerial(serial));
}

bool KxDbEntity::SetLinetypeByName(std::u16string_view name)
{
    KxDbDrawing* drawing = GetDrawing();
    return drawing && SetLinetype(drawing->Linetypes().FindByName(name));
}

bool KxDbEntity::SetLinetypeScale(double scale)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(scale >= 0.001 && scale <= 1000.0))
        return false;
    // The value is narrowed to float, so 0.1 reads back as the nearest float and not as the same
    // double.
    PutRare(&KxEntityRareValues::linetypeScale, static_cast<float>(scale));
    Changed(kxPropEntLinetypeScale);
    return true;
}

void KxDbEntity::SetLineweight(int16_t lineweight)
{
    lineweight_ = lineweight;
    Changed(kxPropEntLineweight);
}

void KxDbEntity::SetBorder(bool on)
{
    SetFlagBits(kEntFlagBorder, on);
    Changed(kxPropEntBorder);
}

void KxDbEntity::SetFilled(bool on)
{
    SetFlagBits(kEntFlagFilled, on);
    Changed(kxPropEntFilled);
}

void KxDbEntity::SetHidden(bool on)
{
    SetFlagBits(kEntFlagHidden, on);
    Changed(kxPropEntHidden);
}

void KxDbEntity::Erase(bool erase)
{
    // Protection blocks restoring as well as erasing, and neither then fires an event.
    if (HasFlag(kEntFlagProtected))
        return;
    if (erase) {
        // The host is asked before the flag changes, so a veto leaves the entity untouched and
        // sends no property event. Restoring does not ask.
        if (FireHostEvent<HostEvent::EntErase>(HostObject{this}) != 0)
            return; // vetoed by the host
        flags_ |= kEntFlagErased;
    } else {
        flags_ &= ~kEntFlagErased;
    }
    // Has to follow the flag change, because a hatch sets or gives up its boundary marks according
    // to whether it is now erased.
    MarkBoundaries();
    Changed(kxPropEntErased);
}

void KxDbEntity::SetProtected(bool on)
{
    // Protecting also restores: flags 0x11 (erased, filled) become 0x810 (protected, filled).
    // Otherwise the entity would stay erased, as Erase no longer acts on it. Removing protection
    // leaves the other bits alone.
    if (on)
        flags_ = (flags_ | kEntFlagProtected) & ~kEntFlagErased;
    else
        flags_ &= ~kEntFlagProtected;
    Changed(kxPropEntProtected);
}

void KxDbEntity::SetZ(double z)
{
    PutRare(&KxEntityRareValues::z, z);
    Changed(kxPropEntZ);
}

void KxDbEntity::SetAlpha(int alpha)
{
    if (alpha == 0)
        alpha_ = 255;
    else if (alpha >= 1 && alpha <= 255)
        alpha_ = static_cast<uint8_t>(alpha);
}

void KxDbEntity::CopyProps(KxDbEntity& target, const KxDbEntity& source, bool withFlags)
{
    target.layer_ = source.layer_;
    target.linetype_ = source.linetype_;
    // Goes through PutRare so that a default from the source still overwrites an older value in
    // the target, yet allocates nothing when the target has no rare values.
    target.PutRare(&KxEntityRareValues::linetypeScale, source.LinetypeScale());
    target.lineweight_ = source.lineweight_;
    target.color_ = source.color_;
    target.borderColor_ = source.borderColor_;
    target.alpha_ = source.alpha_;
    target.PutRare(&KxEntityRareValues::z, source.Z());
    target.PutRare(&KxEntityRareValues::userData, 0);
    if (withFlags)
        target.flags_ = source.flags_;
    // Cleared last, so that the bits just copied from the source's flags are dropped too.
    target.flags_ &= ~(kEntFlagSelected | kEntFlagPickMark);
}

KxDbEntity* KxDbEntity::CloneInto(KxDbBlock* target, const KxPlacement* placement)
{
    KxDbEntity* copy = Clone(target ? target : block_);
    if (!copy)
        return nullptr;
    CopyProps(*copy, *this, false);
    // The copy is neither selected, picked, a hatch boundary nor an owner of extra data it lacks.
    copy->flags_ =
        (flags_ & ~(kEntFlagSelected | kEntFlagPickMark | kEntFlagHatchBoundary | kEntFlagHasXData)) | kEntFlagRefresh;
    if (placement)
        copy->ApplyPlacement(*placement);
    return copy;
}

KxDbEntity* KxDbEntity::CloneToDrawing(KxDbBlock* target)
{
    KxDbDrawing* source = GetDrawing();
    // A target block is required here, while CloneInto would fall back to the entity's own.
    // Without a drawing behind it nothing is created.
    KxDbDrawing* drawing = target ? target->Drawing() : nullptr;
    if (!drawing)
        return nullptr;
    KxDbEntity* copy = CloneInto(target, nullptr);
    if (!copy)
        return nullptr;
    // CopyProps has just set the copy's user data to 0, so the value is put back here.
    copy->PutRare(&KxEntityRareValues::userData, UserData());
    copy->SetExternalHandle(ExternalHandle());
    copy->CopyXData(*this);
    // CloneInto handed the copy this entity's layer and linetype, which belong to the other drawing.
    KxDbTableRecord* layer = layer_ ? drawing->Layers().CopyIn(*static_cast<const KxDbLayer*>(layer_)) : nullptr;
    KxDbTableRecord* linetype =
        linetype_ ? drawing->Linetypes().CopyIn(*static_cast<const KxDbLinetype*>(linetype_)) : nullptr;
    // When there is no record to copy in, or CopyIn answers null, the target's active record steps
    // in, so the copy does not keep a pointer into the source drawing.
    copy->layer_ = layer ? layer : drawing->Layers().Active();
    copy->linetype_ = linetype ? linetype : drawing->Linetypes().Active();
    // An entity without a drawing has no source tables to relink from, so the kind's other
    // references stay as Clone made them.
    if (source)
        copy->Relink(*source, *drawing);
    return copy;
}

void KxDbEntity::ApplyPlacement(const KxPlacement& placement)
{
    const CGePoint base(placement.baseX, placement.baseY);
    // Scaling and turning both use the base point, so the move must come last. With base (10, 0),
    // scale 2, no rotation and target (100, 50), the point (11, 0) goes to (12, 0) and then to
    // (102, 50), while the base itself lands on the target.
    Scale(&base, placement.scaleX, placement.scaleY);
    Rotate(&base, placement.rotation);
    Move(CGePoint(placement.targetX - placement.baseX, placement.targetY - placement.baseY));
}

} // namespace kx
