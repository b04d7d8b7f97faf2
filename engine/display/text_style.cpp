/*
 * Finds or makes the text styles of a display list and turns them into font specifications.
 * DispGetTextStyle returns the first style that Matches, else adds a new one, whose constructor
 * measures the face once. MakeLogFont later combines the measured ratios with the pixel height and
 * list angle of a paint.
 */
#include "display/text_style.h"

#include "display/display_builders.h"
#include "platform/fonts/font_face.h"

#include <cmath>

namespace kx {

namespace text_style_detail {

// The face is measured at this cell height, large enough for three-digit precision.
constexpr int kMeasureHeight = 1000;

// The constructor and Matches both pass the factor through here, so −1, 0 and 1 lead to the same
// style.
double NaturalWidthAsZero(double widthFactor)
{
    return widthFactor < 0 || widthFactor == 1.0 ? 0 : widthFactor;
}

// trunc(value + 0.5) kept within minimum..kMaxFontPixels.
int FontPixels(double value, int minimum)
{
    const double pixels = std::trunc(value + 0.5);
    // Written as a negation so that a NaN also gives the minimum. The limits are applied before
    // the cast, since converting a double beyond the range of int is undefined.
    if (!(pixels >= minimum))
        return minimum;
    return pixels > CDispTStyle::kMaxFontPixels ? CDispTStyle::kMaxFontPixels : static_cast<int>(pixels);
}

} // namespace text_style_detail

CDispTStyle::CDispTStyle(uint64_t number, std::u16string_view name, double styleHeight, double styleWidthFactor,
                         double styleAngle, const uint8_t styleBytes[4])
    : faceName(name.substr(0, kMaxFaceName)),
      height(std::abs(styleHeight)),
      fixedPixel(styleHeight < 0),
      widthFactor(text_style_detail::NaturalWidthAsZero(styleWidthFactor)),
      angle(styleAngle),
      bold(styleBytes[0]),
      italic(styleBytes[1]),
      underline(styleBytes[2]),
      strikeOut(styleBytes[3])
{
    id = number;
    // Has to come before the measuring font is made: MakeLogFont divides by capFactor and
    // multiplies by widthRatio, which are still 1.0 until then.
    MeasureFace();
    measuringFont = platform::Font(MakeLogFont(kMeasurePixels, 0));
}

void CDispTStyle::MeasureFace()
{
    using text_style_detail::kMeasureHeight;
    const std::unique_ptr<platform::FontFace> face = platform::FontFace::Open(faceName, kMeasureHeight);
    if (!face)
        return;
    widthRatio = face->TextMetrics().averageCharWidth / double(kMeasureHeight);
    // The top of the "I" is the capital height that text heights are given in.
    const std::optional<platform::GlyphOutline> capital = face->Outline(U'I');
    // An "I" reaching 700 of the 1000 units gives 0.7. Without a usable outline the factor stays
    // 1.0, so the division in MakeLogFont never meets a zero from here.
    if (capital && capital->metrics.originY > 0)
        capFactor = capital->metrics.originY / double(kMeasureHeight);
}

bool CDispTStyle::Matches(std::u16string_view name, double styleHeight, double styleWidthFactor, double styleAngle,
                          const uint8_t styleBytes[4]) const
{
    return faceName == name.substr(0, kMaxFaceName) && height == std::abs(styleHeight) &&
        fixedPixel == (styleHeight < 0) && widthFactor == text_style_detail::NaturalWidthAsZero(styleWidthFactor) &&
        angle == styleAngle && bold == styleBytes[0] && italic == styleBytes[1] && underline == styleBytes[2] &&
        strikeOut == styleBytes[3];
}

platform::FontSpec CDispTStyle::MakeLogFont(double pixelHeight, double listAngle) const
{
    using text_style_detail::FontPixels;
    platform::FontSpec spec;
    spec.face = faceName;
    // Capitals of 14 pixels with a cap factor of 0.7 need a cell height of 20.
    spec.height = FontPixels((fixedPixel ? height : pixelHeight) / capFactor, 1);
    // Uses the rounded height: 20 × 0.42 × 0.8 = 6.72 gives a width of 7.
    spec.width = FontPixels(spec.height * widthRatio * widthFactor, 0); // 0: the natural width
    // Whole tenths of a degree; a full turn more or less is the same direction.
    spec.escapement = static_cast<int>(std::fmod(std::trunc((angle - listAngle) * 10 + 0.5), 3600.0));
    spec.weight = bold ? 700 : 400;
    spec.italic = italic != 0;
    spec.underline = underline != 0;
    spec.strikeOut = strikeOut != 0;
    return spec;
}

CDispTStyle* DispGetTextStyle(CDispList& list, std::u16string_view fontName, double height, double widthFactor,
                              double angle, const uint8_t styleBytes[4])
{
    for (CVyObject* member = list.textStyles.Head(); member; member = member->Next()) {
        auto* style = static_cast<CDispTStyle*>(member);
        if (style->Matches(fontName, height, widthFactor, angle, styleBytes))
            return style;
    }
    // A number is used up only when a style is really made.
    CDispTStyle* style = list.textStyles.Emplace<CDispTStyle>(list.nextTextStyleNumber++, fontName, height, widthFactor,
                                                              angle, styleBytes);
    if (!list.defaultTextStyle)
        list.defaultTextStyle = style;
    return style;
}

} // namespace kx
