/*
 * Tests a block's selection: the entities in it, their grips and stretch rectangles, and the
 * events sent to the host when it changes. The fixture puts three lines in model space and
 * registers a callback that adds each event to a static list. A test changes the selection and
 * compares that list, the selected entities and the grip count with what it expects. Steps that
 * prepare a selection send events too, so the list is cleared between them and the call being
 * tested.
 */
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_options.h"
#include "foundation/ge_rect.h"

#include "database_test_support.h"

#include <algorithm>

namespace db_test {
namespace {

// One selection event as the host receives it. Mode is 1 when entities were added and 0 when they
// were removed. Changed is how many, or 0 when the whole selection was emptied or everything was
// selected at once. Entity is set only when exactly one changed, and count is the size of the
// selection afterwards. Adding a third line to two gives mode 1, changed 1, that line and count 3.
struct SelectionEvent {
    void* drawing;
    void* block;
    int mode;
    int changed;
    void* entity;
    int count;
    friend bool operator==(const SelectionEvent&, const SelectionEvent&) = default;
    // Found by GoogleTest when a comparison fails, which would otherwise print the raw bytes of
    // the struct.
    friend void PrintTo(const SelectionEvent& e, std::ostream* out)
    {
        *out << "Selection(mode " << e.mode << ", changed " << e.changed << ", " << e.entity << ", count " << e.count
             << ")";
    }
};

// The host callback captures nothing, so the list has to be reachable from a free function. It
// outlives each test, which is why the fixture clears it.
std::vector<SelectionEvent>& SelectionEvents()
{
    static std::vector<SelectionEvent> events;
    return events;
}

class BlockSelectionTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        SelectionEvents().clear();
        RegisterHostEvent<HostEvent::Selection>(
            [](void* eventDrawing, void* block, int mode, int changed, void* entity, int count) {
                SelectionEvents().push_back({eventDrawing, block, mode, changed, entity, count});
            });
        for (int i = 0; i < 3; ++i)
            lines.push_back(AddLinePts(*model, {0, double(i)}, {2, double(i)}));
    }
    SelectionEvent Event(int mode, int changed, KxDbEntity* entity, int count)
    {
        // Fills in model space as the block; events of other blocks have to be written out in
        // full.
        return {&drawing, model, mode, changed, entity, count};
    }
    std::vector<KxDbEntity*> Selected(const KxDbBlock& block) const
    {
        std::vector<KxDbEntity*> selected;
        // Gives the entities in the order of the selection's own list, so the comparisons check
        // that order too.
        for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr())
            selected.push_back(entry->entity);
        return selected;
    }
    void Mark(std::initializer_list<KxDbEntity*> entities)
    {
        for (KxDbEntity* entity : entities)
            entity->SetMark(true);
    }
    // Looks at all entities of model space and not only at the selected ones, since a mark can
    // stay behind on an entity that was never selected.
    bool AnyMarked() const
    {
        for (const KxDbEntity* e = model->FirstEntity(); e; e = e->NextEntity())
            if (e->HasFlag(kEntFlagPickMark))
                return true;
        return false;
    }

    std::vector<KxDbLine*> lines;
};

TEST_F(BlockSelectionTest, SelectEntAddsAndRemovesOneEntityWithItsGripsAndEvent)
{
    KxDbLine* line = lines[1];
    EXPECT_TRUE(model->SelectEnt(*line, true));
    EXPECT_TRUE(line->IsSelected());
    // A line has three grips; the other grip counts in these tests are multiples of this.
    EXPECT_EQ(model->Selection().GripCount(), 3);
    EXPECT_FALSE(model->SelectEnt(*line, true)) << "already selected";

    EXPECT_TRUE(model->SelectEnt(*line, false));
    EXPECT_FALSE(line->IsSelected());
    EXPECT_EQ(model->Selection().GripCount(), 0);
    EXPECT_FALSE(model->SelectEnt(*line, false)) << "not selected";

    // Four calls but two events: a call that changes nothing returns false and stays silent.
    const std::vector<SelectionEvent> expected = {Event(1, 1, line, 1), Event(0, 1, line, 0)};
    EXPECT_EQ(SelectionEvents(), expected);
}

TEST_F(BlockSelectionTest, AnEntityOfAnotherBlockIsNotTaken)
{
    KxDbBlock* other = drawing.Blocks().Add(nullptr, u"Other");
    KxDbLine* foreign = AddLinePts(*other, {0, 0}, {1, 1});
    EXPECT_FALSE(model->SelectEnt(*foreign, true));
    EXPECT_FALSE(foreign->IsSelected());
    EXPECT_EQ(model->Selection().Count(), 0);
    EXPECT_TRUE(SelectionEvents().empty());
}

TEST_F(BlockSelectionTest, UnselectFiresOnlyWhenSomethingWasSelected)
{
    model->Unselect();
    EXPECT_TRUE(SelectionEvents().empty());

    model->SelectEnt(*lines[0], true);
    model->SelectEnt(*lines[2], true);
    // The highlight flag and the stretch rectangle are put there by hand, so the checks below show
    // that Unselect removes them along with the entities and grips.
    lines[0]->SetFlagBits(kEntFlagHighlight, true);
    model->Selection().AddStretchRect(-1, -1, 3, 3);
    SelectionEvents().clear();
    model->Unselect();
    // One event for the whole selection, not one for each of the two lines.
    EXPECT_EQ(SelectionEvents(), std::vector<SelectionEvent>{Event(0, 0, nullptr, 0)});
    EXPECT_EQ(model->Selection().Count(), 0);
    EXPECT_EQ(model->Selection().GripCount(), 0);
    EXPECT_EQ(model->Selection().FirstStretchRect(), nullptr);
    for (KxDbLine* line : lines)
        EXPECT_EQ(line->Flags() & (kEntFlagSelected | kEntFlagHighlight), 0u);
}

TEST_F(BlockSelectionTest, SelectAllEmptiesFirstThenTakesEveryEntityButTheErasedOnes)
{
    lines[2]->SetFlags(kEntFlagErased);
    model->SelectEnt(*lines[1], true);
    SelectionEvents().clear();

    EXPECT_EQ(model->SelectAll(), 2);
    // The line selected before causes the emptying event; without it only the second event would
    // come, as the test of the empty block shows.
    const std::vector<SelectionEvent> expected = {Event(0, 0, nullptr, 0), Event(1, 0, nullptr, 2)};
    EXPECT_EQ(SelectionEvents(), expected);
    EXPECT_EQ(Selected(*model), (std::vector<KxDbEntity*>{lines[0], lines[1]}));
    EXPECT_EQ(model->Selection().GripCount(), 0) << "grips wait for the next rebuild";
}

TEST_F(BlockSelectionTest, SelectAllOnAnEmptyBlockStillReports)
{
    KxDbBlock* empty = drawing.Blocks().Add(nullptr, u"Empty");
    EXPECT_EQ(empty->SelectAll(), 0);
    // Nothing was selected, so there is no emptying event, but the selecting one is sent even with
    // a count of 0.
    EXPECT_EQ(SelectionEvents(), (std::vector<SelectionEvent>{{&drawing, empty, 1, 0, nullptr, 0}}));
}

TEST_F(BlockSelectionTest, SelectAllOnLayerTakesOnlyTheCurrentLayer)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    lines[0]->SetLayer(walls);
    lines[2]->SetLayer(walls);
    drawing.Layers().SetActiveRecord(walls);
    SelectionEvents().clear();
    EXPECT_EQ(model->SelectAllOnLayer(), 2);
    EXPECT_EQ(Selected(*model), (std::vector<KxDbEntity*>{lines[0], lines[2]}));
    EXPECT_EQ(SelectionEvents(), std::vector<SelectionEvent>{Event(1, 0, nullptr, 2)});
}

TEST_F(BlockSelectionTest, SelectMarkedByPickAddAndToggle)
{
    // lines[0] is selected; lines[0] and lines[1] carry the pick mark.
    struct Case {
        bool pickAdd;
        bool toggle;
        std::vector<int> selected;
        std::vector<SelectionEvent> events; // entity and block filled below
    };
    // Toggle with PICKADD on removes the marked entities that are selected and adds none, so
    // lines[1] stays out. The two middle cases add what is missing, which is lines[1] alone, so
    // changed is 1. With both off the selection is emptied first, and then both lines count as
    // added.
    const Case cases[] = {
        {true, true, {}, {Event(0, 1, lines[0], 0)}},
        {true, false, {0, 1}, {Event(1, 1, lines[1], 2)}},
        {false, true, {0, 1}, {Event(1, 1, lines[1], 2)}},
        {false, false, {0, 1}, {Event(0, 0, nullptr, 0), Event(1, 2, nullptr, 2)}},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string("PICKADD ") + (c.pickAdd ? "on" : "off") + ", toggle " + (c.toggle ? "on" : "off");
        // Each case starts again from lines[0] alone, and the events of this preparation are
        // dropped before the call.
        model->Unselect();
        model->SelectEnt(*lines[0], true);
        CurrentOptions().pickAdd = c.pickAdd;
        Mark({lines[0], lines[1]});
        SelectionEvents().clear();

        model->SelectMarked(c.toggle);
        std::vector<KxDbEntity*> expected;
        for (int i : c.selected)
            expected.push_back(lines[size_t(i)]);
        EXPECT_EQ(Selected(*model), expected) << name;
        EXPECT_EQ(SelectionEvents(), c.events) << name;
        // Unlike SelectAll, SelectMarked has the grips ready when it returns: two selected lines
        // give 6.
        EXPECT_EQ(model->Selection().GripCount(), 3 * int(expected.size())) << name << ": grips rebuilt";
        EXPECT_FALSE(AnyMarked()) << name;
    }
}

TEST_F(BlockSelectionTest, SelectMarkedThatChangesNothingFiresNothingButClearsTheMarks)
{
    Mark({lines[1], lines[2]});
    model->SelectMarked(true); // PICKADD on: remove, but neither is selected
    EXPECT_TRUE(SelectionEvents().empty());
    EXPECT_FALSE(AnyMarked());

    Mark({lines[0]});
    model->ClearMarks();
    model->SelectMarked(false);
    EXPECT_TRUE(SelectionEvents().empty()) << "marks cleared first";
    EXPECT_EQ(model->Selection().Count(), 0);
}

TEST_F(BlockSelectionTest, SelectMarkedReportsTheEntityOnlyWhenOneChanged)
{
    Mark({lines[2]});
    model->SelectMarked(false);
    // Two lines join the one already selected: changed is 2, so no entity is named, and the count
    // is 3.
    Mark({lines[0], lines[1]});
    model->SelectMarked(false);
    const std::vector<SelectionEvent> expected = {Event(1, 1, lines[2], 1), Event(1, 2, nullptr, 3)};
    EXPECT_EQ(SelectionEvents(), expected);
}

TEST_F(BlockSelectionTest, SelectionChangesWithTheEventsSwitchOff)
{
    {
        // Events are off until the end of this scope. The return values and the selection itself
        // must not depend on the switch.
        ScopedEventsOff off;
        EXPECT_TRUE(model->SelectEnt(*lines[0], true));
        // Returns 3 and not 2, although lines[0] is selected already, because SelectAll empties
        // the selection before it counts.
        EXPECT_EQ(model->SelectAll(), 3);
        model->Unselect();
    }
    EXPECT_TRUE(SelectionEvents().empty());
    EXPECT_EQ(model->Selection().Count(), 0);
}

TEST_F(BlockSelectionTest, BoundaryKindsInTheSelection)
{
    KxDbCircle* circle = AddCircleAt(*model, {5, 5}, false, 2);
    CGeRect extents;
    // Filled with values other than zero, so the check below proves that the call cleared the
    // rectangle even though it returned false.
    extents.Set(1, 2, 3, 4);
    model->SelectEnt(*lines[0], true);
    EXPECT_FALSE(model->SelBoundaryExtents(&extents, nullptr)) << "a line bounds nothing";
    EXPECT_FALSE(extents.IsNonZero());

    model->SelectEnt(*circle, true);
    extents.Set(1, 2, 3, 4);
    EXPECT_TRUE(model->SelBoundaryExtents(&extents, nullptr));
    EXPECT_FALSE(extents.IsNonZero()) << "no display extents without a view";
    // The rectangle is optional: without one the call only tells whether the selection holds a
    // boundary.
    EXPECT_TRUE(model->SelBoundaryExtents(nullptr, nullptr));
}

TEST_F(BlockSelectionTest, MarkedEntitiesPastedFromAnotherDrawingAreSelected)
{
    KxDbDrawing other;
    other.InitDefaults();
    KxDbBlock* source = other.ModelSpace();
    // The clipboard flag picks what the copy takes when its third argument is true, so only the
    // first of the two lines is pasted.
    AddLinePts(*source, {5, 5}, {6, 6})->SetFlagBits(kEntFlagClipboard, true);
    AddLinePts(*source, {7, 7}, {8, 8});
    model->SelectEnt(*lines[0], true);
    // An entity of the target carries the flag too, to show that the paste clears it there and not
    // only on the new copy.
    lines[0]->SetFlagBits(kEntFlagClipboard, true);
    ASSERT_EQ(model->Selection().GripCount(), 3);
    SelectionEvents().clear();

    ASSERT_EQ(model->CopyEntsFrom(*source, false, true, 0, nullptr), 1);
    KxDbEntity* pasted = model->LastEntity();
    EXPECT_EQ(Selected(*model), (std::vector<KxDbEntity*>{lines[0], pasted}));
    // The pasted entity joins the selection, but the three grips counted before are gone and none
    // have been built for either entity yet.
    EXPECT_EQ(model->Selection().GripCount(), 0);
    EXPECT_FALSE(pasted->HasFlag(kEntFlagClipboard));
    EXPECT_FALSE(lines[0]->HasFlag(kEntFlagClipboard));
    EXPECT_TRUE(SelectionEvents().empty());

    KxDbBlock* sameDrawing = drawing.Blocks().Add(nullptr, u"Copy");
    ASSERT_EQ(sameDrawing->CopyEntsFrom(*model, false, true, 0, nullptr), 0) << "the marks are gone";
    // Marked again, because the paste took the flag off; without this the copy below would find
    // nothing to take, as the line before shows.
    pasted->SetFlagBits(kEntFlagClipboard, true);
    ASSERT_EQ(sameDrawing->CopyEntsFrom(*model, false, true, 0, nullptr), 1);
    EXPECT_EQ(sameDrawing->Selection().Count(), 0) << "copies within the drawing are not selected";
}

// Every way entities leave a block, with some of them selected and their grips shown: afterwards the
// selection holds exactly the selected survivors, and emptying it (which touches each member) and
// deleting the block with what is left selected are safe under the sanitizers.
TEST_F(BlockSelectionTest, DeletedEntitiesLeaveTheSelectionFirst)
{
    KxDbLayer* walls = AddLayer(u"Walls");
    struct Case {
        const char* name;
        std::function<void(KxDbBlock&)> run;
        std::vector<int> selectedAfter; // of entities 0, 1, 3, 4 selected before
    };
    // Entities 1 and 3 are on the layer, 3 is erased, and 0 and 4 are marked. Purge removes only
    // 3, leaving 0, 1 and 4. Deleting the marked ones leaves 1 and 3, the erased one included.
    // Clearing by layer empties the whole selection, even of 0 and 4, which are on another layer.
    const Case cases[] = {
        {"clear all", [](KxDbBlock& b) { b.Clear(nullptr); }, {}},
        {"clear layer", [walls](KxDbBlock& b) { b.Clear(walls); }, {}},
        {"purge", [](KxDbBlock& b) { b.Purge(); }, {0, 1, 4}},
        {"delete marked", [](KxDbBlock& b) { b.DeleteMarked(); }, {1, 3}},
    };
    for (const Case& c : cases) {
        KxDbBlock* block = drawing.Blocks().Add(nullptr, u"");
        std::vector<KxDbLine*> entities;
        for (int i = 0; i < 5; ++i)
            entities.push_back(AddLinePts(*block, {0, double(i)}, {1, double(i)}));
        entities[1]->SetLayer(walls);
        entities[3]->SetLayer(walls);
        // Must come before the selecting, because SetFlags replaces all flags and would wipe the
        // selected one.
        entities[3]->SetFlags(kEntFlagErased);
        for (int i : {0, 1, 3, 4})
            block->SelectEnt(*entities[size_t(i)], true);
        entities[0]->SetMark(true);
        entities[4]->SetMark(true);
        // Four selected lines with three grips each; SelectEnt takes the erased one as well.
        ASSERT_EQ(block->Selection().GripCount(), 12);

        // From here on some pointers in entities are dangling; the checks use only those of the
        // survivors, and compare the others with nothing.
        c.run(*block);
        std::vector<KxDbEntity*> expected;
        for (int i : c.selectedAfter)
            expected.push_back(entities[size_t(i)]);
        EXPECT_EQ(Selected(*block), expected) << c.name;
        EXPECT_EQ(block->Selection().Count(), int(expected.size())) << c.name;
        int grips = 0;
        // The grips are counted by walking the list and not taken as three for each line, so the
        // test accepts a selection that dropped its grips, but not a grip whose entity is gone.
        for (const KxGrip* grip = block->Selection().FirstGrip(); grip;
             grip = static_cast<const KxGrip*>(grip->Next())) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), grip->entity), expected.end()) << c.name;
            ++grips;
        }
        EXPECT_EQ(block->Selection().GripCount(), grips) << c.name;
        block->Unselect();
        drawing.Blocks().Delete(block);
    }
}

TEST_F(BlockSelectionTest, ASelectedEntityWhoseIdentifierWasReplacedStillLeaves)
{
    KxDbLine* broken = lines[0];
    broken->id = 0; // as a broken file can give it
    model->SelectEnt(*broken, true);
    // Gives Purge something to remove besides the identifier it has to replace.
    lines[1]->SetFlags(kEntFlagErased);
    model->Purge(); // gives the broken entity a fresh identifier
    ASSERT_NE(broken->id, 0u);
    EXPECT_EQ(Selected(*model), std::vector<KxDbEntity*>{broken});

    EXPECT_TRUE(model->SelectEnt(*broken, false)) << "found by the entity, not the stale identifier";
    EXPECT_EQ(model->Selection().Count(), 0);
    // Selected once more so that Clear, too, has to take an entity with a replaced identifier out
    // of the selection before deleting it.
    model->SelectEnt(*broken, true);
    model->Clear(nullptr);
    EXPECT_EQ(model->Selection().Count(), 0);
}

} // namespace
} // namespace db_test
