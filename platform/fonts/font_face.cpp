/*
 * Opens one font file at one pixel height and serves its metrics, glyph outlines and character
 * coverage. The constructor derives a single factor from design units to pixels, which the font
 * metrics and all later outlines share. Outline loads a glyph unscaled into the face's slot, then
 * measures it and rebuilds its contours before another load can replace it. Every open face holds
 * a reference to the common FreeType library.
 */
#include "platform/fonts/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace platform {

namespace font_face_detail {

constexpr int kDefaultCellHeight = 16;

// One FreeType library for all open faces, alive as long as any face is.
std::shared_ptr<FT_LibraryRec_> SharedLibrary()
{
    // Weak, so this cache does not itself keep the library alive: once the last face closes, the
    // next call starts a new one.
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (auto library = shared.lock())
        return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0)
        return nullptr;
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

// The face's vertical extent in design units, as Windows takes it: the OS/2 table's Windows ascent
// and descent, or the horizontal header's when the font has no usable OS/2 table.
struct DesignMetrics {
    double ascent = 0;
    double descent = 0;
    double externalLeading = 0;
    double averageWidth = 0;
};

DesignMetrics ReadDesignMetrics(FT_Face face)
{
    DesignMetrics m;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Two zero Windows values would give
    // a cell of no height, so they count as unusable too.
    bool useOs2 = os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0;
    m.ascent = useOs2 ? os2->usWinAscent : face->ascender;
    m.descent = useOs2 ? os2->usWinDescent : -face->descender;
    m.averageWidth = os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : face->max_advance_width / 2.0;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        double hheaHeight = hhea->Ascender - hhea->Descender;
        // The line gap shrinks by whatever the cell already exceeds the header's height: gap 200,
        // cell 2384 and header height 2300 leave 116. It never goes below zero.
        m.externalLeading = std::max(0.0, hhea->Line_Gap - ((m.ascent + m.descent) - hheaHeight));
    }
    return m;
}

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

OutlinePoint ScaledPoint(const FT_Vector& v, bool onCurve, double scale)
{
    return {v.x * scale, v.y * scale, onCurve};
}

// One TrueType contour rearranged to start on the curve (see OutlineContour).
OutlineContour ReadContour(const FT_Outline& outline, int first, int last, double scale)
{
    int n = last - first + 1;
    auto on = [&](int i) { return FT_CURVE_TAG(outline.tags[first + i]) == FT_CURVE_TAG_ON; };
    auto point = [&](int i) { return ScaledPoint(outline.points[first + i], on(i), scale); };
    OutlineContour contour;
    contour.reserve(n + 2);
    int start = 0;
    while (start < n && !on(start))
        ++start;
    if (start == n) {
        // Only control points: the contour starts midway between the last and the first.
        OutlinePoint a = point(n - 1), b = point(0);
        OutlinePoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2, true};
        contour.push_back(middle);
        for (int i = 0; i < n; ++i)
            contour.push_back(point(i));
        contour.push_back(middle);
        return contour;
    }
    // The modulo wraps round to the control points skipped above. Points off, on, on, off come out
    // as 1, 2, 3, 0, and since 0 is a control point, 1 is repeated to end the last curve.
    for (int i = 0; i < n; ++i)
        contour.push_back(point((start + i) % n));
    if (!contour.back().onCurve)
        contour.push_back(contour.front());
    return contour;
}

// ReadContour tells only on-curve from off-curve, so a cubic control point would pass for a
// quadratic one. Outline refuses such glyphs.
bool HasCubicPoints(const FT_Outline& outline)
{
    for (int i = 0; i < outline.n_points; ++i)
        if (FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_CUBIC)
            return true;
    return false;
}

GlyphMetrics MeasureGlyph(const FT_Outline& outline, double advance, double scale)
{
    GlyphMetrics m;
    m.cellIncX = Round(advance * scale);
    if (outline.n_points == 0)
        return m; // a blank glyph has a 1 by 1 box at the pen position, as on Windows
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    // Edges round outwards so that no part is cut: 10.2 to 14.1 becomes 10 to 15, five pixels
    // wide.
    int left = static_cast<int>(std::floor(box.xMin * scale));
    int right = static_cast<int>(std::ceil(box.xMax * scale));
    int bottom = static_cast<int>(std::floor(box.yMin * scale));
    int top = static_cast<int>(std::ceil(box.yMax * scale));
    m.blackBoxWidth = std::max(1, right - left);
    m.blackBoxHeight = std::max(1, top - bottom);
    m.originX = left;
    m.originY = top;
    return m;
}

} // namespace font_face_detail

// The destructor body runs before the members go, so the face is closed while its library is still
// held. Releasing the last library reference first would destroy the face along with it.
struct FontFace::FreeType {
    std::shared_ptr<FT_LibraryRec_> library;
    FT_Face face = nullptr;
    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
    }
};

std::unique_ptr<FontFace> FontFace::Open(const InstalledFace& face, int height)
{
    auto freeType = std::make_unique<FreeType>();
    freeType->library = font_face_detail::SharedLibrary();
    if (!freeType->library)
        return nullptr;
    if (FT_New_Face(freeType->library.get(), face.file.c_str(), face.indexInFile, &freeType->face) != 0) {
        freeType->face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(freeType->face) || freeType->face->units_per_EM == 0)
        return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(freeType), height));
}

std::unique_ptr<FontFace> FontFace::Open(std::u16string_view faceName, int height, int weight, bool italic)
{
    auto face = ResolveFace(faceName, weight, italic);
    return face ? Open(*face, height) : nullptr;
}

FontFace::FontFace(InstalledFace face, std::unique_ptr<FreeType> freeType, int height)
    : face_(std::move(face)),
      freeType_(std::move(freeType))
{
    using namespace font_face_detail;
    FT_Face ft = freeType_->face;
    DesignMetrics design = ReadDesignMetrics(ft);
    double cell = design.ascent + design.descent;
    if (cell <= 0)
        cell = ft->units_per_EM;
    if (height == 0)
        height = kDefaultCellHeight;
    // A positive height covers the whole cell, a negative one the em square. With a cell of 2384
    // and an em of 2048 units, -11 scales by 11 / 2048, making a cell of 13 pixels with 2 of
    // internal leading.
    scale_ = height > 0 ? height / cell : -static_cast<double>(height) / ft->units_per_EM;

    metrics_.height = Round(cell * scale_);
    metrics_.ascent = Round(design.ascent * scale_);
    // Taken as the remainder so that ascent and descent add up to the height; rounding 10.4 and
    // 2.4 separately would give 12 instead of 13.
    metrics_.descent = metrics_.height - metrics_.ascent;
    metrics_.internalLeading = metrics_.height - Round(ft->units_per_EM * scale_);
    metrics_.externalLeading = Round(design.externalLeading * scale_);
    metrics_.averageCharWidth = Round(design.averageWidth * scale_);
    metrics_.maxCharWidth = Round(ft->max_advance_width * scale_);
}

FontFace::~FontFace() = default;

std::optional<GlyphOutline> FontFace::Outline(char32_t code) const
{
    using namespace font_face_detail;
    FT_Face ft = freeType_->face;
    // An unmapped character gives index 0, the font's missing-glyph shape, so it can still yield
    // an outline; Covers tells the two apart.
    FT_UInt index = FT_Get_Char_Index(ft, code);
    if (FT_Load_Glyph(ft, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return std::nullopt;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || HasCubicPoints(slot->outline))
        return std::nullopt;
    const FT_Outline& outline = slot->outline;
    GlyphOutline glyph;
    glyph.metrics = MeasureGlyph(outline, static_cast<double>(slot->metrics.horiAdvance), scale_);
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        // Each entry is the index of a contour's last point: 3 and 7 mean points 0 to 3 and 4 to
        // 7. The check keeps empty or overlong ranges from ReadContour.
        int last = outline.contours[c];
        if (last < first || last >= outline.n_points)
            return std::nullopt;
        glyph.contours.push_back(ReadContour(outline, first, last, scale_));
        first = last + 1;
    }
    return glyph;
}

bool FontFace::Covers(char32_t code) const
{
    return FT_Get_Char_Index(freeType_->face, code) != 0;
}

std::vector<UnicodeRange> FontFace::UnicodeRanges() const
{
    std::vector<UnicodeRange> ranges;
    FT_Face ft = freeType_->face;
    FT_UInt index = 0;
    // Codes arrive in ascending order and index 0 ends the walk, so comparing with the last range
    // suffices: 0x20, 0x21, 0x41 become {0x20, 2} and {0x41, 1}.
    for (FT_ULong code = FT_Get_First_Char(ft, &index); index != 0; code = FT_Get_Next_Char(ft, code, &index)) {
        if (!ranges.empty() && ranges.back().first + ranges.back().count == code)
            ++ranges.back().count;
        else
            ranges.push_back({static_cast<char32_t>(code), 1});
    }
    return ranges;
}

} // namespace platform
