/*
 * Checks how regenerating a view fills its display list. A probe entity draws a unit square at its
 * point and records how it was built, so a test can add entities to a block, call Regen and read
 * back the group owners, boxes and content extents. Regen with a null entity rebuilds the whole
 * list, while Regen with an entity touches that entity's group alone. Progress percentages reach
 * the tests through a host event handler, which can also stop the run. The remaining tests cover
 * blocks drawn through an insertion chain, late hatch rebuilds, window fitting, several views of
 * one block and selection extents.
 */
#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_builders.h"
#include "foundation/ge_insert_chain.h"

#include "display_test_support.h"
#include "engine/database/database_test_support.h"

#include <vector>

namespace display_test {
namespace {

using db_test::DrawingTest;

// One display build as the entity saw it.
struct Build {
    // Kept for comparing addresses only: null means the entity was drawn directly in its block,
    // otherwise it is the very chain the caller passed.
    const CGeInsertXform* chain;
    bool inReference;
};

// A point entity that describes itself as a unit square above and right of its point, carried
// through the insertion chain; it counts its geometry refreshes and notes its builds.
class DrawnEntity : public db_test::TestEntity {
public:
    explicit DrawnEntity(KxDbBlock* block, uint16_t code = kCode) : TestEntity(block, code) {}

    // Adds to whichever group is open in the view's list and opens none itself, so the caller must
    // have begun one. The flag is recorded before the callback runs, and the point is read after
    // it, so a callback sees the build already noted and can still move what is drawn.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/) override
    {
        builds.push_back({chain, HasFlag(kEntFlagInReference)});
        if (duringBuild)
            duringBuild();
        CDispList& list = *DisplayListOf(view);
        const CGePoint at = TransformByInsertChain(point, chain);
        JoinCurrentGroup(list, std::make_unique<ProbeObject>(this, Rect(at.x, at.y, at.x + 1, at.y + 1)));
    }
    void UpdateGeometry() override { ++geometryUpdates; }

    std::vector<Build> builds;
    int geometryUpdates = 0;
    std::function<void()> duringBuild;
};

// The cast down is valid because the block hands back the same entity it was given. The point is
// set after the entity has joined the block, and nothing is drawn until a regeneration.
DrawnEntity* AddDrawn(KxDbBlock& block, double x, double y, uint16_t code = db_test::TestEntity::kCode)
{
    auto* entity = static_cast<DrawnEntity*>(block.AddEntity(new DrawnEntity(&block, code)));
    entity->point.Set(x, y);
    return entity;
}

// Follows the list from its first group, giving one owner per group in list order. Comparing the
// result therefore checks membership and order together, and an entity given two groups would show
// up twice.
std::vector<const CDispDbEnt*> GroupOwners(const CDispList& list)
{
    std::vector<const CDispDbEnt*> owners;
    for (const CDispGroup* group = list.FirstGroup(); group; group = group->NextGroup())
        owners.push_back(group->owner);
    return owners;
}

// The event handlers in these tests are lambdas without captures, so they can reach only static
// storage such as this. The values outlive a test, which is why each test clears them before the
// regeneration it measures.
std::vector<int>& RegenPercents()
{
    static std::vector<int> percents;
    return percents;
}

class ViewRegenTest : public DrawingTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the list without
    // checking it again.
    void SetUp() override
    {
        DrawingTest::SetUp();
        view = drawing.Views().FirstView();
        list = DisplayListOf(view->State());
        ASSERT_NE(list, nullptr);
    }

    KxDbView* view = nullptr;
    CDispList* list = nullptr;
};

TEST_F(ViewRegenTest, WholeRegenerationGivesEachLiveEntityAGroupInBlockOrder)
{
    DrawnEntity* a = AddDrawn(*model, 0, 0);
    DrawnEntity* erased = AddDrawn(*model, 50, 50);
    DrawnEntity* c = AddDrawn(*model, 4, 2);
    erased->SetFlagBits(kEntFlagErased, true);
    // Set beforehand to show that a direct regeneration clears a stale flag before building: the
    // entity must note false.
    c->SetFlagBits(kEntFlagInReference, true);

    ASSERT_TRUE(view->Regen(nullptr));
    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{a, c}));
    // The squares at (0, 0) and (4, 2) reach (5, 3) together; the erased entity at (50, 50) would
    // have stretched this to 51.
    ExpectRect(view->State().contentExtents, Rect(0, 0, 5, 3), "content extents");
    EXPECT_EQ(a->geometryUpdates, 1) << "a new entity is flagged for a geometry refresh";
    EXPECT_FALSE(a->HasFlag(kEntFlagRefresh));
    EXPECT_EQ(erased->builds.size(), 0u);
    ASSERT_EQ(c->builds.size(), 1u);
    EXPECT_FALSE(c->builds[0].inReference) << "drawn on its own, not through a reference";
    EXPECT_EQ(c->builds[0].chain, nullptr);

    ASSERT_TRUE(view->Regen(nullptr));
    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{a, c})) << "the list starts over";
    EXPECT_EQ(a->geometryUpdates, 1) << "refreshed once only";
}

TEST_F(ViewRegenTest, OneEntityIsRebuiltInItsOwnGroup)
{
    DrawnEntity* a = AddDrawn(*model, 0, 0);
    DrawnEntity* b = AddDrawn(*model, 4, 2);
    view->Regen(nullptr);
    const CDispGroup* groupOfA = list->FirstGroup();

    // Moving the point alone does not refresh the geometry; the refresh flag is what makes the
    // update count go from 1 to 2.
    a->point.Set(10, 10);
    a->SetFlagBits(kEntFlagRefresh, true);
    ASSERT_TRUE(view->Regen(a));
    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{a, b}));
    EXPECT_EQ(list->FirstGroup(), groupOfA) << "the group is reused in place";
    ExpectRect(groupOfA->Box(), Rect(10, 10, 11, 11), "rebuilt group");
    // The lower corner (4, 2) now comes from the other entity. Extents that were merely enlarged
    // would still start at (0, 0), where the moved entity used to be.
    ExpectRect(view->State().contentExtents, Rect(4, 2, 11, 11), "content extents follow the entity");
    EXPECT_EQ(a->geometryUpdates, 2);

    DrawnEntity* c = AddDrawn(*model, 1, 1);
    view->Regen(c);
    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{a, b, c})) << "a new entity joins at the end";

    KxDbBlock* other = drawing.Blocks().Add(nullptr, u"Other");
    ASSERT_NE(other, nullptr);
    DrawnEntity* elsewhere = AddDrawn(*other, 1, 1);
    view->Regen(elsewhere);
    EXPECT_EQ(elsewhere->builds.size(), 0u) << "an entity of a block the view does not show";
    EXPECT_EQ(GroupOwners(*list).size(), 3u);
}

TEST_F(ViewRegenTest, ProgressEventsOfAWholeRegeneration)
{
    RegisterHostEvent<HostEvent::Regen>([](void*, void*, int percent) { RegenPercents().push_back(percent); });
    // Nothing live to draw: the end is reported all the same.
    RegenPercents().clear();
    view->Regen(nullptr);
    EXPECT_EQ(RegenPercents(), (std::vector<int>{0, 100})) << "an empty block";
    AddDrawn(*model, 0, 0)->SetFlagBits(kEntFlagErased, true);
    RegenPercents().clear();
    view->Regen(nullptr);
    EXPECT_EQ(RegenPercents(), (std::vector<int>{0, 100})) << "only an erased entity";
    model->Purge();

    for (int i = 0; i < 7; ++i)
        AddDrawn(*model, i, 0);
    RegenPercents().clear();
    // Static so that the captureless handler can read it, and assigned in a separate statement
    // because a static initialiser would run only the first time the test is executed.
    static const void* expectedView;
    expectedView = &view->State();
    RegisterHostEvent<HostEvent::Regen>([](void* /*drawing*/, void* state, int percent) {
        EXPECT_EQ(state, expectedView);
        RegenPercents().push_back(percent);
    });
    view->Regen(nullptr);
    // After the opening 0, each of the seven entities reports its share rounded to the nearest
    // whole: 2 of 7 is 28.57, reported as 29. The last entity gives 100, and the end of the run
    // reports 100 once more.
    EXPECT_EQ(RegenPercents(), (std::vector<int>{0, 14, 29, 43, 57, 71, 86, 100, 100}));

    RegenPercents().clear();
    view->Regen(model->FirstEntity());
    EXPECT_TRUE(RegenPercents().empty()) << "one entity reports no progress";
}

// The host answers a step to stop the regeneration (long work the user cancelled): the list keeps the
// groups built so far, the end is still reported, and the answer of an event the regeneration runs
// inside stays as that event's handler set it.
TEST_F(ViewRegenTest, AHostsAnswerStopsTheRegenerationAtThatStep)
{
    std::vector<const CDispDbEnt*> entities;
    for (int i = 0; i < 7; ++i)
        entities.push_back(AddDrawn(*model, i, 0));
    static int stopAt;
    // Stopping at 0 comes before any entity is built, so the list stays empty. The 29 is reported
    // after the second of seven entities, so exactly two groups remain.
    for (const int stop : {0, 29}) {
        SCOPED_TRACE(stop);
        stopAt = stop;
        RegisterHostEvent<HostEvent::Regen>([](void*, void*, int percent) {
            RegenPercents().push_back(percent);
            if (percent == stopAt)
                SetEventReturnCode(1);
        });
        RegenPercents().clear();
        // Stands for the answer of an event already in progress. The handler sets 1 during the
        // run, and the regeneration must put 7 back when it finishes.
        SetEventReturnCode(7);
        view->Regen(nullptr);
        EXPECT_EQ(HostEvents().returnCode, 7) << "the outer event's answer";
        if (stop == 0) {
            EXPECT_EQ(RegenPercents(), (std::vector<int>{0, 100}));
            EXPECT_TRUE(GroupOwners(*list).empty());
        } else {
            EXPECT_EQ(RegenPercents(), (std::vector<int>{0, 14, 29, 100}));
            EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{entities[0], entities[1]}));
        }
    }
    // Without this the handler would still stop the next run at 29, the last value of stopAt.
    RegisterHostEvent<HostEvent::Regen>(nullptr);
    view->Regen(nullptr);
    EXPECT_EQ(GroupOwners(*list), entities) << "the next regeneration builds the whole list";
}

TEST_F(ViewRegenTest, ABlockShownThroughAReferenceDrawsIntoTheOpenGroup)
{
    KxDbBlock* inserted = drawing.Blocks().Add(nullptr, u"Inserted");
    ASSERT_NE(inserted, nullptr);
    DrawnEntity* a = AddDrawn(*inserted, 0, 0);
    DrawnEntity* b = AddDrawn(*inserted, 2, 0);
    DrawnEntity* reference = AddDrawn(*model, 0, 0);

    CGeInsertXform chain;
    chain.insertionPoint.Set(100, 0);
    RegenPercents().clear();
    RegisterHostEvent<HostEvent::Regen>([](void*, void*, int percent) { RegenPercents().push_back(percent); });
    // RegenDisplay opens no group for the entities of an inserted block, so the reference's group
    // must be open around the call. Both squares land in it: x from 100 to 101 and from 102 to
    // 103, hence the box up to 103.
    list->BeginGroup(*reference);
    inserted->RegenDisplay(view->State(), &chain, 0);
    list->EndGroup();

    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{reference}));
    ExpectRect(list->FirstGroup()->Box(), Rect(100, 0, 103, 1), "both entities moved by the chain");
    for (DrawnEntity* entity : {a, b}) {
        ASSERT_EQ(entity->builds.size(), 1u);
        EXPECT_EQ(entity->builds[0].chain, &chain);
        EXPECT_TRUE(entity->builds[0].inReference);
    }
    EXPECT_TRUE(RegenPercents().empty());
}

TEST_F(ViewRegenTest, HatchesFlaggedDuringTheRegenerationAreRebuilt)
{
    DrawnEntity* hatch = AddDrawn(*model, 0, 0, kEntHatch);
    DrawnEntity* boundary = AddDrawn(*model, 5, 5);
    // Rebuilding the boundary changes it: its hatch must follow once the loop has passed the hatch.
    boundary->duringBuild = [&] {
        // The hatch comes first in the block and has already been built at (0, 0) when this runs.
        // Its own flag marks what to rebuild, and the block's pending mark calls for the second
        // pass, which resets it to 0.
        hatch->point.Set(7, 7);
        hatch->SetFlagBits(kEntFlagRefresh, true);
        model->hatchRefreshPending = 1;
    };
    view->Regen(nullptr);
    EXPECT_EQ(GroupOwners(*list), (std::vector<const CDispDbEnt*>{hatch, boundary})) << "its group is reused";
    EXPECT_EQ(hatch->geometryUpdates, 2);
    EXPECT_EQ(hatch->builds.size(), 2u);
    EXPECT_FALSE(hatch->HasFlag(kEntFlagRefresh));
    ExpectRect(list->FirstGroup()->Box(), Rect(7, 7, 8, 8), "the hatch as it is now");
    ExpectRect(view->State().contentExtents, Rect(5, 5, 8, 8), "content extents without where the hatch was");
    EXPECT_EQ(model->hatchRefreshPending, 0);
}

// Hiding affects the extents, not the list: the hidden entity still gets its group. The extents
// gathered while regenerating and those recomputed from the list must agree on leaving it out.
TEST_F(ViewRegenTest, AHiddenEntityIsBuiltButLeftOutOfTheContentExtents)
{
    AddDrawn(*model, 0, 0);
    DrawnEntity* hidden = AddDrawn(*model, 50, 50);
    AddDrawn(*model, 4, 2);
    hidden->SetHidden(true);

    view->Regen(nullptr);
    EXPECT_EQ(GroupOwners(*list).size(), 3u);
    ExpectRect(view->State().contentExtents, Rect(0, 0, 5, 3), "content extents");
    list->ComputeExtents(true);
    ExpectRect(list->Extents(), Rect(0, 0, 5, 3), "the same extents recomputed");

    hidden->SetHidden(false);
    view->Regen(nullptr);
    ExpectRect(view->State().contentExtents, Rect(0, 0, 51, 51), "shown again");
}

// A cleared window counts as never set, and Regen then picks one: the sheet for a layout, the
// content extents for a model view, or a 100 by 100 square when there is nothing to show. The
// squares at (3, 4) and (9, 6) give (3, 4) to (10, 7).
TEST_F(ViewRegenTest, AWindowNeverSetIsFittedToWhatTheViewShows)
{
    view->State().requestedWindow.Clear();
    view->Regen(nullptr);
    ExpectRect(view->State().requestedWindow, Rect(0, 0, 100, 100), "an empty view");

    AddDrawn(*model, 3, 4);
    AddDrawn(*model, 9, 6);
    view->State().requestedWindow.Clear();
    view->Regen(nullptr);
    ExpectRect(view->State().requestedWindow, Rect(3, 4, 10, 7), "the content");

    KxDbView* layout = nullptr;
    ASSERT_NE(drawing.Blocks().AddPaperSpace(u"", &layout), nullptr);
    ASSERT_NE(layout, nullptr);
    layout->State().requestedWindow.Clear();
    layout->Regen(nullptr);
    ExpectRect(layout->State().requestedWindow, layout->GetPaperRect(), "the sheet of a layout");

    // Copied before the new entity is added; refitting would have carried the window out to 51.
    const CGeRect kept = view->State().requestedWindow;
    AddDrawn(*model, 50, 50);
    view->Regen(nullptr);
    ExpectRect(view->State().requestedWindow, kept, "a window once set stays");
}

TEST_F(ViewRegenTest, ViewsWithoutABlockDoNotRegenerate)
{
    KxDbView unbound(&drawing, false, false);
    EXPECT_FALSE(unbound.Regen(nullptr));
}

// Two views of one block each have their own display list, so the same entity must have a group in
// both, and a change to it must reach both.
TEST_F(ViewRegenTest, TheDrawingRegeneratesEveryView)
{
    KxDbView* second = drawing.Views().Add(u"*", model);
    ASSERT_NE(second, nullptr);
    DrawnEntity* a = AddDrawn(*model, 1, 1);
    drawing.RegenViews(nullptr);
    for (KxDbView* shown : {view, second})
        EXPECT_EQ(GroupOwners(*DisplayListOf(shown->State())), (std::vector<const CDispDbEnt*>{a}));

    a->point.Set(20, 20);
    drawing.RegenViews(a);
    for (KxDbView* shown : {view, second})
        ExpectRect(shown->State().contentExtents, Rect(20, 20, 21, 21), "one entity in every view");
}

TEST_F(ViewRegenTest, BindingABlockWithRegenerationShowsItsEntities)
{
    KxDbView* second = drawing.Views().Add(u"*", model);
    ASSERT_NE(second, nullptr);
    DrawnEntity* a = AddDrawn(*model, 1, 1);
    CDispList* secondList = DisplayListOf(second->State());
    // Binding without regeneration succeeds but leaves the list empty, although the block already
    // holds an entity.
    ASSERT_TRUE(second->SetBlock(model, false));
    EXPECT_EQ(secondList->FirstGroup(), nullptr);
    ASSERT_TRUE(second->SetBlock(model, true));
    EXPECT_EQ(GroupOwners(*secondList), (std::vector<const CDispDbEnt*>{a}));
}

TEST_F(ViewRegenTest, SelectionBoundaryExtentsComeFromTheView)
{
    DrawnEntity* circle = AddDrawn(*model, 2, 3, kEntCircle);
    DrawnEntity* line = AddDrawn(*model, 50, 50, kEntLine);
    DrawnEntity* polyline = AddDrawn(*model, -4, 1, kEntPolyline);
    view->Regen(nullptr);
    // Added after the regeneration, so it has no group in the view. It is a selected arc but must
    // contribute nothing, not even an empty box at the origin, which would pull the lower edge
    // from 1 down to 0.
    DrawnEntity* arcOffDisplay = AddDrawn(*model, 90, 90, kEntArc);
    for (DrawnEntity* entity : {circle, line, polyline, arcOffDisplay})
        model->SelectEnt(*entity, true);

    CGeRect extents;
    ASSERT_TRUE(model->SelBoundaryExtents(&extents, &view->State()));
    ExpectRect(extents, Rect(-4, 1, 3, 4), "the closed kinds on display, not the line, not the origin");

    model->Unselect();
    model->SelectEnt(*line, true);
    // With only a line selected no boundary is found: the call returns false and also zeroes the
    // extents left by the previous call.
    EXPECT_FALSE(model->SelBoundaryExtents(&extents, &view->State()));
    EXPECT_FALSE(extents.IsNonZero());
}

} // namespace
} // namespace display_test
