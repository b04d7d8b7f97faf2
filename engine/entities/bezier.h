#pragma once
// The Bezier curve entity (type code 125): a quadratic Bezier given by its start and end points and
// the tangent direction at each; its control point (the vertex) is where the two tangent lines
// cross. Tangents that do not cross ahead of both ends make it straight. It offers no snap point and
// is neither mirrored, exploded nor offset.
#include "database/entity.h"
#include "foundation/ge_point.h"

#include <vector>

namespace kx {

class KxDbBezier2 : public KxDbEntity {
public:
    // Both points at the origin: a straight curve.
    explicit KxDbBezier2(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (bezier_properties.cpp).
    static std::span<const KxPropSpec<KxDbBezier2>> PropTable();
    std::u16string_view TypeName() const override { return u"Bezier curve"; }
    // SPLINESEGS points, twice as many when the tangents meet at less than a right angle, at most 100.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 start, 1 end, 2 and 3 the start and end tangent handles, 4 the vertex.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& /*axis*/) override {}
    // The ends inside a stretch window of the block's selection move; the vertex follows. No event.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // The vertex, the side and the included angle (and the length) from the ends and their tangents.
    void UpdateGeometry() override;

    // Both tangents turn to pass through the point.
    void SetVertex(const CGePoint& point);
    void SetVertexX(double value);
    void SetVertexY(double value);
    // The two ends; non-zero tangent angles are taken as given, both 0 leave the tangents as they were.
    void SetEnds(const CGePoint& startPoint, const CGePoint& endPoint, double startTangent, double endTangent);
    // n points from the start to the end (the end repeated last), or the two ends when the curve is
    // straight or fewer than 3 are asked for.
    std::vector<CGePoint> GetPoints(int n) const;

    bool IsStraight() const { return side == 0; }

    uint8_t flags = 0;
    CGePoint start;
    CGePoint end;
    double startAngle = 0;
    double endAngle = 0;
    // Derived by UpdateGeometry.
    CGePoint vertex;
    double length = 0;
    int32_t side = 0; // 1 vertex right of the chord, -1 left, 0 straight
    double includedAngle = 0;
};

} // namespace kx
