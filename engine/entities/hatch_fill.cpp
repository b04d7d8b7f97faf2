// The hatch's fill: every line of every family clipped against the boundary loops with the even-odd
// rule, the inside spans cut into the family's dashes.
#include "entities/hatch.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kx {

// The generator's work for one family; a friend of the hatch.
struct KxHatchFill {
    static constexpr double kMinRatio = 3;    // the boundary spans at least this many pattern units
    static constexpr double kMaxRatio = 5000; // and at most this many
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    static constexpr int kMaxLinesPerFamily = 500; // fuzzing: the same walk, cheaper (see kMaxFillPieces)
#else
    static constexpr int kMaxLinesPerFamily = 20000;
#endif
    static constexpr int kMaxCrossingsPerLine = 60;
    // Small offsets keep fill lines off the boundary's vertices and axis-parallel edges.
    static constexpr double kAngleNudge = 0.00001173;
    static constexpr double kOriginNudgeX = 0.000011027;
    static constexpr double kOriginNudgeY = 0.000018981;
    static constexpr double kSameRowY = 0.001;

    // A boundary edge with the range of its projections on the normal of the fill lines.
    struct Edge {
        CGeLine segment;
        double low, high;
        size_t order; // position in the walk of the loops
    };

    KxDbHatch& hatch;
    // False for the walk that only counts: each span's dashes count as many steps as their walk may
    // take at most, so that a fill too dense is known before anything is made.
    bool making = false;
    std::vector<Edge> edges; // sorted by low
    // Pieces and gaps the whole fill may still make; running out means the hatch is too dense.
    size_t steps = KxDbHatch::kMaxFillPieces;
    bool tooDense = false;
    // Pieces the walks may draw at most: the steps without the gaps, the room the pieces need.
    size_t drawn = 0;

    explicit KxHatchFill(KxDbHatch& h) : hatch(h) {}

    // Every family walked from the whole budget, its pieces made or only counted; false when the
    // fill is too dense.
    bool Walk(bool make)
    {
        making = make;
        steps = KxDbHatch::kMaxFillPieces;
        tooDense = false;
        drawn = 0;
        for (const KxPatternLine& family : hatch.lines_)
            if (!tooDense)
                FillFamily(family);
        return !tooDense;
    }

    // Takes one step of the budget; false (too dense) when none is left.
    bool TakeStep()
    {
        if (steps == 0)
            tooDense = true;
        else
            --steps;
        return !tooDense;
    }

    // The closing edge of each loop first, then each point to the next; edges whose ends are equal
    // are left out.
    void CollectEdges()
    {
        const std::vector<CGePoint>& points = hatch.vertices_;
        size_t first = 0;
        for (int loop = 0; loop < hatch.loopCount_; ++loop) {
            const size_t size = size_t(std::max(hatch.loopSizes_[size_t(loop)], 0));
            if (first + size > points.size())
                break;
            for (size_t k = 0; k < size; ++k) {
                const CGePoint& from = points[first + (k == 0 ? size - 1 : k - 1)];
                const CGePoint& to = points[first + k];
                if (from.x != to.x || from.y != to.y)
                    edges.push_back(Edge{CGeLine(from, to), 0, 0, edges.size()});
            }
            first += size;
        }
    }

    static bool Before(const CGePoint& a, const CGePoint& b, bool reversed)
    {
        if (std::fabs(a.y - b.y) >= kSameRowY)
            return reversed ? a.y > b.y : a.y < b.y;
        return reversed ? a.x > b.x : a.x < b.x;
    }

    // The comparison is not a strict order (rows within 0.001 compare by x), so an insertion sort
    // that never leaves the array is used rather than std::sort.
    static void SortAlong(std::vector<CGePoint>& crossings, bool reversed)
    {
        for (size_t i = 1; i < crossings.size(); ++i)
            for (size_t j = i; j > 0 && Before(crossings[j], crossings[j - 1], reversed); --j)
                std::swap(crossings[j], crossings[j - 1]);
    }

    void AddPiece(const CGePoint& from, const CGePoint& to)
    {
        if (!TakeStep())
            return;
        ++drawn;
        if (making)
            hatch.fill_.push_back({from, to});
    }

    static bool Passes(double value, double limit, double direction)
    {
        return (direction > 0 && value > limit) || (direction < 0 && value < limit);
    }

    void AddDashes(const CGePoint& a, const CGePoint& b, const double* dashes, int count, double phase)
    {
        double total = 0;
        for (int k = 0; k < count; ++k)
            total += std::fabs(dashes[k]);
        // Dashes that are all dots give no length to walk along: one dot marks the span.
        if (total == 0) {
            AddPiece(a, a);
            return;
        }
        const double length = a.DistanceTo(b);
        // The walk takes a step per dash and gap; its steps are taken from the budget at once, as many
        // as it may take, so that a fill too dense is known by the same count whether its pieces are
        // made or not. The walk is held to that count too, as rounding may keep far-off points from
        // moving by tiny dashes.
        const double walkSteps = (length / total + 2) * count;
        if (!(walkSteps <= double(steps))) {
            tooDense = true;
            return;
        }
        steps -= size_t(walkSteps);
        // In as many steps each dash comes round at most once per turn of the sequence, begun anywhere.
        const size_t turns = (size_t(walkSteps) + size_t(count) - 1) / size_t(count);
        drawn += turns * size_t(std::count_if(dashes, dashes + count, [](double dash) { return dash >= 0; }));
        if (!making)
            return;
        int current = 0;
        bool penDown = false;
        double remaining = std::fabs(dashes[0]);
        if (phase > 0) {
            double walked = std::fabs(dashes[0]);
            while (!(phase < walked)) {
                current = (current + 1) % count;
                walked += std::fabs(dashes[current]);
            }
            penDown = dashes[current] >= 0;
            remaining = walked - phase;
        }
        const CGePoint u((b.x - a.x) / length, (b.y - a.y) / length);
        CGePoint q = a;
        for (size_t step = 0; step < size_t(walkSteps); ++step) {
            CGePoint n = q;
            bool last = false;
            if (remaining > 0) {
                n = CGePoint(q.x + remaining * u.x, q.y + remaining * u.y);
                if (Passes(n.x, b.x, u.x) || Passes(n.y, b.y, u.y)) {
                    n = b;
                    last = true;
                }
            }
            if (penDown)
                hatch.fill_.push_back({q, n});
            q = n;
            if (last)
                return;
            current = (current + 1) % count;
            penDown = dashes[current] >= 0;
            remaining = std::fabs(dashes[current]);
        }
    }

    static bool IsFinite(const KxPatternLine& family)
    {
        bool finite = std::isfinite(family.angle) && std::isfinite(family.x0) && std::isfinite(family.y0) &&
            std::isfinite(family.dx) && std::isfinite(family.dy);
        for (int k = 0; k < std::min<int>(family.dashCount, kPatternDashes); ++k)
            finite = finite && std::isfinite(family.dashes[size_t(k)]);
        return finite;
    }

    // Where a family's lines lie across the extents, and its dashes at the hatch's scale.
    struct FamilyLines {
        double scaled[kPatternDashes] = {};
        int dashCount = 0;
        double dashTotal = 0;
        bool reversed = false;
        double spacing = 0, shiftStep = 0;
        CGePoint origin, normal;
        double pMax = 0; // the far side of the extents across the lines
        CGePoint lineStart, lineEnd; // the line before the first
        double offset = 0, shift = 0;
        // Lines the fill may walk: those before pMax, at most kMaxLinesPerFamily; none when the first
        // line already lies past the extents.
        double Count() const
        {
            return std::clamp(std::ceil((pMax - offset) / spacing) + 1, 0.0, double(kMaxLinesPerFamily));
        }
    };

    // None for a family that draws nothing: a number that is infinite or undefined would draw lines
    // without end, and lines that do not move on would cover the same place 20000 times.
    std::optional<FamilyLines> LinesOf(const KxPatternLine& family) const
    {
        if (!IsFinite(family))
            return std::nullopt;
        FamilyLines lines;
        const double s = hatch.scale_;
        lines.dashCount = std::min<int>(family.dashCount, kPatternDashes);
        for (int k = 0; k < lines.dashCount; ++k) {
            lines.scaled[k] = s * family.dashes[size_t(k)];
            lines.dashTotal += std::fabs(lines.scaled[k]);
        }
        if (lines.dashTotal == 0)
            lines.dashTotal = 1;

        const double g = hatch.angle_ + kAngleNudge;
        double phi = NormalizeAngle(g + family.angle);
        double dy = family.dy;
        if (phi >= kPi) {
            phi -= kPi;
            dy = -dy;
            lines.reversed = true;
        }
        CGePoint origin(s * family.x0 + kOriginNudgeX, s * family.y0 + kOriginNudgeY);
        const double cg = std::cos(g), sg = std::sin(g);
        lines.origin = CGePoint(origin.x * cg - origin.y * sg, origin.x * sg + origin.y * cg);
        lines.shiftStep = s * family.dx;
        lines.spacing = std::fabs(s * dy);
        if (!(lines.spacing > 0) || !std::isfinite(lines.spacing))
            return std::nullopt;

        const CGeRect& box = hatch.extents_;
        const double reach = std::floor(std::fabs(box.y2) + 1 + std::fabs(box.y1) + std::fabs(box.x2) +
                                        std::fabs(box.x1)) *
            lines.dashTotal * 10000;
        const CGePoint along(std::cos(phi), std::sin(phi));
        const double normalAngle = s * dy > 0 ? phi - kHalfPi : phi + kHalfPi;
        lines.normal = CGePoint(std::cos(normalAngle), std::sin(normalAngle));
        CGePoint corners[4];
        box.GetCorners(corners);
        double pMin = Project(lines, corners[0]);
        lines.pMax = pMin;
        for (const CGePoint& corner : corners) {
            pMin = std::min(pMin, Project(lines, corner));
            lines.pMax = std::max(lines.pMax, Project(lines, corner));
        }
        double m = std::trunc(pMin / lines.spacing);
        if (pMin < 0)
            m -= 1;
        const double spacing = lines.spacing;
        const CGePoint& normal = lines.normal;
        lines.lineStart = CGePoint(lines.origin.x - reach * along.x + m * spacing * normal.x,
                                   lines.origin.y - reach * along.y + m * spacing * normal.y);
        lines.lineEnd = CGePoint(lines.origin.x + reach * along.x + m * spacing * normal.x,
                                 lines.origin.y + reach * along.y + m * spacing * normal.y);
        if (lines.reversed)
            std::swap(lines.lineStart, lines.lineEnd);
        lines.offset = m * spacing;
        lines.shift = m * lines.shiftStep;
        return lines;
    }

    static double Project(const FamilyLines& lines, const CGePoint& p)
    {
        return (p.x - lines.origin.x) * lines.normal.x + (p.y - lines.origin.y) * lines.normal.y;
    }

    // The most steps the fill may take: every line of every family crossing all the edges (60 at
    // most), each span as long as the extents' diagonal.
    double StepBound() const
    {
        const CGeRect& box = hatch.extents_;
        const double diagonal = std::hypot(box.Width(), box.Height());
        const double spans = std::floor(double(std::min<size_t>(edges.size(), kMaxCrossingsPerLine)) / 2);
        double bound = 0;
        for (const KxPatternLine& family : hatch.lines_) {
            const auto lines = LinesOf(family);
            if (!lines)
                continue;
            const double walk = lines->dashCount > 1 ? (diagonal / lines->dashTotal + 2) * lines->dashCount : 1;
            bound += lines->Count() * spans * walk;
        }
        return bound;
    }

    void FillFamily(const KxPatternLine& family)
    {
        auto found = LinesOf(family);
        if (!found)
            return;
        FamilyLines& lines = *found;
        const double spacing = lines.spacing;
        const CGePoint& normal = lines.normal;
        CGePoint& lineStart = lines.lineStart;
        CGePoint& lineEnd = lines.lineEnd;
        double& offset = lines.offset;
        double& shift = lines.shift;
        auto project = [&](const CGePoint& p) { return Project(lines, p); };

        // Edges by the range of their projections, so that each line tests only the edges it can
        // reach; the tested ones are then taken in the loops' order, as a walk of all edges would.
        for (Edge& edge : edges) {
            const double p1 = project(CGePoint(edge.segment.x1, edge.segment.y1));
            const double p2 = project(CGePoint(edge.segment.x2, edge.segment.y2));
            const double margin = 1e-9 * (std::fabs(p1) + std::fabs(p2) + spacing);
            edge.low = std::min(p1, p2) - margin;
            edge.high = std::max(p1, p2) + margin;
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low < b.low; });
        std::vector<const Edge*> active;
        std::vector<CGePoint> crossings;
        size_t nextEdge = 0;
        for (int pass = 0; pass < kMaxLinesPerFamily && lines.pMax > offset && !tooDense; ++pass) {
            lineStart = CGePoint(lineStart.x + spacing * normal.x, lineStart.y + spacing * normal.y);
            lineEnd = CGePoint(lineEnd.x + spacing * normal.x, lineEnd.y + spacing * normal.y);
            offset += spacing;
            shift += lines.shiftStep;
            const size_t held = active.size();
            while (nextEdge < edges.size() && edges[nextEdge].low <= offset)
                active.push_back(&edges[nextEdge++]);
            // Leaving keeps the order; only edges coming in need a sort.
            if (active.size() != held)
                std::sort(active.begin(), active.end(), [](const Edge* a, const Edge* b) { return a->order < b->order; });
            std::erase_if(active, [&](const Edge* edge) { return edge->high < offset; });

            const CGeLine line(lineStart, lineEnd);
            crossings.clear();
            for (const Edge* edge : active) {
                CGePoint crossing;
                if (IntersectLines(line, edge->segment, 0, 1, 0, 1, &crossing) != 3)
                    continue;
                if (int(crossings.size()) == kMaxCrossingsPerLine)
                    break;
                crossings.push_back(crossing);
            }
            if (crossings.size() < 2)
                continue;
            SortAlong(crossings, lines.reversed);
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const CGePoint& a = crossings[k];
                const CGePoint& b = crossings[k + 1];
                if (a.x == b.x && a.y == b.y)
                    continue;
                if (lines.dashCount > 1) {
                    const double p = a.DistanceTo(lineStart) + shift;
                    // fmod is exact: far from the origin p − floor(p / D)·D may be off by far more than D.
                    double phase = std::fmod(p, lines.dashTotal);
                    if (phase < 0)
                        phase += lines.dashTotal;
                    phase += lines.dashTotal;
                    AddDashes(a, b, lines.scaled, lines.dashCount, phase);
                } else {
                    AddPiece(a, b);
                }
            }
        }
    }
};

void KxDbHatch::UpdateFill()
{
    fill_.clear();
    tooDense_ = false;
    if (solid_ || vertices_.empty()) {
        fill_.shrink_to_fit();
        return;
    }
    // Keep the boundary between 3 and 5000 pattern units across. Without a size (every family all
    // zeros) or without an extent there is nothing to measure the scale by.
    const double across = std::max(extents_.Width(), extents_.Height()) / patternSize_;
    if (patternSize_ > 0 && across > 0) {
        const double ratio = across / scale_;
        if (ratio < KxHatchFill::kMinRatio)
            scale_ = across / KxHatchFill::kMinRatio;
        else if (ratio > KxHatchFill::kMaxRatio)
            scale_ = across / KxHatchFill::kMaxRatio;
    }
    // A fill too dense is known before anything is made, by a count of the steps its pieces and gaps
    // take: part of a fill would look like a finished one, so a hatch too dense shows its outline
    // instead. The count also gives the room the pieces are made into, taken once. A fill whose
    // steps are bounded within the budget by its lines alone cannot be too dense: it is made without
    // a count, into room for that bound.
    KxHatchFill fill(*this);
    fill.CollectEdges();
    const double bound = fill.StepBound();
    bool fits = bound <= double(kMaxFillPieces);
    if (fits) {
        fill_.reserve(size_t(bound));
    } else if (fill.Walk(false)) {
        fits = true;
        fill_.reserve(fill.drawn);
    }
    if (!fits || !fill.Walk(true)) {
        fill_.clear();
        tooDense_ = true;
    }
    // A bound of the steps, a count of dashes that rounding cuts short, or an earlier fill may leave
    // most of the room unused.
    if (fill_.capacity() > 2 * fill_.size())
        fill_.shrink_to_fit();
}

} // namespace kx
