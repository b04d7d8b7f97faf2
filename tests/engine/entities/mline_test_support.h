#pragma once
// Shared ground of the multiline tests: multilines made from point tables in a style of chosen
// element offsets.
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "entities/entity_creation.h"
#include "entities/mline.h"

#include "entity_test_support.h"

#include <vector>

namespace mline_test_support {

struct MlinePoint {
    double x, y, bulge = 0;
};

class MlineFixture : public EntityTest {
protected:
    // The drawing's current style with exactly the given element offsets (sorted, largest first).
    kx::KxDbMlineStyle* StyleWithOffsets(const std::vector<double>& offsets)
    {
        auto* style = static_cast<kx::KxDbMlineStyle*>(drawing->MlineStyles().Active());
        style->ClearLines();
        for (double offset : offsets)
            style->AddLine(offset, nullptr, std::nullopt);
        style->SortLines();
        return style;
    }

    // A multiline of the fit type through the points (bulges stored directly), the last one current,
    // no events recorded.
    kx::KxDbMline* MakeMline(const std::vector<MlinePoint>& points, bool closed = false, int fitType = 0)
    {
        kx::KxDbMline* mline = kx::NewMline(*block);
        mline->fitType = fitType;
        for (const MlinePoint& p : points)
            mline->AddVertex({p.x, p.y}, 0)->bulge = p.bulge;
        if (closed)
            mline->mlineFlags |= kx::kMlineClosed;
        FiredEvents().clear();
        return mline;
    }

    static std::vector<MlinePoint> Points(const kx::KxDbMline& mline)
    {
        std::vector<MlinePoint> points;
        for (const kx::KxVertex* v = mline.FirstVertex(); v; v = v->NextVertex())
            points.push_back({v->point.x, v->point.y, v->bulge});
        return points;
    }
};

inline bool operator==(const MlinePoint& a, const MlinePoint& b)
{
    return a.x == b.x && a.y == b.y && a.bulge == b.bulge;
}

inline std::ostream& operator<<(std::ostream& out, const MlinePoint& p)
{
    return out << "(" << p.x << ", " << p.y << ", bulge " << p.bulge << ")";
}

} // namespace mline_test_support
