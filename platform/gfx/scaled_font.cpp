/*
 * Resolves a font description to a Cairo face and scale, then measures text with it or selects it
 * into a drawing context. Create opens the face through FontFace for its file and metrics, and
 * derives the scales, stroke positions and measuring font from them. Advance uses that measuring
 * font, while Apply sets the same face, scales and options on a context, so measured and drawn
 * text agree.
 */
#include "platform/gfx/scaled_font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/core/utf.h"
#include "platform/fonts/font_face.h"

namespace platform {

namespace scaled_font_detail {

// The caller owns the result and must destroy it. Create and Apply both take their options from
// here; differing ones would let measured widths drift from drawn ones.
cairo_font_options_t* RenderingOptions()
{
    // Whole-pixel glyphs and advances, as the Windows text the engine's layout was made for.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    return options;
}

} // namespace scaled_font_detail

std::shared_ptr<const ScaledFont> ScaledFont::Create(const FontSpec& spec)
{
    const int weight = spec.weight <= 0 ? 400 : spec.weight;
    std::unique_ptr<FontFace> face = FontFace::Open(spec.face, spec.height, weight, spec.italic);
    if (!face)
        return nullptr;

    // The constructor is private, so make_shared cannot reach it. From here on an early return
    // releases through the destructor whatever has been created.
    std::shared_ptr<ScaledFont> font(new ScaledFont());
    FcPattern* pattern = FcPatternCreate();
    // File and index name the very face that FontFace opened, so the metrics and the glyphs come
    // from the same font.
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face->Face().file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, face->Face().indexInFile);
    font->face_ = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    if (cairo_font_face_status(font->face_) != CAIRO_STATUS_SUCCESS)
        return nullptr;

    const FontTextMetrics& m = face->TextMetrics();
    // Cairo scales by the em, not the cell height: height 16 with internal leading 3 gives an em
    // of 13.
    const int em = std::max(1, m.height - m.internalLeading);
    font->scaleY_ = em;
    // A requested width stretches x alone. With em 13, average width 6 and a request of 12,
    // scaleX_ is 26, the ratio is 2 and the average width reported below is 12.
    font->scaleX_ = spec.width > 0 && m.averageCharWidth > 0 ? em * double(spec.width) / m.averageCharWidth : em;
    const double widthRatio = font->scaleX_ / font->scaleY_;
    font->metrics_ = {m.height,
                      m.ascent,
                      m.descent,
                      m.internalLeading,
                      m.externalLeading,
                      static_cast<int>(std::lround(m.averageCharWidth * widthRatio)),
                      static_cast<int>(std::lround(m.maxCharWidth * widthRatio)),
                      weight,
                      spec.italic,
                      spec.underline,
                      spec.strikeOut};
    font->lineThickness_ = std::max(1, static_cast<int>(std::lround(em / 14.0)));
    font->underlineOffset_ = std::max(1, static_cast<int>(std::lround(m.descent / 2.0)));
    // Negative is above the baseline: ascent 13 less internal leading 3 gives 10, and so -3. The
    // minimum of 1 keeps the stroke off the baseline in tiny fonts.
    font->strikeOutOffset_ = -std::max(1, static_cast<int>(std::lround((m.ascent - m.internalLeading) * 0.3)));

    cairo_matrix_t fontMatrix, identity;
    cairo_matrix_init_scale(&fontMatrix, font->scaleX_, font->scaleY_);
    // An identity transform makes the measured advances come out in pixels.
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = scaled_font_detail::RenderingOptions();
    font->measuring_ = cairo_scaled_font_create(font->face_, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(font->measuring_) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return font;
}

ScaledFont::~ScaledFont()
{
    // Either handle can still be null when Create gave up early.
    if (measuring_)
        cairo_scaled_font_destroy(measuring_);
    if (face_)
        cairo_font_face_destroy(face_);
}

int ScaledFont::Advance(std::u16string_view text) const
{
    if (text.empty())
        return 0;
    const std::string utf8 = Utf16ToUtf8(text);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(measuring_, utf8.c_str(), &extents);
    // Hinted metrics already make each advance whole, so rounding only absorbs floating-point
    // error.
    return static_cast<int>(std::lround(extents.x_advance));
}

void ScaledFont::Apply(cairo_t* cr) const
{
    cairo_set_font_face(cr, face_);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, scaleX_, scaleY_);
    cairo_set_font_matrix(cr, &matrix);
    cairo_font_options_t* options = scaled_font_detail::RenderingOptions();
    cairo_set_font_options(cr, options);
    // The context keeps its own copy of the options.
    cairo_font_options_destroy(options);
}

} // namespace platform
