/*
 * Reads and edits polylines, lines, cMline and cXline entities through engine calls on a handle.
 * The wrappers keep no coordinates of their own, so a read shows the engine's present state.
 * cPline and cMline reach a vertex by pointing one shared vertex member at it, and each selection
 * replaces the one before. GetVertex answers the next index to ask for, or -1 at the end, which
 * lets a caller walk the kinds alike. Polyline methods that work on straight segments switch that
 * mode on before counting vertices and off again after their loop.
 */
#include "app/model/line_entities.h"

#include "app/model/drawing_holder.h"
#include "app/model/engine_properties.h"
#include "app/model/highlight_canvas.h"
#include "app/model/plane_geometry.h"
#include "app/model/plane_segment.h"

#include <cmath>

namespace line_entities_detail {

// Both coordinates of (ox - dx, oy - dy) lie strictly within tolerance of (x, y).
bool StrictlyNear(double ox, double oy, double dx, double dy, double x, double y, double tolerance)
{
    // With offset (100, 50) and tolerance 0.01, the point (105, 52) is near (5, 2), as both
    // differences are 0. A difference equal to the tolerance already fails.
    return std::fabs(ox - dx - x) < tolerance && std::fabs(oy - dy - y) < tolerance;
}

// Every vertex's Z set, or shifted when relative; answers the vertex count.
template <class Wrapper>
int SetVertexZs(Wrapper& wrapper, double z, bool relative)
{
    // With z = 1.5, a vertex at height 10 goes to 11.5 when relative and to 1.5 otherwise.
    const int count = wrapper.GetVertexCount();
    for (int i = 0; i < count; ++i)
        wrapper.SetVertexZ(i, relative ? wrapper.GetVertexZ(i) + z : z);
    return count;
}

} // namespace line_entities_detail

// ---- cVer ----

double cVer::GetX() const
{
    return PropFloat(handle, kxPropVertexX);
}
void cVer::SetX(double x)
{
    PutFloat(handle, kxPropVertexX, x);
}
double cVer::GetY() const
{
    return PropFloat(handle, kxPropVertexY);
}
void cVer::SetY(double y)
{
    PutFloat(handle, kxPropVertexY, y);
}
double cVer::GetZ() const
{
    return PropFloat(handle, kxPropVertexZ);
}
void cVer::SetZ(double z)
{
    PutFloat(handle, kxPropVertexZ, z);
}
bool cVer::IsPathEnd() const
{
    return PropBool(handle, kxPropVertexPathEnd);
}
void cVer::SetPathEnd(bool on)
{
    PutBool(handle, kxPropVertexPathEnd, on);
}
double cVer::GetStartWidth() const
{
    return PropFloat(handle, kxPropVertexStartWidth);
}
double cVer::GetBulge() const
{
    return PropFloat(handle, kxPropVertexBulge);
}
void cVer::SetBulge(double bulge)
{
    PutFloat(handle, kxPropVertexBulge, bulge);
}

// ---- cPline ----

double cPline::Area()
{
    // An open polyline has area 0 here, whatever the engine would answer for it.
    return IsClosed() ? PropFloat(handle, kxPropPlineArea) : 0;
}
double cPline::Length()
{
    return PropFloat(handle, kxPropPlineLength);
}
bool cPline::IsClosed()
{
    return PropBool(handle, kxPropPlineClosed);
}
int cPline::GetVertexCount() const
{
    return PropInt(handle, kxPropPlineVertexCount);
}
// ToNodeLists refuses a polyline for which this is 0.
int cPline::GetProp3303() const
{
    return PropInt(handle, kxPropPlinePathCount);
}
double cPline::GetWidth() const
{
    return PropFloat(handle, kxPropPlineConstWidth);
}
void cPline::SetWidth(double width)
{
    PutFloat(handle, kxPropPlineConstWidth, width);
}
void cPline::SetClosed(bool closed)
{
    PutBool(handle, kxPropPlineClosed, closed);
}
void cPline::SetFlag3312(bool on)
{
    PutBool(handle, kxPropPlineBorder, on);
}

// The wrapper moves on to the new polyline. One it held before stays in its block, which is how
// SplitPaths makes several pieces with a single wrapper.
KxHandle cPline::AddToBlock(KxHandle block, int fitType, int closed, int filled)
{
    handle = EngineApi::kxBlockAddPolyline(block, fitType, closed, filled);
    return handle;
}

// The callers here pass null for after and add the vertices in drawing order.
KxHandle cPline::AddVertex(KxHandle after, double x, double y, double z)
{
    const KxHandle added = EngineApi::kxPlineAddVer(handle, after, x, y);
    // A new vertex starts at height 0: most vertices need no second call.
    if (added && z != 0)
        PutFloat(added, kxPropVertexZ, z);
    return added;
}

KxHandle cPline::AddVertex2(KxHandle after, double x, double y, double z, double bulge, double startWidth,
                            double endWidth)
{
    // This engine call takes no height either, so a non-zero one is written separately.
    const KxHandle added = EngineApi::kxPlineAddVer2(handle, after, x, y, bulge, startWidth, endWidth);
    if (added && z != 0)
        PutFloat(added, kxPropVertexZ, z);
    return added;
}

// Points the shared vertex member at vertex i. Anything read from or written to the member
// afterwards concerns this vertex until the next selection, including one made inside GetVertexX
// and its siblings.
KxHandle cPline::SelectVertex(int i)
{
    vertex.handle = EngineApi::kxPlineGetVer(handle, i);
    return vertex.handle;
}

// A vertex that cannot be selected reads as 0, which looks the same as a true coordinate of 0.
// Callers that care must keep i within the vertex count.
double cPline::GetVertexX(int i)
{
    return SelectVertex(i) ? vertex.GetX() : 0;
}
double cPline::GetVertexY(int i)
{
    return SelectVertex(i) ? vertex.GetY() : 0;
}
double cPline::GetVertexZ(int i)
{
    return SelectVertex(i) ? vertex.GetZ() : 0;
}

void cPline::SetVertexX(int i, double v)
{
    if (SelectVertex(i))
        vertex.SetX(v);
}

void cPline::SetVertexY(int i, double v)
{
    if (SelectVertex(i))
        vertex.SetY(v);
}

void cPline::SetVertexZ(int i, double v)
{
    if (SelectVertex(i))
        vertex.SetZ(v);
}

bool cPline::IsPathEnd(int i)
{
    return SelectVertex(i) && vertex.IsPathEnd();
}

void cPline::SetVertexPathEnd(int i, bool on)
{
    if (SelectVertex(i))
        vertex.SetPathEnd(on);
}

double cPline::GetVertexStartWidth(int i)
{
    return SelectVertex(i) ? vertex.GetStartWidth() : 0;
}

void cPline::SetVertexBulge(int i, double bulge)
{
    SelectVertex(i);
    vertex.SetBulge(bulge);
}

void cPline::Reverse()
{
    EngineApi::kxPlineReverse(handle);
}
void cPline::SetSimple(int on, int steps)
{
    EngineApi::kxPlineSimple(handle, on, steps);
}

// The type is tested before the count, because the count is a polyline property.
bool cPline::HasVertices() const
{
    return handle && EntityTypeOf(handle) == kxEntPolyline && GetVertexCount() > 0;
}

// For a closed polyline of 4 vertices, indexes 0 to 3 answer 1 to 4, index 4 gives vertex 0 again
// and answers 5, and index 5 answers -1. An open one ends at index 4. On -1 the output arguments
// are left alone.
int cPline::GetVertex(int i, double& x, double& y, double* z, int& pathEnd)
{
    if (!HasVertices() || i < 0)
        return -1;
    const int count = GetVertexCount();
    if (i < count) {
        SelectVertex(i);
        pathEnd = vertex.IsPathEnd() ? 1 : 0;
    } else if (i == count && IsClosed()) {
        // pathEnd is not written on this closing step and keeps the caller's value.
        SelectVertex(0); // a closed walk ends where it started
    } else {
        return -1;
    }
    x = vertex.GetX();
    y = vertex.GetY();
    if (z)
        *z = vertex.GetZ();
    return i + 1;
}

// Answers i itself, not the next index as GetVertex does. The extra closing index is refused, so
// vertex 0 can be written only under its own number. The path-end argument has no effect.
int cPline::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    if (!HasVertices() || i < 0 || i >= GetVertexCount())
        return -1;
    SelectVertex(i);
    vertex.SetX(x);
    vertex.SetY(y);
    vertex.SetZ(z);
    return i;
}

void cPline::SetZ(double z)
{
    line_entities_detail::SetVertexZs(*this, z, false);
}

// Answers the number of vertices shifted.
int cPline::ShiftZ(double dz)
{
    return line_entities_detail::SetVertexZs(*this, dz, true);
}

// Straight-segment mode lets the box follow curved edges, which can reach beyond the polyline's
// own vertices. Without vertices the box stays as ResetExtents left it, and the answer is still 1.
int cPline::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    ResetExtents(xmin, ymin, xmax, ymax);
    SetSimple(1, 0);
    // Counted after the mode is switched on, because the mode can change the number of vertices.
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i) {
        SelectVertex(i);
        WidenExtents(vertex.GetX(), vertex.GetY(), xmin, ymin, xmax, ymax);
    }
    SetSimple(0, 0);
    return 1;
}

void cPline::DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width)
{
    HighlightCanvas canvas(deviceContext, colour, width, false);
    SetSimple(1, 0);
    const int count = GetVertexCount();
    bool newPath = true;
    for (int i = 0; i < count; ++i) {
        SelectVertex(i);
        const platform::Point p = HighlightCanvas::ToPixels(window, vertex.GetX(), vertex.GetY());
        if (newPath)
            canvas.MoveTo(p);
        else
            canvas.LineTo(p);
        // A path end lifts the pen for the next vertex, so separate paths are not joined. With the
        // flag on vertex 3 of 8, the drawing moves to 0, draws to 1, 2 and 3, moves to 4 and draws
        // on to 7.
        newPath = vertex.IsPathEnd();
    }
    SetSimple(0, 0);
}

// Replaces the polyline by one new closed polyline per path. Two triangles read as 8 vertices in
// straight-segment mode: 0 to 2 go to the first piece, the flagged 3 is left out, and 4 to 7 go to
// the second. A polyline with a single path is replaced by a new one as well.
void cPline::SplitPaths()
{
    const cDrw drawing(GetDrawing());
    const KxHandle block = GetBlock();
    SetSimple(1, 0);
    const int count = GetVertexCount();
    cPline piece;
    piece.AddToBlock(block, 0, 1, 0);
    // In straight-segment mode a closed path ends on a copy of its first vertex, which carries the
    // path-end flag: it closes its polyline and is not copied (the last path has no flag there).
    for (int i = 0; i < count;) {
        if (IsPathEnd(i)) {
            piece.CopyAttributesFrom(handle);
            drawing.RegenViews(piece.handle);
            // Without this test, a flag on the last vertex would begin another piece and read past
            // the end.
            if (i < count - 1) {
                ++i;
                piece.AddToBlock(block, 0, 1, 0);
            }
        }
        piece.AddVertex(nullptr, GetVertexX(i), GetVertexY(i), GetVertexZ(i));
        ++i;
    }
    // The loop finishes a piece only when it meets a flag, so the last piece gets its attributes
    // here.
    piece.CopyAttributesFrom(handle);
    drawing.RegenViews(piece.handle);
    SetSimple(0, 0);
    // The source is erased only after its vertices and attributes have been copied.
    Erase(1);
    drawing.RegenViews(handle);
    // From here on the wrapper stands for the last piece, not for the erased source.
    handle = piece.handle;
}

// Needs equal vertex counts, which MatchWithOffset checks beforehand: the loop runs over this
// polyline's count, and a vertex missing from the other would read as 0. The first pair is
// compared before counting, so most mismatches end early.
bool cPline::SameVertices(KxHandle other, double dx, double dy, double tolerance)
{
    cPline them(other);
    if (!line_entities_detail::StrictlyNear(them.GetVertexX(0), them.GetVertexY(0), dx, dy, GetVertexX(0),
                                            GetVertexY(0), tolerance))
        return false;
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i)
        if (std::fabs(them.GetVertexX(i) - dx - GetVertexX(i)) > tolerance ||
            std::fabs(them.GetVertexY(i) - dy - GetVertexY(i)) > tolerance)
            return false;
    return true;
}

// Answers 1 for a match, -1 when the other is no polyline, -2 for a different vertex count, -3 for
// a different length and -4 when the vertices differ. The cheap tests come first, and the offset
// is left untouched when one of them fails.
double cPline::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    cPline them(other);
    if (EntityTypeOf(other) != kxEntPolyline)
        return -1.0;
    if (them.GetVertexCount() != GetVertexCount())
        return -2.0;
    if (std::fabs(them.Length() - Length()) > tolerance)
        return -3.0;
    // With keepOffset 0 the offset is measured between the two first vertices and handed back.
    // Otherwise the caller's dx and dy are used, so several entities can be tested against one
    // common shift.
    if (keepOffset == 0) {
        dx = them.GetVertexX(0) - GetVertexX(0);
        dy = them.GetVertexY(0) - GetVertexY(0);
    }
    if (SameVertices(other, dx, dy, tolerance))
        return 1.0;
    // The same shape may have been drawn in the other direction. This reverses the other polyline
    // in the drawing itself, not a copy of it.
    them.Reverse();
    them.Update();
    return SameVertices(other, dx, dy, tolerance) ? 1.0 : -4.0;
}

// Compares only type, vertex count and length, so polylines of different shape or place can pass.
// A length difference equal to the tolerance is still accepted.
int cPline::SameSize(KxHandle other, double tolerance)
{
    cPline them(other);
    return EntityTypeOf(other) == kxEntPolyline && them.GetVertexCount() == GetVertexCount() &&
            std::fabs(them.Length() - Length()) <= tolerance
        ? 1
        : 0;
}

// Gives a closed polyline an explicit last vertex on top of its first: a square of 4 vertices gets
// a fifth. A second call adds nothing, since the ends then coincide. Open and empty polylines are
// left alone.
void cPline::CloseWithVertex()
{
    const int count = GetVertexCount();
    if (!IsClosed() || count == 0)
        return;
    const double x = GetVertexX(0), y = GetVertexY(0), z = GetVertexZ(0);
    // The comparison is exact and leaves height out, so ends that differ only in Z count as
    // already closed.
    if (x != GetVertexX(count - 1) || y != GetVertexY(count - 1))
        AddVertex(nullptr, x, y, z);
}

// Height 0 is taken as no height, so a single vertex at level 0 gives 0. An empty polyline answers
// 1.
int cPline::AllVerticesHaveZ()
{
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i)
        if (GetVertexZ(i) == 0)
            return 0;
    return 1;
}

// Answers the index of the nearest segment, or -1 when none is closer than maxDistance; the foot
// is then left unwritten. The index counts vertices in straight-segment mode, so it need not fit
// the polyline's own vertices once the mode is off.
int cPline::NearestSegment(double& footX, double& footY, double x, double y, double maxDistance)
{
    double best = maxDistance;
    int result = -1;
    SetSimple(1, 0);
    const int count = GetVertexCount();
    // A run of n vertices has n - 1 segments. The closing edge is among them, because a closed
    // path ends on a copy of its first vertex in this mode.
    for (int i = 0; i + 1 < count; ++i) {
        gUnSeg segment;
        segment.Set(GetVertexX(i), GetVertexY(i), 0, GetVertexX(i + 1), GetVertexY(i + 1), 0);
        double fx = 0, fy = 0, offset = 0;
        // Offsets can be negative, hence the absolute values. With maxDistance 5 and offsets -3, 2
        // and -2, the first segment is taken, then the second; the third is no closer, so the
        // earlier one stays.
        if (segment.Project(fx, fy, offset, x, y) >= 0 && std::fabs(best) > std::fabs(offset)) {
            result = i;
            footX = fx;
            footY = fy;
            best = offset;
        }
    }
    SetSimple(0, 0);
    return result;
}

// Only entities of geometry class 3 or 4 are considered. The distance is written only once a
// segment has been found, so it means nothing after an answer of 0 unless the caller set it first.
int cPline::IsNearInsertion(KxHandle entity, double& distance, double tolerance)
{
    const cEnt other(entity);
    const int geometryClass = other.GetGeometryClass();
    if (geometryClass != 3 && geometryClass != 4)
        return 0;
    double x = 0, y = 0, z = 0;
    other.GetInsertion(x, y, z);
    double fx = 0, fy = 0;
    if (NearestSegment(fx, fy, x, y, tolerance) == -1)
        return 0;
    distance = Hypot(x - fx, y - fy);
    return distance <= tolerance ? 1 : 0;
}

// Searches in two steps: the view lists the entities in the polyline's box, then each reference to
// the named block is measured against the segments. Answers null when none is within the
// tolerance.
KxHandle cPline::FindNearestBlockRef(KxHandle view, const std::u16string& blockName, double tolerance)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    GetExtents(xmin, ymin, xmax, ymax);
    // Widening the box by the tolerance keeps references just outside it: for x from 10 to 20 and
    // tolerance 0.5, the search runs from 9.5 to 20.5.
    const int found = EngineApi::kxViewGetEntsByRect(view, xmin - tolerance, ymin - tolerance, xmax + tolerance,
                                                     ymax + tolerance, 1, -1);
    double best = 9e99;
    KxHandle result = nullptr;
    for (int i = 0; i < found; ++i) {
        const KxHandle entity = EngineApi::kxViewGetEntity(i);
        // The type is tested first, because the block is a property of block references only.
        if (EntityTypeOf(entity) != kxEntBlockRef ||
            PropText(PropHandle(entity, kxPropBlkRefBlock), kxPropRecordName) != blockName)
            continue;
        double distance = 0;
        if (IsNearInsertion(entity, distance, tolerance) == 1 && std::fabs(distance) < std::fabs(best)) {
            best = distance;
            result = entity;
        }
    }
    EngineApi::kxViewGetEntity(-1);
    return result;
}

// Makes one polyline of two vertices for each pair of neighbours, so 4 vertices give 3 segments.
void cPline::ExplodeToSegments(KxHandle view, bool eraseFlag)
{
    const int count = GetVertexCount();
    // All start widths must be equal, which comparing neighbours establishes. Otherwise the method
    // returns before anything is created or erased.
    for (int i = 0; i + 1 < count; ++i)
        if (GetVertexStartWidth(i) != GetVertexStartWidth(i + 1))
            return;
    const KxHandle block = GetBlock();
    for (int i = 0; i + 1 < count; ++i) {
        cPline segment;
        segment.AddToBlock(block, 0, 0, 0);
        segment.AddVertex(nullptr, GetVertexX(i), GetVertexY(i), GetVertexZ(i));
        segment.AddVertex(nullptr, GetVertexX(i + 1), GetVertexY(i + 1), GetVertexZ(i + 1));
        EngineApi::kxEntCopyBase(segment.handle, handle);
        segment.Update();
        if (view)
            EngineApi::kxViewRegen(view, segment.handle);
    }
    Erase(eraseFlag ? 1 : 0);
}

// Fills out with one node list per path and answers their number. The lists are made with new and
// pass to the caller, who must delete them. Lists already in out are dropped from it without being
// deleted. For a polyline that is refused the answer is 0 and out keeps its content.
int cPline::ToNodeLists(KxHandle polyline, std::vector<gPolyline*>& out)
{
    cPline source(polyline);
    if (EntityTypeOf(polyline) != kxEntPolyline || !source.IsClosed() || source.GetProp3303() == 0)
        return 0;
    out.clear();
    gPolyline* chain = nullptr;
    const int count = source.GetVertexCount();
    for (int i = 0; i < count; ++i) {
        if (!chain)
            chain = new gPolyline;
        chain->AddPoint(source.GetVertexX(i), source.GetVertexY(i), source.GetVertexZ(i));
        // Reads the vertex that the coordinate calls above have just selected, so it must stay
        // after them and before any other selection.
        if (source.vertex.IsPathEnd()) {
            out.push_back(chain);
            chain = nullptr;
        }
    }
    // The last path may carry no path-end flag, and its list would otherwise be lost.
    if (chain)
        out.push_back(chain);
    return static_cast<int>(out.size());
}

// ---- cLine ----

double cLine::Length()
{
    return PropFloat(handle, kxPropLineLength);
}
double cLine::GetStartX() const
{
    return PropFloat(handle, kxPropLineStartX);
}
double cLine::GetStartY() const
{
    return PropFloat(handle, kxPropLineStartY);
}
double cLine::GetStartZ() const
{
    return PropFloat(handle, kxPropLineStartZ);
}
double cLine::GetEndX() const
{
    return PropFloat(handle, kxPropLineEndX);
}
double cLine::GetEndY() const
{
    return PropFloat(handle, kxPropLineEndY);
}
double cLine::GetEndZ() const
{
    return PropFloat(handle, kxPropLineEndZ);
}
void cLine::SetStartX(double v)
{
    PutFloat(handle, kxPropLineStartX, v);
}
void cLine::SetStartY(double v)
{
    PutFloat(handle, kxPropLineStartY, v);
}
void cLine::SetStartZ(double v)
{
    PutFloat(handle, kxPropLineStartZ, v);
}
void cLine::SetEndX(double v)
{
    PutFloat(handle, kxPropLineEndX, v);
}
void cLine::SetEndY(double v)
{
    PutFloat(handle, kxPropLineEndY, v);
}
void cLine::SetEndZ(double v)
{
    PutFloat(handle, kxPropLineEndZ, v);
}

// Attributes are copied while the line still exists, and only then is it erased. The wrapper keeps
// the erased line's handle; the new polyline is reached only through the answer.
KxHandle cLine::ToPolyline()
{
    cPline polyline;
    polyline.AddToBlock(GetBlock(), 0, 0, 0);
    polyline.AddVertex(nullptr, GetStartX(), GetStartY(), GetStartZ());
    polyline.AddVertex(nullptr, GetEndX(), GetEndY(), GetEndZ());
    polyline.CopyAttributesFrom(handle);
    Erase(1);
    return polyline.GetHandle();
}

void cLine::SetZ(double z)
{
    SetStartZ(z);
    SetEndZ(z);
}

// Moves both ends by the same amount, so the line's slope is kept. The answer is 0, not a vertex
// count as for polylines.
int cLine::ShiftZ(double dz)
{
    SetStartZ(GetStartZ() + dz);
    SetEndZ(GetEndZ() + dz);
    return 0;
}

// A line may run in any direction, so each side is picked by comparison: from (5, 1) to (2, 8) the
// box is 2, 1, 5, 8.
int cLine::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    xmin = std::min(GetStartX(), GetEndX());
    ymin = std::min(GetStartY(), GetEndY());
    xmax = std::max(GetStartX(), GetEndX());
    ymax = std::max(GetStartY(), GetEndY());
    return 1;
}

// Index 0 is the start and answers 1, index 1 is the end and answers 2, and index 2 answers -1,
// which ends the walk. pathEnd is never written.
int cLine::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntLine) || i < 0 || i > 1)
        return -1;
    x = i == 0 ? GetStartX() : GetEndX();
    y = i == 0 ? GetStartY() : GetEndY();
    if (z)
        *z = i == 0 ? GetStartZ() : GetEndZ();
    return i + 1;
}

int cLine::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    if (!IsOfType(kxEntLine) || i < 0 || i > 1)
        return -1;
    if (i == 0) {
        SetStartX(x), SetStartY(y), SetStartZ(z);
    } else {
        SetEndX(x), SetEndY(y), SetEndZ(z);
    }
    return i;
}

void cLine::SwapEnds()
{
    // The start is saved first, because the next two calls overwrite it.
    const double sx = GetStartX(), sy = GetStartY();
    SetStartX(GetEndX());
    SetStartY(GetEndY());
    SetEndX(sx);
    SetEndY(sy);
    Update();
}

// Uses the polyline version's answers, without -2, since a line has no vertex count to compare.
// For (0, 0) to (10, 0) against (100, 50) to (110, 50), the measured offset is (100, 50) and the
// answer is 1.
double cLine::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    cLine them(other);
    if (EntityTypeOf(other) != kxEntLine)
        return -1.0;
    if (std::fabs(them.Length() - Length()) > tolerance)
        return -3.0;
    if (keepOffset == 0) {
        dx = them.GetStartX() - GetStartX();
        dy = them.GetStartY() - GetStartY();
    }
    // The ends are read from the engine on each call, so the second call sees them swapped.
    const auto matches = [&] {
        using line_entities_detail::StrictlyNear;
        return StrictlyNear(them.GetStartX(), them.GetStartY(), dx, dy, GetStartX(), GetStartY(), tolerance) &&
            StrictlyNear(them.GetEndX(), them.GetEndY(), dx, dy, GetEndX(), GetEndY(), tolerance);
    };
    if (matches())
        return 1.0;
    them.SwapEnds();
    return matches() ? 1.0 : -4.0;
}

int cLine::SameSize(KxHandle other, double tolerance)
{
    return EntityTypeOf(other) == kxEntLine && std::fabs(cLine(other).Length() - Length()) <= tolerance ? 1 : 0;
}

// ---- cMline ----

bool cMline::IsClosed()
{
    return PropBool(handle, kxPropMlineClosed);
}
int cMline::GetVertexCount() const
{
    return PropInt(handle, kxPropMlineVertexCount);
}

// Works as for polylines, but through the engine's own vertex call for this kind of entity.
KxHandle cMline::SelectVertex(int i)
{
    vertex.handle = EngineApi::kxMlineGetVer(handle, i);
    return vertex.handle;
}

double cMline::GetVertexX(int i)
{
    return SelectVertex(i) ? vertex.GetX() : 0;
}
double cMline::GetVertexY(int i)
{
    return SelectVertex(i) ? vertex.GetY() : 0;
}
double cMline::GetVertexZ(int i)
{
    return SelectVertex(i) ? vertex.GetZ() : 0;
}

void cMline::SetVertexX(int i, double v)
{
    SelectVertex(i);
    vertex.SetX(v);
}

void cMline::SetVertexY(int i, double v)
{
    SelectVertex(i);
    vertex.SetY(v);
}

void cMline::SetVertexZ(int i, double v)
{
    SelectVertex(i);
    vertex.SetZ(v);
}

void cMline::SetZ(double z)
{
    line_entities_detail::SetVertexZs(*this, z, false);
}

int cMline::ShiftZ(double dz)
{
    return line_entities_detail::SetVertexZs(*this, dz, true);
}

// Uses the entity's own vertices directly, with no straight-segment mode to switch on and off.
int cMline::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    ResetExtents(xmin, ymin, xmax, ymax);
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i)
        WidenExtents(GetVertexX(i), GetVertexY(i), xmin, ymin, xmax, ymax);
    return 1;
}

int cMline::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    const int count = GetVertexCount();
    if (!handle || i < 0 || i > count || (i == count && !IsClosed()))
        return -1;
    // Index count leads back to vertex 0 on a closed entity: with 3 vertices, index 3 reads vertex
    // 0 and answers 4, and index 4 then ends the walk.
    const int index = i == count ? 0 : i;
    x = GetVertexX(index);
    y = GetVertexY(index);
    if (z)
        *z = GetVertexZ(index);
    return i + 1;
}

int cMline::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    // The index is checked before the first write, so a refused call changes no coordinate.
    if (!handle || i < 0 || i >= GetVertexCount())
        return -1;
    SetVertexX(i, x);
    SetVertexY(i, y);
    SetVertexZ(i, z);
    return i;
}

// ---- cXline ----

double cXline::GetX() const
{
    return PropFloat(handle, kxPropXlineBaseX);
}
double cXline::GetY() const
{
    return PropFloat(handle, kxPropXlineBaseY);
}
void cXline::SetX(double x)
{
    PutFloat(handle, kxPropXlineBaseX, x);
}
void cXline::SetY(double y)
{
    PutFloat(handle, kxPropXlineBaseY, y);
}
void cXline::SetAngle(double angle)
{
    PutFloat(handle, kxPropXlineAngle, angle);
}
double cXline::GetDirX() const
{
    return PropFloat(handle, kxPropXlineDirX);
}
double cXline::GetDirY() const
{
    return PropFloat(handle, kxPropXlineDirY);
}
bool cXline::IsRay() const
{
    return PropBool(handle, kxPropXlineRay);
}
int cXline::SetRay(bool ray)
{
    return PutBool(handle, kxPropXlineRay, ray);
}

// The base point is the only vertex. Neither z nor pathEnd is written, so TransformPoints sets
// both to 0 beforehand.
int cXline::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntXline) || i != 0)
        return -1;
    x = GetX();
    y = GetY();
    return 1;
}

int cXline::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!IsOfType(kxEntXline) || i != 0)
        return -1;
    SetX(x);
    SetY(y);
    return 0;
}

// Transforms the base point and a second point one direction vector away, then takes the new angle
// from the line between the results. Turning base (1, 0) with direction (1, 0) by 90 degrees about
// the origin gives (0, 1) and (0, 2), hence an angle of pi/2. Answers -1 for another entity type.
int cXline::TransformPoints(PointTransformFn fn)
{
    const bool ray = IsRay();
    double x0 = 0, y0 = 0, z = 0;
    int pathEnd = 0;
    if (GetVertex(0, x0, y0, &z, pathEnd) == -1)
        return -1;
    // Read before the base point is written, so both points come from the untransformed entity.
    const double dirX = GetDirX(), dirY = GetDirY();
    double nx = x0, ny = y0, nz = z;
    if (fn(x0, y0, z, &nx, &ny, &nz, 0))
        SetVertex(0, pathEnd, nx, ny, nz);
    double tx = x0 + dirX, ty = y0 + dirY, tz = 0;
    // If the second point cannot be transformed, the angle stays as it was, though the base point
    // may already have moved.
    if (!fn(x0 + dirX, y0 + dirY, 0, &tx, &ty, &tz, 0))
        return 0;
    SetAngle(std::atan2(ty - ny, tx - nx));
    // The ray setting read at the start is written back last, so the edits above cannot change it.
    return SetRay(ray);
}
