// The linear dimensions on the display: text, dimension line pieces around the text and the
// arrowheads, extension lines, arrowheads.
#include "database/dim_style.h"
#include "display/display_list.h"
#include "entities/dim_display.h"
#include "entities/dim_linear.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

namespace kx {

namespace dim_linear_display_detail {

// Arrowheads go outside the extension lines when they take more than this share of the line.
constexpr double kArrowRoom = 1.15;

// The ends of the dimension line, the direction a from e1 to e2, and whether the arrowheads sit
// outside the extension lines. BuildDisplay fills it once, so the line pieces and the arrowheads
// agree.
struct Layout {
    CGePoint e1, e2;
    double a = 0;
    bool outside = false;
};

// The dimension-line pieces (cut by the text frame) and then the four lists of the definition
// points and extension lines.
void BuildLines(const KxDbDimLinear& dim, const Layout& layout, const KxDimTextBlock& block, bool textShown,
                std::vector<KxDimPath>& paths)
{
    const KxDimStyleValues& style = dim.StyleValues();
    const KxDimArrowExtent first = DimArrowExtent(style, KxDimArrow::first);
    const KxDimArrowExtent second = DimArrowExtent(style, KxDimArrow::second);
    const CGePoint& e1 = layout.e1;
    CGePoint e2, t;
    // Turning everything about e1 by -a lays the dimension line level at e1.y with x1 on the left,
    // so the pieces below are plain x intervals. They are turned back by a before clipping.
    GetRotatedPoint(layout.e2, e1, -layout.a, e2);
    GetRotatedPoint(dim.textPoint, e1, -layout.a, t);
    const double x1 = e1.x, x2 = e2.x, y = e1.y, tx = t.x;
    const double half = style.textHorizontal == 1 ? 0 : block.width / 2;
    const bool outside = layout.outside;

    struct Piece {
        double from, to;
    };
    std::vector<Piece> pieces;
    // Arrowheads outside need a stub beyond each end, two arrow extents long or longer if the text
    // lies further out. With x1 = 0, x2 = 5, extent and trim 3, the pieces are -6 to -3, 0 to 5
    // and 8 to 11.
    if (outside) {
        const double start = tx < x1 - 2 * first.extent ? tx - half : x1 - 2 * first.extent;
        pieces.push_back({start, x1 - first.trim});
        pieces.push_back({x1, x2});
        const double end = tx > x2 + 2 * second.extent ? tx + half : x2 + 2 * second.extent;
        pieces.push_back({x2 + second.trim, end});
    } else {
        // Text beyond an end gets a piece running under it to its far edge: x1 = 0, tx = -4 and
        // half = 1 give -5 to 0.
        if (tx < x1)
            pieces.push_back({tx - half, x1});
        pieces.push_back({x1 + first.trim, x2 - second.trim});
        if (tx > x2)
            pieces.push_back({x2, tx + half});
    }
    const KxDimPath noFrame;
    for (const Piece& piece : pieces) {
        CGePoint from(piece.from, y), to(piece.to, y);
        RotatePoint(from, e1, layout.a);
        RotatePoint(to, e1, layout.a);
        ClipByTextFrame(from, to, textShown ? block.frame : noFrame, paths);
    }
    // Each call adds two lists, the lone definition point and the extension line. The two calls
    // make the 4 that BuildDisplay passes to EmitDimLines, so the numbers must change together.
    const auto extension = [&](const CGePoint& d, const CGePoint& e) {
        const double u = AngleFromPoints(e, d);
        CGePoint from, to;
        GetPolarPoint(d, u, style.extensionOffset, from);
        GetPolarPoint(e, u, style.extensionBeyond, to);
        paths.push_back({d});
        paths.push_back({from, to});
    };
    extension(dim.defPoint1, layout.e1);
    extension(dim.defPoint2, layout.e2);
}

} // namespace dim_linear_display_detail

void KxDbDimLinear::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace dim_linear_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const KxDimStyleValues& style = StyleValues();
    Layout layout;
    GetDimLine(layout.e1, layout.e2);
    // Taken from the ends and not from the angle member, since the feet can lie in the opposite
    // order along that angle and BuildLines needs x1 left of x2.
    layout.a = AngleFromPoints(layout.e2, layout.e1);
    const double reach =
        DimArrowExtent(style, KxDimArrow::first).extent + DimArrowExtent(style, KxDimArrow::second).extent;
    // With extents of 2.5 each, 5 * 1.15 = 5.75: a measured 5.5 puts the arrowheads outside, 6
    // keeps them inside.
    layout.outside = reach * kArrowRoom > measured_;

    KxDimTextBlock block;
    BuildDimTextBlock(DimStyle(), DimensionText(), textPoint, angle, block);
    const bool textShown = !block.glyphs.empty();
    if (textShown)
        EmitDimText(*this, *list, chain, block);
    std::vector<KxDimPath> paths;
    BuildLines(*this, layout, block, textShown, paths);
    EmitDimLines(*this, *list, chain, paths, 4);
    // The two arrowheads face opposite ways; half a turn more flips both when they go outside.
    const double turn = layout.outside ? kPi : 0;
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::first, layout.e1, layout.a + turn);
    EmitDimArrowhead(*this, *list, chain, KxDimArrow::second, layout.e2, layout.a + kPi + turn);
    list->colorSelector = 0;
}

} // namespace kx
