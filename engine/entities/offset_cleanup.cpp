#include "entities/offset_cleanup.h"

#include "database/block.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_intersect.h"
#include "foundation/ge_line_measure.h"
#include "foundation/ge_rect.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kx {

namespace offset_cleanup_detail {

// Points this near count as one: where the path meets itself, and the ends of pieces.
constexpr double kSamePlace = 1e-6;
// A piece this much nearer to the source than the distance lies inside out.
constexpr double kNearer = 0.0001;

// One line or arc of a polyline's drawn path.
struct Segment {
    CGePoint start, end;
    double bulge = 0, z = 0;
    bool straight = true;
    CGeArc arc;
    double length = 0;
    CGeRect box;
    // Lengths along it where the path meets itself, and whether it does at either end.
    std::vector<double> cuts;
    bool startMeets = false, endMeets = false;
};

Segment MakeSegment(const KxVertex& from, const KxVertex& to)
{
    Segment s;
    s.start = from.point;
    s.end = to.point;
    s.bulge = from.bulge;
    s.z = from.z;
    s.straight = from.bulge == 0 || !ArcFromBulge(from.point, to.point, from.bulge, s.arc);
    if (s.straight) {
        s.length = s.start.DistanceTo(s.end);
        s.box.Set(std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::max(s.start.x, s.end.x),
                  std::max(s.start.y, s.end.y));
    } else {
        s.length = std::fabs(s.arc.sweep) * s.arc.radius;
        s.arc.GetExtents(s.box);
    }
    return s;
}

std::vector<Segment> Segments(const KxDbPolyline& polyline)
{
    std::vector<Segment> segments;
    for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
        if (const KxVertex* n = polyline.SegmentEnd(*v))
            segments.push_back(MakeSegment(*v, *n));
    return segments;
}

double DistanceTo(const Segment& s, const CGePoint& p)
{
    if (s.straight)
        return DistanceToSegment(CGeLine(s.start, s.end), p);
    return s.arc.ContainsAngleOf(p) ? std::fabs(p.DistanceTo(s.arc.center) - s.arc.radius)
                                    : std::min(p.DistanceTo(s.start), p.DistanceTo(s.end));
}

double LengthTo(const Segment& s, const CGePoint& p)
{
    if (!s.straight)
        return s.arc.LengthToPoint(p);
    double along = 0;
    ProjectPointOnLine(CGeLine(s.start, s.end), p, nullptr, &along, nullptr);
    return along;
}

CGePoint PointAt(const Segment& s, double along)
{
    if (!s.straight) {
        CGePoint p;
        s.arc.PointAtLength(along, &p, nullptr);
        return p;
    }
    const double t = s.length > 0 ? along / s.length : 0;
    return {s.start.x + (s.end.x - s.start.x) * t, s.start.y + (s.end.y - s.start.y) * t};
}

bool BoxesMeet(const CGeRect& a, const CGeRect& b)
{
    return a.x1 <= b.x2 + kSamePlace && b.x1 <= a.x2 + kSamePlace && a.y1 <= b.y2 + kSamePlace &&
        b.y1 <= a.y2 + kSamePlace;
}

bool SamePlace(const CGePoint& a, const CGePoint& b)
{
    return a.DistanceTo(b) <= kSamePlace;
}

// Another part of the path meets the segment at p, when p lies on it.
void MeetAt(Segment& s, const CGePoint& p)
{
    if (DistanceTo(s, p) > kSamePlace)
        return;
    if (SamePlace(p, s.start))
        s.startMeets = true;
    else if (SamePlace(p, s.end))
        s.endMeets = true;
    else if (const double along = LengthTo(s, p); along > kSamePlace && along < s.length - kSamePlace)
        s.cuts.push_back(along);
}

// Where two segments cross, and where an end of either touches the other; neighbours meet at the
// vertex they share (`shared`), which is no meeting of the path with itself.
void CutEachOther(Segment& a, Segment& b, const CGePoint* shared)
{
    std::vector<CGePoint> meetings = {a.start, a.end, b.start, b.end};
    int count = 0;
    if (a.straight && b.straight)
        count = GeIntersectSegSeg(CGeLine(a.start, a.end), CGeLine(b.start, b.end), 0);
    else if (a.straight != b.straight)
        count = GeIntersectArcSeg(0, CGeLine((a.straight ? a : b).start, (a.straight ? a : b).end),
                                  (a.straight ? b : a).arc, nullptr);
    else
        count = GeIntersectArcs(a.arc, b.arc, 0);
    CGePoint p;
    for (int i = 0; i < count; ++i)
        if (GetIntersectPoint(uint32_t(i), p))
            meetings.push_back(p);
    for (const CGePoint& m : meetings) {
        if (shared && SamePlace(m, *shared))
            continue;
        if (DistanceTo(a, m) <= kSamePlace && DistanceTo(b, m) <= kSamePlace) {
            MeetAt(a, m);
            MeetAt(b, m);
        }
    }
}

// Every pair of segments whose boxes meet, found by a sweep along the longer side of the whole path,
// so that a path running mostly one way does not compare each segment with all the others.
void CutWhereThePathMeetsItself(std::vector<Segment>& segments, bool closed)
{
    CGeRect whole = segments.front().box;
    for (const Segment& s : segments)
        whole.Set(std::min(whole.x1, s.box.x1), std::min(whole.y1, s.box.y1), std::max(whole.x2, s.box.x2),
                  std::max(whole.y2, s.box.y2));
    const bool alongY = whole.y2 - whole.y1 > whole.x2 - whole.x1;
    const auto low = [alongY](const CGeRect& box) { return alongY ? box.y1 : box.x1; };
    const auto high = [alongY](const CGeRect& box) { return alongY ? box.y2 : box.x2; };
    std::vector<size_t> order(segments.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return low(segments[a].box) < low(segments[b].box); });
    const size_t n = segments.size();
    for (size_t i = 0; i < n; ++i) {
        Segment& a = segments[order[i]];
        for (size_t j = i + 1; j < n && low(segments[order[j]].box) <= high(a.box) + kSamePlace; ++j) {
            Segment& b = segments[order[j]];
            if (!BoxesMeet(a.box, b.box))
                continue;
            const size_t lo = std::min(order[i], order[j]), hi = std::max(order[i], order[j]);
            const CGePoint* shared = hi == lo + 1  ? &segments[lo].end
                : closed && lo == 0 && hi == n - 1 ? &segments[hi].end
                                                   : nullptr;
            CutEachOther(a, b, shared);
        }
    }
}

// A piece of a segment between two of its cuts.
struct Piece {
    CGePoint start, end, middle;
    double bulge = 0, z = 0;
    // It begins where the path meets itself: whether it is kept is found afresh.
    bool meets = false;
    bool kept = false;
    bool used = false;
};

std::vector<Piece> CutIntoPieces(const std::vector<Segment>& segments)
{
    std::vector<Piece> pieces;
    bool previousEndMeets = false;
    for (const Segment& s : segments) {
        std::vector<double> at = s.cuts;
        at.push_back(0);
        at.push_back(s.length);
        std::sort(at.begin(), at.end());
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            // Two cuts at one place bound nothing.
            if (!s.cuts.empty() && at[k + 1] - at[k] <= kSamePlace)
                continue;
            Piece piece;
            piece.start = k == 0 ? s.start : PointAt(s, at[k]);
            piece.end = k + 2 == at.size() ? s.end : PointAt(s, at[k + 1]);
            piece.middle = PointAt(s, (at[k] + at[k + 1]) / 2);
            piece.z = s.z;
            piece.meets = pieces.empty() || k > 0 || s.startMeets || previousEndMeets;
            // A part of an arc turns its way by its share of the sweep.
            piece.bulge = s.cuts.empty() ? s.bulge
                : s.straight             ? 0
                                         : std::copysign(std::tan((at[k + 1] - at[k]) / s.arc.radius / 4), s.bulge);
            pieces.push_back(piece);
        }
        previousEndMeets = s.endMeets;
    }
    return pieces;
}

double DistanceToPath(const std::vector<Segment>& path, const CGePoint& p)
{
    double nearest = -1;
    for (const Segment& s : path) {
        const double d = DistanceTo(s, p);
        if (nearest < 0 || d < nearest)
            nearest = d;
    }
    return nearest;
}

// The piece that goes on from where `from` ends: the next one when it does, else the first unused
// kept one after it that starts there.
size_t Successor(const std::vector<Piece>& pieces, size_t from, bool closed)
{
    const size_t n = pieces.size();
    for (size_t step = 1; step < n; ++step) {
        const size_t k = from + step;
        if (k >= n && !closed)
            break;
        const Piece& next = pieces[k % n];
        if (next.kept && !next.used && SamePlace(next.start, pieces[from].end))
            return k % n;
    }
    return n;
}

// The kept pieces joined end to start into chains, in the order of the path.
std::vector<std::vector<size_t>> Chains(std::vector<Piece>& pieces, bool closed)
{
    std::vector<std::vector<size_t>> chains;
    for (size_t first = 0; first < pieces.size(); ++first) {
        if (!pieces[first].kept || pieces[first].used)
            continue;
        std::vector<size_t> chain{first};
        pieces[first].used = true;
        for (size_t k = Successor(pieces, first, closed); k < pieces.size(); k = Successor(pieces, k, closed)) {
            chain.push_back(k);
            pieces[k].used = true;
        }
        const bool loop = SamePlace(pieces[chain.back()].end, pieces[first].start);
        if (!closed || loop)
            chains.push_back(std::move(chain));
    }
    return chains;
}

void FillFromChain(KxDbPolyline& polyline, const std::vector<Piece>& pieces, const std::vector<size_t>& chain,
                   bool closed)
{
    polyline.ClearVertices();
    for (size_t k : chain) {
        KxVertex* v = polyline.AddVertex(pieces[k].start, 0, 0, 0);
        v->SetBulge(pieces[k].bulge, true);
        v->z = pieces[k].z;
    }
    if (!closed) {
        KxVertex* v = polyline.AddVertex(pieces[chain.back()].end, 0, 0, 0);
        v->z = pieces[chain.back()].z;
    }
}

} // namespace offset_cleanup_detail

bool KeepTrueOffset(const KxDbPolyline& source, KxDbPolyline& raw, double distance, std::vector<KxDbPolyline*>& more)
{
    using namespace offset_cleanup_detail;
    const std::vector<Segment> path = Segments(source);
    std::vector<Segment> segments = Segments(raw);
    // A source of no length has no side to be offset to.
    if (segments.empty() || std::none_of(path.begin(), path.end(), [](const Segment& s) { return s.length > 0; }))
        return false;
    const bool closed = raw.IsClosed();
    CutWhereThePathMeetsItself(segments, closed);
    std::vector<Piece> pieces = CutIntoPieces(segments);
    // Between the places where the path meets itself the pieces are all nearer than the distance or
    // none is: one is measured for each stretch.
    const double least = std::fabs(distance) - kNearer;
    const auto truePlace = [&](const CGePoint& p) {
        // Nearer than the distance, or beyond the source on the other side (a join reaching past a
        // sharp corner), the piece is no part of the offset.
        double side = 0;
        return DistanceToPath(path, p) >= least && !(source.GetSignedDistance(p, side) && (side > 0) != (distance > 0));
    };
    for (size_t k = 0; k < pieces.size(); ++k)
        pieces[k].kept = pieces[k].meets ? truePlace(pieces[k].middle) : pieces[k - 1].kept;
    // Pieces laid over one another (a collinear overlap) are one.
    std::vector<size_t> meeting;
    for (size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k].meets && pieces[k].kept)
            meeting.push_back(k);
    for (size_t a = 0; a < meeting.size(); ++a)
        for (size_t b = a + 1; b < meeting.size() && pieces[meeting[a]].kept; ++b)
            if (Piece& i = pieces[meeting[a]], &j = pieces[meeting[b]]; j.kept && SamePlace(i.start, j.start) &&
                SamePlace(i.end, j.end) && std::fabs(i.bulge - j.bulge) < kSamePlace)
                j.kept = false;
    const std::vector<std::vector<size_t>> chains = Chains(pieces, closed);
    if (chains.empty())
        return false;
    FillFromChain(raw, pieces, chains.front(), closed);
    for (size_t c = 1; c < chains.size(); ++c) {
        KxDbPolyline* extra = raw.Block() ? NewPolyline(*raw.Block()) : nullptr;
        if (!extra)
            break;
        TakeSourceProperties(*extra, raw);
        extra->plineFlags = raw.plineFlags;
        extra->SetFlagBits(kEntFlagRefresh, true);
        FillFromChain(*extra, pieces, chains[c], closed);
        more.push_back(extra);
    }
    return true;
}

} // namespace kx
