/*
 * Turns the elements of a linetype into the pattern the display draws, and keeps that pattern in
 * step with the definition and the scale. ParseDefinition stores the text, parses it, takes over
 * the elements with their summed lengths and rebuilds the pattern; SetScale and CopyFrom rebuild
 * it too, because its lengths and outlines are already multiplied by the scale. BuildPattern emits
 * a dash, space or dot for each element, followed by the glyph outlines of a shape or text riding
 * on it. Glyphs are looked up while the pattern is built, so it reflects the fonts available at
 * that moment.
 */
#include "database/linetype.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_font.h"
#include "database/text_style_table.h"
#include "foundation/font.h"
#include "foundation/ge_glyph.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/path_text.h"
#include "platform/core/ascii_case.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace kx {

namespace linetype_detail {

constexpr size_t kMinFormatLength = 4;
// Outlines are placed as their stroke points; curves of outline fonts take this many steps.
constexpr int kOutlineSteps = 2;
constexpr std::u16string_view kVectorFontExtension = u".kxf";

// Size, rotation and offset of an element's glyphs at the linetype's scale.
KxGlyphPlacement ElementPlacement(const KxLinetypeElement& element, double scale)
{
    KxGlyphPlacement placement;
    // The offsets and the glyph size are both scaled, so the glyph keeps its place relative to the
    // dashes: X=-0.1 and S=.1 at linetype scale 2 become -0.2 and 0.2. The rotation is an angle
    // and stays as it is.
    placement.Set({element.xOffset * scale, element.yOffset * scale}, element.scale * scale, 1, element.rotation, 0,
                  false, false, 0);
    return placement;
}

// The glyph's contours as outline items.
void AddGlyphOutlines(KxLinetypePattern& pattern, const KxGlyph& glyph, const KxGlyphPlacement& placement,
                      bool absoluteRotation)
{
    CGeVertexList contour;
    for (int c = 0; c < glyph.ContourCount(); ++c) {
        if (!PlaceGlyphContour(contour, glyph, placement, c, kOutlineSteps))
            continue;
        KxLinetypePattern::Item item{KxLinetypePattern::Kind::Outline, 0, {}, absoluteRotation};
        for (const CGeVertex* v = contour.First(); v; v = v->NextVertex())
            item.points.push_back(v->point);
        // A closed contour repeats its first point at the end, so an outline item needs no closed
        // flag and can be drawn as a plain run of points.
        if (contour.IsClosed() && !item.points.empty())
            item.points.push_back(item.points.front());
        pattern.items.push_back(std::move(item));
    }
}

const KxGlyph& EmptyGlyph()
{
    static const KxGlyph glyph = [] {
        KxGlyph made;
        made.Init();
        return made;
    }();
    return glyph;
}

// The font of the drawing's text style of that name, when it has one bound.
KxFont* TextFontOf(const KxDbDrawing* drawing, std::u16string_view styleName)
{
    // A missing drawing, an unknown style name and a style without a font all end in null, which
    // AddTextOutlines takes as nothing to draw.
    const auto* style =
        drawing ? static_cast<const KxDbTextStyle*>(drawing->TextStyles().FindByName(styleName)) : nullptr;
    return style ? style->Font() : nullptr;
}

// The placement is taken by value because it moves along the text: after each character its
// insertion point advances by the glyph just shown, and the caller's placement stays put.
void AddTextOutlines(KxLinetypePattern& pattern, const KxLinetypeElement& element, KxFont* font,
                     KxGlyphPlacement placement)
{
    if (!font)
        return;
    for (char16_t c : element.text) {
        const KxGlyph* glyph = font->GetGlyph(c);
        const KxGlyph& shown = glyph ? *glyph : EmptyGlyph();
        AddGlyphOutlines(pattern, shown, placement, element.absoluteRotation);
        placement.Advance(shown, nullptr, &placement.insertion);
    }
}

// A shape file is looked for as the vector font of its title.
void AddShapeOutlines(KxLinetypePattern& pattern, const KxLinetypeElement& element, const KxGlyphPlacement& placement)
{
    const KxFontLookups& fonts = FontLookups();
    KxFont* font =
        fonts.match ? fonts.match(GetFileTitle(element.source, false) + std::u16string(kVectorFontExtension)) : nullptr;
    if (!font)
        return;
    // A nonzero code is tried first. The name serves only when the code gave no glyph, and the
    // parser fills just one of the two.
    const KxGlyph* glyph = element.shapeCode ? font->GetGlyph(element.shapeCode) : nullptr;
    uint16_t code = 0;
    if (!glyph && !element.shapeName.empty())
        glyph = font->FindGlyphByName(element.shapeName, code);
    AddGlyphOutlines(pattern, glyph ? *glyph : EmptyGlyph(), placement, element.absoluteRotation);
}

} // namespace linetype_detail

KxDbLinetype::KxDbLinetype(KxDbDrawing* drawing) : KxDbTableRecord(drawing, KxObjectType::Linetype) {}

void KxDbLinetype::MarkStandard(std::u16string_view name)
{
    KxLinetypeKind standardKind = KxLinetypeKind::Ordinary;
    if (platform::EqualsIgnoringAsciiCase(name, u"Continuous"))
        standardKind = KxLinetypeKind::Continuous;
    else if (platform::EqualsIgnoringAsciiCase(name, u"ByBlock"))
        standardKind = KxLinetypeKind::ByBlock;
    else if (platform::EqualsIgnoringAsciiCase(name, u"ByLayer"))
        standardKind = KxLinetypeKind::ByLayer;
    // The kind is or-ed into the low flag bits, leaving the other flags alone. Ordinary is 0, so
    // any other name changes nothing.
    SetFlags(Flags() | static_cast<uint32_t>(standardKind));
}

bool KxDbLinetype::SetFormat(std::u16string_view text)
{
    if (text.size() > kMaxLinetypeDefinitionLength)
        return false;
    format_ = text.size() < linetype_detail::kMinFormatLength ? std::u16string_view() : text;
    return true;
}

bool KxDbLinetype::ParseDefinition(std::u16string_view definition)
{
    // The format is stored before parsing, so a text of acceptable length replaces it even when it
    // yields no elements.
    if (!SetFormat(definition) || definition.empty())
        return false;
    KxLinetypeElements elements;
    if (!ParseLinetypeDefinition(definition, elements))
        return false;
    SetElements(elements);
    BindElements();
    MarkDrawingModified();
    return true;
}

void KxDbLinetype::SetElements(const KxLinetypeElements& elements)
{
    elements_ = elements;
    totalLength_ = elements.TotalLength();
    dashLength_ = elements.DashLength();
}

bool KxDbLinetype::SetScale(double scale)
{
    if (scale == 0)
        scale = 1.0;
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(scale > 0 && scale <= kMaxScale))
        return false;
    scale_ = scale;
    MarkDrawingModified();
    BuildPattern();
    return true;
}

void KxDbLinetype::BuildPattern()
{
    using Kind = KxLinetypePattern::Kind;
    pattern_.items.clear();
    for (int i = 0; i < elements_.count; ++i) {
        const KxLinetypeElement& element = elements_.slots[size_t(i)];
        const Kind elementKind = element.length == 0 ? Kind::Dot : element.length < 0 ? Kind::Space : Kind::Dash;
        // The kind carries the sign, so the stored length is absolute: -.25 at scale 2 becomes a
        // space of 0.5.
        pattern_.items.push_back({elementKind, std::fabs(element.length * scale_), {}, false});
        if (element.HasContent())
            AddElementOutlines(element);
    }
    // Outline items and the dot added for a missing glyph have length 0, so the total covers only
    // the elements' own scaled lengths.
    pattern_.totalLength = 0;
    for (const KxLinetypePattern::Item& item : pattern_.items)
        pattern_.totalLength += item.length;
}

void KxDbLinetype::AddElementOutlines(const KxLinetypeElement& element)
{
    using namespace linetype_detail;
    const size_t first = pattern_.items.size();
    const KxGlyphPlacement placement = ElementPlacement(element, scale_);
    if (element.content == KxLinetypeContent::Text)
        AddTextOutlines(pattern_, element, TextFontOf(Drawing(), element.source), placement);
    else
        AddShapeOutlines(pattern_, element, placement);
    // No item was added, so a dot of zero length marks the place of the shape or text without
    // shifting the rest of the pattern.
    if (pattern_.items.size() == first)
        pattern_.items.push_back({KxLinetypePattern::Kind::Dot, 0, {}, false});
}

void KxDbLinetype::CopyFrom(const KxDbLinetype& source)
{
    CopyCommonFrom(source);
    elements_ = source.elements_;
    totalLength_ = source.totalLength_;
    dashLength_ = source.dashLength_;
    scale_ = source.scale_;
    format_ = source.format_;
    // The pattern is rebuilt instead of copied, because the text styles named by the elements must
    // be looked up in this linetype's own drawing.
    BindElements();
}

} // namespace kx
