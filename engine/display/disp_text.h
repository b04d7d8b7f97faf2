#pragma once
// A text drawn in one line with its style's font. It is measured and laid out once, when made: its
// box around the insertion point and the anchor where the baseline starts, both from the alignment.
// A fixed-pixel style keeps its size in pixels at every zoom: its box and anchor are then pixel
// offsets from the insertion point's device position (y upwards), and the text is never culled.
#include "display/display_object.h"
#include "platform/gfx/geometry.h"

#include <string>
#include <string_view>

namespace kx {

class CDispTStyle;

class CDispText : public CDispObj {
public:
    // An empty text is shown as "?".
    CDispText(CDispDbEnt* entity, CDispTStyle& textStyle, std::u16string_view content, const CGePoint& insertionPoint,
              int textAlignment, platform::Point offset);

    // Fixed-pixel: the insertion point, size 0; else the box with what the face's accents and
    // descenders reach past it, size the text's height.
    void UpdateExtents() override;
    bool IsInfinite() const override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // The box's outline crosses the rectangle, or the rectangle's centre lies in the box.
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool IsFilled() const override { return true; }
    double Size() const override { return size; }

    CDispTStyle* style;
    std::u16string text;
    CGePoint insertion;
    CGePoint anchor; // the baseline start handed to the text output
    platform::Point pixelOffset;
    int alignment;      // 0-8: bottom, middle, top rows of left, centre, right; others as 0
    unsigned textAlign; // platform::text_align flags
    double width = 0;
    double height = 0;
    double size = 0; // the height once the extents are known; 0 at a fixed pixel size
    // How far the face's glyphs may reach below the baseline and above it, in world units (0 at a
    // fixed pixel size).
    double descent = 0;
    double ascent = 0;
    CGePoint corners[4]; // lower-left, lower-right, upper-right, upper-left before the style's turn

private:
    // Width and height from the text's extent in the style's font; false when it cannot be measured.
    bool Measure();
    void LayOut();
    // The box corners in device pixels.
    void PixelCorners(const CDispList& list, platform::Point out[4]) const;
};

} // namespace kx
