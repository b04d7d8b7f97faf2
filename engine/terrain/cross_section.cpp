// The process-wide cross-section: the two lines as sorted runs of segments, and the pieces found by
// walking both lines pair by pair after they are trimmed and split at each other's vertices.
#include "terrain/cross_section.h"

#include "foundation/engine_context.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx {

namespace cross_section_detail {

// A point repeating the last one within this is refused.
constexpr double kRepeatTolerance = 0.001;
// Segment ends nearer than this in both x and y meet.
constexpr double kMeetTolerance = 0.0000001;

using Line = std::vector<CGeLine>;
using Outline = std::vector<CGePoint>;

struct CrossSectionArea {
    std::vector<CGePoint> points; // the line being entered; the work list of the area computation
    int32_t mode = 0;
    Line ground;
    Line design;
    std::vector<Outline> pieces;
};

CrossSectionArea& Section()
{
    return EngineArea<CrossSectionArea>();
}

double HeightAt(const CGeLine& s, double x)
{
    return s.y1 + (x - s.x1) / (s.x2 - s.x1) * (s.y2 - s.y1);
}

// Cuts the ground line's ends off outside [left, right].
void Trim(Line& ground, double left, double right)
{
    for (size_t i = 0; i < ground.size();) {
        CGeLine& s = ground[i];
        if (s.x1 == left)
            break;
        if (s.x2 <= left) { // a segment ending at the left bound is outside too
            ground.erase(ground.begin() + long(i));
            i = 0;
        } else if (s.x1 < left && left < s.x2) {
            s.y1 = HeightAt(s, left);
            s.x1 = left;
            break;
        } else {
            ++i;
        }
    }
    for (size_t i = ground.size(); i-- > 0;) {
        CGeLine& s = ground[i];
        if (s.x2 == right)
            break;
        if (s.x1 >= right) {
            ground.erase(ground.begin() + long(i));
            i = ground.size();
        } else if (s.x1 < right && right < s.x2) {
            s.y2 = HeightAt(s, right);
            s.x2 = right;
            break;
        }
    }
}

std::vector<double> VertexXs(const Line& line)
{
    std::vector<double> xs;
    if (!line.empty())
        xs.push_back(line.front().x1);
    for (const CGeLine& s : line)
        xs.push_back(s.x2);
    return xs;
}

// Cuts every segment at the listed positions that fall strictly inside it.
void SplitAt(Line& line, const std::vector<double>& xs)
{
    for (size_t i = 0; i < line.size(); ++i)
        for (double x : xs) {
            CGeLine& s = line[i];
            if (!(s.x1 < x && x < s.x2))
                continue;
            const CGeLine right(x, HeightAt(s, x), s.x2, s.y2);
            s.x2 = right.x1;
            s.y2 = right.y1;
            line.insert(line.begin() + long(i) + 1, right);
            ++i;
        }
}

bool RunsLeftToRight(const Line& line)
{
    return std::all_of(line.begin(), line.end(), [](const CGeLine& s) { return s.x1 < s.x2; });
}

// Records the piece: the ground points, then the design points back without their ends.
void RecordPiece(CrossSectionArea& a, const Outline& groundPoints, const Outline& designPoints)
{
    if (int(a.pieces.size()) >= kMaxCrossSectionPieces)
        return;
    a.points = groundPoints;
    for (size_t k = designPoints.size() - 1; k-- > 1;)
        a.points.push_back(designPoints[k]);
    a.pieces.push_back(a.points);
}

// A crossing strictly past the segments' common start.
bool CrossInside(const CGeLine& g, const CGeLine& e, CGePoint& q)
{
    if (IntersectLines(g, e, 0, 1, 0, 1, &q) != 3)
        return false;
    return !(q.EqualsTol(g.Start(), kMeetTolerance) || q.EqualsTol(g.End(), kMeetTolerance));
}

void Pair(CrossSectionArea& a)
{
    Line& ground = a.ground;
    Line& design = a.design;
    Outline g{ground[0].Start(), ground[0].End()};
    Outline d{design[0].Start(), design[0].End()};
    for (size_t i = 1; i < ground.size(); ++i) {
        CGeLine& gs = ground[i];
        CGeLine& es = design[i];
        CGePoint q;
        if (gs.End().EqualsTol(es.End(), kMeetTolerance)) {
            g.push_back(gs.End());
            d.push_back(es.End());
            RecordPiece(a, g, d);
            g = {gs.End()};
            d = {es.End()};
        } else if (CrossInside(gs, es, q)) {
            const CGeLine groundRest(q, gs.End());
            const CGeLine designRest(q, es.End());
            gs.SetPoints(gs.Start(), q);
            es.SetPoints(es.Start(), q);
            ground.insert(ground.begin() + long(i) + 1, groundRest);
            design.insert(design.begin() + long(i) + 1, designRest);
            g.push_back(q);
            d.push_back(q);
            RecordPiece(a, g, d);
            ++i;
            g = {q, groundRest.End()};
            d = {q, designRest.End()};
        } else {
            g.push_back(gs.End());
            d.push_back(es.End());
        }
    }
}

} // namespace cross_section_detail

void CSectClear()
{
    cross_section_detail::Section() = {};
}

void CSectBegin(int32_t mode)
{
    cross_section_detail::CrossSectionArea& a = cross_section_detail::Section();
    a.mode = mode;
    a.points.clear();
}

bool CSectAddPoint(double x, double y)
{
    std::vector<CGePoint>& points = cross_section_detail::Section().points;
    if (!points.empty() && points.back().EqualsTol(CGePoint(x, y), cross_section_detail::kRepeatTolerance))
        return false;
    points.emplace_back(x, y);
    return true;
}

void CSectEnd()
{
    cross_section_detail::CrossSectionArea& a = cross_section_detail::Section();
    cross_section_detail::Line& line = a.mode == 0 ? a.ground : a.design;
    for (size_t i = 0; i + 1 < a.points.size(); ++i)
        line.emplace_back(a.points[i], a.points[i + 1]);
}

int32_t CSectCalcArea()
{
    using namespace cross_section_detail;
    CrossSectionArea& a = Section();
    a.pieces.clear();
    if (a.ground.empty() || a.design.empty() || !RunsLeftToRight(a.ground) || !RunsLeftToRight(a.design))
        return 0;
    auto byStart = [](const CGeLine& s, const CGeLine& t) { return s.x1 < t.x1; };
    std::stable_sort(a.ground.begin(), a.ground.end(), byStart);
    std::stable_sort(a.design.begin(), a.design.end(), byStart);
    const double left = a.design.front().x1;
    const double right = a.design.back().x2;
    if (a.ground.front().x1 > left || a.ground.back().x2 < right)
        return 0;
    Trim(a.ground, left, right);
    SplitAt(a.ground, VertexXs(a.design));
    SplitAt(a.design, VertexXs(a.ground));
    // Each ground segment needs its design segment: lines with gaps or overlaps do not pair up.
    if (a.ground.size() != a.design.size())
        return 0;
    Pair(a);
    return int32_t(a.pieces.size());
}

bool CSectGetArea(int32_t piece, double& area, int32_t& vertexCount)
{
    const std::vector<cross_section_detail::Outline>& pieces = cross_section_detail::Section().pieces;
    if (piece < 0 || size_t(piece) >= pieces.size())
        return false;
    const cross_section_detail::Outline& outline = pieces[size_t(piece)];
    const size_t n = outline.size();
    double twice = 0;
    for (size_t i = 0; i < n; ++i)
        twice += outline[i].x * (outline[(i + 1) % n].y - outline[(i + n - 1) % n].y);
    area = twice / 2;
    vertexCount = int32_t(n);
    return true;
}

bool CSectGetAreaPoint(int32_t piece, int32_t vertex, CGePoint& point)
{
    const std::vector<cross_section_detail::Outline>& pieces = cross_section_detail::Section().pieces;
    if (piece < 0 || size_t(piece) >= pieces.size())
        return false;
    const cross_section_detail::Outline& outline = pieces[size_t(piece)];
    if (vertex < 0 || size_t(vertex) >= outline.size())
        return false;
    point = outline[size_t(vertex)];
    return true;
}

} // namespace kx
