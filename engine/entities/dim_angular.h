#pragma once
// The angular dimension (type code 136) measures the angle between two legs: an arc about the vertex
// with arrowheads at its ends, extension lines out to the legs and the angle as text on or beside
// the arc. In the centre form the vertex and a point on each leg are given; in the four-point form
// two lines of two points each, crossing at the vertex. The arc point picks which of the angles
// between the legs is measured and, by its distance from the vertex, the arc's radius. The layout
// (arc ends, extension targets, text point and angle) is derived from the stored points by
// UpdateGeometry, which the drawing runs when the refresh flag is set.
#include "database/prop_table_fwd.h"
#include "entities/dim.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

namespace kx {

enum : int {
    kPropDimAngCenter = 4041,
    kPropDimAngDef1 = 4042,
    kPropDimAngDef2 = 4043,
    kPropDimAngDef3 = 4044,
    kPropDimAngDef4 = 4045,
    kPropDimAngArc = 4046,
};

// Flags of the angular dimension: the text lies on the arc; the text stands on the centre's side of
// the arc, so that a text placed above the arc is lifted clear of its curve; the four-point form; no
// valid geometry (only a segment between the extension targets is drawn); the first and the second
// extension line hidden.
constexpr uint32_t kDimAngTextOnArc = 0x4;
constexpr uint32_t kDimAngTextOutward = 0x8;
constexpr uint32_t kDimAngFourPoint = 0x10;
constexpr uint32_t kDimAngInvalid = 0x20;
constexpr uint32_t kDimAngHideExt1 = 0x40;
constexpr uint32_t kDimAngHideExt2 = 0x80;

class KxDbDimAng : public KxDbDim {
public:
    explicit KxDbDimAng(KxDbBlock* block, uint64_t objectId = 0) : KxDbDim(block, kEntDimAng, objectId) {}

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    std::u16string_view TypeName() const override { return u"Angular Dimension"; }
    std::u16string DimensionText() const override;
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // Centre form: 0 the centre, 1 and 2 the leg points, 3 the arc point, 4 the text point. Four-point
    // form: 0 and 1 the first line, 2 and 3 the second, 4 the arc point, 5 the text point. A moved
    // grip lays the dimension out at once.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // The extension lines swap their visibility, as the legs swap sides.
    void Mirror(const CGeLine& axis) override;
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    void UpdateGeometry() override;

    bool IsFourPoint() const { return (dimFlags_ & kDimAngFourPoint) != 0; }
    // Only the creators choose the form; no event.
    void SetFourPointForm(bool on) { SetDimFlagBits(kDimAngFourPoint, on); }

    // The setters store the value and mark the layout for rebuilding; the centre is computed in the
    // four-point form, where SetCenter is ignored.
    void SetCenter(const CGePoint& point);
    void SetDefPoint1(const CGePoint& point);
    void SetDefPoint2(const CGePoint& point);
    void SetDefPoint3(const CGePoint& point);
    void SetDefPoint4(const CGePoint& point);
    void SetArcPoint(const CGePoint& point);
    // Sets one coordinate of a point by its row's property number, the other kept, and fires that
    // number; false for any other number or a point the form does not have.
    bool SetCoordinate(int propertyId, double value);
    // Taken only strictly between -10 and 10; false, nothing changed, otherwise.
    bool SetTextPosition(double position);
    void SetExtLine1Visible(bool visible);
    void SetExtLine2Visible(bool visible);
    // The text grip: the position along the arc of the point's direction, snapped to the middle when
    // the point lies within the tolerance of it (a negative one is half the text height); beyond the
    // arc, the distance from the nearer end in arc lengths.
    void SetTextPositionFromPoint(const CGePoint& point, double tolerance);

    double TextPosition() const { return textPosition_; }
    // The rows of the four-point form or of the centre form.
    static std::span<const KxPropSpec<KxDbDimAng>> PropTable(bool fourPoint);
    double Radius() const { return radius_; }

    CGePoint defPoint1, defPoint2, defPoint3, defPoint4;
    CGePoint arcPoint;
    CGePoint center;

    // The layout UpdateGeometry derives.
    CGePoint extTarget1, extTarget2;
    CGePoint arcEnd1, arcEnd2;
    CGePoint arrowTail1, arrowTail2;
    double arcLength = 0;
    CGePoint textPoint;
    double textAngle = 0;
    bool arrowsOutside = false;

private:
    void SetPoint(CGePoint& target, const CGePoint& point, int propertyId);
    void Transformed();
    // The seven points every transform moves.
    template <class Visit>
    void ForEachPoint(Visit visit)
    {
        for (CGePoint* p : {&defPoint1, &defPoint2, &defPoint3, &defPoint4, &center, &arcPoint, &textPoint})
            visit(*p);
    }
    // The centre form's and the four-point form's own steps of the layout; false for no valid
    // geometry.
    bool LayOutCentreForm();
    bool LayOutFourPointForm();
    void LayOutArcAndText();

    double textPosition_ = 0.5;
    double radius_ = 100.0;
};

} // namespace kx
