// The dimension text block and the emitters of text and lines.
#include "entities/dim_display.h"

#include "database/dim_style.h"
#include "database/text_style.h"
#include "display/disp_char.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "entities/dim.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace dim_display_detail {

// Applied twice: to each contour when the block is built, and to all contours of a glyph together
// when it is emitted.
constexpr int kMaxGlyphPoints = 2048;
constexpr int kMaxContours = 160;
constexpr double kFrameInset = 0.0001;
constexpr double kFramedLift = 1.9;
// The text reads upright within these turns; outside them it is turned a half turn more.
constexpr double kUprightEnd = 1.5717963267948964;
// This is 3π/2 plus 0.001, as kUprightEnd is π/2 plus 0.001. Text at exactly π/2 is therefore left
// as it is, and text at exactly 3π/2 is turned over to read the same way.
constexpr double kUprightStart = 4.71338898038469;
constexpr double kUprightLast = 6.282185307179586;

// The defaults are static so that the returned reference stays valid when there is no style.
const KxDimStyleValues& ValuesOf(const KxDbDimStyle* style)
{
    static const KxDimStyleValues defaults;
    return style ? style->values : defaults;
}

KxFont* FontOf(const KxDbDimStyle* style)
{
    return style && style->TextStyle() ? style->TextStyle()->Font() : nullptr;
}

// Moves the block's point (dx, dy) onto the anchor and turns the path about it. The subtraction
// has to come before the turn, because dx and dy are measured in the unturned block.
void Transform(const CGePoint& anchor, double cosA, double sinA, double dx, double dy, KxDimPath& path)
{
    for (CGePoint& p : path) {
        const double x = p.x - dx, y = p.y - dy;
        p.Set(anchor.x + x * cosA - y * sinA, anchor.y + x * sinA + y * cosA);
    }
}

KxDimPath PointsOf(const CGeVertexList& list, size_t most)
{
    KxDimPath points;
    for (const CGeVertex* v = list.First(); v && points.size() < most; v = v->NextVertex())
        points.push_back(v->point);
    return points;
}

// Adds the paths as one open shape; single points become dots.
void EmitGroup(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, const KxDimPath* first, size_t count)
{
    std::vector<CGePoint> points;
    std::vector<int> sizes;
    for (size_t i = 0; i < count; ++i) {
        const KxDimPath& path = first[i];
        // Dots are added to the list at once, while longer paths are gathered into one shape after
        // the loop; an empty path adds nothing.
        if (path.size() == 1) {
            DispAddLine(list, &dim, TransformByInsertChain(path[0], chain));
        } else if (path.size() >= 2) {
            for (const CGePoint& p : path)
                points.push_back(TransformByInsertChain(p, chain));
            sizes.push_back(int(path.size()));
        }
    }
    // With dots only, or no paths at all, there is no shape to add.
    if (sizes.empty())
        return;
    if (CDispShape* shape = DispAddShape(list, &dim, int(points.size()), int(sizes.size()), false, 1, nullptr, false))
        shape->SetVertices(points, sizes);
}

} // namespace dim_display_detail

bool DimTextUpsideDownAt(double angle)
{
    using namespace dim_display_detail;
    return !(angle > 0 && angle < kUprightEnd) && !(angle > kUprightStart && angle < kUprightLast);
}

double DimTextAngle(const KxDimStyleValues& style, double angle)
{
    if (style.textHorizontal == 1)
        return 0;
    // DimTextUpsideDownAt is also true for exactly 0, because its comparisons are strict, so 0 is
    // excluded here to keep level text unturned. The sum is not brought back below 2π: an angle of
    // 4 gives about 7.14, which is fine for the sine and cosine it is used in.
    return angle != 0 && DimTextUpsideDownAt(angle) ? angle + kPi : angle;
}

// Lays the glyphs out unturned from the origin, measures them, builds the frame from that extent
// and only then moves everything to the anchor. The extent has to be complete before the first
// point moves, as centring depends on it.
void BuildDimTextBlock(const KxDbDimStyle* style, std::u16string_view text, const CGePoint& anchor, double angle,
                       KxDimTextBlock& block, std::optional<double> lift)
{
    using namespace dim_display_detail;
    const KxDimStyleValues& values = ValuesOf(style);
    KxFont* font = FontOf(style);
    block = KxDimTextBlock{};
    KxGlyphPlacement placement;
    placement.Set(CGePoint(), values.textHeight, 1, 0, 0, false, false, 0);
    const int quality = std::max(1, CurrentOptions().charQuality);
    // Stands in for a character the font lacks, and for every character when the style has no
    // font, so the loop needs no null checks.
    const KxGlyph empty;
    double maxX = 0, maxY = 0;
    int lists = 0;
    CGeVertexList contour;
    for (char16_t c : text) {
        const KxGlyph* found = font ? font->GetGlyph(c) : nullptr;
        const KxGlyph& glyph = found ? *found : empty;
        // A space only advances the placement. It takes no room in the list count, and trailing
        // spaces do not widen the extent, which comes from the glyph boxes.
        if (c != u' ') {
            KxDimGlyph placed;
            PlaceGlyphContour(contour, glyph, placement, 0, 0);
            placed.box = PointsOf(contour, 4);
            for (const CGePoint& p : placed.box) {
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
            for (int i = 0; i < glyph.ContourCount() && i < kMaxContours; ++i) {
                // The first contour that cannot be placed ends the glyph; those already placed are
                // kept.
                if (!PlaceGlyphContour(contour, glyph, placement, i, quality))
                    break;
                placed.contours.push_back(PointsOf(contour, kMaxGlyphPoints));
            }
            lists += 2 + int(placed.contours.size());
            block.glyphs.push_back(std::move(placed));
            // Tested after the glyph is stored, so the one that reaches the limit stays. With one
            // contour each, a glyph counts 3: 65 glyphs make 195, and the 66th makes 198 and is
            // the last.
            if (lists >= KxDimTextBlock::kMaxLists)
                break;
        }
        placement.Advance(glyph, nullptr, &placement.insertion);
    }
    // The sign of textGap only tells whether a frame is drawn; the distance is its absolute value.
    const double gap = std::fabs(values.textGap);
    const double g = gap - kFrameInset;
    // For a gap of 1 and glyphs 10 wide and 3 high, the frame runs from (-0.9999, -0.9999) to
    // (10.9999, 3.9999), while width is 12 and height 3. It is built even when the style draws
    // none, so callers can clip lines with it.
    block.frame = {{-g, -g}, {-g, maxY + g}, {maxX + g, maxY + g}, {maxX + g, -g}, {-g, -g}};
    block.width = 2 * gap + maxX;
    block.height = maxY;

    const double dx = maxX / 2;
    double dy = maxY / 2;
    // A negative dy raises the text: its base line ends up that far above the anchor. For a framed
    // style with textGap -1 it is 1.9 above, which leaves the frame's lower edge about 0.9 above
    // the anchor.
    if (lift)
        dy = -*lift;
    else if (values.textVertical == 1)
        dy = values.textGap < 0 ? -kFramedLift * gap : -gap;
    const double a = DimTextAngle(values, angle);
    const double cosA = std::cos(a), sinA = std::sin(a);
    for (KxDimGlyph& glyph : block.glyphs) {
        Transform(anchor, cosA, sinA, dx, dy, glyph.box);
        for (KxDimPath& path : glyph.contours)
            Transform(anchor, cosA, sinA, dx, dy, path);
    }
    Transform(anchor, cosA, sinA, dx, dy, block.frame);
}

void EmitDimText(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, const KxDimTextBlock& block)
{
    using namespace dim_display_detail;
    const KxDbDimStyle* style = dim.DimStyle();
    const KxDimStyleValues& values = ValuesOf(style);
    KxFont* font = FontOf(style);
    const bool filled = font && font->HeaderFlag() != 0;
    const double size = values.textHeight * ChainScale(chain);
    list.colorSelector = kDimPartText;
    std::vector<CGePoint> points;
    std::vector<int> sizes;
    for (const KxDimGlyph& glyph : block.glyphs) {
        points.clear();
        sizes.clear();
        for (const KxDimPath& contour : glyph.contours) {
            int taken = 0;
            for (const CGePoint& p : contour) {
                // The limit counts the points of the whole glyph. A contour cut short keeps the
                // points taken so far, and later ones add no size, so the sizes still sum to the
                // number of points.
                if (points.size() >= size_t(kMaxGlyphPoints))
                    break;
                points.push_back(TransformByInsertChain(p, chain));
                ++taken;
            }
            if (taken > 0)
                sizes.push_back(taken);
        }
        CGePoint box[4];
        // A box with fewer than four corners is filled up with the transformed origin.
        for (size_t i = 0; i < 4; ++i)
            box[i] = TransformByInsertChain(i < glyph.box.size() ? glyph.box[i] : CGePoint(), chain);
        if (CDispChar* shape = DispAddChar(list, &dim, int(points.size()), int(sizes.size()), size, filled))
            shape->SetOutline(box, points, sizes);
    }
    // The frame is a line, not text, so it changes to the line colour after the last glyph.
    if (values.textGap < 0) {
        list.colorSelector = kDimPartLine;
        dim_display_detail::EmitGroup(dim, list, chain, &block.frame, 1);
    }
    list.colorSelector = 0;
}

void EmitDimLines(KxDbDim& dim, CDispList& list, const CGeInsertXform* chain, const std::vector<KxDimPath>& paths,
                  size_t extensionCount)
{
    // A count larger than the list makes every path an extension line instead of wrapping below
    // zero. With five paths and a count of 2, the first three are dimension lines.
    const size_t lines = paths.size() - std::min(extensionCount, paths.size());
    list.colorSelector = kDimPartLine;
    dim_display_detail::EmitGroup(dim, list, chain, paths.data(), lines);
    list.colorSelector = kDimPartExtension;
    dim_display_detail::EmitGroup(dim, list, chain, paths.data() + lines, paths.size() - lines);
    list.colorSelector = 0;
}

void ClipByTextFrame(const CGePoint& start, const CGePoint& end, const KxDimPath& frame, std::vector<KxDimPath>& out)
{
    CGeVertexList box;
    for (const CGePoint& p : frame)
        box.AddPoint(p);
    CGePoint crossings[8];
    // An empty frame counts as no crossing, so the line stays whole. So does a line lying entirely
    // inside the frame, as only crossings with its edges are found.
    const int n = frame.empty() ? 0 : GeIntersectSegVertexList(CGeLine(start, end), box, 0, crossings, 8);
    if (n == 0) {
        out.push_back({start, end});
        return;
    }
    if (n == 1) {
        // A start on the frame's edge is treated like one inside: the piece from the crossing to
        // the end is kept.
        if (PointInPolygon(start, box) != kGeOutside)
            out.push_back({crossings[0], end});
        else
            out.push_back({start, crossings[0]});
        return;
    }
    const auto nearer = [&](const CGePoint& a, const CGePoint& b) { return start.DistanceTo(a) < start.DistanceTo(b); };
    // The crossings are ranked by distance from the start, so their order in the array does not
    // matter. For a line from (0, 0) to (10, 0) and a frame from x = 4 to x = 6, the pieces are
    // (0, 0)-(4, 0) and (6, 0)-(10, 0).
    const CGePoint* nearest = std::min_element(crossings, crossings + std::min(n, 8), nearer);
    const CGePoint* farthest = std::max_element(crossings, crossings + std::min(n, 8), nearer);
    out.push_back({start, *nearest});
    out.push_back({*farthest, end});
}

} // namespace kx
