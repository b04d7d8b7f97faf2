// The table cursor and the drawing record operations on a real engine drawing.
#include "app/model/model_fixture.h"

#include "app/model/drawing_holder.h"
#include "app/model/drawing_records.h"
#include "app/model/table_cursor.h"

#include <vector>

namespace {

using model_test::ModelTest;

// Drives cTable, cDrw and the free record functions against a real engine drawing, writing on one
// side and reading on the other: records made through EngineApi are read through the wrappers, and
// changes made through the wrappers are checked against engine properties or later reads. A cursor
// that walks or searches is first told its table with InitLayers or InitBlocks, and then stays on
// the record it found, so the calls after a search act on that record. Much of what is checked
// hangs on the drawing's current layer, which new entities take.
std::vector<std::u16string> Names(cTable cursor, KxHandle drawing)
{
    std::vector<std::u16string> names;
    // The cursor is a by-value parameter, so the walk moves this function's copy.
    for (KxHandle r = cursor.First(drawing); r; r = cursor.Next(drawing))
        names.push_back(cursor.GetName());
    return names;
}

TEST_F(ModelTest, TheCursorWalksFindsByNameAndMakesCurrent)
{
    EngineApi::kxDrwAddLayer(drawing, u"Routes", u"1", nullptr, 0);
    EngineApi::kxDrwAddLayer(drawing, u"Bornes", u"3", nullptr, 0);
    cTable layers;
    layers.InitLayers();
    const auto names = Names(layers, drawing);
    // Two layers were added but three are expected, because the drawing already has one, which
    // comes first.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], u"Routes");
    EXPECT_EQ(names[2], u"Bornes");

    EXPECT_EQ(layers.Next(drawing), nullptr) << "walked past the end";
    // A second call must give null again and not start over at the first record.
    EXPECT_EQ(layers.Next(drawing), nullptr);
    EXPECT_EQ(layers.GetHandle(), nullptr);

    // The search ignores case, and GetName then gives the stored spelling, not the one searched
    // for.
    const KxHandle routes = layers.FindByName(drawing, u"ROUTES");
    ASSERT_NE(routes, nullptr);
    EXPECT_EQ(layers.GetName(), u"Routes");
    EXPECT_EQ(layers.GetDrawing(), drawing);
    layers.MakeCurrent();
    EXPECT_EQ(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer), routes);
    cEnt line(EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 0));
    EXPECT_EQ(line.GetLayer(), routes) << "new entities take the current layer";

    // An empty name matches no record. SelectByName on the next line finds and makes current in
    // one step.
    EXPECT_EQ(layers.FindByName(drawing, u""), nullptr);
    const KxHandle bornes = layers.SelectByName(drawing, u"Bornes");
    EXPECT_EQ(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer), bornes);

    cTable blocks;
    blocks.InitBlocks();
    EXPECT_EQ(blocks.First(drawing), modelSpace);
    EXPECT_TRUE(blocks.IsModelSpace());
    // The one entity is the line added above to test the current layer.
    EXPECT_EQ(blocks.GetEntityCount(), 1);
}

TEST_F(ModelTest, ClearingALayerDeletesItsEntitiesFromOneBlockOrFromAll)
{
    cTable layer;
    layer.InitLayers();
    layer.SetHandle(EngineApi::kxDrwAddLayer(drawing, u"SIG", u"5", nullptr, 0));
    const KxHandle lot = EngineApi::kxDrwAddBlock(drawing, u"LOT", 0, 0);
    ASSERT_TRUE(lot);
    // A new line lands on the current layer, so SetLayer has to move it to SIG afterwards.
    const auto addOnSig = [&](KxHandle block) {
        cEnt(EngineApi::kxBlockAddLine(block, 0, 0, 1, 0)).SetLayer(layer.GetHandle());
    };
    addOnSig(modelSpace);
    addOnSig(modelSpace);
    addOnSig(lot);
    EngineApi::kxBlockAddLine(modelSpace, 0, 0, 0, 1); // on layer 0: stays
    // Each count uses a cursor of its own, which leaves layer standing on SIG.
    const auto count = [](KxHandle block) {
        cTable cursor;
        cursor.InitBlocks();
        cursor.SetHandle(block);
        return cursor.GetEntityCount();
    };
    // Two lines on SIG and one on layer 0.
    ASSERT_EQ(count(modelSpace), 3);
    ASSERT_EQ(count(lot), 1);

    // The result is not a number of entities: two lines go here, from 3 to 1, and it is still 1.
    EXPECT_EQ(layer.ClearLayer(modelSpace), 1);
    EXPECT_EQ(count(modelSpace), 1);
    EXPECT_EQ(count(lot), 1) << "another block keeps its entities";
    // A null block means all blocks, so this reaches the line left in LOT.
    EXPECT_EQ(layer.ClearLayer(nullptr), 1);
    EXPECT_EQ(count(lot), 0);
    EXPECT_EQ(count(modelSpace), 1);
}

TEST_F(ModelTest, RecordPropertiesAndExtraDataRoundTrip)
{
    cTable layer;
    layer.InitLayers();
    layer.SetHandle(EngineApi::kxDrwAddLayer(drawing, u"SIG", u"5", nullptr, 0));
    // A key that was never set reads as an empty string.
    EXPECT_EQ(layer.GetXDataValue(u"SYS"), u"");
    // An empty comment reads back as a single space, so code that tests GetComment for emptiness
    // must allow for it.
    layer.SetComment(u"");
    EXPECT_EQ(layer.GetComment(), u" ");
    layer.SetXDataValue(u"SYS", u"1003");
    layer.SetXDataValue(u"COL", u"Nom|Surface");
    layer.SetSourceKind(kSourceShapefile);
    // The negated kind is stored beside the source kind; after reloading, both readers below must
    // still give the positive one.
    layer.SetProp1017(-kSourceShapefile);
    layer.SetVisible(false);
    EXPECT_FALSE(layer.IsVisible());
    layer.SetSigWindow(7);
    ClearLayerTables(drawing);
    EXPECT_EQ(layer.GetSigWindow(), 0) << "attribute-table windows belong to one run";
    // A cursor with neither table nor record clears nothing and returns 0, against the 1 returned
    // above.
    cTable none;
    EXPECT_EQ(none.ClearLayer(nullptr), 0);

    // From here everything is read through the reopened drawing and a new cursor, so the values
    // can only come from the saved file.
    const KxHandle again = SaveAndReopen();
    cTable found;
    found.InitLayers();
    ASSERT_NE(found.FindByName(again, u"SIG"), nullptr);
    EXPECT_EQ(found.GetXDataValue(u"SYS"), u"1003");
    EXPECT_EQ(found.GetXDataValue(u"COL"), u"Nom|Surface");
    EXPECT_EQ(found.GetSourceKind(), kSourceShapefile);
    EXPECT_EQ(GetLayerSource(found), kSourceShapefile);
    EXPECT_FALSE(found.IsVisible());
}

// The handler is registered as a plain function and cannot capture, so the test shares its drawing
// and results with it through these two variables.
KxHandle drawingSeen = nullptr;
std::vector<KxHandle> currentAtChange;

// Reads the current layer while the event is being delivered; reading it after the call would show
// only the final layer and lose the order of events.
void HeardDrawingChange(KxHandle object, int number, KxHandle)
{
    if (object == drawingSeen && number == kxEventDrawingModified)
        currentAtChange.push_back(EngineApi::kxPropGetHandle(drawingSeen, kxPropDrawingCurrentLayer));
}

TEST_F(ModelTest, LayersAndTextStylesAreFoundOrMadeAndCopiedBetweenDrawings)
{
    // The layer panel follows the drawing's change events: the first, of the layer added, comes while
    // the previous layer is still the current one.
    drawingSeen = drawing;
    // Registering returns the handler set before. It is put back right after the one call being
    // watched, ahead of the assertions that could leave the test early.
    const KxEventPropChanged kept = EngineApi::kxOnEventPropChanged(&HeardDrawingChange);
    const KxHandle before = EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer);
    cTable cursor;
    const KxHandle made = SelectOrCreateLayer(cursor, drawing, u"Talus", u"7", nullptr, 0);
    EngineApi::kxOnEventPropChanged(kept);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer), made);
    ASSERT_FALSE(currentAtChange.empty()) << "the layer added is heard of";
    EXPECT_EQ(currentAtChange.front(), before);
    EXPECT_EQ(SelectOrCreateLayer(cursor, drawing, u"TALUS", u"1", nullptr, 0), made);
    EXPECT_EQ(cursor.GetColorText(), u"7") << "an existing layer keeps its colour";

    cDrw other;
    cTable copy;
    // The cursor still stands on Talus after the second SelectOrCreateLayer, so this comment
    // belongs to the layer copied next.
    cursor.SetComment(u"bords");
    ASSERT_NE(CopyLayerTo(copy, other.GetDrawingHandle(), made), nullptr);
    EXPECT_EQ(copy.GetName(), u"Talus");
    EXPECT_EQ(copy.GetComment(), u"bords");
    EXPECT_EQ(CopyLayerTo(copy, other.GetDrawingHandle(), nullptr), nullptr);

    cTable style;
    const KxHandle source = SelectOrCreateTextStyle(style, drawing, u"Cotes", u"txt");
    ASSERT_NE(source, nullptr);
    style.SetTextHeight(2.5);
    style.SetWidthFactor(0.8);
    style.SetObliqueAngle(0.25);
    style.SetDefaultAngle(0.5);
    style.SetDefaultAlignment(4);
    style.SetLineSpacing(1.5);
    style.SetCharSpacing(0.2);
    style.SetUpsideDown(true);
    style.SetBackward(true);
    const KxHandle copied = CopyTextStyleTo(style, other.GetDrawingHandle());
    ASSERT_NE(copied, nullptr);
    const cTable target = cTable::AttachTextStyle(copied);
    EXPECT_EQ(target.GetName(), u"Cotes");
    EXPECT_EQ(target.GetFontFile(), style.GetFontFile());
    // Exact comparison is fine because the values are only copied, never computed. The order must
    // match the expected list below.
    const std::vector<double> values = {target.GetTextHeight(),
                                        target.GetWidthFactor(),
                                        target.GetObliqueAngle(),
                                        target.GetDefaultAngle(),
                                        double(target.GetDefaultAlignment()),
                                        target.GetLineSpacing(),
                                        target.GetCharSpacing(),
                                        double(target.IsUpsideDown()),
                                        double(target.IsBackward())};
    EXPECT_EQ(values, (std::vector<double>{2.5, 0.8, 0.25, 0.5, 4, 1.5, 0.2, 1, 1}));
    // Copying a style also makes it current in the receiving drawing.
    EXPECT_EQ(EngineApi::kxPropGetHandle(other.GetDrawingHandle(), kxPropDrawingCurrentTextStyle), copied);
    style.SetTextHeight(9);
    EXPECT_EQ(CopyTextStyleTo(style, other.GetDrawingHandle()), copied);
    EXPECT_DOUBLE_EQ(target.GetTextHeight(), 2.5) << "an existing style is left as it is";
    EngineApi::kxDeleteDrawing(other.GetDrawingHandle());
}

TEST_F(ModelTest, TheDrawingHolderCountsAndListsRecords)
{
    cDrw holder(drawing);
    EXPECT_EQ(holder.CountAllEntities(), 0);
    EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 0);
    const KxHandle symbol = EngineApi::kxDrwAddBlock(drawing, u"BORNE", 0, 0);
    EngineApi::kxBlockAddCircle(symbol, 0, 0, 1, 0);
    EngineApi::kxBlockAddAttDef(symbol, 0, u"NUM", u"Numero", u"1", 0, 0, 0, 1, 1, 0, 0);
    EngineApi::kxDrwAddBlock(drawing, u"VIDE", 0, 0);
    // Counts across all blocks: the line in model space plus the circle and the attribute
    // definition in BORNE. VIDE adds nothing.
    EXPECT_EQ(holder.CountAllEntities(), 3);

    int blocks = 0;
    while (holder.GetBlockAt(blocks))
        ++blocks;
    // The index just past the last block must give null through the general accessor too.
    EXPECT_EQ(holder.GetObjectAt(blocks, cTable::kBlock), nullptr);
    EXPECT_EQ(holder.GetBlockAt(0), modelSpace);

    TaggedLines list;
    ListAttributeBlocks(drawing, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, u"BORNE");
    // The list is refilled, not appended to: it held BORNE and has one entry again.
    ListBlockAttDefs(symbol, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, u"NUM");

    cTable layer = cTable::AttachLayer(EngineApi::kxDrwGetFirstObject(drawing, kxRecordLayer));
    EXPECT_EQ(CountLayerEntities(layer, modelSpace), 1);
    const KxHandle gone = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 1, 1);
    cEnt(gone).SetLayer(layer.GetHandle());
    EXPECT_EQ(CountLayerEntities(layer, modelSpace), 2);
    cEnt(gone).Erase(1);
    EXPECT_EQ(CountLayerEntities(layer, modelSpace), 1) << "an erased entity is not counted";
}

} // namespace
