// The arc text laid out along its circle: each character standing on the tangent at its middle, its
// glyph objects on the display, its characters exploded into polylines, and the start and end angles
// of the drawn text.
#include "database/text_style.h"
#include "display/display_builders.h"
#include "entities/arc_text.h"
#include "entities/glyph_output.h"
#include "entities/text_codes.h"
#include "foundation/font.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_glyph.h"
#include "foundation/ge_glyph_placement.h"
#include "foundation/ge_insert_chain.h"

#include <cmath>
#include <numbers>

namespace kx {

namespace arc_text_layout_detail {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kQuarterTurn = std::numbers::pi / 2;

// A glyph's placement at the origin, upright: height and width factor only.
KxGlyphPlacement UprightPlacement(double height, double widthFactor)
{
    KxGlyphPlacement placement;
    placement.Set({}, height, widthFactor, 0, 0, false, false, 0);
    return placement;
}

} // namespace arc_text_layout_detail

KxFont* KxDbArcText::FontOf() const
{
    return style_ ? style_->Font() : nullptr;
}

std::u16string KxDbArcText::ExpandCodes() const
{
    return ExpandTextCodes(text_);
}

CGeArc KxDbArcText::BaselineCircle() const
{
    // Counter-clockwise text hangs from the outer circle, so both directions fill the same ring.
    const bool clockwise = direction != 0;
    CGeArc baseline;
    baseline.radius = clockwise ? radius : radius + EffectiveHeight();
    baseline.startAngle = angle;
    baseline.sweep = clockwise ? -arc_text_layout_detail::kHalfTurn : arc_text_layout_detail::kHalfTurn;
    return baseline;
}

double KxDbArcText::DrawnLength() const
{
    // The last character counts by its cell, not its advance; the spacing does not count.
    const double h = EffectiveHeight(), w = EffectiveWidthFactor();
    KxFont* font = FontOf();
    const std::u16string shown = ExpandCodes();
    double length = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const KxGlyph& glyph = GlyphOrDefault(font, shown[i]);
        length += (i + 1 < shown.size() ? glyph.advance : glyph.width) * h * w;
    }
    return BaselineCircle().radius / radius * length;
}

double KxDbArcText::AlignmentOffset() const
{
    if (alignment == 0)
        return 0;
    return alignment == 1 ? DrawnLength() / 2 : DrawnLength();
}

double KxDbArcText::DirectionAtLength(double length) const
{
    CGePoint point;
    BaselineCircle().PointAtLength(length, &point, nullptr);
    return AngleOfVector(point);
}

double KxDbArcText::GetStartAngle() const
{
    return alignment == 0 ? angle : DirectionAtLength(-AlignmentOffset());
}

double KxDbArcText::GetEndAngle() const
{
    if (alignment == 2)
        return angle;
    return DirectionAtLength(alignment == 1 ? DrawnLength() / 2 : DrawnLength());
}

template <class Visit>
void KxDbArcText::ForEachPlacedGlyph(Visit visit) const
{
    using namespace arc_text_layout_detail;
    const double h = EffectiveHeight(), w = EffectiveWidthFactor();
    const bool clockwise = direction != 0;
    const CGeArc baseline = BaselineCircle();
    const double r = baseline.radius;
    const double k = r / radius;
    const double offset = AlignmentOffset();
    KxFont* font = FontOf();
    double position = 0;
    for (char16_t c : ExpandCodes()) {
        const KxGlyph& glyph = GlyphOrDefault(font, c);
        KxGlyphPlacement placement = UprightPlacement(h, w);
        CGePoint next;
        placement.Advance(glyph, nullptr, &next);
        if (c != u' ') {
            const double start = position - offset;
            const double cell = glyph.width * h * w;
            CGePoint at;
            double middle = 0;
            baseline.PointAtLength(start, &at, nullptr);
            baseline.PointAtLength(start + cell / 2, nullptr, &middle);
            // Out onto the tangent at the character's middle, which the baseline then follows.
            const double lift = (1 - std::cos(cell / (2 * r))) * r;
            placement.insertion.Set(center.x + at.x + lift * std::cos(middle),
                                    center.y + at.y + lift * std::sin(middle));
            placement.rotation = clockwise ? middle - kQuarterTurn : middle + kQuarterTurn;
            visit(glyph, placement);
        }
        position += next.x * k * (1 + charSpace);
    }
}

void KxDbArcText::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const int quality = GlyphQuality(mode);
    const bool filled = IsFilledFont(FontOf());
    const double glyphSize = EffectiveHeight() * ChainScale(chain);
    ForEachPlacedGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        AddPlacedGlyph(*list, *this, glyph, placement, chain, quality, glyphSize, filled);
    });
}

bool KxDbArcText::Explode(int* count, KxDbEntity** first)
{
    const bool filled = IsFilledFont(FontOf());
    int made = 0;
    ForEachPlacedGlyph([&](const KxGlyph& glyph, const KxGlyphPlacement& placement) {
        ExplodeGlyph(*this, glyph, placement, filled, made, count, first);
    });
    return true;
}

} // namespace kx
