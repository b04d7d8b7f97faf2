// Where two entities near the cursor cross (the intersection snap): by their own geometry when the
// caller can tell, else their displays' segments, circles and arcs intersected pairwise, the first
// crossing that lies inside the snap square.
#include "display/disp_arc.h"
#include "display/disp_circle.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "foundation/ge_intersect.h"

#include <algorithm>
#include <array>

namespace kx {

namespace display_crossings_detail {

// One curve of a display object.
struct Curve {
    enum Kind { kSegment, kCircle, kArc } kind = kSegment;
    CGeLine segment;
    CGeCircle circle;
    CGeArc arc;
};

// Calls visit with each curve of the object whose box meets the square, until visit answers true;
// answers whether it did. Points, texts and images have no curves.
template <class Visit>
bool AnyCurve(const CDispObj& object, const CGeRect& square, Visit visit)
{
    Curve curve;
    switch (object.kind) {
    case kDispLine:
        curve.segment = static_cast<const CDispLine&>(object).Segment();
        return visit(curve);
    case kDispCircle:
        curve.kind = Curve::kCircle;
        curve.circle = static_cast<const CDispCircle&>(object);
        return visit(curve);
    case kDispArc:
        curve.kind = Curve::kArc;
        curve.arc = static_cast<const CDispArc&>(object);
        return visit(curve);
    case kDispShape: {
        const auto& shape = static_cast<const CDispShape&>(object);
        int first = 0;
        for (int path = 0; path < shape.PathCount(); ++path) {
            const int end = std::min(first + shape.PathSize(path), shape.VertexCount());
            for (int i = first + 1; i < end; ++i) {
                curve.segment = CGeLine(shape.Vertex(i - 1), shape.Vertex(i));
                CGeRect box;
                box.SetFromPoints(shape.Vertex(i - 1), shape.Vertex(i));
                if (square.Intersects(box) && visit(curve))
                    return true;
            }
            first = end;
        }
        return false;
    }
    default:
        return false;
    }
}

// The crossings of two curves, delivered into the intersection buffer; their number.
int Intersect(const Curve& a, const Curve& b)
{
    switch (a.kind) {
    case Curve::kSegment:
        switch (b.kind) {
        case Curve::kSegment:
            return GeIntersectSegSeg(a.segment, b.segment, 0);
        case Curve::kCircle:
            return GeIntersectCircleSeg(b.circle, a.segment, nullptr, 0);
        case Curve::kArc:
            return GeIntersectArcSeg(0, a.segment, b.arc, nullptr);
        }
        break;
    case Curve::kCircle:
        switch (b.kind) {
        case Curve::kSegment:
            return GeIntersectCircleSeg(a.circle, b.segment, nullptr, 0);
        case Curve::kCircle:
            return GeIntersectCircles(a.circle, b.circle);
        case Curve::kArc:
            return GeIntersectCircleArc(a.circle, b.arc, 0);
        }
        break;
    case Curve::kArc:
        switch (b.kind) {
        case Curve::kSegment:
            return GeIntersectArcSeg(0, b.segment, a.arc, nullptr);
        case Curve::kCircle:
            return GeIntersectCircleArc(b.circle, a.arc, 0);
        case Curve::kArc:
            return GeIntersectArcs(a.arc, b.arc, 0);
        }
        break;
    }
    return 0;
}

// The first crossing of the two curves strictly inside the square.
bool CrossInside(const Curve& a, const Curve& b, const CGeRect& square, CGePoint& crossing)
{
    const int count = Intersect(a, b);
    for (int i = 0; i < count; ++i)
        if (GetIntersectPoint(uint32_t(i), crossing) && square.ContainsStrict(crossing))
            return true;
    return false;
}

bool GroupsCross(const CDispGroup& a, const CDispGroup& b, const CGeRect& square, CGePoint& crossing)
{
    for (const CDispObj* oa = a.FirstObject(); oa; oa = CDispGroup::NextObject(oa)) {
        if (!square.Intersects(oa->Box()))
            continue;
        for (const CDispObj* ob = b.FirstObject(); ob; ob = CDispGroup::NextObject(ob)) {
            if (!square.Intersects(ob->Box()) || !oa->Box().Intersects(ob->Box()))
                continue;
            const bool found = AnyCurve(*oa, square, [&](const Curve& ca) {
                return AnyCurve(*ob, square, [&](const Curve& cb) { return CrossInside(ca, cb, square, crossing); });
            });
            if (found)
                return true;
        }
    }
    return false;
}

} // namespace display_crossings_detail

bool CDispList::FindCrossingPair(CDispDbEnt* const* candidates, int count, const CGeRect& square,
                                 const PairCrossing& geometry, CGePoint& crossing) const
{
    std::array<const CDispGroup*, kSnapCandidates> groups{};
    std::array<bool, kSnapCandidates> sought{};
    count = std::min(count, int(groups.size()));
    // The drawn table may be long: a candidate's group is sought once, and only when needed.
    const auto groupOf = [&](int c) {
        if (!sought[size_t(c)]) {
            sought[size_t(c)] = true;
            for (int i = 0; i < drawnCount && !groups[size_t(c)]; ++i)
                if (drawn[size_t(i)].entity == candidates[c])
                    groups[size_t(c)] = drawn[size_t(i)].group;
        }
        return groups[size_t(c)];
    };
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const int known = geometry ? geometry(i, j, crossing) : -1;
            if (known == 1)
                return true;
            if (known == 0)
                continue;
            const CDispGroup* a = groupOf(i);
            const CDispGroup* b = groupOf(j);
            if (a && b && display_crossings_detail::GroupsCross(*a, *b, square, crossing))
                return true;
        }
    }
    return false;
}

} // namespace kx
