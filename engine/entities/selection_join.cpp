/*
 * Joins selected lines, arcs and open polylines into one new polyline, or else turns selected
 * polylines that form rectangles into rectangle entities. Each joinable entity is first copied
 * into a JoinPiece; BuildJoinChain looks for a loose end and follows meeting ends from there,
 * reversing pieces as needed. SelJoin then writes the chain into the polyline and erases the
 * entities it came from. The rectangle conversion runs only when there is no chain or no polyline
 * could be made. AddLineTan stands apart and picks one common tangent of two circles or arcs.
 */
#include "entities/selection_join.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/vertex.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/ge_circle.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kx {

namespace selection_join_detail {

// An arc this close to a full circle has no usable bulge.
constexpr double kMostBulge = 100.0;

// One joinable entity as vertices in drawing order; a polyline's copies keep it as their owner, so
// that reversing them reports as changes of that polyline.
struct JoinPiece {
    // FillPiece leaves at least two vertices here when it succeeds; FirstPoint and LastPoint must
    // not be called on an empty piece.
    std::vector<std::unique_ptr<KxVertex>> vertices;
    KxDbEntity* source = nullptr;
    // False once the piece has been taken into the chain.
    bool free = true;

    const CGePoint& FirstPoint() const { return vertices.front()->point; }
    const CGePoint& LastPoint() const { return vertices.back()->point; }

    void Add(const CGePoint& point, double bulge)
    {
        vertices.push_back(std::make_unique<KxVertex>(nullptr, point, bulge, 0, 0));
    }

    // The same segments travelled the other way: each keeps its shape and widths.
    void Reverse()
    {
        const size_t n = vertices.size();
        if (n < 2)
            return;
        // A segment's bulge and widths sit on the vertex where it starts, so after the reversal
        // they belong to the vertex at its other end.
        std::vector<double> bulges(n);
        std::vector<double> starts(n);
        std::vector<double> ends(n);
        for (size_t i = 0; i < n; ++i) {
            bulges[i] = vertices[i]->bulge;
            starts[i] = vertices[i]->startWidth;
            ends[i] = vertices[i]->endWidth;
        }
        std::reverse(vertices.begin(), vertices.end());
        for (size_t c = 0; c < n; ++c) {
            KxVertex& vertex = *vertices[c];
            const bool last = c == n - 1;
            // With three vertices, the new first one takes the values of old vertex 1 and the new
            // second one those of old vertex 0. For the last vertex the index wraps round and is
            // not used.
            const size_t from = n - 2 - c;
            // Travelling an arc backwards turns left into right, hence the sign; the start and end
            // widths change places for the same reason.
            vertex.bulge = last ? 0 : -bulges[from];
            vertex.startWidth = last ? 0 : ends[from];
            vertex.endWidth = last ? 0 : starts[from];
            vertex.NotifyChanged(kxPropVertexBulge);
            vertex.NotifyChanged(kxPropVertexStartWidth);
            vertex.NotifyChanged(kxPropVertexEndWidth);
        }
    }
};

bool Meet(const CGePoint& a, const CGePoint& b, double tolerance)
{
    // Compared per axis, limits included: with a tolerance of 1, points 0.9 apart in both x and y
    // meet although their distance is about 1.27.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool FillPiece(JoinPiece& piece, KxDbEntity& entity)
{
    switch (entity.TypeCode()) {
    case kEntLine: {
        const auto& line = static_cast<const KxDbLine&>(entity);
        piece.Add(line.Start(), 0);
        piece.Add(line.End(), 0);
        break;
    }
    case kEntArc: {
        const auto& arc = static_cast<const KxDbArc&>(entity);
        // The bulge is the tangent of a quarter of the sweep, so the limit of 100 lies at about
        // 357.7 degrees.
        if (std::fabs(arc.GetBulge()) > kMostBulge)
            return false;
        piece.Add(arc.GetStartPoint(), arc.GetBulge());
        piece.Add(arc.GetEndPoint(), 0);
        break;
    }
    case kEntPolyline: {
        const auto& polyline = static_cast<const KxDbPolyline&>(entity);
        // A closed polyline has no ends to join, and only the two fit types named here are taken.
        if (polyline.IsClosed() || (polyline.fitType != kPlineFitBulge && polyline.fitType != kPlineFitRound) ||
            polyline.VertexCount() < 2)
            return false;
        // Copies are made so that reversing a piece leaves the selected polyline's own vertices
        // alone.
        for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
            piece.vertices.push_back(std::make_unique<KxVertex>(&entity, *v));
        break;
    }
    default:
        return false;
    }
    piece.source = &entity;
    return true;
}

// Whether the point meets an end of any piece but the one given.
bool MeetsOther(const std::vector<JoinPiece>& pieces, size_t self, const CGePoint& point, double tolerance)
{
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i != self &&
            (Meet(point, pieces[i].FirstPoint(), tolerance) || Meet(point, pieces[i].LastPoint(), tolerance)))
            return true;
    return false;
}

// The chain through the start piece, in order; false for fewer than two joinable pieces.
bool BuildJoinChain(const KxDbBlock& block, std::vector<JoinPiece>& chain, bool& closed, double tolerance)
{
    std::vector<JoinPiece> pieces;
    for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr()) {
        JoinPiece piece;
        // Entities that cannot be joined are passed over and stay out of the chain.
        if (FillPiece(piece, *entry->entity))
            pieces.push_back(std::move(piece));
    }
    if (pieces.size() < 2)
        return false;
    size_t start = 0;
    closed = true;
    for (size_t n = 0; n < pieces.size(); ++n) {
        // A first point that meets nothing is a loose end, so the chain can begin here as it is.
        if (!MeetsOther(pieces, n, pieces[n].FirstPoint(), tolerance)) {
            start = n;
            closed = false;
            break;
        }
        // Here the loose end is the last point; reversing the piece makes it the first. If no
        // piece has a loose end, the chain counts as closed and begins with the first piece.
        if (!MeetsOther(pieces, n, pieces[n].LastPoint(), tolerance)) {
            pieces[n].Reverse();
            start = n;
            closed = false;
            break;
        }
    }
    size_t current = start;
    // Each pass uses up one piece, so the loop ends. For lines C-B, A-B and C-D the loose end A
    // starts the chain, C-B is reversed to B-C, and C-D follows as it is.
    for (;;) {
        pieces[current].free = false;
        // Read before the move below, which empties the piece.
        const CGePoint end = pieces[current].LastPoint();
        chain.push_back(std::move(pieces[current]));
        size_t next = pieces.size();
        // Where several pieces meet the end, the first in selection order wins.
        for (size_t j = 0; j < pieces.size() && next == pieces.size(); ++j) {
            if (!pieces[j].free || pieces[j].vertices.empty())
                continue;
            if (Meet(pieces[j].FirstPoint(), end, tolerance)) {
                next = j;
            } else if (Meet(pieces[j].LastPoint(), end, tolerance)) {
                pieces[j].Reverse();
                next = j;
            }
        }
        if (next == pieces.size())
            return true;
        current = next;
    }
}

void Finish(KxDbBlock& block)
{
    block.Unselect();
    if (KxDbDrawing* drawing = block.Drawing()) {
        drawing->RegenViews(nullptr);
        drawing->MarkModified();
    }
}

// Every selected polyline that forms a rectangle becomes one; no undo data.
bool ConvertRectangles(KxDbBlock& block)
{
    bool made = false;
    for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr()) {
        if (entry->entity->TypeCode() != kEntPolyline)
            continue;
        auto& polyline = static_cast<KxDbPolyline&>(*entry->entity);
        CGePoint centre;
        double width = 0, height = 0, rotation = 0, corner = 0;
        int style = 0;
        // Fills in the geometry as well as answering; a polyline that is no rectangle stays as it
        // is.
        if (!polyline.IsRectangle(centre, width, height, rotation, corner, style))
            continue;
        KxDbRect* rect = AddRect(block, centre, uint8_t(style), width, height, rotation, corner);
        // The polyline is erased only after its replacement exists, so a failure here loses
        // nothing.
        if (!rect)
            continue;
        rect->SetColor(polyline.Color());
        rect->SetBorderColor(polyline.BorderColor());
        rect->SetLinetype(polyline.Linetype());
        rect->SetLineweight(polyline.Lineweight());
        rect->SetFilled(polyline.HasFlag(kEntFlagFilled));
        polyline.Erase(true);
        made = true;
    }
    // Finish empties the selection, so it has to wait until the loop over it is done. With nothing
    // converted, the selection stays.
    if (made)
        Finish(block);
    return made;
}

} // namespace selection_join_detail

bool SelJoin(KxDbBlock& block, double tolerance, KxDbPolyline** made)
{
    using namespace selection_join_detail;
    // Cleared first, so it stays null when the call succeeds by converting rectangles.
    if (made)
        *made = nullptr;
    std::vector<JoinPiece> chain;
    bool closed = false;
    KxDbPolyline* polyline = nullptr;
    if (BuildJoinChain(block, chain, closed, tolerance))
        polyline = NewPolyline(block);
    if (!polyline)
        return ConvertRectangles(block);
    // The look comes from the piece at the start of the chain, which need not be the first one
    // selected.
    KxDbEntity& model = *chain.front().source;
    polyline->SetColor(model.Color());
    polyline->SetBorderColor(model.BorderColor());
    polyline->SetLinetype(model.Linetype());
    polyline->SetLineweight(model.Lineweight());
    polyline->SetFitType(model.TypeCode() == kEntPolyline ? static_cast<KxDbPolyline&>(model).fitType : kPlineFitBulge);
    for (JoinPiece& piece : chain) {
        // A piece's last point is where the next one starts: that one's first point stays.
        for (size_t i = 0; i + 1 < piece.vertices.size(); ++i)
            polyline->AppendVertexCopy(*piece.vertices[i]);
        // The source goes to the undo stack before it is erased. Selected entities outside the
        // chain are not erased.
        if (block.GathersUndo())
            block.UndoStack().Gather(piece.source);
        piece.source->Erase(true);
    }
    polyline->SetClosed(closed);
    // An open chain still lacks its very last point: from A-B and B-C the loop added A and B, and
    // C comes here. In a closed chain that point would repeat the first.
    if (!closed)
        polyline->AppendVertexCopy(*chain.back().vertices.back());
    // Pushed once the polyline has all its vertices.
    if (block.undoStepSwitch)
        block.UndoStack().PushJoin(polyline);
    if (made)
        *made = polyline;
    Finish(block);
    return true;
}

bool AddLineTan(const KxDbEntity& first, const KxDbEntity& second, int kind, CGePoint& start, CGePoint& end)
{
    const auto circleOf = [](const KxDbEntity& entity, CGeCircle& circle) {
        if (entity.TypeCode() == kEntCircle) {
            circle = static_cast<const KxDbCircle&>(entity);
            return true;
        }
        // An arc counts as its full circle, so a tangent point may lie on the part the arc does
        // not cover.
        if (entity.TypeCode() == kEntArc) {
            const auto& arc = static_cast<const KxDbArc&>(entity);
            circle.center = arc.center;
            circle.radius = arc.radius;
            return true;
        }
        return false;
    };
    CGeCircle a;
    CGeCircle b;
    if (!circleOf(first, a) || !circleOf(second, b))
        return false;
    CGePoint points[8];
    int count = 0;
    // In each pair the point on the second circle given comes first: the first entity's.
    if (!CircleCommonTangents(b, a, points, count))
        return false;
    // Each tangent takes two points, so its second index must lie below the count: with 4 points,
    // kinds 0 and 1 exist and kind 2 would need index 5. On failure start and end are left alone.
    if (kind < 0 || kind > 3 || 2 * kind + 1 >= count)
        return false;
    start = points[2 * kind];
    end = points[2 * kind + 1];
    return true;
}

} // namespace kx
