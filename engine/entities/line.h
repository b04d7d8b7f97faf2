#pragma once
// The line entity (type code 101): a straight segment from a start to an end point, each with its
// own height. Its segment part is the kernel segment, whose operations work on the line directly.
#include "database/entity.h"
#include "foundation/ge_line.h"
#include "foundation/property_ids.h"

namespace kx {

// Line property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropLineStart = 3132,
    kPropLineEnd = 3133,
};

class KxDbLine : public KxDbEntity, public CGeLine {
public:
    // From (0, 0) to (1, 0), heights 0; not yet in the block.
    explicit KxDbLine(KxDbBlock* block, uint64_t objectId = 0);
    // From blocks shared by every line: a drawing of a million lines pays no heap allocation for each.
    static void* operator new(size_t size);
    static void operator delete(void* line, size_t size);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Line"; }
    bool HitTest(KxSnapQuery& query) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the start, 1 the end, 2 the midpoint.
    bool GetGrip(int index, KxGrip& grip) override;
    // With Ctrl held an end slides along the line's own direction and the midpoint moves only across
    // it.
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    // The end grips keep to the line, the middle grip to the line across it.
    CGePoint HeldGripPoint(int index, const CGePoint& point) const override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A parallel line at the distance, to the right of the direction of travel when positive.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // The same line, through the copy's chain.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    // Each end strictly inside a stretch window of the block's selection moves; no event.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // Its segment, dashed as its linetype says; the heights play no part on screen.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    bool DisplayFollowsMotion() const override { return true; }
    int IntersectSegment(const CGeLine& segment) const override;

    // Each stores the value as it is and announces its property.
    void SetStartX(double value);
    void SetStartY(double value);
    void SetStartZ(double value);
    void SetEndX(double value);
    void SetEndY(double value);
    void SetEndZ(double value);
    void SetStart(const CGePoint& point);
    void SetEnd(const CGePoint& point);

    // The typed property get and put: the value travels in the double cell.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (line_properties.cpp).
    static std::span<const KxPropSpec<KxDbLine>> PropTable();

    double StartZ() const { return RareValues().lineStartZ; }
    double EndZ() const { return RareValues().lineEndZ; }
    // Both heights stored, without events.
    void PutHeights(double start, double end)
    {
        PutRare(&KxEntityRareValues::lineStartZ, start);
        PutRare(&KxEntityRareValues::lineEndZ, end);
    }

private:
    // Move, Scale, Rotate and Mirror announce only that the drawing changed.
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
