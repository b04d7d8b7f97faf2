#pragma once
// The block reference entity (type code 105): a block of the drawing placed at an insertion point
// with its own X and Y scales and rotation. It draws, snaps and explodes the block's entities through
// its insertion step, and owns one attribute per attribute definition of the block, each with the
// reference's own value, kept in line with the definitions.
//
// A block may never come to insert itself, directly or through other blocks: binding a reference to
// a block that refers to the block holding the reference is refused.
#include "database/entity.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kx {

class KxDbAttrib;

// Block reference property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropBlkRefPosition = 3542,
    kPropBlkRefUnits = 2,
    kPropBlkRefUnitScale = 3,
    kPropBlkRefFirstAttrib = 30100, // the i-th attribute's value row
};

class KxDbBlockRef : public KxDbEntity {
public:
    static constexpr double kMaxScale = 1e9;

    // Unbound, at the origin, scales 1, angle 0; not yet in the block.
    explicit KxDbBlockRef(KxDbBlock* block, uint64_t objectId = 0);
    ~KxDbBlockRef() override;

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The target drawing's block of the same name, when it does not refer to the holding block.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (block_ref_properties.cpp).
    static std::span<const KxPropSpec<KxDbBlockRef>> PropTable();
    std::u16string_view TypeName() const override { return u"Block Reference"; }
    // The insertion point, or the first snap an entity of the block offers.
    bool HitTest(KxSnapQuery& query) override;
    // The block's entities through the insertion step, then the shown attributes.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the insertion point, 1 the rotation handle, 2 on the attributes that may move.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A copy of every entity of the block, placed by the insertion step, in the holding block.
    bool Explode(int* count, KxDbEntity** first) override;
    void Transform(const CGeInsertXform& step) override;
    // The block's entities, nested references included, each taken apart by the copy with its own
    // layer and colour, carried through this insertion step after the copy's chain.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    KxDbBlock* InsertedBlock() const override { return inserted_; }
    bool ResolveReferences() override { return ResolveBlock(); }
    void FollowInsertedBlock() override { SyncAttributes(false); }

    // ---- Binding. Each answers false, keeping the block it had, when the block is missing or
    // refers to the block holding this reference. ----
    // With attribute definitions in the block the attributes are made anew from them.
    bool SetBlock(KxDbBlock* block);
    bool SetBlockBySerial(int32_t serial);
    bool SetBlockByName(std::u16string_view name);
    // After a load: the block with the stored identifier, attributes merged with its definitions;
    // none found (or one that would insert the holding block) leaves the reference without a block.
    bool ResolveBlock();
    // Whether the block may be inserted here.
    bool MayInsert(const KxDbBlock& block) const;

    // Whether the setters take the value as a scale.
    static bool IsScale(double value);
    // Placement stored as it is, no events; a scale the setters would refuse leaves the scales.
    void Place(const CGePoint& point, double scale, double angle);

    // ---- Setters (changed bit, modified mark, events). ----
    void SetPosition(const CGePoint& point);
    void SetX(double value);
    void SetY(double value);
    // Scales: tolerance < |value| < kMaxScale, else false and nothing changed.
    bool SetScaleX(double value);
    bool SetScaleY(double value);
    bool SetScale(double value);
    bool SetScaleXY(double x, double y);
    void SetAngle(double angle);

    // ---- Attributes, owned, in the order they were made. ----
    KxDbAttrib* FirstAttribute() const;
    int AttributeCount() const;
    // Whether the attribute machinery is on: a bound block with attribute definitions.
    bool ShowsAttributes() const;
    KxDbAttrib* AddAttribute(std::u16string_view tag, std::u16string_view value);
    // A copy of the definition or attribute, linked to it.
    KxDbAttrib* AddAttributeFrom(const KxDbAttrib& source);
    // The first attribute with the tag, compared without regard to case.
    KxDbAttrib* GetAttribute(std::u16string_view tag) const;
    // Matches the attributes to the block's live definitions by tag: new definitions add attributes,
    // attributes without a definition go. After a load the attributes keep their values and record
    // what differs from the definition; otherwise they take what they have not overridden.
    void SyncAttributes(bool afterLoad);

    // The insertion step of this reference inside the enclosing one (none at the top).
    CGeInsertXform InsertStep(const CGeInsertXform* enclosing) const;

    uint64_t blockId = 0;
    CGePoint position;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;

private:
    // Scales, rotation and insertion as a placement of copies of the block's entities.
    KxPlacement Placement() const;
    // The attribute behind grip 2 + k, or null.
    KxDbAttrib* GrippedAttribute(int index) const;
    void ClearAttributes();
    void GeometryChanged() const { NotifyChanged(false, 0); }

    KxDbBlock* inserted_ = nullptr;
    CVyList attributes_;
};

} // namespace kx
