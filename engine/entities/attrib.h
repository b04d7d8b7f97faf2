#pragma once
// The attribute (type code 120): a named text field of a block. In a block's entity list it is an
// attribute definition (tag, prompt and default value, drawn as its tag); owned by a block reference
// it is that reference's attribute, drawn with its value through the reference's insertion. Its text
// fields, alignment, geometry and grips are the single-line text's, without character spacing and
// without control-code expansion.
#include "entities/text.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbBlockRef;

// Attribute property identifiers: typed values, then the property window's rows.
enum : int {
    kPropAttPosition = 3520,
    kPropAttAlignPoint = 3521,
    kPropAttRowTag = 3731,
    kPropAttRowPrompt = 3732,
    kPropAttRowValue = 3733,
    kPropAttRowStyle = 3734,
    kPropAttRowAlignment = 3735,
    kPropAttRowHeight = 3736,
    kPropAttRowAngle = 3737,
    kPropAttRowWidth = 3738,
    kPropAttRowOblique = 3739,
    kPropAttRowX = 3740,
    kPropAttRowY = 3741,
    kPropAttRowAlignX = 3743,
    kPropAttRowAlignY = 3744,
    kPropAttRowUpsideDown = 3745,
    kPropAttRowBackward = 3746,
    kPropAttRowInvisible = 3747,
    kPropAttRowConstant = 3748,
    kPropAttRowVerify = 3749,
    kPropAttRowPreset = 3750,
    kPropAttRowLock = 3751,
    kPropAttRowMultiline = 3752,
};

// Mode bits.
enum : uint32_t {
    kAttInvisible = 0x1,
    kAttConstant = 0x2,
    kAttVerify = 0x4,
    kAttPreset = 0x8,
    kAttLockPosition = 0x10,
    kAttMultiline = 0x20,
};

// Override bits: what an attribute of a reference changed from its definition.
enum : uint32_t {
    kAttOverPosition = 0x1,
    kAttOverAlignment = 0x2,
    kAttOverStyle = 0x4,
    kAttOverHeight = 0x8,
    kAttOverRotation = 0x10,
    kAttOverWidthFactor = 0x20,
    kAttOverOblique = 0x40,
    kAttOverLayer = 0x100,
    kAttOverColor = 0x200,
    kAttOverLineweight = 0x400,
};

class KxDbAttrib : public KxDbText {
public:
    // Height 2.5, in the drawing's current text style; a definition without an owner, else the
    // owner's attribute. Not yet in any list.
    KxDbAttrib(KxDbBlock* block, KxDbBlockRef* owner, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    // A definition copied into the target block; within its own block it takes a free tag.
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The attribute keeps its style.
    void Relink(KxDbDrawing& /*source*/, KxDbDrawing& /*target*/) override {}
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (attrib_properties.cpp).
    static std::span<const KxPropSpec<KxDbAttrib>> PropTable();
    std::u16string_view TypeName() const override { return u"Attribute Definition"; }
    // A reference's attribute only through its reference (with a chain), a definition only without.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* /*buffer*/) const override {}
    void SetGeomSnapshot(const void* /*buffer*/) override {}
    // The transforms carry the insertion point only.
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    bool Explode(int* /*count*/, KxDbEntity** /*first*/) override { return false; }
    void Stretch(const CGeRect& /*window*/, const CGePoint& /*displacement*/) override {}
    // Shown unless the invisible bit is set, whatever the layer.
    bool IsShownByLayer() const override { return !(mode & kAttInvisible); }
    // The value for a reference's attribute, the tag for a definition, as they are.
    std::u16string ShownString() const override;

    // ---- Setters. Texts longer than the file readers take are refused. ----
    void SetMode(uint32_t bits);
    // Upper case, blanks as underscores.
    bool SetTag(std::u16string_view tag);
    // The first of TAG1 to TAG1000 no other attribute of the block carries; false when all are taken.
    bool SetUniqueTag();
    bool SetPrompt(std::u16string_view prompt);
    bool SetValue(std::u16string_view value);

    // Every property of the other attribute or definition, the owner set. With an owner the tag is
    // copied too; without one it is made unique within the other's block.
    void CopyFrom(const KxDbAttrib& other, KxDbBlockRef* owner);
    // Which of the followed properties differ from the definition.
    uint32_t DifferencesFrom(const KxDbAttrib& definition) const;
    // With recordOverrides the differences become the overrides; otherwise the definition's values
    // are taken where no override stands. The tag and value stay.
    void SyncWithDefinition(const KxDbAttrib& definition, bool recordOverrides);
    // The live definition of the owner's block with this tag (compared without regard to case).
    const KxDbAttrib* Definition() const;

    KxDbBlockRef* Owner() const { return owner_; }
    const std::u16string& Tag() const { return tag_; }
    const std::u16string& Prompt() const { return prompt_; }
    const std::u16string& Value() const { return value_; }

    uint32_t mode = 0;
    uint32_t overrides = 0;
    // The wrap width of a multiple-lines definition as its dialog took it; the record has no place
    // for it, so it lives only while the drawing is open.
    double boundaryWidth = 0;

protected:
    int AnnouncedId(int propertyId) const override;

private:
    bool TakeString(std::u16string& field, std::u16string_view text, int propertyId);

    KxDbBlockRef* owner_;
    std::u16string tag_;
    std::u16string prompt_;
    std::u16string value_;
};

} // namespace kx
