/*
 * Counts the crossings of two entities by picking a geometry kernel routine from both type codes.
 * PairCrossings wraps the entities as operands and switches on the first one's type, and the
 * function it reaches switches on the second's. Bit 0 of the flags asks to extend the first entity
 * and bit 1 the second; as a kernel routine expects its operands in one fixed order, the bits are
 * rearranged when the entities arrive the other way round. A pair without a routine gives -1,
 * which IntersectEntities turns into 0.
 */
#include "entities/entity_intersections.h"

#include "database/entity_crossings.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/drawn_path.h"
#include "entities/ellipse.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/xline.h"
#include "foundation/ge_intersect.h"

#include <algorithm>

namespace kx {

namespace entity_intersections_detail {

// How finely polyline arcs and fitted curves, and rounded rectangle corners, are divided.
constexpr int kPathSteps = 50;

// Exchanges the two extend bits for a call whose operands change places: 1 becomes 2, 2 becomes 1
// and 3 stays 3. Higher bits are dropped, so 5 gives 2.
int Swapped(int flags)
{
    return ((flags & 1) << 1) | ((flags >> 1) & 1);
}

// Tests the first entity's bit and answers with the value the kernel routine wants in its place.
// Bit0(3, 2) moves the bit to position 1 and clears the other one.
int Bit0(int flags, int value)
{
    return (flags & 1) ? value : 0;
}

// The same for the second entity's bit: Bit1(2, 1) gives 1, while Bit1(1, 1) gives 0.
int Bit1(int flags, int value)
{
    return (flags & 2) ? value : 0;
}

// Goes through an intermediate path in which arcs and fitted curves are already divided, so the
// kernel meets a polyline only as a list of vertices.
void PolylinePath(const KxDbPolyline& polyline, CGeVertexList& list)
{
    CVyList path;
    KxGenVer::Build(polyline, path, kPathSteps);
    KxGenVer::CopyToGePolyline(path, list);
}

// One operand as the kernel sees it.
struct Operand {
    // Holds a reference, not a copy, so the entity has to outlive the operand.
    explicit Operand(const KxDbEntity& e) : entity(e) {}

    // The casts here and below are unchecked. An accessor may be called only after the type code
    // has been matched, as the switches do.
    const CGeLine& Line() const { return static_cast<const KxDbLine&>(entity); }
    const CGeCircle& Circle() const { return static_cast<const KxDbCircle&>(entity); }
    const CGeArc& Arc() const { return static_cast<const KxDbArc&>(entity); }
    const CGeXline& Xline() const { return static_cast<const KxDbXline&>(entity); }
    const CGeEllipse& Ellipse() const { return static_cast<const KxDbEllipse&>(entity); }
    // Gives the construction line as a segment, for kernel routines that have no form for an
    // endless line.
    CGeLine XlineSegment() const { return Xline().ToSegment(); }
    // The polyline's drawn path, or the rectangle's outline.
    const CGeVertexList& Path(int outlineSteps = kPathSteps)
    {
        if (entity.TypeCode() == kEntRect)
            static_cast<const KxDbRect&>(entity).GetGeOutline(list, outlineSteps);
        else
            PolylinePath(static_cast<const KxDbPolyline&>(entity), list);
        return list;
    }

    const KxDbEntity& entity;
    // Storage for the path that Path returns by reference; the reference is good only while the
    // operand lives. Filling it is why operands are passed as non-const.
    CGeVertexList list;
};

// Handles a line as first entity. The routines called here with the full flags for a path, arc or
// ellipse expect the line's bit at position 0, so the flags pass unchanged.
int LineFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectSegSeg(b.Line(), a.Line(), f);
    case kEntPolyline:
    case kEntRect:
        return GeIntersectSegVertexList(a.Line(), b.Path(), f);
    case kEntCircle:
        // The circle routine receives only the line's bit; a circle is closed and has nothing to
        // extend.
        return GeIntersectCircleSeg(b.Circle(), a.Line(), nullptr, Bit0(f, 1));
    case kEntArc:
        return GeIntersectArcSeg(f, a.Line(), b.Arc(), nullptr);
    case kEntXline:
        return GeIntersectXlineSeg(b.Xline(), a.Line(), f);
    case kEntEllipse:
        return GeIntersectEllipseSeg(b.Ellipse(), a.Line(), f);
    }
    return -1;
}

int PolylineFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        // The line is now the second entity but still the routine's first operand, so the bits
        // change places.
        return GeIntersectSegVertexList(b.Line(), a.Path(), Swapped(f));
    case kEntPolyline:
        return GeIntersectVertexLists(a.Path(), b.Path(), f);
    case kEntCircle:
        return GeIntersectCircleVertexList(a.Path(), b.Circle(), f);
    case kEntArc:
        return GeIntersectArcVertexList(f, a.Path(), b.Arc());
    case kEntXline:
        return GeIntersectXlineVertexList(b.Xline(), a.Path(), f);
    case kEntEllipse:
        return GeIntersectEllipseVertexList(b.Ellipse(), a.Path(), f);
    case kEntRect:
        // This one pair takes the rectangle's corners at the engine's own count.
        return GeIntersectVertexLists(a.Path(), b.Path(-1), f);
    }
    return -1;
}

// Handles a circle as first entity. Against a line or a path only the second entity's bit counts,
// moved down to position 0: flags 2 become 1, and flags 1 become 0.
int CircleFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectCircleSeg(a.Circle(), b.Line(), nullptr, Bit1(f, 1));
    case kEntPolyline:
    case kEntRect:
        return GeIntersectCircleVertexList(b.Path(), a.Circle(), Bit1(f, 1));
    case kEntCircle:
        return GeIntersectCircles(b.Circle(), a.Circle());
    case kEntArc:
        return GeIntersectCircleArc(a.Circle(), b.Arc(), f);
    case kEntXline:
        return GeIntersectCircleSeg(a.Circle(), b.XlineSegment(), nullptr, 0);
    case kEntEllipse:
        return GeIntersectEllipseCircle(b.Ellipse(), a.Circle(), f);
    }
    return -1;
}

// Handles an arc as first entity. Lines, paths and circles precede the arc in the kernel's bit
// order, so their flags are swapped.
int ArcFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectArcSeg(Swapped(f), b.Line(), a.Arc(), nullptr);
    case kEntPolyline:
    case kEntRect:
        return GeIntersectArcVertexList(Swapped(f), b.Path(), a.Arc());
    case kEntCircle:
        return GeIntersectCircleArc(b.Circle(), a.Arc(), Swapped(f));
    case kEntArc:
        return GeIntersectArcs(a.Arc(), b.Arc(), f);
    case kEntXline:
        // The arc's bit moves from position 0 to 1, where this routine looks for it, and the
        // construction line's position stays 0.
        return GeIntersectArcSeg(Bit0(f, 2), b.XlineSegment(), a.Arc(), nullptr);
    case kEntEllipse:
        return GeIntersectEllipseArc(b.Ellipse(), a.Arc(), f);
    }
    return -1;
}

// A construction line is never lengthened: only the other operand's bit passes.
int XlineFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectXlineSeg(a.Xline(), b.Line(), Bit1(f, 1));
    case kEntPolyline:
    case kEntRect:
        // The path is the second operand both here and in the routine, so its bit stays at
        // position 1 while the construction line's is cleared.
        return GeIntersectSegVertexList(a.XlineSegment(), b.Path(), Bit1(f, 2));
    case kEntCircle:
        return GeIntersectCircleSeg(b.Circle(), a.XlineSegment(), nullptr, 0);
    case kEntArc:
        return GeIntersectArcSeg(Bit1(f, 2), a.XlineSegment(), b.Arc(), nullptr);
    case kEntXline:
        return GeIntersectXlines(a.Xline(), b.Xline());
    case kEntEllipse:
        return GeIntersectEllipseSeg(b.Ellipse(), a.XlineSegment(), Bit1(f, 2));
    }
    return -1;
}

// Handles an ellipse as first entity. In the calls with swapped flags the ellipse is passed first,
// yet its bit belongs at position 1, the reverse of the argument order.
int EllipseFirst(Operand& a, Operand& b, int f)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectEllipseSeg(a.Ellipse(), b.Line(), Swapped(f));
    case kEntPolyline:
    case kEntRect:
        return GeIntersectEllipseVertexList(a.Ellipse(), b.Path(), Swapped(f));
    case kEntCircle:
        return GeIntersectEllipseCircle(a.Ellipse(), b.Circle(), Swapped(f));
    case kEntArc:
        return GeIntersectEllipseArc(a.Ellipse(), b.Arc(), Swapped(f));
    case kEntXline:
        return GeIntersectEllipseXline(b.Xline(), a.Ellipse(), f);
    case kEntEllipse:
        return GeIntersectEllipses(a.Ellipse(), b.Ellipse(), f);
    }
    return -1;
}

// A rectangle first ignores the extend bits.
int RectFirst(Operand& a, Operand& b)
{
    switch (b.entity.TypeCode()) {
    case kEntLine:
        return GeIntersectSegVertexList(b.Line(), a.Path(), 0);
    case kEntPolyline:
        return GeIntersectVertexLists(b.Path(), a.Path(), 0);
    case kEntCircle:
        return GeIntersectCircleVertexList(a.Path(), b.Circle(), 0);
    case kEntArc:
        return GeIntersectArcVertexList(0, a.Path(), b.Arc());
    case kEntXline:
        return GeIntersectXlineVertexList(b.Xline(), a.Path(), 0);
    case kEntEllipse:
        return GeIntersectEllipseVertexList(b.Ellipse(), a.Path(), 0);
    case kEntRect:
        return GeIntersectVertexLists(a.Path(), b.Path(), 0);
    }
    return -1;
}

// The points of the pair, or -1 for an unsupported pair.
int PairCrossings(const KxDbEntity& first, const KxDbEntity& second, int flags)
{
    // Each operand has its own vertex list, so two polylines, or the same one given twice, do not
    // overwrite each other's path.
    Operand a(first);
    Operand b(second);
    // Stays -1 when the first entity's type has no case below.
    int count = -1;
    switch (first.TypeCode()) {
    case kEntLine:
        count = LineFirst(a, b, flags);
        break;
    case kEntPolyline:
        count = PolylineFirst(a, b, flags);
        break;
    case kEntCircle:
        count = CircleFirst(a, b, flags);
        break;
    case kEntArc:
        count = ArcFirst(a, b, flags);
        break;
    case kEntXline:
        count = XlineFirst(a, b, flags);
        break;
    case kEntEllipse:
        count = EllipseFirst(a, b, flags);
        break;
    case kEntRect:
        count = RectFirst(a, b);
        break;
    }
    return count;
}

// Initialising this constant performs the registration, without a call from elsewhere. The order
// of such initialisers across source files is not fixed, so another file's initialiser must not
// rely on it. Callers through the registered function receive the -1 that IntersectEntities hides.
const bool kRegistered = [] {
    RegisterEntityPairCrossings(&PairCrossings);
    return true;
}();

} // namespace entity_intersections_detail

int IntersectEntities(const KxDbEntity& first, const KxDbEntity& second, int flags)
{
    // An unsupported pair touches nothing.
    return std::max(entity_intersections_detail::PairCrossings(first, second, flags), 0);
}

} // namespace kx
