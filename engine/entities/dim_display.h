#pragma once
// The pieces every dimension kind builds its display from: the text block (glyph outlines of the
// dimension text and the frame around them, laid out at the text point), the arrowheads of the
// style, and the emitters that turn them and the kinds' line lists into display objects of the right
// part colours.
#include "foundation/ge_point.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kx {

class CDispList;
class KxDbDim;
class KxDbDimStyle;
struct CGeInsertXform;
struct KxDimStyleValues;

// A run of points; one point is drawn as a dot, two or more as an open path.
using KxDimPath = std::vector<CGePoint>;

struct KxDimGlyph {
    KxDimPath box; // the cell's corners
    std::vector<KxDimPath> contours;
};

struct KxDimTextBlock {
    // A block ends after this many lists (a glyph takes its box, its contours and an end mark; the
    // frame one more): the characters beyond are dropped.
    static constexpr int kMaxLists = 196;

    std::vector<KxDimGlyph> glyphs;
    KxDimPath frame;   // closed, five points
    double width = 0;  // the glyphs' extent and the gap on both sides
    double height = 0; // the glyphs' extent
};

// Lays the text out in the style's text style and height at the anchor, turned by the angle (by
// none when the style keeps text horizontal, by a half turn more when it would read upside down),
// centred on the anchor or above it as the style places text. A lift, when given, replaces the
// style's distance above the anchor.
void BuildDimTextBlock(const KxDbDimStyle* style, std::u16string_view text, const CGePoint& anchor, double angle,
                       KxDimTextBlock& block, std::optional<double> lift = std::nullopt);
// A text at the angle (in [0, 2π]) reads upside down, or stands exactly on the turn of 0.
bool DimTextUpsideDownAt(double angle);
// The angle the block is turned by for a dimension angle.
double DimTextAngle(const KxDimStyleValues& style, double angle);

// The glyphs as glyph objects (text part), and the frame as a shape (line part) when the style draws
// one.
void EmitDimText(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, const KxDimTextBlock& block);
// The first lists as dimension lines, the last `extensionCount` as extension lines.
void EmitDimLines(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, const std::vector<KxDimPath>& paths,
                  size_t extensionCount);

// Which arrowhead of the style: the first, the second, the leader's.
enum class KxDimArrow { first, second, leader };

struct KxDimArrowExtent {
    double extent = 0; // how far the arrowhead reaches from its tip
    double trim = 0;   // how much a line ending at the tip is shortened
};
// For a code outside 0 to 19 (a block's identifier) both are 0.
KxDimArrowExtent DimArrowExtent(const KxDimStyleValues& style, KxDimArrow which);
// The arrowhead's outline with its tip at the point and its body along the direction; false for the
// code of no arrowhead (19).
bool BuildDimArrowhead(const KxDimStyleValues& style, KxDimArrow which, const CGePoint& tip, double direction,
                       KxDimPath& outline, bool& filled);
// Builds and emits the arrowhead (arrow part) when there is one.
void EmitDimArrowhead(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, KxDimArrow which, const CGePoint& tip,
                      double direction);

// The path cut where it enters and leaves the text frame: no crossing, the whole path; two or more,
// the pieces before the nearer and after the farther crossing; one, the piece outside the frame.
void ClipByTextFrame(const CGePoint& start, const CGePoint& end, const KxDimPath& frame, std::vector<KxDimPath>& out);

} // namespace kx
