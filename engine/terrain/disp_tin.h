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

    // Where a point's mark and labels are drawn about its pixel, in screen pixels: the mark from one
    // pixel left and above to two right and below, the name's right end left of the point and its
    // bottom just below it, the number's start right of it and its bottom just above it, the height
    // centred under it.
    static constexpr int kMarkBefore = 1;
    static constexpr int kMarkAfter = 2;
    static constexpr int kNameGap = 5;
    static constexpr int kNumberGap = 4;
    static constexpr int kLabelLift = 1;
    static constexpr int kHeightDrop = 3;
    static constexpr int kHeightDecimals = 3;

    CDispTIN(CDispDbEnt* entity, CVyTIN& surface);

    // The plan box of the surface's points.
    void UpdateExtents() override;
    // Zoomed in enough for labels, the points' marks and labels reach past the box: as far as the
    // widest of each label in the screen's GUI font.
    KxScreenReach ReachPastExtents(double unitsPerScreenPixel) const override;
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
