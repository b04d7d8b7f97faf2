/*
 * Checks a drawing's own state: what a newly built one holds, what InitDefaults puts in it, and
 * how its setters, identifier counter, colour list and usage counts behave. Most tests follow one
 * pattern: start recording events, call the drawing, then compare its values, its modified flag
 * and the recorded event list. The first group builds a bare drawing that has no blocks until a
 * test adds them. The last two tests use the shared fixture, whose model space, layer and
 * linetypes are ready for use, because they count references between records and entities.
 */
#include "database_test_support.h"

#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/image_table.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"

namespace db_test {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with a freshly constructed
// drawing. InitDefaults is not run here; a test that needs model space or layers adds them itself.
class NewDrawingTest : public DatabaseTest {
protected:
    KxDbDrawing drawing;
};

TEST_F(NewDrawingTest, NewDrawingDefaults)
{
    EXPECT_EQ(drawing.tag, kDrawingTag);
    EXPECT_FALSE(drawing.Guid().IsNull());
    EXPECT_TRUE(drawing.Blocks().IsEmpty());
    EXPECT_EQ(drawing.Color(), kColorByLayer);
    EXPECT_EQ(drawing.BorderColor(), kColorByLayer);
    EXPECT_EQ(drawing.LinetypeScale(), 1.0);
    EXPECT_EQ(drawing.Lineweight(), -1);
    EXPECT_EQ(drawing.DefaultLineweight(), 25);
    EXPECT_EQ(drawing.LineweightScale(), 7);
    EXPECT_EQ(drawing.units.lunits, 2);
    EXPECT_EQ(drawing.units.insunits, 4);
    EXPECT_EQ(drawing.units.pointSize, -3.0);
    EXPECT_EQ(drawing.viewColors[kColorBackModel], 0x000000u);
    EXPECT_EQ(drawing.viewColors[kColorBackPaper], 0xA9A9A9u);
    // The nine starting entries are by layer, by block and palette indices 1 to 7; the ColorList
    // test spells them out in order.
    EXPECT_EQ(drawing.ColorList().size(), 9u);
    EXPECT_FALSE(drawing.IsModified());
    EXPECT_EQ(drawing.IdCounter(), 0u);
}

// The drawing is first filled with values that differ from the defaults, so a field that
// InitDefaults failed to reset would show up. The old GUID is kept for comparison because a new
// drawing must get another one.
TEST_F(NewDrawingTest, InitDefaultsGivesANewUnmodifiedDrawingWithModelSpace)
{
    drawing.SetFileName(u"old.kxd");
    drawing.userInts[3] = 4;
    drawing.SetExtraDataSize(10);
    drawing.SetColor(IndexColor(1));
    drawing.SetBorderColor(IndexColor(2));
    drawing.SetLineweight(30);
    drawing.Blocks().AddModelSpace();
    drawing.Blocks().Add(nullptr, u"B");
    drawing.Blocks().AddPaperSpace(u"", nullptr);
    drawing.NoteIdRead(50);
    const platform::Guid oldGuid = drawing.Guid();
    // Recording starts after the preparation, so the events of the setters above do not count and
    // the list at the end holds just what InitDefaults fires.
    RecordEvents();
    drawing.InitDefaults();

    EXPECT_NE(drawing.Guid(), oldGuid);
    EXPECT_TRUE(drawing.FileName().empty());
    EXPECT_EQ(drawing.userInts[3], 0);
    EXPECT_EQ(drawing.ExtraData(), nullptr);
    EXPECT_EQ(drawing.Color(), kColorByLayer);
    EXPECT_EQ(drawing.BorderColor(), kColorByLayer);
    EXPECT_EQ(drawing.Lineweight(), -1);
    EXPECT_EQ(drawing.LargestIdRead(), 0u);
    // ASSERT stops the test when the pointer is null, since the lines below dereference it.
    ASSERT_NE(drawing.ModelSpace(), nullptr);
    EXPECT_EQ(drawing.ModelSpace()->Name(), u"*Model_Space");
    EXPECT_EQ(drawing.Blocks().Count(), 1);
    EXPECT_EQ(drawing.ModelSpace()->id, 1u);
    EXPECT_EQ(drawing.Blocks().Current(), drawing.ModelSpace());
    // Model space comes with its model view and nothing else: no layout, no paper space.
    ASSERT_EQ(drawing.Views().Count(), 1);
    KxDbView* modelView = drawing.Views().FirstView();
    EXPECT_EQ(modelView->Block(), drawing.ModelSpace());
    EXPECT_EQ(drawing.Views().Active(), modelView);
    EXPECT_EQ(modelView->id, 2u);

    // Each default record, in its table and current there.
    struct Expected {
        KxDbSymbolTable& table;
        std::vector<std::u16string> names;
        const char16_t* current;
    } tables[] = {
        {drawing.Linetypes(), {u"Continuous", u"ByBlock", u"ByLayer"}, u"ByLayer"},
        {drawing.Layers(), {u"0"}, u"0"},
        {drawing.TextStyles(), {u"Standard"}, u"Standard"},
        {drawing.DimStyles(), {u"Standard"}, u"Standard"},
        {drawing.MlineStyles(), {u"Standard"}, u"Standard"},
    };
    // Identifiers are gathered table by table, in the order of the array above. The rising check
    // below therefore also fixes the order in which InitDefaults fills the tables: linetypes,
    // layers, text styles, dimension styles, multiline styles. Reordering the array or the
    // creation breaks it.
    std::vector<uint64_t> ids;
    for (const Expected& t : tables) {
        std::vector<std::u16string> names;
        for (KxDbTableRecord* record = t.table.First(); record; record = record->NextRecord()) {
            names.push_back(record->Name());
            ids.push_back(record->id);
            EXPECT_TRUE(record->IsStandard()) << int(t.table.Kind());
        }
        EXPECT_EQ(names, t.names);
        ASSERT_NE(t.table.Active(), nullptr);
        EXPECT_EQ(t.table.Active()->Name(), t.current);
    }
    EXPECT_TRUE(drawing.Images().IsEmpty());
    // Every record took the next identifier of the drawing's counter.
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    // The counter holds the last identifier given out, not the next free one, so it equals that of
    // the multiline style, the last record made.
    EXPECT_EQ(drawing.IdCounter(), ids.back());
    EXPECT_EQ(drawing.ColorList().size(), 9u);
    EXPECT_FALSE(drawing.IsModified());
    // The defaults are built silently; one drawing-modified event says the drawing is new.
    EXPECT_EQ(RecordedEvents(), (std::vector<RecordedEvent>{{"PropChanged", &drawing, kx::kEventDrawingModified}}));
    EXPECT_TRUE(EventsEnabled());
}

// InitDefaults silences events while it works, so it must restore the state it found and not
// simply switch them on. The test enters with events off and expects them still off afterwards,
// with the final drawing-modified event suppressed too.
TEST_F(NewDrawingTest, InitDefaultsWithEventsOffFiresNothingAndLeavesThemOff)
{
    RecordEvents();
    SetEventsEnabled(false);
    drawing.InitDefaults();
    EXPECT_FALSE(EventsEnabled());
    // Events go back on by hand, because InitDefaults has just been shown to leave the switch as
    // it was.
    SetEventsEnabled(true);
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(drawing.IsModified());
    EXPECT_EQ(drawing.Blocks().Count(), 1);
}

// Each case applies one setter twice. The first call must change the value, mark the drawing and
// fire one event; the second finds an equal value and must do nothing. A case added here needs a
// value that differs from what the cases before it left behind.
TEST_F(NewDrawingTest, SettersCompareFirstThenMarkAndFire)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> check;
    };
    // Several values sit on the edge of the accepted range, such as lineweight -3, default
    // lineweight 300 and lineweight scale 50. The text "255,0,0" becomes 0xFF because red is
    // stored in the lowest byte, and border index 0 stands for by block.
    const Case cases[] = {
        {"colour", [&] { drawing.SetColor(IndexColor(3)); }, [&] { return drawing.Color() == IndexColor(3); }},
        {"colour text", [&] { drawing.SetColorFromText(u"255,0,0"); }, [&] { return drawing.Color() == 0xFFu; }},
        {"border index", [&] { drawing.SetBorderColorIndexed(0, true); },
         [&] { return drawing.BorderColor() == kColorByBlock; }},
        {"linetype scale", [&] { drawing.SetLinetypeScale(0.001); }, [&] { return drawing.LinetypeScale() == 0.001; }},
        {"lineweight", [&] { drawing.SetLineweight(-3); }, [&] { return drawing.Lineweight() == -3; }},
        {"default lineweight", [&] { drawing.SetDefaultLineweight(300); },
         [&] { return drawing.DefaultLineweight() == 300; }},
        {"lineweight scale", [&] { drawing.SetLineweightScale(50); }, [&] { return drawing.LineweightScale() == 50; }},
    };
    for (const Case& c : cases) {
        drawing.ClearModified();
        RecordEvents();
        c.set();
        EXPECT_TRUE(c.check()) << c.name;
        EXPECT_TRUE(drawing.IsModified()) << c.name;
        EXPECT_EQ(RecordedEvents(), (std::vector<RecordedEvent>{{"PropChanged", &drawing, kx::kEventDrawingModified}}))
            << c.name;
        // Flag and event list are cleared again, otherwise the results of the first call would
        // hide whether the second one did anything.
        drawing.ClearModified();
        RecordEvents();
        c.set(); // the same value again: nothing
        EXPECT_FALSE(drawing.IsModified()) << c.name;
        EXPECT_TRUE(RecordedEvents().empty()) << c.name;
    }
}

// The values lie just outside the limits: lineweight 301 and -4, lineweight scale 0 and 51,
// linetype scale 0.0005 and 1000.5, colour index 257. A refused value is dropped, not clamped, so
// the defaults remain and the drawing stays unmodified. Of these setters, the colour text one
// reports the refusal through its result.
TEST_F(NewDrawingTest, OutOfRangeSettingsAreIgnored)
{
    RecordEvents();
    drawing.SetLineweight(301);
    drawing.SetLineweight(-4);
    drawing.SetDefaultLineweight(-1);
    drawing.SetLineweightScale(0);
    drawing.SetLineweightScale(51);
    drawing.SetLinetypeScale(0.0005);
    drawing.SetLinetypeScale(1000.5);
    drawing.SetColorIndexed(257, true);
    EXPECT_FALSE(drawing.SetColorFromText(u"nonsense"));
    EXPECT_EQ(drawing.Lineweight(), -1);
    EXPECT_EQ(drawing.DefaultLineweight(), 25);
    EXPECT_EQ(drawing.LineweightScale(), 7);
    EXPECT_EQ(drawing.LinetypeScale(), 1.0);
    EXPECT_EQ(drawing.Color(), kColorByLayer);
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_FALSE(drawing.IsModified());
}

// Three calls give four events. Each real change fires the general drawing-modified event first
// and then 435 for the property itself; the third call changes nothing and adds none.
TEST_F(NewDrawingTest, LineweightDisplayFiresItsPropertyAfter599)
{
    RecordEvents();
    drawing.SetLineweightDisplay(true);
    drawing.LineweightDisplayOff();
    drawing.LineweightDisplayOff(); // already off
    const std::vector<RecordedEvent> expected = {{"PropChanged", &drawing, kx::kEventDrawingModified},
                                                 {"PropChanged", &drawing, 435},
                                                 {"PropChanged", &drawing, kx::kEventDrawingModified},
                                                 {"PropChanged", &drawing, 435}};
    EXPECT_EQ(RecordedEvents(), expected);
}

// A name of 300 characters is cut to 254 instead of being refused. The single event is 402, so
// setting the name does not fire the drawing-modified event.
TEST_F(NewDrawingTest, FileNameKeeps254CharactersAndFires402)
{
    RecordEvents();
    drawing.SetFileName(std::u16string(300, u'f'));
    EXPECT_EQ(drawing.FileName().size(), 254u);
    EXPECT_EQ(RecordedEvents(), (std::vector<RecordedEvent>{{"PropChanged", &drawing, 402}}));
}

TEST_F(NewDrawingTest, UserDataAndExtraData)
{
    drawing.SetComment(u"note");
    EXPECT_EQ(drawing.Comment(), u"note");
    drawing.SetComment(u"");
    EXPECT_TRUE(drawing.Comment().empty());
    drawing.SetUserString(9, u"nine");
    // User string 9 is accepted while index 10 is ignored without an error.
    drawing.SetUserString(10, u"ignored");
    EXPECT_EQ(drawing.UserString(9), u"nine");

    EXPECT_TRUE(drawing.SetExtraDataSize(16));
    EXPECT_EQ(drawing.ExtraDataSize(), 16u);
    EXPECT_EQ(drawing.ExtraData()[15], 0);
    // The result tells whether a block exists afterwards, not whether the request was understood:
    // size 0 frees the block and returns false. The oversized request also returns false and
    // leaves the size at 0.
    EXPECT_FALSE(drawing.SetExtraDataSize(0));
    EXPECT_EQ(drawing.ExtraData(), nullptr);
    EXPECT_FALSE(drawing.SetExtraDataSize(256000000));
    EXPECT_EQ(drawing.ExtraDataSize(), 0u);

    drawing.SetExtraDataSize(4);
    drawing.userReals[0] = 1;
    // ClearXData reaches beyond the extra data block: it also resets the user reals and the user
    // strings, so string 9 set above is gone.
    drawing.ClearXData();
    EXPECT_EQ(drawing.userReals[0], 0);
    EXPECT_TRUE(drawing.UserString(9).empty());
    EXPECT_EQ(drawing.ExtraData(), nullptr);
}

// Input may have braces and capitals; output is 36 characters, lower case and without braces. A
// text that cannot be parsed returns false and leaves the GUID null, losing the former one. An
// empty text counts as success and gives the drawing a GUID again.
TEST_F(NewDrawingTest, GuidText)
{
    EXPECT_EQ(drawing.GuidToText().size(), 36u);
    EXPECT_TRUE(drawing.GuidFromText(u"{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
    EXPECT_EQ(drawing.GuidToText(), u"6b29fc40-ca47-1067-b31d-00dd010662da");
    EXPECT_FALSE(drawing.GuidFromText(u"garbage"));
    EXPECT_TRUE(drawing.Guid().IsNull());
    EXPECT_TRUE(drawing.GuidFromText(u""));
    EXPECT_FALSE(drawing.Guid().IsNull());
}

// A non-zero argument can only raise the counter: 100 is taken, then 50 and a second 100 are
// refused. Zero asks for a recount over the drawing's objects, which finds 500 on the entity and
// 700 on the layer and settles on 700.
TEST_F(NewDrawingTest, IdCounterRaisesOrRecomputes)
{
    KxDbBlock* model = drawing.Blocks().AddModelSpace();
    TestEntity* entity = AddTestEntity(*model);
    entity->id = 500;
    KxDbLayer* layer = drawing.Layers().Add(u"L", IndexColor(1), nullptr, -3, false, true);
    layer->id = 700;
    EXPECT_TRUE(drawing.SetIdCounter(100));
    EXPECT_FALSE(drawing.SetIdCounter(50));
    EXPECT_FALSE(drawing.SetIdCounter(100));
    EXPECT_EQ(drawing.IdCounter(), 100u);
    EXPECT_TRUE(drawing.SetIdCounter(0));
    EXPECT_EQ(drawing.IdCounter(), 700u);

    drawing.NoteIdRead(900);
    // A smaller identifier does not lower the maximum, so 900 stays after 800 is noted.
    drawing.NoteIdRead(800);
    EXPECT_EQ(drawing.LargestIdRead(), 900u);
    drawing.ClearTables();
    EXPECT_EQ(drawing.IdCounter(), 0u);
    EXPECT_EQ(drawing.LargestIdRead(), 0u);
    EXPECT_TRUE(drawing.Blocks().IsEmpty());
    EXPECT_TRUE(drawing.Layers().IsEmpty());
}

TEST_F(NewDrawingTest, ColorList)
{
    int position = -1;
    // A colour already listed returns false but still reports its position, here 1 for by block. A
    // new one is appended after the nine starting entries, at position 9.
    EXPECT_FALSE(drawing.AddColorToList(kColorByBlock, &position));
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(drawing.AddColorToList(0x123456, &position));
    EXPECT_EQ(position, 9);
    // The loop ends only because each value is new to the list; a repeated colour would not make
    // it grow.
    for (uint32_t rgb = 0; drawing.ColorList().size() < KxDbDrawing::kMaxColorListSize; ++rgb)
        drawing.AddColorToList(0x10000 + rgb);
    EXPECT_TRUE(drawing.AddColorToList(0xABCDEF, &position)); // full: not appended
    EXPECT_EQ(drawing.ColorList().size(), KxDbDrawing::kMaxColorListSize);
    EXPECT_EQ(position, 149);

    KxDbBlock* model = drawing.Blocks().AddModelSpace();
    AddTestEntity(*model)->SetColor(0x0000FF);
    TestEntity* second = AddTestEntity(*model);
    second->SetColor(0x0000FF);
    second->SetBorderColor(IndexColor(9));
    AddTestEntity(*model)->SetColor(IndexColor(7));
    AddTestEntity(*model)->SetColor(kColorByColor);
    // CollectColors rebuilds the list, so the colours added above vanish. The fixed nine come
    // first, then entity colours and border colours in the order met. The second 0x0000FF and
    // index 7 are already present and add nothing, and kColorByColor is left out.
    drawing.CollectColors();
    std::vector<uint32_t> expected = {kColorByLayer, kColorByBlock};
    for (int index = 1; index <= 7; ++index)
        expected.push_back(IndexColor(index));
    expected.push_back(0x0000FF);
    expected.push_back(IndexColor(9));
    EXPECT_EQ(drawing.ColorList(), expected);
}

// Passing model space is ignored without an error and the ordinary block stays current. Neither
// call fires an event.
TEST_F(NewDrawingTest, CurrentBlockTakesOnlyOrdinaryBlocks)
{
    KxDbBlock* model = drawing.Blocks().AddModelSpace();
    KxDbBlock* ordinary = drawing.Blocks().Add(nullptr, u"B");
    RecordEvents();
    drawing.SetCurrentBlock(ordinary);
    EXPECT_EQ(drawing.Blocks().Current(), ordinary);
    drawing.SetCurrentBlock(model);
    EXPECT_EQ(drawing.Blocks().Current(), ordinary);
    EXPECT_TRUE(RecordedEvents().empty());
}

// Only the copied and changed bits go; the system bit that model space carries and the user bit
// must survive.
TEST_F(NewDrawingTest, ClearBlockFlags)
{
    KxDbBlock* model = drawing.Blocks().AddModelSpace();
    model->SetFlags(model->Flags() | kBlockFlagCopied | kBlockFlagChanged | kBlockFlagUser);
    drawing.ClearBlockFlags();
    EXPECT_EQ(model->Flags(), uint32_t(kBlockFlagSystem | kBlockFlagUser));
}

class DrawingUsageTest : public DrawingTest {};

TEST_F(DrawingUsageTest, UseCountsCountLiveEntitiesAndTheLinetypesOfLayers)
{
    KxDbLinetype* dashed = AddLinetype(u"Dashed");
    KxDbLayer* walls = drawing.Layers().Add(u"Walls", IndexColor(7), dashed, -3, false, true);
    KxDbLayer* scrap = drawing.Layers().Add(u"Scrap", IndexColor(7), dashed, -3, false, true);
    // A temporary layer must not keep its linetype in use, so Scrap's reference to Dashed is left
    // out of the count below.
    scrap->SetTemporary(true);
    KxDbBlock* block = drawing.Blocks().Add(nullptr, u"B");
    TestEntity* onWalls = AddTestEntity(*model);
    onWalls->SetLayer(walls);
    onWalls->SetLinetype(dashed);
    AddTestEntity(*block)->SetLayer(walls); // linetype: the active ByLayer
    AddTestEntity(*model)->Erase(true);     // erased: not counted
    // A stale count is planted to show that MarkUsedObjects resets the counts before counting;
    // without the reset it would stay at 5.
    drawing.TextStyles().First()->useCount = 5;

    drawing.MarkUsedObjects();
    EXPECT_EQ(walls->useCount, 2);
    EXPECT_EQ(layer0->useCount, 0);
    EXPECT_EQ(scrap->useCount, 0);
    EXPECT_EQ(dashed->useCount, 2);     // one entity and the layer Walls; not the temporary layer
    EXPECT_EQ(continuous->useCount, 1); // layer 0's
    EXPECT_EQ(byLayer->useCount, 1);
    EXPECT_EQ(drawing.TextStyles().First()->useCount, 0);
    EXPECT_EQ(block->useCount, 0);
}

// With false the call flags and counts the unused blocks but keeps them; with true it removes
// them. Model space and paper space are exempt although nothing refers to them, so two of the four
// blocks qualify.
TEST_F(DrawingUsageTest, UnusedBlocksAreFlaggedAndCountedOrDeletedWithTheirEntities)
{
    KxDbBlock* empty = drawing.Blocks().Add(nullptr, u"Empty");
    KxDbBlock* full = drawing.Blocks().Add(nullptr, u"Full");
    AddTestEntity(*full);
    KxDbBlock* paper = drawing.Blocks().AddPaperSpace(u"", nullptr);
    drawing.ClearModified();
    RecordEvents();
    EXPECT_EQ(drawing.DeleteUnusedObjects(false), 2);
    EXPECT_TRUE(empty->IsTemporary());
    EXPECT_TRUE(full->IsTemporary());
    EXPECT_FALSE(paper->IsTemporary());
    EXPECT_FALSE(model->IsTemporary());
    EXPECT_EQ(drawing.Blocks().Count(), 4);
    EXPECT_TRUE(drawing.IsModified());
    // Two blocks were flagged and two drawing-modified events are expected, so the events are not
    // merged into one.
    EXPECT_EQ(RecordedEvents(),
              (std::vector<RecordedEvent>{{"PropChanged", &drawing, kx::kEventDrawingModified},
                                          {"PropChanged", &drawing, kx::kEventDrawingModified}}));

    // The list is emptied so that the one entry counted below is the entity of block Full, freed
    // together with its block.
    FreedEntities().clear();
    EXPECT_EQ(drawing.DeleteUnusedObjects(true), 2);
    EXPECT_EQ(drawing.Blocks().Count(), 2);
    EXPECT_EQ(drawing.Blocks().FindByName(u"Full"), nullptr);
    EXPECT_EQ(FreedEntities().size(), 1u);
    EXPECT_EQ(drawing.Views().Count(), 2); // the model view and the layout stay
}

} // namespace
} // namespace db_test
