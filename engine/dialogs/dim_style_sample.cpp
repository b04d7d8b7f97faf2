/*
 * Redraws a small dimensioned plate in a block, with every length a multiple of one unit taken
 * from the style, so that text and geometry keep their proportion. The outline and the hole come
 * first in a fixed colour; the dimensions are then placed from the same scaled measures as the
 * outline's corners, so a changed measure moves both. Each new dimension goes through one helper
 * that gives it the style and passes over a failed creation. Nothing is kept between calls: the
 * block is emptied first and the sample built anew from the style's current values.
 */
#include "dialogs/dim_style_sample.h"

#include "database/block.h"
#include "database/dim_style.h"
#include "entities/circle.h"
#include "entities/dim.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"

#include <cmath>

namespace kx {

namespace dim_style_sample_detail {

// The plate's measures at a unit of 1.
constexpr double kA = 11.17425, kB = 14.10972, kC = 25.961813, kD = 40, kE = 24.302758, kG = 27.77842;
// The hole's radius and the text offsets are also at a unit of 1 and are scaled with the plate;
// the bulge, the share and the angle have no length and are used as they are.
constexpr double kHoleRadius = 6.1;
constexpr double kRotatedTextOffset = 5.95;
constexpr double kAlignedTextOffset = 7;
constexpr double kCornerBulge = 0.4;
constexpr double kAngularRadiusShare = 0.7;
constexpr double kDiameterAngle = 3.9269908169872423; // 225 degrees
// Red is in the low byte: 0xCC is 204, 0x99 is 153, and blue above them is 0.
constexpr uint32_t kPlateColor = 0x0099CC;            // RGB(204, 153, 0)

// Takes the result of a creation call directly; the null test lets the other dimensions still be
// drawn when one could not be made.
void Style(KxDbDim* dim, KxDbDimStyle& style)
{
    if (dim)
        dim->SetDimStyle(&style);
}

} // namespace dim_style_sample_detail

void BuildDimStyleSample(KxDbBlock& block, KxDbDimStyle& style)
{
    using namespace dim_style_sample_detail;
    // A text height of 5 at an overall scale of 2 gives 5 * 2 / 2.5 = 4, which puts the right
    // corner at (160, 0).
    const double s = style.values.textHeight * style.values.overallScale / 2.5;
    const double a = kA * s, b = kB * s, c = kC * s, d = kD * s, e = kE * s, g = kG * s;
    const double r = kHoleRadius * s, t = kRotatedTextOffset * s, q = kAlignedTextOffset * s;
    block.Clear(nullptr);

    if (KxDbPolyline* plate = NewPolyline(block)) {
        plate->SetFitType(kPlineFitBulge);
        plate->SetClosed(true);
        plate->SetFilled(false);
        for (const CGePoint& corner :
             {CGePoint(a, 0), CGePoint(d, 0), CGePoint(c, e), CGePoint(b, e), CGePoint(b, g), CGePoint(0, g)})
            plate->AddVertex(corner, 0, 0, 0);
        // The bulge belongs to the segment that starts at this vertex. As the plate is closed,
        // that is the last one, from (0, a) back to (a, 0), so this corner must stay last in the
        // order.
        plate->AddVertex(CGePoint(0, a), kCornerBulge, 0, 0);
        plate->SetColor(kPlateColor);
    }
    if (KxDbCircle* hole = AddCircleAt(block, CGePoint(a, a), false, r))
        hole->SetColor(kPlateColor);

    Style(AddDimRot(block, CGePoint(0, g), CGePoint(b, g), CGePoint(b / 2, g + t), 0), style);
    Style(AddDimRot(block, CGePoint(0, a), CGePoint(0, g), CGePoint(-t, (g + a) / 2), kHalfPi), style);

    const CGePoint slantStart(d, 0), slantEnd(c, e);
    const double slant = AngleFromPoints(slantEnd, slantStart);
    CGePoint alignedText((d + c) / 2, e / 2);
    MovePolar(alignedText, slant - kHalfPi, q);
    Style(AddDimAli(block, slantStart, slantEnd, alignedText), style);

    // The leg is 0.7 of the slanted edge's length: at a unit of 1 the edge is about 28.07 long and
    // v about 19.65, which puts the end on the base edge at about (20.35, 0).
    const double v = kAngularRadiusShare * std::hypot(d - c, e);
    CGePoint legPoint;
    GetPolarPoint(slantStart, slant, v, legPoint);
    Style(AddDimAng(block, slantStart, legPoint, CGePoint(d - v, 0), legPoint, 0.5), style);

    CGePoint onHole, diameterText;
    GetPolarPoint(CGePoint(a, a), kDiameterAngle, r, onHole);
    // The text lies on the line through the centre and the point on the hole, a further distance a
    // beyond that point, which carries it past the rounded corner.
    GetPolarPoint(onHole, kDiameterAngle, a, diameterText);
    Style(AddDimDia(block, CGePoint(a, a), onHole, diameterText), style);
}

} // namespace kx
