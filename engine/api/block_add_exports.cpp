// The block family's adders for the geometric kinds the engine draws: points, construction lines,
// lines, polylines, multilines, rectangles, circles, arcs, ellipses, 3D faces, Bezier curves, viewports,
// ECW images
// and copies of other entities. Each answers the new entity, or null when the first argument is no block or the
// entity cannot be made (nothing is then left in the block).
#include "database/block.h"
#include "database/entity.h"
#include "engine/api/export_frame.h"
#include "entities/arc.h"
#include "entities/bezier.h"
#include "entities/circle.h"
#include "entities/ecw_image.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/face.h"
#include "entities/line.h"
#include "entities/mline.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/selection_join.h"
#include "entities/viewport.h"
#include "entities/xline.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"

#include <cmath>

using namespace kx;

extern "C" {

// The shape most adders here share: AsBlock turns the handle into a block or null, the factory
// runs only with a block, and ToHandle passes a failed creation on as a null handle.
KxHandle kxBlockAddPoint(KxHandle block, double x, double y)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddPoint(*owner, CGePoint(x, y))) : nullptr;
}

KxHandle kxBlockAddPoint2(KxHandle block, double x, double y, int pointMode, double pointSize)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddPoint2(*owner, CGePoint(x, y), pointMode, pointSize)) : nullptr;
}

KxHandle kxBlockAddEcw(KxHandle block, const KxChar* fileName)
{
    KxDbBlock* owner = AsBlock(block);
    // A null name is stopped here and never reaches AddEcw; an empty one does.
    return owner && fileName ? ToHandle(AddEcw(*owner, fileName)) : nullptr;
}

KxHandle kxBlockAddLine(KxHandle block, double x1, double y1, double x2, double y2)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddLinePts(*owner, CGePoint(x1, y1), CGePoint(x2, y2))) : nullptr;
}

// Works out the end point and leaves the block check to kxBlockAddLine. The angle is in radians,
// counted from the x axis towards y: from (10, 5) with angle pi/2 and length 4 the line ends at
// (10, 9), up to rounding. A negative length runs the opposite way, and a zero length gives two
// equal ends.
KxHandle kxBlockAddLineDir(KxHandle block, double x, double y, double angle, double length)
{
    return kxBlockAddLine(block, x, y, x + length * std::cos(angle), y + length * std::sin(angle));
}

KxHandle kxBlockAddXline(KxHandle block, double x, double y, double angle, int rayFlag)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddXline(*owner, CGePoint(x, y), angle, rayFlag != 0)) : nullptr;
}

KxHandle kxBlockAddXline2P(KxHandle block, double x1, double y1, double x2, double y2, int rayFlag)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddXline2P(*owner, CGePoint(x1, y1), CGePoint(x2, y2), rayFlag != 0)) : nullptr;
}

// AddLineTan only computes the two ends from the entities, which it takes as const; the line
// itself is an ordinary one made by AddLinePts.
KxHandle kxBlockAddLineTan(KxHandle block, KxHandle first, KxHandle second, int variant)
{
    KxDbBlock* owner = AsBlock(block);
    const KxDbEntity* one = AsEntity(first);
    const KxDbEntity* two = AsEntity(second);
    CGePoint start, end;
    // The null tests must stay ahead of AddLineTan, which is handed the dereferenced entities.
    // Since it also runs before AddLinePts, a pair without the wanted tangent leaves the block
    // untouched.
    if (!owner || !one || !two || !AddLineTan(*one, *two, variant, start, end))
        return nullptr;
    return ToHandle(AddLinePts(*owner, start, end));
}

// Makes the polyline without passing any vertices, so the host has to supply them afterwards
// through the returned handle.
KxHandle kxBlockAddPolyline(KxHandle block, int fitType, int closedFlag, int filledFlag)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbPolyline* polyline = owner ? NewPolyline(*owner) : nullptr;
    if (!polyline)
        return nullptr;
    polyline->SetFitType(fitType);
    polyline->SetClosed(closedFlag != 0);
    // The closed state is written both ways, but the fill only when asked for; with a zero flag
    // the polyline keeps whatever fill state NewPolyline gave it.
    if (filledFlag)
        polyline->SetFilled(true);
    return ToHandle(polyline);
}

// The engine has no spline kind: curves through points are fitted polylines, so nothing is made.
KxHandle kxBlockAddSpline(KxHandle /*block*/, int /*count*/, int /*fit*/)
{
    return nullptr;
}

// Built like kxBlockAddPolyline, with the fit type and closed state set after creation and no
// vertices passed, but without a fill choice.
KxHandle kxBlockAddMline(KxHandle block, int fitType, int closedFlag)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbMline* mline = owner ? NewMline(*owner) : nullptr;
    if (!mline)
        return nullptr;
    mline->SetFitType(fitType);
    mline->SetClosed(closedFlag != 0);
    return ToHandle(mline);
}

KxHandle kxBlockAddRect(KxHandle block, double centreX, double centreY, double width, double height, double angle,
                        int filledFlag)
{
    KxDbBlock* owner = AsBlock(block);
    // The position is the rectangle's centre, not a corner. The last argument is the corner
    // radius, so 0 gives square corners.
    KxDbRect* rect = owner ? AddRect(*owner, CGePoint(centreX, centreY), 0, width, height, angle, 0) : nullptr;
    if (rect && filledFlag)
        rect->SetFilled(true);
    // The rectangle may still be null here, from a bad block or a failed creation; ToHandle then
    // answers the null handle.
    return ToHandle(rect);
}

// Places the rectangle by a corner and always unrotated, where kxBlockAddRect takes the centre and
// an angle.
KxHandle kxBlockAddRect2(KxHandle block, double cornerX, double cornerY, double width, double height,
                         double cornerRadius, int filledFlag)
{
    KxDbBlock* owner = AsBlock(block);
    // AddRect wants the centre, so half of each size is added: corner (10, 20) with width 6 and
    // height 4 gives centre (13, 22). A negative size moves the centre to the other side of the
    // corner and is still passed on with its sign.
    const CGePoint centre(cornerX + width / 2, cornerY + height / 2);
    // A zero or negative radius becomes 0, meaning square corners. A radius too large for the
    // sides is not limited here.
    KxDbRect* rect =
        owner ? AddRect(*owner, centre, 0, width, height, 0, cornerRadius > 0 ? cornerRadius : 0) : nullptr;
    if (rect && filledFlag)
        rect->SetFilled(true);
    return ToHandle(rect);
}

KxHandle kxBlockAddCircle(KxHandle block, double centreX, double centreY, double radius, int filledFlag)
{
    KxDbBlock* owner = AsBlock(block);
    // AddCircleAt takes the fill flag before the radius, the reverse of this function's order.
    // Swapping them could still compile, because bool and double convert into each other.
    return owner ? ToHandle(AddCircleAt(*owner, CGePoint(centreX, centreY), filledFlag != 0, radius)) : nullptr;
}

KxHandle kxBlockAddArc(KxHandle block, double centreX, double centreY, double radius, double startAngle,
                       double arcAngle)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddArcCenter(*owner, CGePoint(centreX, centreY), radius, startAngle, arcAngle)) : nullptr;
}

KxHandle kxBlockAddArc3P(KxHandle block, double x1, double y1, double x2, double y2, double x3, double y3)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddArc3P(*owner, CGePoint(x1, y1), CGePoint(x2, y2), CGePoint(x3, y3))) : nullptr;
}

KxHandle kxBlockAddEllipse(KxHandle block, double centreX, double centreY, double firstRadius, double secondRadius,
                           double rotation, double startAngle, double arcAngle)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(AddEllipse(*owner, CGePoint(centreX, centreY), firstRadius, secondRadius, rotation,
                                       startAngle, arcAngle))
                 : nullptr;
}

KxHandle kxBlockAddFace(KxHandle block, int flags, double x1, double y1, double z1, double x2, double y2, double z2,
                        double x3, double y3, double z3)
{
    KxDbBlock* owner = AsBlock(block);
    // Only the low eight bits of the flags survive the cast: 257 reaches AddFace as 1.
    return owner ? ToHandle(AddFace(*owner, {x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, uint8_t(flags))) : nullptr;
}

KxHandle kxBlockAddFace4(KxHandle block, int flags, double x1, double y1, double z1, double x2, double y2, double z2,
                         double x3, double y3, double z3, double x4, double y4, double z4)
{
    KxDbBlock* owner = AsBlock(block);
    // The flags are cut to eight bits here too, as in kxBlockAddFace.
    return owner ? ToHandle(AddFace4(*owner, {x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x4, y4, z4}, uint8_t(flags)))
                 : nullptr;
}

// Only a paper-space block takes a viewport. The frame is put in order; a scale not above 0 shows the
// model view whole.
KxHandle kxBlockAddViewport(KxHandle block, double sheetX, double sheetY, double sheetWidth, double sheetHeight,
                            double viewCentreX, double viewCentreY, double viewScale, double viewAngle)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return nullptr;
    CGeRect sheet;
    // The sheet position is a corner and the sizes are added to it: x 10 with width 200 spans 10
    // to 210. The view position, by contrast, is passed on as a centre.
    sheet.Set(sheetX, sheetY, sheetX + sheetWidth, sheetY + sheetHeight);
    return ToHandle(AddViewport(*owner, sheet, {viewCentreX, viewCentreY}, viewScale, viewAngle));
}

KxHandle kxBlockAddBezier(KxHandle block, double startX, double startY, double startTangentAngle, double endX,
                          double endY, double endTangentAngle)
{
    KxDbBlock* owner = AsBlock(block);
    // AddBezier takes both points first and then both tangent angles, while this function pairs
    // each point with its angle; keep the regrouping when changing either list.
    return owner ? ToHandle(AddBezier(*owner, CGePoint(startX, startY), CGePoint(endX, endY), startTangentAngle,
                                      endTangentAngle))
                 : nullptr;
}

KxHandle kxBlockAddClone(KxHandle block, KxHandle entity)
{
    // Both handles are resolved before anything is copied, so a bad one of either kind adds
    // nothing. No check ties the source to the target block, which lets a copy go to another block
    // or another drawing.
    KxDbBlock* owner = AsBlock(block);
    KxDbEntity* source = AsEntity(entity);
    if (!owner || !source)
        return nullptr;
    // The copy keeps the host's key; from another drawing it brings its layer and linetype over by name.
    return ToHandle(source->CloneToDrawing(owner));
}

} // extern "C"
