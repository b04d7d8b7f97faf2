#pragma once
// The leader (type code 137): an arrowhead at the origin point, a line from it to a knee beside a
// block of formatted text centred on the text point, and from the knee an optional horizontal or
// vertical landing to the text's edge. Its appearance (arrowhead, text height and style, gap,
// colours) comes from its dimension style. Only the two points, the landing distance, the alignment
// and two flag bits are its own; the knee, the landing end and the arrow direction are derived by
// UpdateGeometry.
#include "entities/dim.h"
#include "entities/dim_display.h"
#include "entities/formatted_text.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;

enum : int {
    // Fired by the setters only.
    kPropLeaderLandingFlags = 4518,
    kPropLeaderTextPoint = 4519,
    kPropLeaderOrigin = 4520,
};

// Flags: the landing runs vertically; it meets the text's corner rather than the middle of its side.
constexpr uint32_t kLeaderVertical = 0x100;
constexpr uint32_t kLeaderCorner = 0x200;

// Colour selectors of the text's characters that carry a colour of their own: this base plus the
// colour index (1-255, 256 by layer).
constexpr uint32_t kLeaderItemColour = 0x1000;

struct KxLeaderLanding {
    CGePoint knee; // end of the leader line
    CGePoint end;  // end of the landing, the gap away from the text
};

// The landing for a text block of the width and height centred on the text point, the gap around it
// and the flags; it leaves the text on the side facing the origin.
KxLeaderLanding LeaderLanding(const CGePoint& origin, const CGePoint& textPoint, double landingDistance, double width,
                              double height, double gap, uint32_t flags);

class KxDbLeader : public KxDbDim {
public:
    enum Alignment : int { kCentre = 0, kLeft = 1, kRight = 2 };

    explicit KxDbLeader(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The dimension style, then the text style, each the target drawing's of the same name.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (leader_properties.cpp).
    static std::span<const KxPropSpec<KxDbLeader>> PropTable();
    std::u16string_view TypeName() const override { return u"Leader"; }
    std::u16string DimensionText() const override { return text.Text(); }
    // The text, the frame when the style draws one, the leader line and the arrowhead.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the origin, 1 the knee, 2 the text point.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // Landings stay horizontal or vertical, so a mirror image changes nothing.
    void Mirror(const CGeLine& /*axis*/) override {}
    // The origin and the text point each move when inside the window.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    void UpdateGeometry() override;
    void ApplyStyle() override;

    // ---- Setters: the convention of every entity setter (changed bit, modified mark, events). ----
    void SetOrigin(const CGePoint& point);
    void SetOriginX(double value) { SetOrigin({value, origin.y}); }
    void SetOriginY(double value) { SetOrigin({origin.x, value}); }
    void SetTextPoint(const CGePoint& point);
    void SetTextPointX(double value) { SetTextPoint({value, textPoint.y}); }
    void SetTextPointY(double value) { SetTextPoint({textPoint.x, value}); }
    // 0 or more.
    bool SetLandingDistance(double distance);
    // The landing distance that puts the knee where the point lies beyond the landing end, away from
    // the text; 0 when the point lies towards the text.
    void SetLandingFromPoint(const CGePoint& point);
    // Characters below code 32 are dropped; false, nothing changed, when more remain than the file
    // readers take.
    bool SetText(std::u16string_view string);
    bool SetAlignment(int code); // kCentre, kLeft or kRight
    // Bit 0 of the mask: vertical landing; bit 1: corner attachment. No changed bit.
    void SetLandingFlags(int mask);
    void SetHorizontalLanding(bool on);
    void SetCentreAttachment(bool on);

    int Alignment() const { return alignment_; }
    double LandingDistance() const { return landingDistance_; }
    const CGePoint& Knee() const { return knee_; }
    const CGePoint& LandingEnd() const { return landingEnd_; }
    double ArrowDirection() const { return arrowDirection_; }
    const CGePoint& TextOrigin() const { return textOrigin_; }
    // The line from the arrowhead's end to the knee, then to the landing end when there is a landing.
    KxDimPath LeaderLine() const;
    // The rectangle around the text block (closed, five points), the gap away from it.
    KxDimPath TextFrame() const;

    CGePoint origin;
    CGePoint textPoint;
    KxMText text;
    double cosine = 1, sine = 0; // of text.rotation

protected:
    bool PartColor(int part, uint32_t& color) const override;
    bool PartLineweight(int part, int& lineweight) const override;

private:
    // Sets the changed bit, then the setter convention with the property.
    void ChangedGeometry(int propertyId);
    // The gap around the text: none for an empty text.
    double TextGap() const;

    int alignment_ = kCentre;
    double landingDistance_ = 0;
    double arrowDirection_ = 0;
    CGePoint knee_;
    CGePoint landingEnd_;
    CGePoint textOrigin_;
};

} // namespace kx
