#pragma once
// One-entry cosine/sine cache of the geometry kernel: polar points and rotations are asked for long
// runs of the same angle (every vertex of a list, every character of a text, every step of an arc),
// so each distinct angle costs one cosine and one sine.

namespace kx {

struct GeTrigCache {
    double angle = 0;
    double cos = 1;
    double sin = 0;
};

// The cached cosine and sine of the angle, recomputed (all three fields together) when the angle
// differs exactly from the cached one.
const GeTrigCache& CachedCosSin(double angle);

} // namespace kx
