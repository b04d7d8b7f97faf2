#pragma once
// Shared ground of the polyline tests: polylines made from vertex tables and read back as tables.
#include "entities/entity_creation.h"
#include "entities/polyline.h"

#include "entity_test_support.h"

#include <ostream>
#include <vector>

namespace kx {

// Exact point comparison and printing for the polyline tables.
inline bool operator==(const CGePoint& a, const CGePoint& b)
{
    return a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const CGePoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

} // namespace kx

namespace polyline_test_support {

using kx::KxDbPolyline;
using kx::KxVertex;

struct VertexSpec {
    double x, y, z, value, startWidth, endWidth;
    uint8_t flags;
};

class PolylineFixture : public EntityTest {
protected:
    // A polyline of the fit type with the vertices as given (values, widths, Z and flags stored
    // directly), no events recorded.
    KxDbPolyline* MakePolyline(int fitType, const std::vector<VertexSpec>& specs, bool closed = false)
    {
        KxDbPolyline* polyline = kx::NewPolyline(*block);
        polyline->fitType = fitType;
        for (const VertexSpec& s : specs) {
            KxVertex* v = polyline->AddVertex({s.x, s.y}, 0, 0, 0);
            v->z = s.z;
            v->bulge = s.value;
            v->startWidth = s.startWidth;
            v->endWidth = s.endWidth;
            v->flags = s.flags;
        }
        if (closed)
            polyline->plineFlags |= kx::kPlineClosed;
        FiredEvents().clear();
        return polyline;
    }

    // The square (0, 0), (10, 0), (10, 10), (0, 10), counter-clockwise, with one value on every vertex.
    KxDbPolyline* Square(int fitType, double value, bool closed = true)
    {
        return MakePolyline(fitType,
                            {{0, 0, 0, value, 0, 0, 0},
                             {10, 0, 0, value, 0, 0, 0},
                             {10, 10, 0, value, 0, 0, 0},
                             {0, 10, 0, value, 0, 0, 0}},
                            closed);
    }

    static std::vector<VertexSpec> Vertices(const KxDbPolyline& polyline)
    {
        std::vector<VertexSpec> specs;
        for (const KxVertex* v = polyline.FirstVertex(); v; v = v->NextVertex())
            specs.push_back({v->point.x, v->point.y, v->z, v->bulge, v->startWidth, v->endWidth, v->flags});
        return specs;
    }

    static std::vector<double> Values(const KxDbPolyline& polyline)
    {
        std::vector<double> values;
        for (const VertexSpec& s : Vertices(polyline))
            values.push_back(s.value);
        return values;
    }
};

// Calls test(vertices, reversed) with the closed ring read from each of its vertices in turn, forwards
// and backwards; backwards each arc belongs to the vertex it now starts from, bent the other way.
template <class Test>
void ForEachStartAndSense(const std::vector<VertexSpec>& ring, Test test)
{
    const size_t n = ring.size();
    for (size_t start = 0; start < n; ++start)
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "from vertex " << start << (reversed ? ", reversed" : ""));
            std::vector<VertexSpec> variant;
            for (size_t k = 0; k < n; ++k) {
                VertexSpec v = ring[(start + (reversed ? n - k : k)) % n];
                if (reversed)
                    v.value = -ring[(start + 2 * n - k - 1) % n].value;
                variant.push_back(v);
            }
            test(variant, reversed);
        }
}

inline bool operator==(const VertexSpec& a, const VertexSpec& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.value == b.value && a.startWidth == b.startWidth &&
        a.endWidth == b.endWidth && a.flags == b.flags;
}

inline std::ostream& operator<<(std::ostream& out, const VertexSpec& s)
{
    return out << "(" << s.x << ", " << s.y << ", z " << s.z << ", value " << s.value << ", widths " << s.startWidth
               << "/" << s.endWidth << ", flags " << int(s.flags) << ")";
}

} // namespace polyline_test_support
