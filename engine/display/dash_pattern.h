#pragma once
// Cuts outlines into the dashes, gaps and dots of a linetype at paint time. Pens are always solid, so
// this walker is the only place where dash patterns become visible. It works on world points: a path
// starts it at its first point and walks it to each following point, so the pattern flows on around
// the path's corners and starts afresh with the next path.
#include "database/linetype.h"
#include "foundation/ge_point.h"

#include <cstddef>

namespace platform {
class Canvas;
}

namespace kx {

class CDispList;

// One repetition must span this many pixels for the pattern to be drawn: finer it would blur into a
// grey line, coarser it could not be told from a solid one (and would cost a walk for nothing).
inline constexpr double kDashMinPixels = 10;
inline constexpr double kDashMaxPixels = 3000;

// The pattern has elements and one repetition, at the linetype scale, spans kDashMinPixels to
// kDashMaxPixels on screen.
bool PatternFitsScreen(const KxLinetypePattern& pattern, double linetypeScale, double unitsPerPixel);

class KxDashPattern {
public:
    // The pattern must have elements of some total length (PatternFitsScreen).
    KxDashPattern(const KxLinetypePattern& pattern, platform::Canvas& dc, const CDispList& list);

    // Begins at the point with element 0 whole. Width 0 draws one-pixel dashes and dots; a width
    // draws dashes as filled bands and dots as filled discs of that width.
    void Start(const CGePoint& first, double linetypeScale, double width);
    // Walks on to the target, which becomes the current point; a step below 1e-6 leaves the walker
    // where it is. With last the line ends there: a gap left open at the end is closed by a dot (when
    // the pattern starts with a dot) or a dash, so that the end of the line shows. Only the stretch
    // near the list's visible box is drawn piece by piece.
    void WalkTo(const CGePoint& target, bool last);

private:
    double ElementLength(size_t index) const;
    void DrawDot(const CGePoint& at);
    void DrawDash(const CGePoint& from, const CGePoint& to, const CGePoint& direction);
    // A glyph contour of a shape or text element, placed at the point.
    void DrawOutline(const CGePoint& at, const CGePoint& direction, const KxLinetypePattern::Item& item);

    const KxLinetypePattern& pattern_;
    platform::Canvas& dc_;
    const CDispList& list_;
    CGePoint current_;
    double scale_ = 1;
    double halfWidth_ = 0;
    size_t element_ = 0;
    double remaining_ = 0;  // of the current element, world units
    double repetition_ = 0; // the whole pattern, world units
};

} // namespace kx
