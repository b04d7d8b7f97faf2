// A polyline taken apart: a polyline per path, fitted curves into the straight segments of their drawn
// path, lines and arcs into line and arc entities.
#include "entities/arc.h"
#include "entities/derived_entity.h"
#include "entities/drawn_path.h"
#include "entities/entity_creation.h"
#include "entities/exploded_copy_output.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_arc_construct.h"

namespace kx {

namespace polyline_explode_detail {

// A polyline segment: an arc for a bulge, a line otherwise.
KxDbEntity* AddSegment(KxDbBlock& target, const KxVertex& from, const KxVertex& to)
{
    CGeArc arc;
    if (ArcFromBulge(from.point, to.point, from.bulge, arc))
        return AddArcCenter(target, arc.center, arc.radius, arc.startAngle, arc.sweep);
    return AddLinePts(target, from.point, to.point);
}

// Calls add(from, to) for every segment of a fit-0 polyline, path by path (a closed polyline closes
// each path).
template <class Add>
void ForEachSegment(const KxDbPolyline& polyline, Add add)
{
    const KxVertex* pathStart = polyline.FirstVertex();
    for (const KxVertex* vertex = pathStart; vertex; vertex = vertex->NextVertex()) {
        const KxVertex* next = vertex->NextVertex();
        if (next && !vertex->IsPathEnd()) {
            add(*vertex, *next);
            continue;
        }
        if (polyline.IsClosed() && vertex != pathStart)
            add(*vertex, *pathStart);
        pathStart = next;
    }
}

// Collects what an explode made: each piece takes the source's properties; the first is answered.
struct Pieces {
    const KxDbPolyline& source;
    int count = 0;
    KxDbEntity* first = nullptr;

    void Take(KxDbEntity* piece)
    {
        if (!piece)
            return;
        TakeSourceProperties(*piece, source);
        if (piece->TypeCode() == kEntPolyline)
            piece->SetFlagBits(kEntFlagRefresh, true);
        if (!first)
            first = piece;
        ++count;
    }
};

// A polyline for one path of the source, drawn as the source draws it (fit type, widths, corners,
// end vectors) and refreshed before it is used.
KxDbPolyline* NewPathPolyline(const KxDbPolyline& source)
{
    KxDbPolyline* polyline = NewPolyline(*source.Block());
    if (!polyline)
        return nullptr;
    polyline->plineFlags = source.plineFlags & ~(kPlineMultiPath | kPlineHasValues);
    polyline->fitType = source.fitType;
    polyline->constWidth = source.constWidth;
    polyline->constRadius = source.constRadius;
    polyline->startAngle = source.startAngle;
    polyline->endAngle = source.endAngle;
    return polyline;
}

} // namespace polyline_explode_detail

bool KxDbPolyline::Explode(int* count, KxDbEntity** made)
{
    using namespace polyline_explode_detail;
    if (!Block())
        return false;
    Pieces pieces{*this};
    if (plineFlags & kPlineMultiPath) {
        KxDbPolyline* piece = nullptr;
        for (const KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex()) {
            if (!piece)
                pieces.Take(piece = NewPathPolyline(*this));
            if (!piece)
                break;
            KxVertex* copy = piece->AppendVertexCopy(*vertex);
            if (copy && copy->IsPathEnd()) {
                copy->SetPathEnd(false);
                piece = nullptr;
            }
        }
    } else if (fitType != kPlineFitBulge) {
        KxDbPolyline* piece = NewPolyline(*Block());
        if (piece)
            piece->plineFlags = plineFlags & kPlineClosed;
        pieces.Take(piece);
        CVyList path;
        KxGenVer::Build(*this, path, CurrentOptions().splineSegments);
        // The closing segment joins the last point to the first: the repeat is left out.
        const KxGenVer* end = KxGenVer::IsClosedPath(path) && IsClosed() ? KxGenVer::Last(path) : nullptr;
        for (const KxGenVer* p = KxGenVer::First(path); piece && p != end; p = p->NextPoint())
            piece->AddVertex(p->point, 0, 0, 0);
    } else {
        ForEachSegment(*this,
                       [&](const KxVertex& from, const KxVertex& to) { pieces.Take(AddSegment(*Block(), from, to)); });
    }
    if (count)
        *count = pieces.count;
    if (made)
        *made = pieces.first;
    return true;
}

void KxDbPolyline::AddExplodedPieces(KxExplodedCopy& copy) const
{
    using namespace polyline_explode_detail;
    if (fitType == kPlineFitBulge) {
        ForEachSegment(*this, [&](const KxVertex& from, const KxVertex& to) {
            CGeArc arc;
            if (ArcFromBulge(from.point, to.point, from.bulge, arc))
                AddExplodedArc(copy, arc);
            else
                AddExplodedLine(copy, from.point, to.point);
        });
        return;
    }
    KxGenVer::ForEachSubPath(*this, CurrentOptions().splineSegments, [&](const CVyList& path) {
        AddExplodedPath(copy, path);
        return true;
    });
}

} // namespace kx
