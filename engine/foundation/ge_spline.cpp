#include "foundation/ge_spline.h"

#include "foundation/ge_angle.h"

#include <cstddef>
#include <vector>

namespace kx {

namespace ge_spline_detail {

// Second derivatives of the natural cubic spline through values v at knot spacings h (M at both ends
// 0), by elimination of the tridiagonal system
// h[i−1]·M[i−1] + 2(h[i−1] + h[i])·M[i] + h[i]·M[i+1] = 6·((v[i+1] − v[i])/h[i] − (v[i] − v[i−1])/h[i−1]).
std::vector<double> NaturalSecondDerivatives(const std::vector<double>& v, const std::vector<double>& h)
{
    const std::size_t n = v.size();
    std::vector<double> M(n, 0.0);
    if (n < 3)
        return M;
    std::vector<double> diagonal(n, 0.0), rhs(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        diagonal[i] = 2 * (h[i - 1] + h[i]);
        rhs[i] = 6 * ((v[i + 1] - v[i]) / h[i] - (v[i] - v[i - 1]) / h[i - 1]);
    }
    for (std::size_t i = 2; i + 1 < n; ++i) {
        const double factor = h[i - 1] / diagonal[i - 1];
        diagonal[i] -= factor * h[i - 1];
        rhs[i] -= factor * rhs[i - 1];
    }
    for (std::size_t i = n - 2; i >= 1; --i)
        M[i] = (rhs[i] - h[i] * M[i + 1]) / diagonal[i];
    return M;
}

// The spline on span i at u before the span's end (−h ≤ u ≤ 0), expanded about that end.
double EvaluateBeforeEnd(const std::vector<double>& v, const std::vector<double>& M, double h, std::size_t i, double u)
{
    const double cubic = (M[i + 1] - M[i]) / (6 * h);
    const double slopeAtEnd = (v[i + 1] - v[i]) / h + h * M[i + 1] / 2 - h * h * cubic;
    return v[i + 1] + u * (slopeAtEnd + u * (M[i + 1] / 2 + u * cubic));
}

} // namespace ge_spline_detail

void SplineThroughVertices(CGeVertexList& out, const CGeVertexList& in, int steps)
{
    using namespace ge_spline_detail;
    out.Clear();
    std::vector<double> x, y;
    x.reserve(in.Count());
    y.reserve(in.Count());
    for (const CGeVertex* v = in.First(); v != nullptr; v = v->NextVertex()) {
        x.push_back(v->point.x);
        y.push_back(v->point.y);
    }
    const std::size_t n = x.size();
    if (n < 2 || steps <= 1) {
        for (std::size_t i = 0; i < n; ++i)
            out.AddXY(x[i], y[i]);
        return;
    }
    std::vector<double> h(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = CGePoint(x[i], y[i]).DistanceTo(CGePoint(x[i + 1], y[i + 1]));
        if (h[i] == 0)
            h[i] = kGeTolerance;
    }
    const std::vector<double> Mx = NaturalSecondDerivatives(x, h);
    const std::vector<double> My = NaturalSecondDerivatives(y, h);
    out.AddXY(x[0], y[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int k = 1; k < steps; ++k) {
            const double u = -h[i] + k * h[i] / steps;
            out.AddXY(EvaluateBeforeEnd(x, Mx, h[i], i, u), EvaluateBeforeEnd(y, My, h[i], i, u));
        }
        out.AddXY(x[i + 1], y[i + 1]);
    }
}

} // namespace kx
