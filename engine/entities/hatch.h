#pragma once
// The hatch entity (type code 124): a region bounded by closed loops, filled solid or with the lines
// of a pattern. The boundary is either point loops the hatch owns or, while it is associative, a
// list of boundary entities (closed polylines, circles, rectangles, closed arcs and ellipses) the
// loops are rebuilt from whenever they change. The fill pieces are generated from the pattern, its
// scale and rotation and the loops; they are never stored.
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CGeVertexList;

// One generated fill piece: a segment, or a dot whose end is its start. A fill holds up to a million
// of them side by side, made without an allocation each.
struct KxHatchDash {
    CGePoint start;
    CGePoint end;

    bool IsDot() const { return PointsEqual(start, end); }
};

class KxDbHatch : public KxDbEntity {
public:
    static constexpr size_t kMaxNameLength = 63;
    static constexpr int kMaxBoundaryPoints = 32000;
    static constexpr int kMaxLoops = 1000;
    static constexpr int kMaxTextFamilies = 22;
    static constexpr int kMaxCustomFamilies = 100;
    static constexpr int kMaxRecordFamilies = 127;
    static constexpr int kMaxTextDashes = 6;
    static constexpr size_t kDefinitionBufferSize = 4096;
    // Fill pieces (and the gaps walked between dashes) a hatch may make: about 100 MB of pieces.
    // Past it the hatch is too dense to show and keeps no fill. Fuzzing reaches the same paths with a
    // budget fifty times smaller: a dense fill written to the last piece under the sanitizers costs
    // tens of milliseconds, which would keep the fuzzer from exploring anything else.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    static constexpr size_t kMaxFillPieces = 20000;
#else
    static constexpr size_t kMaxFillPieces = 1000000;
#endif

    // Solid, associative and empty; not yet in the block.
    explicit KxDbHatch(KxDbBlock* block, uint64_t objectId = 0);
    ~KxDbHatch() override;

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    // The copy keeps the loops as points: it is not associative.
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (hatch_properties.cpp).
    static std::span<const KxPropSpec<KxDbHatch>> PropTable();
    std::u16string_view TypeName() const override
    {
        return u"Hatch";
    }
    // Drawn as its fill pieces, as a filled shape when solid or when the pattern gave no piece, and
    // as its bare outline while the block's transform switch is on (a drag preview).
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // The boundary vertices, as many as the snapshot buffer holds.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // Grip 0, the centre of the boundary, of a hatch that is not associative.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool apply) override;
    // An associative hatch follows its boundary entities and ignores these.
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // Solid: one closed filled polyline of all loops; pattern: one line per fill piece.
    bool Explode(int* count, KxDbEntity** made) override;
    // The loops rebuilt from the boundary entities when associative, then the fill.
    void UpdateGeometry() override;
    bool UsesBoundary(const KxDbEntity& entity) const override;
    void EndAssociation() override;
    void ForgetDeletedBoundaries() override;
    // A hatch brought back follows its boundary again, which may have changed meanwhile.
    void MarkBoundaries() override;
    bool ResolveReferences() override
    {
        return ResolveBoundaryEntities();
    }

    // ---- Pattern name. ----
    // Empty or "SOLID" (any case) makes the hatch solid; another name is stored (63 characters at
    // most) without changing the solid flag.
    void SetPatternName(std::u16string_view name);
    // "CUSTOM" for a pattern without a name.
    std::u16string GetPatternName() const;
    bool IsCustom() const;
    void SetSolid();
    bool IsSolid() const
    {
        return solid_;
    }
    bool IsAssociative() const
    {
        return associative_;
    }
    bool FollowsItsBoundary() const override
    {
        return associative_;
    }
    // Forgets the boundary entities and keeps the loops as they are.
    void DropAssociation();

    // ---- Pattern (hatch_pattern.cpp). ----
    // Definition text, one family a line; false, and solid, for a text of 2 characters or fewer.
    bool ParsePattern(std::u16string_view text);
    // The named definition read from the pattern file (a bare name is looked for in the engine's
    // folder), parsed and named; otherwise false, and solid when solidOnFailure is set.
    bool LoadPatternFromFile(std::u16string_view name, std::u16string_view path, bool solidOnFailure);
    // With a file: LoadPatternFromFile. Otherwise "SOLID" makes the hatch solid, any other text is
    // parsed. On success the scale and angle are set and the geometry rebuilt.
    bool SetPattern(double scale, double angle, std::u16string_view path, std::u16string_view text);
    void PatternStart();
    bool PatternLine(const double (&dashes)[kPatternDashes], double angle, double x0, double y0, double dx, double dy,
                     int dashCount);
    void PatternEnd();
    // The families as definition text into the text cell; false past 4095 characters.
    bool GetPatternText() const;
    bool SelectPatternLine(int index) const;
    const std::vector<KxPatternLine>& PatternLines() const
    {
        return lines_;
    }
    double PatternSize() const
    {
        return patternSize_;
    }

    // ---- Scale and angle. ----
    // Refused unless above 0.
    bool SetScale(double scale);
    void SetAngle(double angle);
    double GetScale() const
    {
        return scale_;
    }
    double GetAngle() const
    {
        return angle_;
    }

    // ---- Boundary by points. ----
    // Starts a new boundary of points; the hatch is no longer associative.
    void BoundaryStart();
    // Refused past 32000 points, for a repeat of the previous point and after the last loop.
    bool BoundaryPoint(const CGePoint& point);
    bool BoundaryEndLoop();
    void BoundaryEnd();
    // A closed list gives one point less (its last repeats its first); refused below 3 points.
    bool AppendLoop(const CGeVertexList& loop);
    // One loop of the polygon's points, not associative; refused below 3 points.
    bool SetBoundaryFromPolygon(const CGeVertexList& polygon);
    const std::vector<CGePoint>& Vertices() const
    {
        return vertices_;
    }
    const std::vector<int32_t>& LoopSizes() const
    {
        return loopSizes_;
    }
    int LoopCount() const
    {
        return loopCount_;
    }
    const CGeRect& Extents() const
    {
        return extents_;
    }
    const CGePoint& GripPoint() const
    {
        return gripPoint_;
    }

    // ---- Boundary by entities. ----
    // Closed polylines, circles, rectangles, closed arcs and ellipses; the entity is marked as a
    // hatch boundary and the hatch becomes associative.
    bool AddBoundaryEntity(KxDbEntity& entity);
    // Whether the entity is of those closed kinds (an open polyline is not).
    static bool CanBound(const KxDbEntity& entity);
    void BuildLoopsFromEntities();
    // After a load: the read identifiers looked up in the block; false when one is missing.
    bool ResolveBoundaryEntities();
    int BoundaryEntityCount() const;
    KxDbEntity* BoundaryEntity(int index) const;
    const std::vector<uint64_t>& PendingIds() const
    {
        return pendingIds_;
    }

    // ---- Fill (hatch_fill.cpp). ----
    // Families with a number that is not finite draw nothing; a fill past kMaxFillPieces is dropped
    // and the hatch marked too dense (drawn as its outline) until the next UpdateFill.
    void UpdateFill();
    bool IsTooDense() const
    {
        return tooDense_;
    }
    const std::vector<KxHatchDash>& Dashes() const
    {
        return fill_;
    }
    int DashCount() const
    {
        return int(fill_.size());
    }

private:
    friend struct KxHatchFill;

    void FreeData();
    void SetDefaults();
    void UpdateExtents();
    void UpdateGripPoint();
    void ComputePatternSize();
    // Grip point, extents and fill after the vertices moved, unless a preview moves them.
    void VerticesMoved();
    template <class Change>
    void TransformVertices(Change change);

    std::u16string name_;
    bool associative_ = true;
    bool solid_ = true;
    int32_t style_ = 0;
    int32_t patternType_ = 1;
    double patternSize_ = 0;
    double angle_ = 0;
    double scale_ = 1;
    uint8_t extraFlag_ = 0;
    double extraValue1_ = 1;
    double extraValue2_ = 0;
    std::vector<KxPatternLine> lines_;
    std::vector<CGePoint> vertices_;
    std::vector<int32_t> loopSizes_;
    int loopCount_ = 0;
    bool buildingBoundary_ = false;
    CGePoint gripPoint_;
    std::vector<KxHatchDash> fill_;
    bool tooDense_ = false;
    CGeRect extents_;
    CVyList boundary_;
    std::vector<uint64_t> pendingIds_;
    mutable std::vector<CGePoint> snapshot_;
};

} // namespace kx
