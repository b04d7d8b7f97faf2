#pragma once
// The 3D face entity (type code 126): an outline of three or four 3D vertices whose edges can each
// be hidden, drawn as its visible edges seen from above. A triangle keeps its fourth vertex on the
// third; that is how its record tells it apart.
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <array>

namespace kx {

// 3D face property identifiers: 3921 + 3·vertex + axis for the coordinates.
enum : int {
    kPropFaceFirstCoordinate = kxPropFaceX0,
    kPropFaceLastCoordinate = kxPropFaceZ3,
    kPropFaceVertex = 3938,
};

class KxDbFace : public KxDbEntity {
public:
    // Every vertex at the origin and no vertex count until the geometry is set.
    explicit KxDbFace(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // 17 rows for four vertices, 13 for a triangle (no vertex 4 or edge 4 rows).
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"3D Face"; }
    // End points only: the vertex nearest the cursor, measured in 3D from the cursor at height 0.
    bool HitTest(KxSnapQuery& query) override;
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // The four vertices; the vertex count stays.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // One grip a vertex, at its X and Y.
    bool GetGrip(int index, KxGrip& grip) override;
    // Moves the vertex's X and Y, keeping its Z; a triangle's fourth vertex follows its third. No event.
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // The whole face moves whatever the window.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;

    void Set3Points(const CGePoint3& first, const CGePoint3& second, const CGePoint3& third, uint8_t flags);
    void Set4Points(const CGePoint3& first, const CGePoint3& second, const CGePoint3& third, const CGePoint3& fourth,
                    uint8_t flags);
    // Only the low four bits are kept.
    void SetEdgeFlags(int flags);
    // One coordinate of vertex n (0 to 3) when n is below the vertex count, else nothing (no event);
    // a triangle's fourth vertex follows its third.
    void SetVertexX(int n, double value);
    void SetVertexY(int n, double value);
    void SetVertexZ(int n, double value);

    bool IsTriangle() const { return vertexCount == 3; }
    bool EdgeHidden(int edge) const { return (edgeFlags >> edge & 1) != 0; }

    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (face_properties.cpp).
    static std::span<const KxPropSpec<KxDbFace>> PropTable();

    // Sets axis 0, 1 or 2 of vertex n under the setter rules.
    void SetCoordinate(int n, int axis, double value);
    // Hides or shows edge n (0 to 3) and announces the edge flags.
    void SetEdgeHidden(int n, bool hidden);

    uint8_t edgeFlags = 0; // bit n hides edge n + 1 (from vertex n + 1 to the next)
    std::array<CGePoint3, 4> vertices{};
    int32_t vertexCount = 0;

private:
    void GeometryChanged() const { NotifyChanged(false, 0); }
};

} // namespace kx
