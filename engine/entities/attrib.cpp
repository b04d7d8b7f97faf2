// The attribute: its texts and mode, its copies, its agreement with its definition, its transforms
// and grips.
#include "entities/attrib.h"

#include "database/block.h"
#include "database/layer.h"
#include "entities/block_ref.h"
#include "entities/text_shared.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"
#include "platform/core/ascii_case.h"
#include "platform/core/number_text.h"

#include <string>

namespace kx {

namespace attrib_detail {

// Keeps an attribute in step with its block and its definition. The owner decides its role:
// without one it is a definition that shows its tag, with one it belongs to a block reference and
// shows its value. Copies start from CopyFrom, after which SyncWithDefinition either records what
// differs as override bits or refreshes the properties whose bits are clear. Code that writes
// fields directly must finish with a geometry update, because the drawn string and its placement
// depend on them.
constexpr double kDefaultHeight = 2.5;
constexpr int kMaxNumberedTags = 1000;

// Folds ASCII letters only, the same range SetTag raises to upper case.
bool SameTag(std::u16string_view a, std::u16string_view b)
{
    return platform::EqualsIgnoringAsciiCase(a, b);
}

// Whether another attribute definition of the block carries the tag.
bool TagTaken(const KxDbBlock& block, const KxDbAttrib& self, std::u16string_view tag)
{
    // Liveness is not tested here, unlike in Definition, so an entity still in the list keeps its
    // tag taken even when it is not live.
    for (KxDbEntity* entity = block.FirstEntity(); entity; entity = entity->NextEntity())
        if (entity != &self && entity->TypeCode() == kEntAttrib &&
            SameTag(static_cast<KxDbAttrib*>(entity)->Tag(), tag))
            return true;
    return false;
}

} // namespace attrib_detail

KxDbAttrib::KxDbAttrib(KxDbBlock* block, KxDbBlockRef* owner, uint64_t objectId)
    : KxDbText(block, kEntAttrib, objectId),
      owner_(owner)
{
    // Set in the body because height belongs to the base class and cannot stand in this
    // initializer list.
    height = attrib_detail::kDefaultHeight;
}

KxDbEntity* KxDbAttrib::Clone(KxDbBlock* target)
{
    if (!target)
        return nullptr;
    // The copy joins the target's list before CopyFrom runs. The tag search there skips the copy
    // itself but does see the original when both share a block.
    auto* copy = static_cast<KxDbAttrib*>(target->AddEntity(new KxDbAttrib(target, nullptr)));
    copy->CopyFrom(*this, nullptr);
    return copy;
}

std::u16string KxDbAttrib::ShownString() const
{
    return owner_ ? value_ : tag_;
}

// Maps the single-line text's property ids to the attribute's own. Ids without a counterpart, such
// as kxPropAttTag, pass through unchanged.
int KxDbAttrib::AnnouncedId(int propertyId) const
{
    switch (propertyId) {
    case kPropTextPosition:
        return kPropAttPosition;
    case kPropTextAlignPoint:
        return kPropAttAlignPoint;
    case kxPropTextAlignment:
        return kxPropAttAlignment;
    case kxPropTextStyle:
        return kxPropAttStyle;
    case kxPropTextAngle:
        return kxPropAttAngle;
    case kxPropTextHeight:
        return kxPropAttHeight;
    case kxPropTextWidthFactor:
        return kxPropAttWidthFactor;
    case kxPropTextOblique:
        return kxPropAttOblique;
    case kxPropTextUpsideDown:
        return kxPropAttUpsideDown;
    case kxPropTextBackward:
        return kxPropAttBackward;
    default:
        return propertyId;
    }
}

// The common path of the tag, prompt and value setters: an overlong text is refused before the
// field is touched, so a false result means nothing changed and nothing was announced.
bool KxDbAttrib::TakeString(std::u16string& field, std::u16string_view text, int propertyId)
{
    if (text.size() > kMaxTextStringLength)
        return false;
    field.assign(text);
    Changed(propertyId);
    return true;
}

void KxDbAttrib::SetMode(uint32_t bits)
{
    mode = bits;
    Changed(kxPropAttMode);
}

bool KxDbAttrib::SetTag(std::u16string_view tag)
{
    std::u16string upper(tag);
    // Maps character for character, so the length stays the same for the limit check: "part no"
    // becomes "PART_NO". Letters outside a to z are kept as they are.
    for (char16_t& c : upper)
        c = c == u' ' ? u'_' : c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    return TakeString(tag_, upper, kxPropAttTag);
}

bool KxDbAttrib::SetUniqueTag()
{
    const KxDbBlock* block = Block();
    // With TAG1 and TAG3 in use the result is TAG2. Each candidate walks the whole entity list,
    // and without a block TAG1 is taken at once.
    for (int n = 1; n <= attrib_detail::kMaxNumberedTags; ++n) {
        const std::u16string tag = u"TAG" + platform::FormatInteger(n);
        if (!block || !attrib_detail::TagTaken(*block, *this, tag))
            return TakeString(tag_, tag, kxPropAttTag);
    }
    return false;
}

bool KxDbAttrib::SetPrompt(std::u16string_view prompt)
{
    return TakeString(prompt_, prompt, kxPropAttPrompt);
}

bool KxDbAttrib::SetValue(std::u16string_view value)
{
    if (!TakeString(value_, value, kxPropAttValue))
        return false;
    // A reference's attribute draws its value, so a new value can change the extent of the text.
    UpdateGeometry();
    return true;
}

void KxDbAttrib::CopyFrom(const KxDbAttrib& other, KxDbBlockRef* owner)
{
    // The fields below are assigned directly, without going through the setters or announcing each
    // property.
    KxDbEntity::CopyProps(*this, other, true);
    mode = other.mode;
    style_ = other.style_;
    position = other.position;
    baseStart = other.baseStart;
    alignPoint = other.alignPoint;
    height = other.height;
    rotation = other.rotation;
    widthFactor = other.widthFactor;
    oblique = other.oblique;
    alignment = other.alignment;
    genFlags = other.genFlags;
    prompt_ = other.prompt_;
    value_ = other.value_;
    length = other.length;
    owner_ = owner;
    // Overrides describe a difference from a definition, so a fresh copy starts with none;
    // SyncWithDefinition can record them afterwards.
    overrides = 0;
    tag_ = other.tag_;
    // With an owner the shown string switches from tag to value, so the geometry is computed
    // again, after owner_ and value_ are set. Without one, a new tag is sought only inside the
    // same block; a copy into another block keeps the tag it was given.
    if (owner)
        ComputeGeometry();
    else if (Block() && Block() == other.Block())
        SetUniqueTag();
}

// Compares exactly, with no tolerance. An attribute moved in x and with height 3 against 2.5 gives
// kAttOverPosition | kAttOverHeight, which is 0x9. The alignment point has no bit of its own.
uint32_t KxDbAttrib::DifferencesFrom(const KxDbAttrib& definition) const
{
    uint32_t bits = 0;
    const auto differs = [&bits](bool different, uint32_t bit) {
        if (different)
            bits |= bit;
    };
    differs(position.x != definition.position.x || position.y != definition.position.y, kAttOverPosition);
    differs(alignment != definition.alignment, kAttOverAlignment);
    differs(style_ != definition.style_, kAttOverStyle);
    differs(height != definition.height, kAttOverHeight);
    differs(rotation != definition.rotation, kAttOverRotation);
    differs(widthFactor != definition.widthFactor, kAttOverWidthFactor);
    differs(oblique != definition.oblique, kAttOverOblique);
    differs(Layer() != definition.Layer(), kAttOverLayer);
    differs(Color() != definition.Color(), kAttOverColor);
    differs(Lineweight() != definition.Lineweight(), kAttOverLineweight);
    return bits;
}

void KxDbAttrib::SyncWithDefinition(const KxDbAttrib& definition, bool recordOverrides)
{
    if (recordOverrides) {
        // Replaces the whole mask, so a property that matches the definition again loses its
        // earlier override.
        overrides = DifferencesFrom(definition);
    } else {
        // A set bit protects the attribute's own value: with overrides 0x8 the height stays and
        // the other properties follow the definition.
        const auto follows = [this](uint32_t bit) { return !(overrides & bit); };
        if (follows(kAttOverPosition)) {
            // The position bit governs both points, so they are taken together or not at all.
            position = definition.position;
            alignPoint = definition.alignPoint;
        }
        if (follows(kAttOverAlignment))
            alignment = definition.alignment;
        if (follows(kAttOverStyle))
            style_ = definition.style_;
        if (follows(kAttOverHeight))
            height = definition.height;
        if (follows(kAttOverRotation))
            rotation = definition.rotation;
        if (follows(kAttOverWidthFactor))
            widthFactor = definition.widthFactor;
        if (follows(kAttOverOblique))
            oblique = definition.oblique;
        if (follows(kAttOverLayer))
            SetLayer(definition.Layer());
        if (follows(kAttOverColor))
            SetColor(definition.Color());
        if (follows(kAttOverLineweight))
            SetLineweight(definition.Lineweight());
    }
    ComputeGeometry();
}

// Gives null for a definition, for a reference with no inserted block and when no live tag
// matches. With duplicate tags the first in list order wins.
const KxDbAttrib* KxDbAttrib::Definition() const
{
    const KxDbBlock* block = owner_ ? owner_->InsertedBlock() : nullptr;
    if (!block)
        return nullptr;
    for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->IsLive() && entity->TypeCode() == kEntAttrib &&
            attrib_detail::SameTag(static_cast<KxDbAttrib*>(entity)->Tag(), tag_))
            return static_cast<KxDbAttrib*>(entity);
    return nullptr;
}

void KxDbAttrib::Move(const CGePoint& displacement)
{
    MovePoint(position, displacement.x, displacement.y);
    GeometryChanged();
}

void KxDbAttrib::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base means the origin. With factors 2 and 3 about it, position (1, 1) goes to (2, 3)
    // and height 2.5 to 7.5; the x factor leaves widthFactor alone.
    ScalePoint(position, base ? *base : CGePoint(), factorX, factorY);
    height *= factorY;
    GeometryChanged();
}

void KxDbAttrib::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(position, base ? *base : CGePoint(), angle);
    // Normalising keeps repeated turns from building up an ever larger angle.
    rotation = NormalizeAngle(rotation + angle);
    GeometryChanged();
}

void KxDbAttrib::Mirror(const CGeLine& axis)
{
    MirrorPointAndDirection(position, rotation, axis);
    // Toggles the flag, so a second mirroring restores it.
    SetUpsideDown(!(genFlags & kTextUpsideDown));
    GeometryChanged();
}

void KxDbAttrib::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int displayMode)
{
    // Owner and chain must be both present or both absent; otherwise a definition would be drawn
    // inside each reference, or a reference's attribute outside its insertion.
    if ((owner_ != nullptr) != (chain != nullptr))
        return;
    const std::u16string shown = ShownString();
    // Covers the empty string as well as one made of blanks only.
    if (shown.find_first_not_of(u' ') == std::u16string::npos)
        return;
    KxDbText::BuildDisplay(view, chain, displayMode);
}

} // namespace kx
