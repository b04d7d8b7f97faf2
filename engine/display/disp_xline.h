#pragma once
// Construction lines and rays on screen: infinite, so they take no part in culling, and drawn only
// over the part of the view they cross, dotted in the normal pass.
#include "display/display_object.h"
#include "foundation/ge_xline.h"

namespace kx {

class CDispXline : public CDispObj, public CGeXline {
public:
    // Hit tests stand the line in by this many world units either way from its base point.
    static constexpr double kHitReach = 10000000;

    CDispXline(CDispDbEnt* entity);

    void UpdateExtents() override;
    bool IsInfinite() const override { return true; }
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;

private:
    CGeLine HitSegment() const;
};

} // namespace kx
