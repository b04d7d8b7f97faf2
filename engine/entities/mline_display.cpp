// How the multiline shows itself: each element line of its style as a shape beside the centre path,
// then the end caps and joints the style asks for.
#include "entities/drawn_path.h"
#include "entities/mline.h"

#include "database/linetype.h"
#include "database/mline_style.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/engine_options.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_fillet.h"
#include "foundation/ge_insert_chain.h"

#include <vector>

namespace kx {

namespace mline_display_detail {

// A round cap is drawn as a shape of this many points.
constexpr int kCapArcPoints = 30;

std::vector<CGePoint> PathPoints(const CVyList& path)
{
    std::vector<CGePoint> points;
    for (const KxGenVer* p = KxGenVer::First(path); p; p = p->NextPoint())
        points.push_back(p->point);
    return points;
}

// The line of the style that follows the path: its offset.
double JustifiedOffset(const KxDbMlineStyle& style, int justification)
{
    switch (justification) {
    case kMlineJustTop:
        return style.MaxOffset();
    case kMlineJustBottom:
        return style.MinOffset();
    default:
        return 0;
    }
}

// The element line at distance d to the right of the travel (left for a negative d), each point on
// its corner's bisector, through the insertion chain; a closed path repeats its first point.
std::vector<CGePoint> ElementPoints(const std::vector<CGePoint>& path, bool closed, double d,
                                    const CGeInsertXform* chain)
{
    const size_t n = path.size();
    std::vector<CGePoint> points;
    for (size_t k = 0; k < n; ++k) {
        const CGePoint* successor = k + 1 < n ? &path[k + 1] : (closed ? &path[0] : nullptr);
        const CGePoint* predecessor = k > 0 ? &path[k - 1] : (closed ? &path[n - 1] : nullptr);
        CGePoint point;
        // The left side of the reversed travel is the right side of the travel.
        OffsetVertexLeftSide(path[k], successor, predecessor, d, point);
        TransformByInsertChainInPlace(chain, point);
        points.push_back(point);
    }
    if (closed)
        points.push_back(points.front());
    return points;
}

void AddElementShape(CDispList& list, KxDbMline& mline, const KxMlineElement& element,
                     const std::vector<CGePoint>& points)
{
    const KxDbLinetype* linetype = element.linetype;
    const KxLinetypeKind kind = linetype ? linetype->StandardKind() : KxLinetypeKind::Continuous;
    const bool byEntity = kind == KxLinetypeKind::ByLayer || kind == KxLinetypeKind::ByBlock;
    const KxLinetypePattern* pattern =
        kind == KxLinetypeKind::Ordinary && linetype->Elements().count >= 2 ? &linetype->Pattern() : nullptr;
    CDispShape* shape = DispAddShape(list, &mline, int(points.size()), 1, false, mline.LinetypeScale(), pattern, false);
    if (!shape)
        return;
    if (!byEntity)
        shape->pattern = pattern;
    for (size_t i = 0; i < points.size(); ++i)
        shape->SetVertex(points[i], int(i));
}

// A half circle from start round to end about their midpoint.
void AddRoundCap(CDispList& list, KxDbMline& mline, const CGePoint& start, const CGePoint& end)
{
    const CGePoint middle((start.x + end.x) / 2, (start.y + end.y) / 2);
    CGeArc arc;
    if (!ArcFromCenterStartEnd(middle, start, end, false, arc))
        return;
    CGePoint points[kCapArcPoints];
    arc.ToPoints(kCapArcPoints, points);
    CDispShape* shape = DispAddShape(list, &mline, kCapArcPoints, 1, false, mline.LinetypeScale(), nullptr, false);
    for (int i = 0; shape && i < kCapArcPoints; ++i)
        shape->SetVertex(points[i], i);
}

} // namespace mline_display_detail

void KxDbMline::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace mline_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list || !style_ || style_->LineCount() == 0)
        return;
    CVyList built;
    KxGenVer::BuildMline(*this, built, CurrentOptions().splineSegments);
    const std::vector<CGePoint> path = PathPoints(built);
    if (path.size() < 2)
        return;
    const bool closed = IsClosed();
    const double zeroLine = JustifiedOffset(*style_, justification);
    std::vector<CGePoint> first, last;
    for (int i = 0; i < style_->LineCount(); ++i) {
        const KxMlineElement element{style_->GetLineOffset(uint32_t(i)), style_->GetLineColor(uint32_t(i)),
                                     style_->GetLineLinetype(uint32_t(i))};
        std::vector<CGePoint> points = ElementPoints(path, closed, (zeroLine - element.offset) * scale, chain);
        list->colorSelector = uint32_t(i);
        AddElementShape(*list, *this, element, points);
        if (i == 0)
            first = points;
        if (i == style_->LineCount() - 1)
            last = std::move(points);
    }

    const uint32_t flags = style_->Flags();
    const size_t n = path.size();
    if (!closed) {
        if (flags & kMlineStartLine)
            DispAddSegment(*list, this, first.front(), last.front(), false);
        if (flags & kMlineStartArc)
            AddRoundCap(*list, *this, first.front(), last.front());
        if (flags & kMlineEndLine)
            DispAddSegment(*list, this, last.back(), first.back(), false);
        if (flags & kMlineEndArc)
            AddRoundCap(*list, *this, last.back(), first.back());
    }
    if (flags & kMlineJoints) {
        const size_t from = closed ? 0 : 1;
        const size_t to = closed ? n : n - 1;
        for (size_t k = from; k < to; ++k)
            DispAddSegment(*list, this, last[k], first[k], false);
    }
}

bool KxDbMline::PartColor(int part, uint32_t& color) const
{
    if (!style_ || part < 0 || part >= style_->LineCount())
        return false;
    color = style_->GetLineColor(uint32_t(part));
    return true;
}

} // namespace kx
