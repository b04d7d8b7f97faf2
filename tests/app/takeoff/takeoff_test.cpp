// The quantity take-off on a real drawing: rows keyed by the grouping asked for, measured, sorted,
// coded for the KML style files, merged, and switched off without losing the entities for later.
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"

#include "app/model/engine_events.h"
#include "app/model/engine_properties.h"
#include "app/model/selection_set.h"
#include "app/takeoff/takeoff.h"
#include "platform/core/scripted_message_boxes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

namespace takeoff_test {

using model_test::ModelTest;

// Draws a few entities, computes a take-off over the model space and checks the rows it makes,
// with their labels, counts, measures and codes. Compute in the fixture starts a new take-off with
// the grouping asked for, while tests that need rows to persist call Compute on the take-off
// itself. Rows are reached by index in sorted order, and a merge or a new computation can change
// those indexes. Merging and switching rows off act on the drawing's entities as well, so several
// tests read the entities back afterwards.
class TakeoffTest : public ModelTest {
protected:
    // The layers are made after the base has created the drawing. Both have colour 1, which the
    // by-layer colour case relies on.
    void SetUp() override
    {
        ModelTest::SetUp();
        previousBoxes = platform::InstallService(&boxes);
        layerA = EngineApi::kxDrwAddLayer(drawing, u"A", u"1", nullptr, 0);
        layerB = EngineApi::kxDrwAddLayer(drawing, u"B", u"1", nullptr, 0);
    }
    // The take-off is dropped while its drawing still exists. Engine events are turned on again in
    // case a test stopped while they were off.
    void TearDown() override
    {
        takeoff.reset();
        SwitchEngineEvents(true);
        platform::InstallService(previousBoxes);
        ModelTest::TearDown();
    }

    // A closed contour with sides of 10, so its length is 40 and its area 100.
    KxHandle Square(KxHandle layer) { return Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, layer); }
    // From (0, 0) to (3, 4), so each line measures exactly 5.
    KxHandle Line(KxHandle layer)
    {
        const KxHandle line = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 3, 4);
        cEnt(line).SetLayer(layer);
        return line;
    }
    // Makes a block holding one point. Nothing of it appears in the model space until Reference
    // places it.
    KxHandle Symbol(const char16_t* name)
    {
        const KxHandle block = EngineApi::kxDrwAddBlock(drawing, name, 0, 0);
        EngineApi::kxBlockAddPoint(block, 0, 0);
        return block;
    }
    KxHandle Reference(KxHandle block) { return EngineApi::kxBlockAddBlockRef(modelSpace, block, 5, 5, 1, 0); }
    // Replaces the previous take-off, so rows and references obtained from it must not be used
    // afterwards. The grouping is assigned through the base part before computing, since the rows'
    // keys depend on it. A null layer takes in the layers that are on.
    cMetre& Compute(TakeoffGrouping grouping, KxHandle layer = nullptr)
    {
        takeoff = std::make_unique<cMetre>(modelSpace);
        static_cast<TakeoffGrouping&>(*takeoff) = grouping;
        takeoff->Compute(modelSpace, layer);
        return *takeoff;
    }
    // Label and layer of each row, in the take-off's own order, so one comparison checks both the
    // content and the sorting.
    std::vector<std::u16string> Labels() const
    {
        std::vector<std::u16string> labels;
        for (int i = 0; i < takeoff->GetRowCount(); ++i)
            labels.push_back(takeoff->GetRow(i)->GetTypeLabel() + u"/" + takeoff->GetRow(i)->GetLayerName());
        return labels;
    }
    // How many of the drawing's entities the program's loaders still see.
    int Loadable() const
    {
        cSelect all;
        all.LoadAll(modelSpace, nullptr, false);
        return all.Count();
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    KxHandle layerA = nullptr;
    KxHandle layerB = nullptr;
    std::unique_ptr<cMetre> takeoff;
};

// The first flag groups by layer, the second by line type, the third by colour and the fifth by
// width. With all at 0, entities are still separated by kind, and block references by block.
const TakeoffGrouping kNone{0, 0, 0, 0, 0};
const TakeoffGrouping kAll{1, 1, 1, 1, 1};

// Each case draws its entities in an emptied model space and counts the rows under one grouping.
// Most come in pairs that differ in a single property, so 1 or 2 rows tells whether that property
// is part of the key.
TEST_F(TakeoffTest, EntitiesShareARowOnlyWhenTheirKeysMatchUnderTheGroupingAsked)
{
    struct Case {
        const char* what;
        TakeoffGrouping grouping;
        std::function<void()> draw;
        int rows;
    };
    // The two sorts of text keep their height in different properties, so the flag picks both the
    // creating call and the property to set.
    const auto text = [&](double height, bool windowFont) {
        const KxHandle e = windowFont ? EngineApi::kxBlockAddTextWin(modelSpace, u"a", 0, 0)
                                      : EngineApi::kxBlockAddText(modelSpace, u"a", 0, 0);
        PutFloat(e, windowFont ? kxPropWinTextHeight : kxPropTextHeight, height);
    };
    const auto widePolyline = [&](double width) {
        PutFloat(Polyline({{0, 0}, {1, 1}}, false, layerA), kxPropPlineConstWidth, width);
    };
    const Case cases[] = {
        {"open and closed polylines", kNone,
         [&] {
             Polyline({{0, 0}, {5, 0}}, false, layerA), Square(layerA);
         },
         2},
        {"references to two blocks", kNone, [&] { Reference(Symbol(u"ARBRE")), Reference(Symbol(u"POTEAU")); }, 2},
        {"a reference to an anonymous block", kAll, [&] { Reference(Symbol(u"*U1")); }, 0},
        {"texts of two heights by line type", {0, 1, 0, 0, 0}, [&] { text(1, 0), text(2, 0); }, 2},
        {"texts of two heights by width", {0, 0, 0, 0, 1}, [&] { text(1, 0), text(2, 0); }, 1},
        {"window texts of two heights", {0, 1, 0, 0, 0}, [&] { text(1, 1), text(2, 1); }, 2},
        {"multi-line texts of two heights",
         {0, 1, 0, 0, 0},
         [&] {
             EngineApi::kxBlockAddMText(modelSpace, u"a", 0, 0, 10, 1, 0, 1, 1);
             // Differs from the line above in the eighth argument alone, the height, which goes
             // from 1 to 2.
             EngineApi::kxBlockAddMText(modelSpace, u"a", 0, 0, 10, 1, 0, 2, 1);
         },
         2},
        {"by-layer colour beside the layer's colour",
         {0, 0, 1, 0, 0},
         [&] {
             // 256 stands for by layer. Both lines look the same, as the layer's colour is 1, but
             // the key holds the colour number and not the colour it leads to, so they get two
             // rows.
             cEnt(Line(layerA)).SetColor(u"256");
             cEnt(Line(layerA)).SetColor(u"1");
         },
         2},
        {"widths 0.1 and 0.1000001", kAll, [&] { widePolyline(0.1), widePolyline(0.1000001); }, 2},
        {"widths 0.1 and 0.1000001 not grouped by width", kNone, [&] { widePolyline(0.1), widePolyline(0.1000001); },
         1},
        {"lines on two layers", {1, 0, 0, 0, 0}, [&] { Line(layerA), Line(layerB); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one drawing, so what the last one drew is erased first; otherwise its
        // entities would be counted again.
        for (KxHandle e : Entities(modelSpace))
            EngineApi::kxEntErase(e, 1);
        c.draw();
        EXPECT_EQ(Compute(c.grouping).GetRowCount(), c.rows);
    }
}

TEST_F(TakeoffTest, RowsCountTheirEntitiesAndSumWhatEachKindMeasures)
{
    Line(layerA);
    Line(layerA);
    Square(layerA);
    EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 2, 0);
    // A quarter of a circle of radius 2, so its length is 2 x pi / 2 = pi.
    EngineApi::kxBlockAddArc(modelSpace, 0, 0, 2, 0, std::numbers::pi / 2);
    const KxHandle hatch = EngineApi::kxBlockAddHatch(modelSpace, nullptr, u"0, 0,0, 0,1", 1, 0);
    EngineApi::kxHatchBoundStart(hatch);
    for (auto [x, y] : {std::pair(0.0, 0.0), {10, 0}, {10, 10}})
        EngineApi::kxHatchBoundPoint(hatch, x, y);
    EngineApi::kxHatchBoundEndLoop(hatch);
    EngineApi::kxHatchBoundEnd(hatch);
    EngineApi::kxBlockAddPoint(modelSpace, 1, 1);

    Compute(kNone);
    // Two rows with the same label would fall on one entry. Six entries, together with GetRow(6)
    // being null at the end, show that there are exactly six rows.
    std::map<std::u16string, const cUnMetre*> byLabel;
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        byLabel[takeoff->GetRow(i)->GetTypeLabel()] = takeoff->GetRow(i);
    ASSERT_EQ(byLabel.size(), 6u);
    EXPECT_EQ(byLabel[u"2 LIGNE"]->GetCount(), 2);
    // Two lines of 5 each.
    EXPECT_DOUBLE_EQ(byLabel[u"2 LIGNE"]->GetLength(), 10);
    EXPECT_EQ(byLabel[u"2 LIGNE"]->GetArea(), 0);
    EXPECT_DOUBLE_EQ(byLabel[u"1 CONTOUR"]->GetLength(), 40);
    EXPECT_DOUBLE_EQ(byLabel[u"1 CONTOUR"]->GetArea(), 100);
    // A circle counts as a surface, so its row gives an area of 4 pi and no length. The arc is the
    // reverse case in part: it has a length, and an area as well.
    EXPECT_EQ(byLabel[u"1 CERCLE"]->GetLength(), 0);
    EXPECT_NEAR(byLabel[u"1 CERCLE"]->GetArea(), 4 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(byLabel[u"2 ARC"]->GetLength(), std::numbers::pi, 1e-9);
    EXPECT_GT(byLabel[u"2 ARC"]->GetArea(), 0);
    // The hatch has a real triangular outline, yet its row measures nothing and only counts.
    EXPECT_EQ(byLabel[u"1 HACHURE"]->GetLength(), 0);
    EXPECT_EQ(byLabel[u"1 HACHURE"]->GetArea(), 0);
    EXPECT_EQ(byLabel[u"4 POINT"]->GetCount(), 1);
    EXPECT_EQ(byLabel[u"2 LIGNE"]->Entities().Count(), 2);
    // An index below 0 or past the last row gives null rather than a row.
    EXPECT_EQ(takeoff->GetRow(-1), nullptr);
    EXPECT_EQ(takeoff->GetRow(6), nullptr);
}

TEST_F(TakeoffTest, RowsSortByTypeLabelThenLayerNameByCodeUnits)
{
    const KxHandle zeta = EngineApi::kxDrwAddLayer(drawing, u"Zeta", u"1", nullptr, 0);
    const KxHandle alpha = EngineApi::kxDrwAddLayer(drawing, u"alpha", u"1", nullptr, 0);
    // Drawn in the reverse of the expected order, so an unsorted result would fail. Zeta comes
    // before alpha because Z is 0x5A and a is 0x61; a sort that ignored case would swap them.
    Line(alpha);
    Line(zeta);
    cEnt(EngineApi::kxBlockAddCircle(modelSpace, 0, 0, 2, 0)).SetLayer(alpha);
    Compute({1, 0, 0, 0, 0});
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"1 CERCLE/alpha", u"2 LIGNE/Zeta", u"2 LIGNE/alpha"}));
}

TEST_F(TakeoffTest, AComputationOverALayerKeepsItsEntitiesAndNeverCountsAHiddenLayer)
{
    Line(layerA);
    Line(layerB);
    const KxHandle hidden = EngineApi::kxDrwAddLayer(drawing, u"Cache", u"1", nullptr, 0);
    Line(hidden);
    PutBool(hidden, kxPropLayerOn, false);

    // The drawing has three lines, but one is on the layer asked for.
    EXPECT_EQ(Compute(kNone, layerB).GetRow(0)->GetCount(), 1);
    // Computing by layer splits the lines by layer although the take-off was made with no
    // grouping. The line on the layer turned off is missing, and naming that layer outright, as
    // below, gives 0.
    EXPECT_EQ(takeoff->ComputeByLayer(modelSpace, nullptr), 2);
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"2 LIGNE/A", u"2 LIGNE/B"}));
    EXPECT_EQ(takeoff->ComputeByLayer(modelSpace, hidden), 0);
}

TEST_F(TakeoffTest, RowCodesFollowTheTakeoffsGrouping)
{
    const KxHandle road = EngineApi::kxDrwAddLayer(drawing, u"ROUTE", u"1", nullptr, 0);
    const KxHandle dashed = EngineApi::kxDrwAddLinetype(drawing, u"TIRET", u"A,.5,-.25");
    const KxHandle polyline = Polyline({{0, 0}, {5, 0}}, false, road);
    PutHandle(polyline, kxPropEntLinetype, dashed);
    PutFloat(polyline, kxPropPlineConstWidth, 2);
    cEnt(polyline).SetColor(u"3");
    // Like the first polyline but with no width set, so its code has 0 where the other has 2.
    const KxHandle flat = Polyline({{0, 5}, {5, 5}}, false, road);
    PutHandle(flat, kxPropEntLinetype, dashed);
    cEnt(flat).SetColor(u"3");
    const KxHandle tree = Reference(Symbol(u"ARBRE"));
    cEnt(tree).SetLayer(road);
    PutHandle(tree, kxPropEntLinetype, dashed);
    const KxHandle hatch = EngineApi::kxBlockAddHatch(modelSpace, nullptr, u"0, 0,0, 0,1", 1, 0);
    EngineApi::kxHatchBoundStart(hatch);
    for (auto [x, y] : {std::pair(0.0, 0.0), {10, 0}, {10, 10}})
        EngineApi::kxHatchBoundPoint(hatch, x, y);
    EngineApi::kxHatchBoundEndLoop(hatch);
    EngineApi::kxHatchBoundEnd(hatch);

    Compute(kAll);
    program_context_fixture::TestProgram program;
    std::vector<std::u16string> codes;
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        codes.push_back(takeoff->GetRow(i)->GetKindCode(TakeoffGrouping{0, 0, 0, 0, 0}));
    // Without grouping, a code is a letter, the layer and, for a reference, the block: L for the
    // polylines, P for the block reference. The hatch has no code and comes first because its
    // label starts with 1.
    EXPECT_EQ(codes, (std::vector<std::u16string>{u"", u"LROUTE", u"LROUTE", u"PROUTEARBRE"}))
        << "a grouping by nothing: no flag parts";

    // The two polyline rows share label and layer, so their order is not relied on and the codes
    // are compared as a set.
    std::set<std::u16string> grouped;
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        grouped.insert(takeoff->GetRow(i)->GetKindCode(*takeoff));
    // L, ROUTE, TIRET, width 2 and colour 3 give LROUTETIRET|2|3. The reference was given the same
    // line type, but its code carries the block's name in that place, then 0 and the by-layer
    // colour 256.
    EXPECT_EQ(grouped, (std::set<std::u16string>{u"", u"LROUTETIRET|2|3", u"LROUTETIRET|0|3", u"PROUTEARBRE|0|256"}));
}

TEST_F(TakeoffTest, MergingMovesEntitiesOntoTheTargetOnlyBetweenRowsOfOneKind)
{
    Line(layerA);
    Line(layerB);
    Line(layerB);
    Polyline({{0, 0}, {5, 0}}, false, layerB);
    Compute({1, 0, 0, 0, 0});
    ASSERT_EQ(Labels(), (std::vector<std::u16string>{u"2 LIGNE/A", u"2 LIGNE/B", u"2 POLYLIGNE/B"}));
    cUnMetre* linesOnA = takeoff->GetRow(0);
    cUnMetre* polylines = takeoff->GetRow(2);

    // The refusal shows a box, so its answer is queued first. The refused merge returns 0 and
    // leaves both rows as they were.
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(takeoff->MergeRows(polylines, linesOnA), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"On ne peut fusionner que des objets de même Type");
    EXPECT_EQ(takeoff->GetRowCount(), 3);
    EXPECT_EQ(polylines->GetCount(), 1);

    // Returns the target's new count, 1 + 2 = 3. The emptied row is removed, so the polylines move
    // from index 2 to 1, while the pointer to the target stays usable.
    EXPECT_EQ(takeoff->MergeRows(takeoff->GetRow(1), linesOnA), 3);
    EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"2 LIGNE/A", u"2 POLYLIGNE/B"}));
    // Three lines of 5 each: the measures are carried over along with the entities.
    EXPECT_DOUBLE_EQ(linesOnA->GetLength(), 15);
    // The entities themselves are changed to the target's layer; otherwise the next computation
    // would split them again.
    for (int i = 0; i < linesOnA->Entities().Count(); ++i)
        EXPECT_EQ(cEnt(linesOnA->Entities().Get(i)).GetLayer(), layerA);
    EXPECT_EQ(takeoff->MergeRows(linesOnA, linesOnA), 0) << "a row merged into itself";
    EXPECT_EQ(linesOnA->GetCount(), 3);
}

TEST_F(TakeoffTest, AMergeEndsWhenTheEntitiesCannotTakeTheTargetsKey)
{
    const KxHandle tree = Symbol(u"ARBRE");
    Reference(tree);
    Reference(tree);
    Reference(Symbol(u"POTEAU"));
    Compute(kNone);
    ASSERT_EQ(takeoff->GetRowCount(), 2);
    // Both rows have the same label and layer, so they are told apart by block name and not by
    // index.
    cUnMetre* trees = takeoff->GetRow(0)->GetBlockName() == u"ARBRE" ? takeoff->GetRow(0) : takeoff->GetRow(1);
    cUnMetre* posts = takeoff->GetRow(0) == trees ? takeoff->GetRow(1) : takeoff->GetRow(0);

    // Returns the target's unchanged count of 1. A reference cannot become one to another block,
    // so none is moved, and the call must end although the source row never empties.
    EXPECT_EQ(takeoff->MergeRows(trees, posts), 1);
    EXPECT_EQ(takeoff->GetRowCount(), 2) << "the references keep their block, so their row stays";
    EXPECT_EQ(trees->GetCount(), 2);
    EXPECT_EQ(trees->Entities().Count(), 2);
}

// A row switched off stays out of the take-off's later computations, in a switched-off row of its
// own, until it is switched on again; the rest of the program sees its objects all along.
TEST_F(TakeoffTest, SwitchedOffRowsStayOutOfLaterComputationsOnly)
{
    Line(layerA);
    Line(layerA);
    Square(layerA);
    Compute(kNone);
    // Row 0 is the contour, whose label starts with 1, so the lines are row 1.
    cUnMetre* lines = takeoff->GetRow(1);
    ASSERT_EQ(lines->GetTypeLabel(), u"2 LIGNE");
    lines->SetSelected(true);
    EXPECT_TRUE(cEnt(lines->Entities().Get(0)).IsSelected());

    // Switching a row off also takes its entities out of the drawing's selection.
    lines->SetIncluded(false);
    EXPECT_FALSE(lines->IsIncluded());
    EXPECT_FALSE(lines->IsSelected());
    EXPECT_FALSE(cEnt(lines->Entities().Get(0)).IsSelected());
    EXPECT_EQ(Loadable(), 3) << "the drawing's other loaders still see the lines";

    // A new line counts in a row of its own, beside the switched-off pair.
    Line(layerB);
    // Pairs of included and count, for the line rows alone. They are sorted so that the
    // switched-off row comes first whatever its index.
    const auto lineRows = [&] {
        std::vector<std::pair<bool, int>> found;
        for (int i = 0; i < takeoff->GetRowCount(); ++i)
            if (takeoff->GetRow(i)->GetTypeLabel() == u"2 LIGNE")
                found.emplace_back(takeoff->GetRow(i)->IsIncluded(), takeoff->GetRow(i)->GetCount());
        std::sort(found.begin(), found.end());
        return found;
    };
    // Called on the same take-off, not through the fixture's helper, which would start a new one.
    // It returns the number of rows: the contour, the switched-off pair and the new line.
    EXPECT_EQ(takeoff->Compute(modelSpace, nullptr), 3);
    EXPECT_EQ(lineRows(), (std::vector<std::pair<bool, int>>{{false, 2}, {true, 1}}));
    EXPECT_EQ(Loadable(), 4);
    takeoff->Compute(modelSpace, nullptr);
    EXPECT_EQ(lineRows(), (std::vector<std::pair<bool, int>>{{false, 2}, {true, 1}})) << "still out a second time";

    // Switched on again, the pair joins the new line at the next computation.
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        if (!takeoff->GetRow(i)->IsIncluded())
            takeoff->GetRow(i)->SetIncluded(true);
    // The pair and the new line now have the same key and the same state, so 2 + 1 = 3 lines fall
    // in one row.
    takeoff->Compute(modelSpace, nullptr);
    EXPECT_EQ(lineRows(), (std::vector<std::pair<bool, int>>{{true, 3}}));

    // A merge into a switched-off row leaves the moved entity switched off.
    takeoff->GetRow(1)->SetIncluded(false);
    // With the three lines switched off, this new one gets a row of its own, which gives the merge
    // a source and a target in different states.
    Line(layerB);
    takeoff->Compute(modelSpace, nullptr);
    cUnMetre* off = nullptr;
    cUnMetre* on = nullptr;
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        if (takeoff->GetRow(i)->GetTypeLabel() == u"2 LIGNE")
            (takeoff->GetRow(i)->IsIncluded() ? on : off) = takeoff->GetRow(i);
    ASSERT_TRUE(off && on);
    // Three switched-off lines and the one moved in. Computing again below shows that the state
    // belongs to the moved line too, as all four stay in one switched-off row.
    EXPECT_EQ(takeoff->MergeRows(on, off), 4);
    takeoff->Compute(modelSpace, nullptr);
    EXPECT_EQ(lineRows(), (std::vector<std::pair<bool, int>>{{false, 4}}));
    // Four lines and the contour: being switched off hides nothing from other loaders.
    EXPECT_EQ(Loadable(), 5);
}

TEST_F(TakeoffTest, ComputingLeavesTheEngineEventsAsTheyWere)
{
    Line(layerA);
    // Both states are tried, since a computation that always ended with events on, or always off,
    // would pass one of the two checks.
    SwitchEngineEvents(false);
    Compute(kNone);
    EXPECT_FALSE(EngineEventsOn());
    SwitchEngineEvents(true);
    Compute(kNone);
    EXPECT_TRUE(EngineEventsOn());
}

TEST_F(TakeoffTest, MergingByColourGivesTheTargetsColourNumberAndJoinsItsRow)
{
    cEnt(Line(layerA)).SetColor(u"3");
    const KxHandle moved = Line(layerB);
    cEnt(moved).SetColor(u"5");
    // Grouped by layer and colour, so the two lines differ in both. Row 0 is the one on layer A,
    // with colour 3.
    Compute({1, 0, 1, 0, 0});
    ASSERT_EQ(takeoff->GetRowCount(), 2);

    EXPECT_EQ(takeoff->MergeRows(takeoff->GetRow(1), takeoff->GetRow(0)), 2);
    // A single row means that the moved line matches the target's whole key, so it took on the
    // layer as well as the colour.
    EXPECT_EQ(takeoff->GetRowCount(), 1);
    EXPECT_EQ(cEnt(moved).GetColorNumber(), 3);
}

} // namespace takeoff_test
