#pragma once
// The display list of a view as the database reaches it. Regeneration opens one group per entity,
// lets the entity describe itself into it and closes it; the view, the selection and the grips ask it
// for extents and picks. The display folder implements it and registers its maker; with none
// registered (a database used without a display) views have no display list.
#include "foundation/ge_line.h"

#include <functional>
#include <memory>

namespace kx {

class CDispDbEnt;
class CGeRect;
class CGeVertexList;

// A move or a turn of entities. A display of plain segments follows it with the very arithmetic the
// entities' own points went through, so that it ends where a rebuild would put it.
struct KxEntityMotion {
    bool turn = false;     // about the centre by the angle; else a move by the displacement
    CGePoint displacement; // of a move
    CGePoint centre;       // of a turn
    double angle = 0;
    void Apply(CGeLine& segment) const
    {
        if (turn)
            segment.Rotate(centre, angle);
        else
            segment.Move(displacement.x, displacement.y);
    }
};

// How far a view's drawing reaches past its extents with what keeps its size on the device rather
// than in the drawing (the marks and labels of a surface's points), in screen pixels on each side.
struct KxScreenReach {
    double left = 0;
    double right = 0;
    double below = 0;
    double above = 0;
    bool IsZero() const { return left <= 0 && right <= 0 && below <= 0 && above <= 0; }
    // Each side reaches as far as the farther of the two.
    void Widen(const KxScreenReach& other);
};

// What becomes of an entity's group when entities moved: it stays, it follows the motion, or it is
// rebuilt.
enum class KxGroupFate { Keep, Follow, Rebuild };

class KxViewDisplay {
public:
    // Snapping asks at most this many entities near the cursor.
    static constexpr int kSnapCandidates = 8;

    virtual ~KxViewDisplay() = default;

    // Deletes every group and text style.
    virtual void Clear() = 0;
    // Deletes the groups of the entities the predicate picks: entities about to be freed, whose
    // groups must not be read again.
    virtual void ForgetEntities(const std::function<bool(const CDispDbEnt&)>& going) = 0;
    // Opens the entity's group for its display building: its own group emptied when it has one,
    // else a new group at the end.
    virtual void BeginGroup(CDispDbEnt& entity) = 0;
    // Opens a new group at the end without looking for an old one: a whole regeneration starts from
    // an empty list, and a search per entity would make it quadratic.
    virtual void BeginNewGroup(CDispDbEnt& entity) = 0;
    // Ends the build: the open group's extents join the list's when its entity is live and visible, so
    // that a list built from empty has the extents ComputeExtents(false) gives; the colour selector
    // goes back to 0.
    virtual void EndGroup() = 0;
    // After a motion of entities, in one walk of the list and without a new group: each group follows
    // or is rebuilt in place (emptied, then `rebuild` describes its entity into it) as `fate` says of
    // its entity, a group with an object that cannot follow being rebuilt; the list's extents are
    // taken again on the way, as ComputeExtents(false) gives them.
    virtual void FollowMotion(const KxEntityMotion& motion, const std::function<KxGroupFate(const CDispDbEnt&)>& fate,
                              const std::function<void(CDispDbEnt&)>& rebuild) = 0;
    // True-scale lineweights (hundredths of a millimetre on paper): the list of a paper layout.
    virtual void SetPaperMode(bool on) = 0;

    // The list's extents over the groups of live, visible entities; each group recomputed first
    // when asked.
    virtual void ComputeExtents(bool recompute) = 0;
    virtual const CGeRect& Extents() const = 0;
    // How far the groups of live, visible entities draw past the extents, at that many drawing units
    // a screen pixel.
    virtual KxScreenReach ReachPastExtents(double unitsPerScreenPixel) const = 0;
    // False, and a zero rectangle, when the entity has no group.
    virtual bool GetEntityExtents(const CDispDbEnt& entity, CGeRect& extents) const = 0;
    // The union of the extents of the groups of live, visible, selected entities; false when empty.
    virtual bool GetSelectedExtents(CGeRect& extents) const = 0;

    // The topmost entity hit by the rectangle, or null.
    virtual CDispDbEnt* PickEntity(const CGeRect& rect, bool currentLayerOnly, bool fill) const = 0;
    // Sets the pick mark of every entity taken by the window; answers how many.
    virtual int SelectInRect(const CGeRect& rect, bool crossing, bool currentLayerOnly, bool fill) = 0;
    virtual int SelectInPolygon(const CGeVertexList& polygon, bool crossing, bool currentLayerOnly) = 0;

    // Snapping looks only at what the last paint drew. Up to room of those entities, in drawing
    // order, whose display lies in the square or crosses it.
    virtual int FindSnapCandidates(const CGeRect& square, CDispDbEnt** out, int room) const = 0;
    // Whether the candidates i and j cross from their entities' own geometry: 1 with the crossing,
    // 0 when they do not, -1 when it cannot tell.
    using PairCrossing = std::function<int(int i, int j, CGePoint& crossing)>;
    // The first pair (i, j), i < j, of the candidates (at most kSnapCandidates) that crosses
    // strictly inside the square, and that crossing: by the geometry test, or by their displays
    // where the test cannot tell.
    virtual bool FindCrossingPair(CDispDbEnt* const* candidates, int count, const CGeRect& square,
                                  const PairCrossing& geometry, CGePoint& crossing) const = 0;
    // Some entity drawn by the last paint crosses the segment strictly inside the window; the
    // crossing of the first.
    virtual bool AnyDrawnIntersects(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const = 0;
};

using KxViewDisplayMaker = std::unique_ptr<KxViewDisplay> (*)();

// The display folder registers its list as the engine's objects load.
void RegisterViewDisplay(KxViewDisplayMaker make);
// A new, empty display list; null when no display is registered.
std::unique_ptr<KxViewDisplay> MakeViewDisplay();

} // namespace kx
