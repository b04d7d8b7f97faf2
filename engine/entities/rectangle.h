#pragma once
// The rectangle entity (type code 118): a rotated rectangle stored by its centre, sides and rotation,
// with optional rounded or cut corners, so that it stays a rectangle under every edit. Its outline
// runs clockwise from the lower edge next to the lower-left corner and repeats its first point.
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kx {

class CGeVertexList;

enum : uint8_t {
    kRectFillet = 0,
    kRectChamfer = 1,
};

class KxDbRect : public KxDbEntity {
public:
    // Sides and the corner radius below this are refused by the setters.
    static constexpr double kMinSize = 0.00001;

    // Centre (0, 0), 1 by 1, no rotation, sharp corners; not yet in the block.
    explicit KxDbRect(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    // Sizes by the drawing's precision, the rotation in its angle units; the perimeter and area are
    // read-only. A handled text answers true also when the setter refused the value.
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    // Sizes, rotation, perimeter and area as doubles, the corner style and fill switches as booleans.
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (rectangle_properties.cpp).
    static std::span<const KxPropSpec<KxDbRect>> PropTable();
    std::u16string_view TypeName() const override { return u"Rectangle"; }
    // Centre, the sharp corners, side midpoints, and the nearest point and perpendicular foot on the
    // outline.
    bool HitTest(KxSnapQuery& query) override;
    // One closed shape of the outline, filled and bordered as the flags say.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // Centre, width, height, rotation and corner radius (the corner style stays).
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the centre, 1 the rotation beside the centre, 2 to 9 the key points.
    bool GetGrip(int index, KxGrip& grip) override;
    // Side midpoints set one side, corners both keeping their ratio, the rotation grip the rotation.
    bool MoveGrip(int index, const CGePoint& point, double angle, bool final) override;
    void Move(const CGePoint& displacement) override;
    // The corner radius follows the y factor, uncapped.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    void Mirror(const CGeLine& axis) override;
    // A closed polyline through the corner points; a filleted corner's arc is a bulge.
    bool Explode(int* count, KxDbEntity** made) override;
    // A rectangle larger by the distance on every side (positive outwards); false when a side would
    // vanish.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // The whole rectangle moves, wherever the stretch windows lie.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;

    // ---- Setters: the drawing is marked modified and the property announced. ----
    void SetCenterX(double value);
    void SetCenterY(double value);
    // False, nothing changed, unless above kMinSize; the corner radius is then cut to fit.
    bool SetWidth(double value);
    bool SetHeight(double value);
    void SetRotation(double value);
    // Not above kMinSize: 0; never more than half the smaller side.
    void SetCornerRadius(double value);
    void SetChamfer(uint8_t style);
    // Sizes not above kMinSize keep the old ones; the rotation is stored as given.
    void SetGeometry(const CGePoint& centre, double width, double height, double radius, uint8_t style,
                     double rotation);

    // ---- Derived values. ----
    double GetPerimeter() const;
    double GetArea() const;
    // Corner, left midpoint, corner, top midpoint, … clockwise from the lower-left corner.
    std::array<CGePoint, 8> GetKeyPoints() const;
    // The outline, its last point repeating the first: five points without a radius; nine (the
    // corners' ends) for chamfers, with cornersOnly or below 3 segments per corner; else each
    // rounded corner sampled into that many points (below 0: the engine's count, at most 50).
    std::vector<CGePoint> GetOutlinePoints(bool cornersOnly, int segmentsPerCorner) const;
    // The outline as an open geometry list.
    void GetGeOutline(CGeVertexList& outline, int segmentsPerCorner) const;
    // Positive outside, negative inside; false on the outline.
    bool GetSignedDistance(const CGePoint& point, double& distance) const;

    CGePoint centre;
    double width = 1;
    double height = 1;
    double rotation = 0;
    double cornerRadius = 0;
    uint8_t cornerStyle = kRectFillet;

private:
    // Move, Scale, Rotate and Mirror announce only that the drawing changed.
    void GeometryChanged() const { NotifyChanged(false, 0); }
    // A point of the rectangle's own frame in the drawing.
    CGePoint Place(double x, double y) const;
    void CutRadius();
};

} // namespace kx
