// The selection set on a real drawing: loading through the state filter, the engine selection,
// conversion to polylines and blocks made of its members.
#include "app/model/model_fixture.h"

#include "app/model/line_entities.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"

namespace {

using model_test::ModelTest;

// Five entities, of which three can be loaded: the line, the circle and the text. The other two
// are each barred for one reason, being erased or lying on a layer that is switched off, so the
// counts show both filters at work.
class SelectionTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        hidden = EngineApi::kxDrwAddLayer(drawing, u"Cache", u"1", nullptr, 0);
        line = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 10, 0);
        circle = EngineApi::kxBlockAddCircle(modelSpace, 5, 5, 2, 0);
        text = EngineApi::kxBlockAddText(modelSpace, u"T", 1, 1);
        erased = EngineApi::kxBlockAddLine(modelSpace, 0, 1, 10, 1);
        onHidden = EngineApi::kxBlockAddLine(modelSpace, 0, 2, 10, 2);
        cEnt(erased).Erase(1);
        cEnt(onHidden).SetLayer(hidden);
        EngineApi::kxPropPutBool(hidden, kxPropLayerOn, 0);
    }
    KxHandle hidden = nullptr, line = nullptr, circle = nullptr, text = nullptr, erased = nullptr, onHidden = nullptr;
};

TEST_F(SelectionTest, LoadingAllTakesOnlyLiveEntitiesOnShownLayers)
{
    cSelect set;
    set.LoadAll(modelSpace, nullptr, false);
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set.Get(0), line);
    EXPECT_EQ(set.Get(1), circle);
    EXPECT_EQ(set.Get(2), text);
    EXPECT_EQ(set.Get(-1), nullptr);
    EXPECT_EQ(set.Get(3), nullptr);
    EXPECT_EQ(set.GetBlock(), modelSpace);

    set.LoadAll(modelSpace, nullptr, false);
    EXPECT_EQ(set.Count(), 6) << "loading all appends without looking for duplicates";
    EXPECT_EQ(set.Add(line), 0);
    EXPECT_EQ(set.Count(), 6);

    cSelect marked;
    marked.Add(circle);
    // Marks the circle itself, not just this set, so other sets skip it when they load.
    marked.SetStateFlag(true);
    cSelect again;
    again.LoadAll(modelSpace, nullptr, false);
    EXPECT_EQ(again.Count(), 2);
    EXPECT_FALSE(again.Contains(circle));

    cTable zero;
    zero.InitLayers();
    cSelect onLayer;
    onLayer.LoadAll(modelSpace, zero.FindByName(drawing, u"0"), false);
    // The line and the text: the circle is on this layer too but still carries the mark set above.
    EXPECT_EQ(onLayer.Count(), 2);
    cSelect empty;
    EXPECT_FALSE(empty.Contains(line));
}

TEST_F(SelectionTest, TheEngineSelectionIsLoadedWithoutDuplicatesAndSetFromTheSet)
{
    for (KxHandle e : {line, text, erased, onHidden})
        EngineApi::kxBlockSelectEnt(modelSpace, e, 1);
    cSelect set;
    EXPECT_EQ(set.LoadSelected(modelSpace), 2);
    // The answer is the size of the set, not the number added: the second call finds the same two
    // again and adds neither.
    EXPECT_EQ(set.LoadSelected(modelSpace), 2);
    EXPECT_TRUE(set.Contains(line));
    EXPECT_TRUE(set.Contains(text));
    EXPECT_EQ(set.GetBlock(), nullptr) << "loading the selection binds no block";

    set.SetBlock(modelSpace);
    // The engine's selection is empty by now, so what is selected below comes from SelectInBlock
    // alone.
    EXPECT_FALSE(cEnt(line).IsSelected());
    set.SelectInBlock(true);
    EXPECT_TRUE(cEnt(line).IsSelected());
    EXPECT_TRUE(cEnt(text).IsSelected());
    EXPECT_FALSE(cEnt(circle).IsSelected());

    cSelect all;
    // The last argument also selects the loaded entities in the engine; the circle was not
    // selected until here.
    all.LoadAll(modelSpace, nullptr, true);
    EXPECT_TRUE(cEnt(circle).IsSelected());
}

// Each polyline takes the index of the entity it replaces, so the order of the set holds. The
// originals are only marked as erased and their handles can still be asked, while the text, which
// has no outline to convert, stays as it is.
TEST_F(SelectionTest, MembersBecomePolylinesInTheirPlaces)
{
    cSelect set;
    set.LoadAll(modelSpace, nullptr, false);
    set.ToPolylines();
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(EntityTypeOf(set.Get(0)), kxEntPolyline);
    EXPECT_EQ(EntityTypeOf(set.Get(1)), kxEntPolyline);
    EXPECT_EQ(set.Get(2), text);
    EXPECT_TRUE(cEnt(line).IsErased());
    EXPECT_TRUE(cEnt(circle).IsErased());

    cPline fromLine(set.Get(0));
    EXPECT_EQ(fromLine.GetVertexCount(), 2);
    EXPECT_DOUBLE_EQ(fromLine.GetVertexX(1), 10);
    cPline fromCircle(set.Get(1));
    EXPECT_TRUE(fromCircle.IsClosed());
    // The circle has radius 2, so its outline is 2 * pi * 2 long; the arcs are kept, not cut into
    // chords.
    EXPECT_NEAR(fromCircle.Length(), 4 * 3.14159265358979, 1e-6);
}

TEST_F(SelectionTest, ABlockIsMadeOfCopiesOfTheMembers)
{
    // An empty set gives null and must not leave an empty block behind in the drawing.
    cSelect empty;
    EXPECT_EQ(empty.MakeBlock(drawing, u"RIEN", 0, 0), nullptr);
    EXPECT_EQ(EngineApi::kxDrwGetObjectByName(drawing, kxRecordBlock, u"RIEN"), nullptr);

    cTable layers;
    layers.InitLayers();
    layers.SelectByName(drawing, u"Cache");
    cSelect set;
    // Added in the reverse of the drawing order, to show that the block follows the order of the
    // set.
    set.Add(circle);
    set.Add(line);
    const KxHandle block = set.MakeBlock(drawing, u"GROUPE", 3, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_DOUBLE_EQ(EngineApi::kxPropGetFloat(block, kxPropBlockBaseX), 3);
    EXPECT_DOUBLE_EQ(EngineApi::kxPropGetFloat(block, kxPropBlockBaseY), 4);
    const auto inside = Entities(block);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(EntityTypeOf(inside[0]), kxEntCircle);
    EXPECT_EQ(EntityTypeOf(inside[1]), kxEntLine);
    EXPECT_EQ(cEnt(circle).GetBlock(), modelSpace) << "the members stay where they are";
    // The current layer is still 0 after the block is made, although the layer cursor was placed
    // on Cache before.
    EXPECT_EQ(cTable::AttachLayer(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer)).GetName(), u"0");

    EngineApi::kxBlockSelectEnt(modelSpace, text, 1);
    cSelect fromSelection;
    const KxHandle temp = fromSelection.MakeBlockFromSelection(modelSpace, u"TEMP", 0, 0);
    ASSERT_NE(temp, nullptr);
    // Only the text was selected, so the set made before plays no part.
    EXPECT_EQ(Entities(temp).size(), 1u);
}

TEST_F(SelectionTest, RecolouringPassesThroughBlockReferences)
{
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"SYM", 0, 0);
    const KxHandle inner = EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    const KxHandle reference = EngineApi::kxBlockAddBlockRef(modelSpace, symbol, 5, 5, 1, 0);
    cSelect set;
    set.Add(reference);
    set.Add(line);
    // The colour goes to the circle inside the block's definition, so any other reference to SYM
    // would show it too.
    set.SetColorRgb(0x0000FF);
    EXPECT_EQ(cEnt(inner).GetColorValue(), 0x0000FF);
    EXPECT_EQ(cEnt(line).GetColorValue(), 0x0000FF);
}

} // namespace
