#pragma once
// A terrain surface on screen: the triangle mesh, optionally shaded in greys by height, with
// triangle numbers and downhill slope arrows, the contour lines and the surface points with their
// names, numbers and heights. One object shows the whole surface; it reads the model and its display
// settings each time it draws and keeps no copy.
#include "display/display_list.h"
#include "display/display_object.h"
#include "foundation/engine_context.h"

namespace kx {

class CVyTIN;

// Whether a TIN's interior counts for picking: set by the command that deletes triangles while it
// picks, clear otherwise.
struct KxTinPickState {
    bool interior = false;
};

inline KxTinPickState& TinPickState()
{
    return EngineArea<KxTinPickState>();
}

class CDispTIN : public CDispObj {
public:
    // Numbers and slope arrows are shown only on triangles larger than this on screen.
    static constexpr double kLargeTrianglePixels = 30;
    // Zoomed out beyond this many world units a pixel, points are single pixels without labels.
    static constexpr double kPointLabelUnitsPerPixel = 0.3;

    CDispTIN(CDispDbEnt* entity, CVyTIN& surface);

    // The plan box of the surface's points.
    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    bool IsFilled() const override { return TinPickState().interior; }
    bool ContainsPoint(const CGePoint& point) const override;

    CVyTIN& tin;

private:
    void DrawTriangles(platform::Canvas& dc, CDispList& list) const;
    void DrawSlopeArrows(platform::Canvas& dc, const CDispList& list) const;
    void DrawContours(platform::Canvas& dc, const CDispList& list) const;
    void DrawPoints(platform::Canvas& dc, const CDispList& list) const;
};

// Appends the surface's display object to the list's current group; null without one.
CDispTIN* DispAddTIN(CDispList& list, CDispDbEnt* entity, CVyTIN& surface);

} // namespace kx
