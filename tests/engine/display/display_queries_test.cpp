/*
 * Checks the questions asked of a display list: picking, window and polygon selection, searches in
 * the table of drawn groups, and the extents these rest on. Probe objects answer the geometric
 * questions with preset flags, so the tests see how list and group combine boxes, flags and entity
 * state, not how a curve is intersected. A group's box settles a query first where it can, and
 * objects are asked for the rest. Since an infinite object's box says nothing of its reach, the
 * group has to learn of it through an extents update before a query. Selections leave their result
 * as marks on the entities.
 */
#include "display_test_support.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace display_test {
namespace {

// The square around the cursor that the pick tests share; boxes from 0.5 to 1.5 lie wholly inside
// it.
const CGeRect kPickBox = Rect(0, 0, 2, 2);

// An entity is hit if its box lies in the pick box, if an object crosses it, or if an object
// surrounds it and is filled or the caller asks for fill. Hidden and erased entities and those on
// locked layers are never hit, and other layers drop out only on request.
TEST(DisplayQueries, PickEntityAtAPoint)
{
    struct Case {
        std::string name;
        CGeRect box;
        // Changes the default scene before the query; it is left empty where the defaults will do,
        // so it has to be tested before the call.
        std::function<void(ProbeObject&, StandInEntity&, FakeLayer&)> setUp;
        bool currentLayerOnly;
        bool fill;
        bool hit;
    } cases[] = {
        {"group inside the box", Rect(0.5, 0.5, 1.5, 1.5), {}, false, false, true},
        {"outline crossing the box", Rect(1, 1, 5, 5), [](auto& o, auto&, auto&) { o.crossesRect = true; }, false,
         false, true},
        {"outline passing the box by", Rect(1, 1, 5, 5), {}, false, false, false},
        {"far away", Rect(10, 10, 12, 12), [](auto& o, auto&, auto&) { o.crossesRect = true; }, false, false, false},
        {"infinite object through the box", Rect(10, 10, 10, 10),
         [](auto& o, auto&, auto&) { o.infinite = o.crossesRect = true; }, false, false, true},
        {"closed figure round the box", Rect(-5, -5, 5, 5),
         [](auto& o, auto&, auto&) {
             o.filled = true;
             o.containsPoint = true;
         },
         false, false, true},
        {"open figure round the box", Rect(-5, -5, 5, 5), [](auto& o, auto&, auto&) { o.containsPoint = true; }, false,
         false, false},
        {"any interior with fill", Rect(-5, -5, 5, 5), [](auto& o, auto&, auto&) { o.containsPoint = true; }, false,
         true, true},
        {"hidden entity", Rect(0.5, 0.5, 1.5, 1.5), [](auto&, auto& e, auto&) { e.hidden = true; }, false, false,
         false},
        {"erased entity", Rect(0.5, 0.5, 1.5, 1.5), [](auto&, auto& e, auto&) { e.erased = true; }, false, false,
         false},
        {"locked layer", Rect(0.5, 0.5, 1.5, 1.5), [](auto&, auto&, auto& l) { l.unlocked = false; }, false, false,
         false},
        {"other layer, any layer taken", Rect(0.5, 0.5, 1.5, 1.5), [](auto&, auto&, auto& l) { l.current = false; },
         false, false, true},
        {"other layer, current layer only", Rect(0.5, 0.5, 1.5, 1.5), [](auto&, auto&, auto& l) { l.current = false; },
         true, false, false},
    };
    for (const Case& c : cases) {
        CDispList list;
        FakeLayer layer;
        StandInEntity entity;
        entity.layer = &layer;
        // The probe has to exist before the set-up runs, because the set-up changes its flags
        // through this reference.
        ProbeObject& object = AddProbe(list, entity, c.box);
        if (c.setUp)
            c.setUp(object, entity, layer);
        list.ComputeExtents(true); // the group notes an object made infinite
        EXPECT_EQ(list.PickEntity(kPickBox, c.currentLayerOnly, c.fill), c.hit ? &entity : nullptr) << c.name;
    }
}

// One box lies within the pick box and the other clear of it, so both groups are settled without a
// question to their objects. The far probe would even claim a crossing if it were asked.
TEST(DisplayQueries, PickRulesOutGroupsByTheirBoxBeforeAskingObjects)
{
    CDispList list;
    StandInEntity inside;
    StandInEntity far;
    ProbeObject& insideObject = AddProbe(list, inside, Rect(0.5, 0.5, 1, 1));
    ProbeObject& farObject = AddProbe(list, far, Rect(10, 10, 12, 12));
    farObject.crossesRect = true;
    EXPECT_EQ(list.PickEntity(kPickBox, false, false), &inside);
    EXPECT_EQ(insideObject.crossAsked + farObject.crossAsked, 0);
}

// All three boxes are the same, so only the drawing order and the state of the layer can decide.
TEST(DisplayQueries, PickTakesTheTopmostEntityThatCounts)
{
    CDispList list;
    FakeLayer locked;
    locked.unlocked = false;
    StandInEntity bottom;
    StandInEntity middle;
    StandInEntity top;
    AddProbe(list, bottom, Rect(0.5, 0.5, 1.5, 1.5));
    AddProbe(list, middle, Rect(0.5, 0.5, 1.5, 1.5));
    AddProbe(list, top, Rect(0.5, 0.5, 1.5, 1.5));
    EXPECT_EQ(list.PickEntity(kPickBox, false, false), &top) << "later groups lie on top";
    top.layer = &locked;
    EXPECT_EQ(list.PickEntity(kPickBox, false, false), &middle) << "a locked entity lets the one below through";
    EXPECT_EQ(CDispList().PickEntity(kPickBox, false, false), nullptr);
}

// The group's box runs from 0.5 to 30 and is not inside the pick box, so the answer has to come
// from the box of the second object.
TEST(DisplayQueries, PickFindsOneObjectOfALargerGroup)
{
    CDispList list;
    StandInEntity entity;
    AddProbe(list, entity, Rect(20, 20, 30, 30));
    AddProbeToLast(list, Rect(0.5, 0.5, 1, 1)); // the group's box now spans far beyond the pick box
    EXPECT_EQ(list.PickEntity(kPickBox, false, false), &entity);
}

// The groups in drawing order, by their entities.
std::vector<const CDispDbEnt*> GroupOwners(const CDispList& list)
{
    std::vector<const CDispDbEnt*> owners;
    for (const CDispGroup* group = list.FirstGroup(); group; group = group->NextGroup())
        owners.push_back(group->owner);
    return owners;
}

// Removes groups at the start, in the middle, at the end, alternately and altogether, then adds
// one more. The addition matters because a list end still pointing at a removed group would show
// only when something is appended.
TEST(DisplayQueries, ForgettingGroupsKeepsTheOthersInOrderAndNewOnesGoLast)
{
    StandInEntity a, b, c, d, e;
    struct Case {
        const char* name;
        std::vector<const CDispDbEnt*> going;
        std::vector<const CDispDbEnt*> left;
    } cases[] = {
        {"the first", {&a}, {&b, &c, &d}},
        {"one between", {&c}, {&a, &b, &d}},
        {"the last", {&d}, {&a, &b, &c}},
        {"every other", {&a, &c}, {&b, &d}},
        {"all", {&a, &b, &c, &d}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CDispList list;
        for (StandInEntity* entity : {&a, &b, &c, &d})
            AddProbe(list, *entity, Rect(0.5, 0.5, 1.5, 1.5));
        // The predicate names the entities to drop by address, as the entities have nothing else
        // to tell them apart.
        list.ForgetEntities([&](const CDispDbEnt& entity) {
            return std::find(k.going.begin(), k.going.end(), &entity) != k.going.end();
        });
        EXPECT_EQ(GroupOwners(list), k.left);
        // The end of the list has to move back when the last group goes, and become null when none
        // is left.
        EXPECT_EQ(list.LastGroup() ? list.LastGroup()->owner : nullptr, k.left.empty() ? nullptr : k.left.back());
        // A group made afterwards goes last, with its objects appended in order.
        AddProbe(list, e, Rect(0.5, 0.5, 1.5, 1.5));
        ProbeObject& second = AddProbeToLast(list, Rect(2, 2, 3, 3));
        std::vector<const CDispDbEnt*> after = k.left;
        after.push_back(&e);
        EXPECT_EQ(GroupOwners(list), after);
        // The objects of the new group must form a chain of their own, with the second probe
        // directly after the first.
        EXPECT_EQ(list.LastGroup()->FirstObject()->Next(), &second);
        EXPECT_EQ(list.PickEntity(kPickBox, false, false), &e) << "the new group lies on top";
    }
}

// Entities of a window selection, by what they are in relation to the window (0, 0)-(10, 10).
struct WindowScene {
    // Each entity stands for one relation to the window. Some flags contradict the box on purpose:
    // the far probe claims a crossing that its box rules out, and the hidden one would be selected
    // if it were visible.
    WindowScene()
    {
        AddProbe(list, inside, Rect(1, 1, 2, 2));
        AddProbe(list, crossing, Rect(8, 8, 12, 12)).crossesRect = true;
        // Has the same box as the crossing entity but no crossing flag: overlapping boxes alone
        // must not select it.
        AddProbe(list, passing, Rect(8, 8, 12, 12));
        AddProbe(list, far, Rect(20, 20, 22, 22)).crossesRect = true;
        // Its box is a single point inside the window, yet a window selection must not take it,
        // since an infinite object cannot lie within a window.
        ProbeObject& xline = AddProbe(list, infinite, Rect(5, 5, 5, 5));
        xline.infinite = xline.crossesRect = true;
        AddProbe(list, around, Rect(-20, -20, 30, 30)).containsPoint = true;
        AddProbe(list, hidden, Rect(1, 1, 2, 2)).crossesRect = true;
        hidden.hidden = true;
        // Needed because the infinite flag was set after the probe had joined its group.
        list.ComputeExtents(true);
    }
    // Gives the marks in the fixed order that the expected lists below follow.
    std::vector<bool> Marks() const
    {
        return {inside.marked,   crossing.marked, passing.marked, far.marked,
                infinite.marked, around.marked,   hidden.marked};
    }

    CDispList list;
    StandInEntity inside, crossing, passing, far, infinite, around, hidden;
};

// Window mode takes what lies wholly inside, so 1. Crossing adds the crossing and the infinite
// entity, so 3, and fill adds the one that surrounds the window, so 4. The count returned has to
// agree with the marks.
TEST(DisplayQueries, SelectInRectangle)
{
    const CGeRect window = Rect(0, 0, 10, 10);
    struct Case {
        std::string name;
        bool crossing;
        bool fill;
        int count;
        std::vector<bool> marks; // inside, crossing, passing, far, infinite, around, hidden
    } cases[] = {
        {"window", false, false, 1, {true, false, false, false, false, false, false}},
        {"crossing", true, false, 3, {true, true, false, false, true, false, false}},
        {"crossing with fill", true, true, 4, {true, true, false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        // Marks stay on the entities after a selection, so every case starts with a new scene.
        WindowScene scene;
        EXPECT_EQ(scene.list.SelectInRect(window, c.crossing, false, c.fill), c.count) << c.name;
        EXPECT_EQ(scene.Marks(), c.marks) << c.name;
    }
}

// Both entities have the same box inside the window, so the layer alone makes the difference.
TEST(DisplayQueries, SelectInRectangleOnTheCurrentLayerOnly)
{
    CDispList list;
    FakeLayer current;
    FakeLayer other;
    other.current = false;
    StandInEntity a;
    StandInEntity b;
    a.layer = &current;
    b.layer = &other;
    AddProbe(list, a, Rect(1, 1, 2, 2));
    AddProbe(list, b, Rect(1, 1, 2, 2));
    EXPECT_EQ(list.SelectInRect(Rect(0, 0, 10, 10), false, true, false), 1);
    EXPECT_TRUE(a.marked);
    EXPECT_FALSE(b.marked);
}

// The same rules as for a rectangle, but a box that sticks out of the polygon is not the last
// word: the object is asked as well. Inside mode takes 2 entities, and crossing mode adds the
// crossing and the infinite one, so 4.
TEST(DisplayQueries, SelectInPolygon)
{
    CGeVertexList square;
    SetPolygon(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Scene {
        Scene()
        {
            AddProbe(list, inside, Rect(1, 1, 2, 2));
            // Part of the group sticks out, but its only object answers that it lies inside.
            AddProbe(list, insideByObject, Rect(8, 8, 12, 12)).insidePolygon = true;
            AddProbe(list, crossing, Rect(8, 8, 12, 12)).crossesPolygon = true;
            // Off the polygon's box: whatever the object answers, it is neither inside nor crossing.
            ProbeObject& far = AddProbe(list, farAway, Rect(20, 20, 22, 22));
            far.insidePolygon = far.crossesPolygon = true;
            ProbeObject& xline = AddProbe(list, infinite, Rect(5, 5, 5, 5));
            xline.infinite = xline.crossesPolygon = true;
            // A group without objects must be neither marked nor counted in either mode.
            list.AddGroup(&empty);
            list.ComputeExtents(true);
        }
        std::vector<bool> Marks() const
        {
            return {inside.marked,  insideByObject.marked, crossing.marked,
                    farAway.marked, infinite.marked,       empty.marked};
        }
        CDispList list;
        StandInEntity inside, insideByObject, crossing, farAway, infinite, empty;
    };
    {
        Scene scene;
        EXPECT_EQ(scene.list.SelectInPolygon(square, false, false), 2);
        EXPECT_EQ(scene.Marks(), (std::vector<bool>{true, true, false, false, false, false}));
    }
    {
        Scene scene;
        EXPECT_EQ(scene.list.SelectInPolygon(square, true, false), 4);
        EXPECT_EQ(scene.Marks(), (std::vector<bool>{true, true, true, false, true, false}));
    }
}

// Asks the group directly while the flags of one object change. The first object lies inside by
// its box throughout, so the answers turn on the second, whose box from 9 to 11 sticks out of the
// square.
TEST(DisplayQueries, GroupInsideAndCrossingAPolygon)
{
    CGeVertexList square;
    SetPolygon(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    CDispList list;
    StandInEntity entity;
    AddProbe(list, entity, Rect(1, 1, 2, 2));
    ProbeObject& outside = AddProbeToLast(list, Rect(9, 9, 11, 11));
    const CDispGroup& group = *list.LastGroup();
    EXPECT_FALSE(group.IsInsidePolygon(square)) << "one object sticks out";
    outside.insidePolygon = true;
    EXPECT_TRUE(group.IsInsidePolygon(square)) << "the object that sticks out says it lies inside";
    outside.infinite = true;
    // The group notices the infinite object only when its extents are updated.
    list.LastGroup()->UpdateExtents();
    EXPECT_TRUE(group.IsInsidePolygon(square)) << "an infinite object is asked, not measured by its box";
    outside.insidePolygon = false;
    EXPECT_FALSE(group.IsInsidePolygon(square));

    // The second object's box overlaps the edge of the square, but the object itself denies a
    // crossing, and that decides.
    EXPECT_FALSE(group.CrossesPolygon(square));
    outside.crossesPolygon = true;
    EXPECT_TRUE(group.CrossesPolygon(square));
    EXPECT_FALSE(CDispGroup(&entity).IsInsidePolygon(square)) << "an empty group is nowhere";
}

// Results come in the order of the drawn table and stop when the caller's array is full: with room
// for 4 there are 3 hits, with room for 2 there are 2. Room of 0 or less gives 0.
TEST(DisplayQueries, FindDrawnInRectangleKeepsTableOrderAndRoom)
{
    CDispList list;
    StandInEntity first, far, touching, last;
    AddProbe(list, first, Rect(1, 1, 2, 2));
    AddProbe(list, far, Rect(20, 20, 22, 22)).crossesRect = true;
    AddProbe(list, touching, Rect(8, 8, 12, 12)).crossesRect = true;
    AddProbe(list, last, Rect(3, 3, 4, 4));
    // The painter fills the table with what it drew; here the groups in list order.
    for (CDispGroup* group = list.FirstGroup(); group; group = group->NextGroup())
        list.drawn[size_t(list.drawnCount++)] = {group->owner, group};

    KxDrawnGroup found[4];
    const CGeRect rect = Rect(0, 0, 10, 10);
    ASSERT_EQ(list.FindDrawnInRect(rect, found, 4), 3);
    EXPECT_EQ(found[0].entity, &first);
    EXPECT_EQ(found[1].entity, &touching);
    EXPECT_EQ(found[2].entity, &last);
    // The third group of the list, because the far one in between was skipped.
    EXPECT_EQ(found[1].group, list.FirstGroup()->NextGroup()->NextGroup());
    EXPECT_EQ(list.FindDrawnInRect(rect, found, 2), 2);
    EXPECT_EQ(list.FindDrawnInRect(rect, found, 0), 0);
    EXPECT_EQ(list.FindDrawnInRect(rect, found, -1), 0);
}

// The entities are asked in table order and the first one with a crossing gives the point, so (3,
// 4) is returned and (7, 7) is not reached.
TEST(DisplayQueries, AnyDrawnIntersectsAnswersTheFirstCrossing)
{
    CDispList list;
    StandInEntity missing, crossing, later;
    const CGePoint crossingPoint(3, 4);
    const CGePoint laterPoint(7, 7);
    // The entity holds a pointer to its answer, and null stands for no crossing; the points
    // therefore have to outlive the queries.
    crossing.crossing = &crossingPoint;
    later.crossing = &laterPoint;
    for (StandInEntity* entity : {&missing, &crossing, &later}) {
        AddProbe(list, *entity, Rect(0, 0, 1, 1));
        list.drawn[size_t(list.drawnCount++)] = {entity, list.LastGroup()};
    }

    const CGeLine segment(0, 0, 10, 10);
    CGePoint point;
    ASSERT_TRUE(list.AnyDrawnIntersects(segment, Rect(0, 0, 10, 10), point));
    EXPECT_TRUE(PointsEqual(point, crossingPoint));
    // Cuts the table back to the entity without a crossing; entries beyond the count must not be
    // looked at even though they are still there.
    list.drawnCount = 1;
    EXPECT_FALSE(list.AnyDrawnIntersects(segment, Rect(0, 0, 10, 10), point));
}

// The square reaches 0.75 units to each side of the cursor, from 9.25 to 10.75, so a box that
// starts at 10.8 just misses it. Every probe claims a crossing, which leaves kind, visibility and
// box to decide.
TEST(DisplayQueries, HasObjectNearSeesShapesOnly)
{
    const CGePoint cursor(10, 10); // the square is 1.5 units wide at 0.5 units per pixel
    struct Case {
        std::string name;
        KxDispKind kind;
        CGeRect box;
        bool hidden;
        bool near;
    } cases[] = {
        {"shape crossing the square", kDispShape, Rect(9, 9, 12, 12), false, true},
        {"line crossing the square", kDispLine, Rect(9, 9, 12, 12), false, false},
        {"shape of a hidden entity", kDispShape, Rect(9, 9, 12, 12), true, false},
        {"shape beyond the square", kDispShape, Rect(10.8, 10.8, 12, 12), false, false},
    };
    for (const Case& c : cases) {
        CDispList list;
        list.unitsPerPixel = 0.5;
        StandInEntity entity;
        entity.hidden = c.hidden;
        AddProbe(list, entity, c.box, c.kind).crossesRect = true;
        EXPECT_EQ(list.HasObjectNear(cursor), c.near) << c.name;
    }
}

// The group's box is the union of its objects' boxes, where an all-zero box counts as no extents
// and is left out. Otherwise the box (5, 5)-(6, 6) would be stretched to the origin. An infinite
// object still adds its own box.
TEST(DisplayQueries, AGroupsExtentsAreThoseOfItsObjects)
{
    struct Case {
        const char* name;
        std::vector<CGeRect> boxes;
        bool lastInfinite;
        CGeRect box;
    } cases[] = {
        {"no object", {}, false, CGeRect()},
        {"one object", {Rect(1, 1, 2, 2)}, false, Rect(1, 1, 2, 2)},
        {"two objects", {Rect(1, 1, 2, 2), Rect(5, -1, 6, 0)}, false, Rect(1, -1, 6, 2)},
        {"an object without extents", {Rect(0, 0, 0, 0), Rect(5, 5, 6, 6)}, false, Rect(5, 5, 6, 6)},
        {"one infinite object", {Rect(3, 3, 3, 3)}, true, Rect(3, 3, 3, 3)},
        {"an infinite object after another", {Rect(1, 1, 2, 2), Rect(3, 3, 3, 3)}, true, Rect(1, 1, 3, 3)},
    };
    for (const Case& c : cases) {
        CDispList list;
        StandInEntity entity;
        CDispGroup* group = list.AddGroup(&entity);
        // The loop variable has to be a reference, because the last box is recognised by its
        // address.
        for (const CGeRect& box : c.boxes)
            list.AppendToCurrentGroup(std::make_unique<ProbeObject>(&entity, box))->infinite =
                c.lastInfinite && &box == &c.boxes.back();
        list.UpdateExtents();
        ExpectRect(group->Box(), c.box, c.name);
        EXPECT_EQ(group->HasExtents(), c.box.IsNonZero()) << c.name;
        EXPECT_EQ(group->HoldsInfinite(), c.lastInfinite) << c.name;

        // Rebuilt with one plain object, the group forgets what it held.
        ASSERT_TRUE(list.ReuseGroup(&entity));
        list.AppendToCurrentGroup(std::make_unique<ProbeObject>(&entity, Rect(7, 7, 9, 8)));
        list.UpdateExtents();
        ExpectRect(group->Box(), Rect(7, 7, 9, 8), c.name);
        EXPECT_EQ(group->Size(), 2) << c.name;
        EXPECT_FALSE(group->HoldsInfinite()) << c.name;
    }
}

// The empty group's box is all zero, and uniting it would give (0, 0)-(6, 6). Both ways of getting
// the list's extents, the update and the full computation, have to leave it out.
TEST(DisplayQueries, GroupsWithoutExtentsTakeNoPartInTheListExtents)
{
    CDispList list;
    StandInEntity point;
    StandInEntity empty;
    AddProbe(list, point, Rect(5, 5, 6, 6));
    list.AddGroup(&empty);
    list.UpdateExtents();
    ExpectRect(list.Extents(), Rect(5, 5, 6, 6), "the origin is not pulled in");
    list.ComputeExtents(true);
    ExpectRect(list.Extents(), Rect(5, 5, 6, 6), "recomputed");
}

} // namespace
} // namespace display_test
