/*
 * Turns one placed glyph into output, either as a glyph object on a display list or as polylines
 * and drawn paths for exploded text. A caller gets the glyph from GlyphOrDefault and a placement,
 * for formatted text from LayoutItemPlacement, and hands both to a display or an explode function.
 * The display side maps the placed points through the insert chain; the explode side has no chain
 * and keeps them where the placement puts them. Both explode functions go through TraceGlyph, so
 * their contours agree.
 */
#include "entities/glyph_output.h"

#include "database/block.h"
#include "display/disp_char.h"
#include "display/display_builders.h"
#include "entities/derived_entity.h"
#include "entities/drawn_path.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/formatted_text.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/ge_glyph.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace glyph_output_detail {

// What one character may put on the display.
constexpr int kMaxContours = 160;
constexpr size_t kMaxPoints = 2048;
constexpr int kPreviewQuality = 2;

} // namespace glyph_output_detail

int GlyphQuality(int mode)
{
    // Raised to at least 1, so an option of 0 still gives a usable step count. With a charQuality
    // of 8, mode 1 gives 2 and other modes 8; with 1, both give 1.
    const int quality = std::max(1, CurrentOptions().charQuality);
    return mode == 1 ? std::min(quality, glyph_output_detail::kPreviewQuality) : quality;
}

bool IsFilledFont(const KxFont* font)
{
    return font && font->HeaderFlag() != 0;
}

const KxGlyph& GlyphOrDefault(KxFont* font, uint32_t code)
{
    // Made once, on the first call, and shared afterwards, so the returned reference does not
    // dangle.
    static const KxGlyph defaultGlyph = [] {
        KxGlyph made;
        made.Init();
        return made;
    }();
    const KxGlyph* glyph = font ? font->GetGlyph(code) : nullptr;
    return glyph ? *glyph : defaultGlyph;
}

void AddPlacedGlyph(CDispList& list, KxDbEntity& entity, const KxGlyph& glyph, const KxGlyphPlacement& placement,
                    const CGeInsertXform* chain, int quality, double size, bool filled)
{
    using namespace glyph_output_detail;
    std::vector<CGePoint> points;
    // The points of all contours lie in one flat array, and each entry here says how many belong
    // to one contour.
    std::vector<int> sizes;
    CGeVertexList contour;
    for (int c = 0; c < glyph.ContourCount() && c < kMaxContours; ++c) {
        PlaceGlyphContour(contour, glyph, placement, c, quality);
        int count = 0;
        // The point limit is shared by the whole glyph: the contour that reaches it is cut short,
        // and later ones add no points and therefore no size.
        for (const CGeVertex* v = contour.First(); v && points.size() < kMaxPoints; v = v->NextVertex()) {
            points.push_back(TransformByInsertChain(v->point, chain));
            ++count;
        }
        if (count > 0)
            sizes.push_back(count);
    }
    CDispChar* shape = DispAddChar(list, &entity, int(points.size()), int(sizes.size()), size, filled);
    if (!shape)
        return;
    // The outline points are already copied out, so the list can be reused for the glyph cell,
    // asked for with quality 0, a value GlyphQuality does not return.
    PlaceGlyphContour(contour, glyph, placement, 0, 0);
    CGePoint box[4];
    contour.GetPoints(box, 4);
    for (CGePoint& corner : box)
        TransformByInsertChainInPlace(chain, corner);
    shape->SetOutline(box, points, sizes);
}

KxGlyphPlacement LayoutItemPlacement(const KxMText& text, const KxLayoutItem& item, const CGePoint& origin,
                                     double cosine, double sine)
{
    // The offset is added before the turn, so a raised character moves square to its baseline. At
    // cosine 0 and sine 1, an item at x 10, y 2 with offset 1 lands at the origin plus (-3, 10).
    const double y = item.y + item.yOffset;
    KxGlyphPlacement placement;
    placement.Set({origin.x + item.x * cosine - y * sine, origin.y + item.x * sine + y * cosine}, item.height,
                  item.widthFactor, text.rotation, item.oblique, false, text.mirror != 0, 0);
    return placement;
}

void AddLayoutItem(CDispList& list, KxDbEntity& entity, const KxLayoutItem& item, const KxGlyphPlacement& placement,
                   const CGeInsertXform* chain, int quality, double size)
{
    const KxGlyph& glyph = GlyphOrDefault(item.font, item.code);
    // A space draws no glyph but still reaches the line code below, so an underline runs on
    // between words.
    if (item.code > u' ')
        AddPlacedGlyph(list, entity, glyph, placement, chain, quality, size, IsFilledFont(item.font));
    CGePoint start, end;
    if (item.flags & kLayoutOverline) {
        GetOverlineSegment(glyph, placement, start, end);
        DispAddSegment(list, &entity, TransformByInsertChain(start, chain), TransformByInsertChain(end, chain), false);
    }
    if (item.flags & kLayoutUnderline) {
        GetUnderlineSegment(glyph, placement, start, end);
        DispAddSegment(list, &entity, TransformByInsertChain(start, chain), TransformByInsertChain(end, chain), false);
    }
}

namespace glyph_output_detail {

// The polyline (fit 102, closed for a filled font) traces the glyph's points: a point without pen
// gets weight 1, the last of each contour the path end.
void TraceGlyph(KxDbPolyline& polyline, const KxGlyph& glyph, const KxGlyphPlacement& placement, bool filled)
{
    polyline.SetFitType(kPlineFitLinQuad);
    polyline.SetClosed(filled);
    // Runs on across contours, because the glyph numbers its points in one sequence.
    int index = 0;
    for (int c = 0; c < glyph.ContourCount(); ++c) {
        KxVertex* last = nullptr;
        for (int k = 0; k < glyph.contourSizes[size_t(c)]; ++k, ++index) {
            CGePoint at;
            uint8_t pen = 1;
            if (!placement.TransformPoint(glyph, index, at, &pen))
                break;
            last = polyline.AddVertex(at, pen == 0 ? 1.0 : 0.0, 0, 0);
        }
        if (last)
            last->flags |= kVertexPathEnd;
    }
}

} // namespace glyph_output_detail

void ExplodeGlyph(const KxDbEntity& source, const KxGlyph& glyph, const KxGlyphPlacement& placement, bool filled,
                  int& made, int* count, KxDbEntity** first)
{
    if (glyph.PointCount() < 2 || !source.Block())
        return;
    KxDbPolyline* polyline = NewPolyline(*source.Block());
    if (!polyline)
        return;
    glyph_output_detail::TraceGlyph(*polyline, glyph, placement, filled);
    TakeSourceProperties(*polyline, source);
    polyline->SetFlagBits(kEntFlagRefresh, true);
    // Set after the source's properties are taken, so the font has the last word on the fill.
    polyline->SetFilled(filled);
    if (count)
        ++*count;
    // The count runs over all glyphs of one explode, so it must start at 0 and be tested before it
    // is raised.
    if (first && made == 0)
        *first = polyline;
    ++made;
}

void AddGlyphStrokes(KxExplodedCopy& copy, const KxGlyph& glyph, const KxGlyphPlacement& placement, bool filled,
                     int quality)
{
    // A polyline of no block: it only gives its drawn path.
    KxDbPolyline traced(nullptr);
    glyph_output_detail::TraceGlyph(traced, glyph, placement, filled);
    CVyList path;
    // The path ends set by TraceGlyph split the polyline again, so contours can be fetched by
    // index as sub-paths.
    for (int c = 0; c < glyph.ContourCount(); ++c)
        if (KxGenVer::BuildSubPath(traced, c, path, quality))
            AddExplodedPath(copy, path);
}

} // namespace kx
