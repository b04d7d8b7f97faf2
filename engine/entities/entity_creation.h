#pragma once
// The entity creators behind the engine's add functions, the commands, the edit operations and the
// block reader's type-code factory. A New creator builds an entity of its kind with its class
// defaults and joins it to the block (AddEntity: next identifier, the drawing's active layer,
// linetype, linetype scale, colours and lineweight); an Add creator then sets its geometry from the
// arguments. None of them fires the AddEntity event (NotifyEntAdded does). Null is the only failure
// answer.
#include "foundation/ge_point.h"

#include <cstdint>
#include <string_view>

namespace kx {

class CGeLine;
class KxDbArc;
class KxDbArcText;
class KxDbAttrib;
class KxDbBlockRef;
class KxDbBezier2;
class KxDbBlock;
class KxDbCircle;
class KxDbEllipse;
class KxDbECW;
class KxDbFace;
class KxDbHatch;
struct KxHatchParams;
class KxDbImage;
class KxDbImageRef;
class KxDbRect;
class KxDbEntity;
class KxDbLine;
class KxDbMline;
class KxDbPoint;
class KxDbPolyline;
class KxDbText;
class KxDbXline;
class KxDbTextWin;
class KxDbMText;
class KxDbLeader;
class KxDbViewport;
class CGeRect;
class KxDbDimRot;
class KxDbDimAli;
class KxDbDimRad;
class KxDbDimDia;
class KxDbDimOrd;
class KxDbDim;
class KxDbDimAng;

// A line with every coordinate 0 (the class itself starts as the unit segment along X).
KxDbLine* NewLine(KxDbBlock& block);
KxDbCircle* NewCircle(KxDbBlock& block);
KxDbRect* NewRect(KxDbBlock& block);
KxDbArc* NewArc(KxDbBlock& block);
// A unit circle at the origin.
KxDbEllipse* NewEllipse(KxDbBlock& block);
// A straight curve with both ends at the origin.
KxDbBezier2* NewBezier(KxDbBlock& block);
// A face with every vertex at the origin and no vertex count.
KxDbFace* NewFace(KxDbBlock& block);
KxDbPoint* NewPoint(KxDbBlock& block);
// An ECW image without a file, 1 by 1 at the origin.
KxDbECW* NewEcw(KxDbBlock& block);
// An ECW image of the file, placed by its georeferencing; null, and nothing made, when the reader is
// absent or cannot open or describe the file.
KxDbECW* AddEcw(KxDbBlock& block, std::u16string_view path);
// An empty arc text of the class defaults, without a style.
KxDbArcText* NewArcText(KxDbBlock& block);
// An image reference without image at the origin, 1 × 1, with a border.
KxDbImageRef* NewImageRef(KxDbBlock& block);
// The image placed at the position; a side not above 0 follows the other by the picture's pixel
// proportions, both 0 stay 0. Null when neither side is above 0 and they are not both 0, or when a
// missing side has no pixel size to follow.
KxDbImageRef* AddImageRef(KxDbBlock& block, KxDbImage& image, const CGePoint& position, bool border, double width,
                          double height);
// The image at the position, each side its pixels at the resolution in dots per inch (25.4 units to
// the inch); null, and nothing made, for an image without pixels or a resolution not above 0.
KxDbImageRef* AddImageRefAtDpi(KxDbBlock& block, KxDbImage& image, const CGePoint& position, double dpi, bool border);
// An empty multiline in the drawing's current multiline style, scale and justification.
KxDbMline* NewMline(KxDbBlock& block);
// A solid, associative hatch without boundary.
KxDbHatch* NewHatch(KxDbBlock& block);
// An empty polyline of fit type 0, open.
KxDbPolyline* NewPolyline(KxDbBlock& block);
// An empty text at the origin in the drawing's current text style.
KxDbText* NewText(KxDbBlock& block);
KxDbXline* NewXline(KxDbBlock& block);
// A viewport of the class defaults; only a paper-space block takes one.
KxDbViewport* NewViewport(KxDbBlock& block);
// A viewport joined to any block: copies and drawing files may hold one outside paper space.
KxDbViewport* JoinViewport(KxDbBlock& block);
// A viewport over the sheet rectangle (as given) in a paper-space block. A scale above 0 sets the
// view; otherwise the view shows the window of the drawing's first view whole, at angle 0.
KxDbViewport* AddViewport(KxDbBlock& block, const CGeRect& sheet, const CGePoint& viewCentre, double scale,
                          double angle);
KxDbTextWin* NewTextWin(KxDbBlock& block);
// An empty multi-line text at the origin in the drawing's current text style.
KxDbMText* NewMText(KxDbBlock& block);
// An empty leader at the origin without a style; AddLeader gives it the drawing's current dimension
// style.
KxDbLeader* NewLeader(KxDbBlock& block);
// Dimensions without a style; the Add creators give them the drawing's current dimension style.
KxDbDimRot* NewDimRot(KxDbBlock& block);
KxDbDimAli* NewDimAli(KxDbBlock& block);
KxDbDimRad* NewDimRad(KxDbBlock& block);
KxDbDimDia* NewDimDia(KxDbBlock& block);
KxDbDimOrd* NewDimOrd(KxDbBlock& block);
KxDbDimAng* NewDimAng(KxDbBlock& block);
// The drawing's current dimension style for the dimension.
void TakeCurrentDimStyle(KxDbDim& dim);
// An unbound block reference at the origin.
KxDbBlockRef* NewBlockRef(KxDbBlock& block);
// An attribute definition with an empty tag.
KxDbAttrib* NewAttDef(KxDbBlock& block);
// A reference placed with its own scales and rotation, bound to the block when one is given; null,
// and nothing made, when that block refers to the block receiving the reference.
KxDbBlockRef* AddBlockRefAt(KxDbBlock& block, const CGePoint& position, double scaleX, double scaleY, double rotation,
                            KxDbBlock* inserted);
// A reference that keeps only the identifier of its block, bound later as one read from a file.
KxDbBlockRef* AddBlockRef(KxDbBlock& block, const CGePoint& position, double scale, double rotation, uint64_t blockId);
// The stand-in for a record of a kind the engine does not know; it keeps the code it was read with.
KxDbEntity* NewCustom(KxDbBlock& block, uint16_t codeRead);

KxDbPoint* AddPoint(KxDbBlock& block, const CGePoint& position);
// A point drawn with its own mode and size instead of the drawing's.
KxDbPoint* AddPoint2(KxDbBlock& block, const CGePoint& position, int pointMode, double pointSize);
// The points are stored as they are: no setter, no event.
KxDbLine* AddLinePts(KxDbBlock& block, const CGePoint& start, const CGePoint& end);
// A hatch of the named pattern from the file (or, without a file, of the name read as definition
// text), scale and angle; every selected entity becomes one of its boundary entities when the
// selection can bound it. The hatch is answered with or without a boundary.
KxDbHatch* AddHatch(KxDbBlock& block, std::u16string_view pattern, double scale, double angle,
                    std::u16string_view patternFile);
// The hatch command's hatch: the named pattern from the parameters' file (solid when it cannot be
// loaded), their scale and angle, and every selected entity that can bound a hatch as a boundary
// entity.
KxDbHatch* AddHatchFromSel(KxDbBlock& block, const KxHatchParams& params);
KxDbCircle* AddCircleAt(KxDbBlock& block, const CGePoint& centre, bool filled, double radius);
// A rectangle about the centre (SetGeometry: sizes not above the minimum keep the defaults).
KxDbRect* AddRect(KxDbBlock& block, const CGePoint& centre, uint8_t cornerStyle, double width, double height,
                  double rotation, double cornerRadius);
// The curve between the points with the given tangent directions (see KxDbBezier2::SetEnds).
KxDbBezier2* AddBezier(KxDbBlock& block, const CGePoint& start, const CGePoint& end, double startTangent,
                       double endTangent);
// A triangle: its fourth vertex repeats the third.
KxDbFace* AddFace(KxDbBlock& block, const CGePoint3& first, const CGePoint3& second, const CGePoint3& third,
                  uint8_t edgeFlags);
KxDbFace* AddFace4(KxDbBlock& block, const CGePoint3& first, const CGePoint3& second, const CGePoint3& third,
                   const CGePoint3& fourth, uint8_t edgeFlags);
KxDbArc* AddArcCenter(KxDbBlock& block, const CGePoint& centre, double radius, double startAngle, double arcAngle);
// An ellipse or elliptical arc (arc angle 0: the full ellipse); a radius the ellipse refuses keeps 1.
KxDbEllipse* AddEllipse(KxDbBlock& block, const CGePoint& centre, double radius1, double radius2, double rotation,
                        double startAngle, double arcAngle);
// A construction line through the point in the direction (stored as given), a ray with the flag.
KxDbXline* AddXline(KxDbBlock& block, const CGePoint& base, double angle, bool ray);
// Through the first point toward the second.
KxDbXline* AddXline2P(KxDbBlock& block, const CGePoint& base, const CGePoint& toward, bool ray);
// The arc through three points; null, and nothing made, when they are on one line.
KxDbArc* AddArc3P(KxDbBlock& block, const CGePoint& start, const CGePoint& middle, const CGePoint& end);

// A leader from the arrow's point to the text, its geometry derived.
KxDbLeader* AddLeader(KxDbBlock& block, const CGePoint& origin, const CGePoint& textPoint, std::u16string_view text,
                      double landingDistance);
// A rotated dimension; the text point snaps onto the line near it.
KxDbDimRot* AddDimRot(KxDbBlock& block, const CGePoint& first, const CGePoint& second, const CGePoint& text,
                      double angle);
KxDbDimAli* AddDimAli(KxDbBlock& block, const CGePoint& first, const CGePoint& second, const CGePoint& text);
// A radial or diametric dimension of the circle through the radial point, its text at the text point.
KxDbDimRad* AddDimRad(KxDbBlock& block, const CGePoint& centre, const CGePoint& radialPoint, const CGePoint& text);
KxDbDimDia* AddDimDia(KxDbBlock& block, const CGePoint& centre, const CGePoint& radialPoint, const CGePoint& text);
// An ordinate dimension labelling the point's X (xAxis) or Y.
KxDbDimOrd* AddDimOrd(KxDbBlock& block, const CGePoint& point, const CGePoint& text, bool xAxis);
// An angular dimension of the legs from the centre through the two points; the arc point picks the
// angle and the radius, the text position places the text along the arc.
KxDbDimAng* AddDimAng(KxDbBlock& block, const CGePoint& centre, const CGePoint& first, const CGePoint& second,
                      const CGePoint& arcPoint, double textPosition);
// An angular dimension between two lines, each given from its start to its end (the end is the
// point the leg is measured through).
KxDbDimAng* AddDimAng2(KxDbBlock& block, const CGeLine& firstLine, const CGeLine& secondLine, const CGePoint& arcPoint,
                       double textPosition);

} // namespace kx
