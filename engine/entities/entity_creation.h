#pragma once
// The entity creators behind the engine's add functions, the commands, the edit operations and the
// block reader's type-code factory. A New creator builds an entity of its kind with its class
// defaults and joins it to the block (AddEntity: next identifier, the drawing's active layer,
// linetype, linetype scale, colours and lineweight); an Add creator then sets its geometry from the
// arguments. None of them fires the AddEntity event (NotifyEntAdded does). Null is the only failure
// answer.
#include "foundation/ge_point.h"

#include <cstdint>

namespace kx {

class KxDbArc;
class KxDbAttrib;
class KxDbBlockRef;
class KxDbBezier2;
class KxDbBlock;
class KxDbCircle;
class KxDbEllipse;
class KxDbFace;
class KxDbRect;
class KxDbEntity;
class KxDbLine;
class KxDbPoint;
class KxDbPolyline;
class KxDbText;
class KxDbXline;
class KxDbTextWin;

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
// An empty polyline of fit type 0, open.
KxDbPolyline* NewPolyline(KxDbBlock& block);
// An empty text at the origin in the drawing's current text style.
KxDbText* NewText(KxDbBlock& block);
KxDbXline* NewXline(KxDbBlock& block);
KxDbTextWin* NewTextWin(KxDbBlock& block);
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
// A construction line through the point in the direction (stored as given), a ray with the flag.
KxDbXline* AddXline(KxDbBlock& block, const CGePoint& base, double angle, bool ray);
// Through the first point toward the second.
KxDbXline* AddXline2P(KxDbBlock& block, const CGePoint& base, const CGePoint& toward, bool ray);
// The arc through three points; null, and nothing made, when they are on one line.
KxDbArc* AddArc3P(KxDbBlock& block, const CGePoint& start, const CGePoint& middle, const CGePoint& end);

} // namespace kx
