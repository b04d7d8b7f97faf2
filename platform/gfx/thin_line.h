#pragma once
// The pixels of a one-pixel line, as the Windows line drawing picks them (Bresenham steps along the
// major axis, the minor coordinate rounded half up), with the end point left out as LineTo and
// Polyline leave it out. Clipping happens before stepping, so a line from far outside the surface
// costs only the pixels that are visible, and the visible pixels are those of the unclipped line.
#include <algorithm>
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace platform {

namespace thin_line_detail {

inline __int128 FloorDiv(__int128 a, __int128 b)
{
    __int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
inline __int128 CeilDiv(__int128 a, __int128 b)
{
    return -FloorDiv(-a, b);
}

} // namespace thin_line_detail

// Calls plot(x, y, step) for each pixel of the line from a to b that lies inside bounds, in order
// from a; step counts the pixels from a (0 at a), whether they were plotted or not, so that pen
// styles keep their phase. With includeLast the pixel b is plotted too (a zero-length line is then a
// single pixel; without it, nothing).
template <class Plot>
void TraceThinLine(Point a, Point b, bool includeLast, const Rect& bounds, Plot&& plot)
{
    using thin_line_detail::CeilDiv;
    using thin_line_detail::FloorDiv;
    if (bounds.IsEmpty())
        return;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t aMajor = major < 0 ? -major : major;
    const std::int64_t aMinor = minor < 0 ? -minor : minor;
    const int sMajor = major < 0 ? -1 : 1;
    const int sMinor = minor < 0 ? -1 : 1;
    const std::int64_t m0 = xMajor ? a.x : a.y;
    const std::int64_t n0 = xMajor ? a.y : a.x;
    const std::int64_t mLo = xMajor ? bounds.left : bounds.top;
    const std::int64_t mHi = (xMajor ? bounds.right : bounds.bottom) - 1;
    const std::int64_t nLo = xMajor ? bounds.top : bounds.left;
    const std::int64_t nHi = (xMajor ? bounds.bottom : bounds.right) - 1;

    const std::int64_t count = aMajor + (includeLast ? 1 : 0);
    if (count == 0)
        return;
    std::int64_t first = 0;
    std::int64_t last = count - 1;
    // A line whose ends are both inside needs no clipping: its pixels lie between them.
    if (!bounds.Contains(a) || !bounds.Contains(b)) {
        // Step range allowed by the major axis.
        first = std::max<std::int64_t>(sMajor > 0 ? mLo - m0 : m0 - mHi, 0);
        last = std::min<std::int64_t>(sMajor > 0 ? mHi - m0 : m0 - mLo, count - 1);
        if (first > last)
            return;
        // The minor offset of step i is q(i) = floor((2 * aMinor * i + aMajor) / (2 * aMajor)); it
        // never decreases, so the steps whose minor coordinate is inside the bounds form one range.
        const std::int64_t qLo = sMinor > 0 ? nLo - n0 : n0 - nHi;
        const std::int64_t qHi = sMinor > 0 ? nHi - n0 : n0 - nLo;
        if (qLo > qHi)
            return;
        if (aMinor == 0) {
            if (qLo > 0 || qHi < 0)
                return;
        } else {
            const __int128 twoMinor = __int128{2} * aMinor;
            const __int128 fromMinor = CeilDiv((__int128{2} * qLo - 1) * aMajor, twoMinor);
            const __int128 toMinor = CeilDiv((__int128{2} * qHi + 1) * aMajor, twoMinor) - 1;
            if (fromMinor > first)
                first = static_cast<std::int64_t>(std::min<__int128>(fromMinor, last + 1));
            if (toMinor < last)
                last = static_cast<std::int64_t>(std::max<__int128>(toMinor, first - 1));
            if (first > last)
                return;
        }
    }
    const std::int64_t twoMajor = 2 * std::max<std::int64_t>(aMajor, 1);
    std::int64_t q = 0;
    std::int64_t rem = std::max<std::int64_t>(aMajor, 1);
    if (first > 0) {
        const __int128 start = __int128{2} * aMinor * first + rem;
        q = static_cast<std::int64_t>(FloorDiv(start, twoMajor));
        rem = static_cast<std::int64_t>(start - __int128{q} * twoMajor);
    }
    std::int64_t m = m0 + sMajor * first;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t n = n0 + sMinor * q;
        if (xMajor)
            plot(static_cast<int>(m), static_cast<int>(n), i);
        else
            plot(static_cast<int>(n), static_cast<int>(m), i);
        m += sMajor;
        rem += 2 * aMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            ++q;
        }
    }
}

} // namespace platform
