#include "foundation/ge_bezier.h"

#include "foundation/engine_context.h"
#include "foundation/ge_glyph_buffer.h"

namespace kx {

namespace ge_bezier_detail {

struct BSplineArea {
    int total = 0;
};

// Most points a glyph contour's curve gives before its last point.
constexpr int kQuadSplineMaxPoints = 140;

CGePoint QuadBezierAt(const CGePoint& p0, const CGePoint& p1, const CGePoint& p2, double t)
{
    const double a = (1 - t) * (1 - t);
    const double b = 2 * t * (1 - t);
    const double c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y};
}

CGePoint Midpoint(const CGePoint& a, const CGePoint& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Writes contour points into the glyph work buffer until `limit` points are written or the buffer
// ends, advancing the caller's running index.
class GlyphPointWriter {
public:
    GlyphPointWriter(int& index, int limit) : index_(index), limit_(limit) {}

    // Writes the point when there is room; false once no further point may follow.
    bool Write(const CGePoint& p)
    {
        if (Full())
            return false;
        GetGlyphWorkBuffer().points[index_++] = p;
        ++written_;
        return !Full();
    }

private:
    bool Full() const { return written_ >= limit_ || index_ < 0 || index_ >= kGlyphWorkPoints; }

    int& index_;
    int limit_;
    int written_ = 0;
};

} // namespace ge_bezier_detail

bool QuadBezierPoints(const CGePoint& p0, const CGePoint& p2, int count, const CGePoint& p1, CGePoint* buffer,
                      int& index)
{
    if (index < 0 || index + count > kQuadBezierBufferPoints - 1)
        return false;
    buffer[index] = p0;
    for (int i = 1; i < count; ++i)
        buffer[index + i] = ge_bezier_detail::QuadBezierAt(p0, p1, p2, double(i) / count);
    index += count <= 1 ? 1 : count;
    return true;
}

void QuadBezierToPoints(CGePoint* points, const CGePoint& p0, const CGePoint& p2, const CGePoint& p1, int n)
{
    if (n < 2)
        return;
    points[0] = p0;
    for (int i = 1; i < n - 1; ++i)
        points[i] = ge_bezier_detail::QuadBezierAt(p0, p1, p2, double(i) / (n - 1));
    points[n - 1] = p2;
}

void ResetCubicBSplineTotal()
{
    EngineArea<ge_bezier_detail::BSplineArea>().total = 0;
}

bool CubicBSplinePoints(const CGePoint& pPrev, const CGePoint& p, const CGePoint& pNext, const CGePoint& pNext2,
                        int count, CGePoint* buffer, int capacity, int& outTotal)
{
    int& total = EngineArea<ge_bezier_detail::BSplineArea>().total;
    if (count < 0 || total + count > capacity)
        return false;
    constexpr double kSixth = 0.16666666666666666;
    // position(t) = b + t·(d + t·(e + t·f)), per coordinate.
    const CGePoint b((pPrev.x + 4 * p.x + pNext.x) * kSixth, (pPrev.y + 4 * p.y + pNext.y) * kSixth);
    const CGePoint d((pNext.x - pPrev.x) / 2, (pNext.y - pPrev.y) / 2);
    const CGePoint e((pPrev.x - 2 * p.x + pNext.x) / 2, (pPrev.y - 2 * p.y + pNext.y) / 2);
    const CGePoint f((3 * (p.x - pNext.x) - pPrev.x + pNext2.x) * kSixth,
                     (3 * (p.y - pNext.y) - pPrev.y + pNext2.y) * kSixth);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        buffer[total + i] = {b.x + t * (d.x + t * (e.x + t * f.x)), b.y + t * (d.y + t * (e.y + t * f.y))};
    }
    total += count;
    outTotal = total;
    return true;
}

void QuadSplinePoints(const CGePoint* controls, int& index, int count, int n)
{
    using ge_bezier_detail::GlyphPointWriter;
    if (count <= 1)
        return;
    if (count == 2) {
        GlyphPointWriter writer(index, 2);
        writer.Write(controls[0]);
        writer.Write(controls[1]);
        return;
    }
    if (n <= 1) {
        GlyphPointWriter writer(index, ge_bezier_detail::kQuadSplineMaxPoints);
        for (int i = 0; i < count; ++i)
            if (!writer.Write(controls[i]))
                break;
        return;
    }
    GlyphPointWriter writer(index, ge_bezier_detail::kQuadSplineMaxPoints);
    // Segment j has control c(j): it starts at c0 or halfway between c(j−1) and c(j), and ends at the
    // last point or halfway between c(j) and c(j+1).
    for (int j = 1; j <= count - 2; ++j) {
        const CGePoint start = j == 1 ? controls[0] : ge_bezier_detail::Midpoint(controls[j - 1], controls[j]);
        const CGePoint end =
            j == count - 2 ? controls[count - 1] : ge_bezier_detail::Midpoint(controls[j], controls[j + 1]);
        if (!writer.Write(start))
            return;
        for (int l = 1; l < n; ++l)
            if (!writer.Write(ge_bezier_detail::QuadBezierAt(start, controls[j], end, double(l) / n)))
                return;
    }
    GlyphPointWriter last(index, 1);
    last.Write(controls[count - 1]);
}

} // namespace kx
