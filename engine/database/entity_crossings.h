#pragma once
// Where two entities cross, from their own geometry. The entity kinds live above the database, so
// they register how a pair is crossed when the engine's objects are loaded.
namespace kx {

class CGePoint;
class CGeRect;
class KxDbEntity;

// How many points the pair crosses in, left in the shared intersection buffer (flags: the extend
// bits of the pair); -1 when the pair's kinds cannot be crossed.
using KxEntityPairCrossings = int (*)(const KxDbEntity& a, const KxDbEntity& b, int flags);
void RegisterEntityPairCrossings(KxEntityPairCrossings cross);

// 1 with the crossing strictly inside the window nearest to its centre; 0 when the pair crosses
// nowhere inside; -1 when its kinds cannot be crossed (nothing registered, or a kind without its
// own crossings), so that the caller may look for crossings another way.
int NearestEntityCrossing(const KxDbEntity& a, const KxDbEntity& b, const CGeRect& window, CGePoint& point);

} // namespace kx
