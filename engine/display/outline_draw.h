#pragma once
// How shapes, circles and arcs put their outlines and fills on screen: the choice the pass and the
// pan settings leave them (fill or outline, dash pattern, band width), and the drawing of a chain of
// world points as a dashed line, a wide band or one polyline, through the list's shared buffers.
#include "foundation/ge_point.h"
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <span>

namespace platform {
class Canvas;
}

namespace kx {

class CDispList;
struct KxLinetypePattern;

// A width counts only above this many pixels; thinner outlines are drawn as one-pixel lines.
inline constexpr double kWideMinPixels = 1.75;
// Points of one converted chain; its last point is always kept on top of these.
inline constexpr size_t kMaxChainPoints = 16380;

// The world width when it is wide on screen, else 0.
double WideWidth(double width, double unitsPerPixel);

struct KxOutlineDraw {
    bool fill = false;                          // the interior is filled, else only the outline is drawn
    const KxLinetypePattern* pattern = nullptr; // the outline's dash pattern, or none for a solid outline
    double width = 0;                           // world width of the outline band, 0 for a thin outline
};

// The drag pass draws outlines only, thin and solid. Panning draws thin outlines, solid unless the
// linetypes are kept (PANLTYPE), and fills only with PANFILLING. A pattern that does not fit the
// screen is dropped.
KxOutlineDraw ChooseOutlineDraw(const CDispList& list, bool filled, const KxLinetypePattern* pattern,
                                double linetypeScale, double width);

// The points converted into the list's shared device-point buffer.
std::span<const platform::Point> ToDevicePoints(CDispList& list, std::span<const CGePoint> points);

// The chain as the outline says: walked by its dash pattern, as a band of its width, or as one
// polyline.
void DrawChain(platform::Canvas& dc, CDispList& list, std::span<const CGePoint> chain, const KxOutlineDraw& how,
               double linetypeScale);

// The chain as a filled band of the width centred on it, each vertex offset along its corner's
// bisector; a chain whose last point repeats its first exactly is taken as closed. Nothing when the
// band's outline (two points per vertex) would not fit kMaxChainPoints − 2.
void DrawWideBand(platform::Canvas& dc, CDispList& list, std::span<const CGePoint> chain, double width);

// Fills the path just ended in the context, stroking its outline too when asked. Passes other than
// the normal one always stroke and fill. In the normal pass a brush with alpha below 255 blends the
// fill through the list's work bitmap when the object allows it (blendable), else it fills opaque.
void FillEndedPath(platform::Canvas& dc, CDispList& list, uint32_t fillColor, bool outline, bool blendable);

} // namespace kx
