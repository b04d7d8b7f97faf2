// The single-line text laid out glyph by glyph: its baseline from the alignment, its glyph objects on
// the display and its characters exploded into polylines.
#include "database/text_style.h"
#include "display/disp_char.h"
#include "display/display_builders.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "entities/text.h"
#include "foundation/engine_options.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace text_layout_detail {

// What one character may put on the display.
constexpr int kMaxContours = 160;
constexpr int kMaxPoints = 2048;
constexpr int kPreviewQuality = 2;

// The outlined box drawn for a character the font lacks.
const KxGlyph& DefaultGlyph()
{
    static const KxGlyph glyph = [] {
        KxGlyph made;
        made.Init();
        return made;
    }();
    return glyph;
}

const KxGlyph& GlyphOf(KxFont* font, char16_t code)
{
    const KxGlyph* glyph = font ? font->GetGlyph(code) : nullptr;
    return glyph ? *glyph : DefaultGlyph();
}

// The advance of the whole string from the origin: no rotation, slant or flags.
double TotalAdvance(KxFont* font, std::u16string_view shown, double height, double widthFactor, double charSpace)
{
    KxGlyphPlacement placement;
    placement.Set({}, height, widthFactor, 0, 0, false, false, charSpace);
    for (char16_t c : shown)
        placement.Advance(GlyphOf(font, c), nullptr, &placement.insertion);
    return placement.insertion.x;
}

// The larger of the scale factors the chain applies, 1 without one.
double ChainScale(const CGeInsertXform* chain)
{
    double scaleX = 1, scaleY = 1;
    for (; chain; chain = chain->next) {
        scaleX *= std::fabs(chain->scaleX);
        scaleY *= std::fabs(chain->scaleY);
    }
    return std::max(scaleX, scaleY);
}

bool IsBlank(std::u16string_view shown)
{
    return std::all_of(shown.begin(), shown.end(), [](char16_t c) { return c == u' '; });
}

} // namespace text_layout_detail

KxFont* KxDbText::FontOf() const
{
    return style_ ? style_->Font() : nullptr;
}

bool KxDbText::StyleHidesText() const
{
    return style_ && style_->styleFlag != 0;
}

template <class Visit>
void KxDbText::ForEachGlyph(Visit visit) const
{
    KxFont* font = FontOf();
    KxGlyphPlacement placement;
    placement.Set(baseStart, ShownHeight(), ShownWidthFactor(), rotation, ShownOblique(),
                  (genFlags & kTextUpsideDown) != 0, (genFlags & kTextBackward) != 0, charSpace);
    for (char16_t c : ShownString()) {
        const KxGlyph& glyph = text_layout_detail::GlyphOf(font, c);
        if (c != u' ')
            visit(glyph, placement);
        placement.Advance(glyph, nullptr, &placement.insertion);
    }
}

void KxDbText::ComputeGeometry()
{
    using namespace text_layout_detail;
    if (!style_)
        return;
    KxFont* font = FontOf();
    baseStart = position;
    if (!font)
        return;
    const std::u16string shown = ShownString();
    const double h = ShownHeight(), w = ShownWidthFactor();
    if (UsesAlignPoint()) {
        rotation = AngleFromPoints(alignPoint, position);
        const double d = position.DistanceTo(alignPoint);
        // Without a character to measure, the height or width factor keeps its value rather than
        // becoming infinite.
        if (alignment == kTextFit) {
            const double advance = TotalAdvance(font, shown, h, 1, charSpace);
            if (advance > 0)
                widthFactor = d / advance;
        } else {
            const double advance = TotalAdvance(font, shown, 1, w, charSpace);
            if (advance > 0)
                height = d / advance;
        }
        length = d;
        return;
    }
    const double ax = TotalAdvance(font, shown, h, w, charSpace);
    const bool backward = (genFlags & kTextBackward) != 0;
    const bool upsideDown = (genFlags & kTextUpsideDown) != 0;
    const int column = alignment % 3; // 0 left, 1 centre, 2 right
    const int row = alignment / 3;    // 0 bottom, 1 middle, 2 top
    const double across = column * ax / 2;
    const double up = row * h / 2;
    baseStart.x += backward ? across : -across;
    baseStart.y += upsideDown ? up : -up;
    CGePoint advance(ax, 0);
    if (rotation != 0) {
        RotatePoint(baseStart, position, rotation);
        RotatePoint(advance, CGePoint(), rotation);
    }
    alignPoint = {baseStart.x + advance.x, baseStart.y + advance.y};
    length = ax;
}

void KxDbText::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    using namespace text_layout_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    if (IsBlank(ShownString())) {
        DispAddPoint(*list, this, TransformByInsertChain(position, chain), 0, 0);
        return;
    }
    if (StyleHidesText())
        return;
    int quality = std::max(1, CurrentOptions().charQuality);
    if (mode == 1)
        quality = std::min(quality, kPreviewQuality);
    KxFont* font = FontOf();
    const bool filled = font && font->HeaderFlag() != 0;
    const double glyphSize = ShownHeight() * ChainScale(chain);
    std::vector<CGePoint> points;
    std::vector<int> sizes;
    CGeVertexList contour;
    ForEachGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        points.clear();
        sizes.clear();
        for (int c = 0; c < glyph.ContourCount() && c < kMaxContours; ++c) {
            PlaceGlyphContour(contour, glyph, placement, c, quality);
            int size = 0;
            for (const CGeVertex* v = contour.First(); v && points.size() < size_t(kMaxPoints); v = v->NextVertex()) {
                points.push_back(TransformByInsertChain(v->point, chain));
                ++size;
            }
            if (size > 0)
                sizes.push_back(size);
        }
        CDispChar* shape = DispAddChar(*list, this, int(points.size()), int(sizes.size()), glyphSize, filled);
        if (!shape)
            return;
        PlaceGlyphContour(contour, glyph, placement, 0, 0);
        CGePoint box[4];
        contour.GetPoints(box, 4);
        for (CGePoint& corner : box)
            TransformByInsertChainInPlace(chain, corner);
        shape->SetOutline(box, points, sizes);
    });
}

bool KxDbText::Explode(int* count, KxDbEntity** first)
{
    if (StyleHidesText() || !Block())
        return false;
    KxFont* font = FontOf();
    const bool filled = font && font->HeaderFlag() != 0;
    int made = 0;
    ForEachGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        if (glyph.PointCount() < 2)
            return;
        KxDbPolyline* polyline = NewPolyline(*Block());
        if (!polyline)
            return;
        polyline->SetFitType(kPlineFitLinQuad);
        polyline->SetClosed(filled);
        int index = 0;
        for (int c = 0; c < glyph.ContourCount(); ++c) {
            KxVertex* last = nullptr;
            for (int k = 0; k < glyph.contourSizes[size_t(c)]; ++k, ++index) {
                CGePoint at;
                uint8_t pen = 1;
                if (!placement.TransformPoint(glyph, index, at, &pen))
                    break;
                last = polyline->AddVertex(at, pen == 0 ? 1.0 : 0.0, 0, 0);
            }
            if (last)
                last->flags |= kVertexPathEnd;
        }
        TakeSourceProperties(*polyline, *this);
        polyline->SetFlagBits(kEntFlagRefresh, true);
        polyline->SetFilled(filled);
        if (count)
            ++*count;
        if (first && made == 0)
            *first = polyline;
        ++made;
    });
    return made > 0;
}

} // namespace kx
