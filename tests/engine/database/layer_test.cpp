/*
 * Exercises the layers of a drawing: adding, naming, colouring, storing, copying, removing and
 * clearing them, and reading or writing their properties by number. The tests share a fixture that
 * holds one drawing, its layer table and a dashed linetype. Layers are made through the table,
 * which refuses a bad request with a null pointer or false. Storage is tested twice, by a round
 * trip through the stream forms and by records built byte by byte, so that the layout itself is
 * pinned down.
 */
#include "table_records_support.h"

#include "database/block_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"

namespace db_test {
namespace {

class LayerTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        drawing.Linetypes().AddStandard();
        dashed = drawing.Linetypes().Add(u"Dashed", u"A,.5,-.25", u"");
    }

    KxDbDrawing drawing;
    // Bound to the drawing's own table, so the drawing has to be declared above it: members are
    // initialised in order of declaration.
    KxDbLayerTable& layers = drawing.Layers();
    KxDbLinetype* dashed = nullptr;
};

TEST_F(LayerTest, AddingLayers)
{
    KxDbLayer* zero = layers.AddLayerZero();
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->IsStandard());
    EXPECT_EQ(zero->Color(), 0x80000007u);
    EXPECT_EQ(zero->BorderColor(), 0x80000102u);
    EXPECT_EQ(zero->Linetype(), drawing.Linetypes().FindContinuous());
    EXPECT_EQ(zero->Lineweight(), -3);
    EXPECT_TRUE(zero->IsOn() && zero->IsUnlocked() && zero->IsPrintable() && zero->IsCurrent());
    EXPECT_EQ(layers.FindStandard(), zero);
    // The counter stands at the identifier given out last, here that of layer zero.
    EXPECT_EQ(zero->id, drawing.IdCounter());

    // The fifth argument locks the layer and the sixth switches it on, so true, false gives a
    // locked layer that is off.
    KxDbLayer* off = layers.Add(u"", 0x80000001, dashed, 35, true, false);
    EXPECT_EQ(off->Name(), u"Layer1");
    EXPECT_FALSE(off->IsOn());
    EXPECT_FALSE(off->IsUnlocked());
    EXPECT_FALSE(off->IsCurrent());
    EXPECT_EQ(off->Linetype(), dashed);
    // Names are compared without regard to case, so "layer1" collides with the "Layer1" that was
    // just generated.
    EXPECT_EQ(layers.Add(u"layer1", 0, nullptr, 0, false, true), nullptr);
    EXPECT_FALSE(layers.RenameUnlessStandard(zero, u"Zero"));
    // A layer's own name in other capitals counts as taken too.
    EXPECT_FALSE(layers.RenameUnlessStandard(off, u"LAYER1"));

    for (int i = 2; i <= 299; ++i)
        ASSERT_NE(layers.Add(u"", 0, nullptr, 0, false, true), nullptr) << i;
    EXPECT_EQ(layers.Add(u"", 0, nullptr, 0, false, true), nullptr); // the 300th unnamed layer
    // Layer zero and the numbered layers 1 to 299 make 300 records; the refused one left nothing
    // behind.
    EXPECT_EQ(layers.Count(), 300);
}

// An unnamed new layer is named in the user's language.
TEST_F(LayerTest, AnUnnamedLayerIsNumberedAfterTheWordOfTheLanguage)
{
    // The string has to be registered before the lookup on the next line, whose result is used
    // without a check.
    kx::AddLangString(u"DG_LAY_NEWNAME", u"Layer");
    kx::FindLangString(kx::CurrentLangTable(), u"DG_LAY_NEWNAME")->SetText(u"Calque");
    layers.AddLayerZero();
    // Layer zero takes no number, so counting starts at 1.
    EXPECT_EQ(layers.Add(u"", 0x80000001, nullptr, 35, false, true)->Name(), u"Calque1");
    EXPECT_EQ(layers.Add(u"", 0x80000001, nullptr, 35, false, true)->Name(), u"Calque2");
}

TEST_F(LayerTest, ColourSetters)
{
    KxDbLayer* layer = layers.Add(u"Routes", 0x80000007, nullptr, -3, false, true);
    // The rows build on each other. 300 and -1 are no palette numbers and leave the colour as it
    // was, which is 0x80000005 from the row with 5. Outside index mode the top byte is dropped:
    // 0x7F123456 becomes 0x123456.
    struct Case {
        int32_t number;
        bool indexMode;
        uint32_t expected;
    } cases[] = {
        {256, true, kColorByLayer}, {0, true, kColorByBlock}, {5, true, 0x80000005},
        {300, true, 0x80000005},    {-1, true, 0x80000005},   {0x7F123456, false, 0x123456},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the flag checked below comes from this row's call.
        drawing.ClearModified();
        layer->SetColorFromInt(c.number, c.indexMode);
        EXPECT_EQ(layer->Color(), c.expected) << c.number;
        EXPECT_TRUE(drawing.IsModified()) << c.number; // even when nothing changed
        layer->SetBorderColorFromInt(c.number, c.indexMode);
        EXPECT_EQ(layer->BorderColor(), c.expected) << c.number;
    }
    EXPECT_TRUE(layer->SetColorFromText(u"10,20,30"));
    EXPECT_EQ(layer->Color(), MakeRgb(10, 20, 30));
    // Text that cannot be read as a colour returns false and keeps the previous colour.
    EXPECT_FALSE(layer->SetColorFromText(u"not a colour"));
    EXPECT_EQ(layer->Color(), MakeRgb(10, 20, 30));
    EXPECT_TRUE(layer->SetBorderColorFromText(u"red"));
    EXPECT_EQ(layer->BorderColor(), 0x80000001u);

    EXPECT_TRUE(layer->SetLinetypeByName(u"DASHED"));
    EXPECT_EQ(layer->Linetype(), dashed);
    EXPECT_FALSE(layer->SetLinetypeByName(u"Missing"));
    // A null linetype is ignored rather than clearing the one already set.
    layer->SetLinetype(nullptr);
    EXPECT_EQ(layer->Linetype(), dashed);
}

TEST_F(LayerTest, EveryFieldSurvivesAWriteAndReadInEveryForm)
{
    KxDbLayer* layer = layers.Add(u"Clôtures", MakeRgb(1, 2, 3), dashed, 50, true, false);
    layer->SetPrintable(false);
    layer->SetBorderColor(0x80000003);
    layer->pixelSizeMin = 0.5;
    layer->pixelSizeMax = 12;
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        // The copy belongs to the same drawing because the record holds the linetype's identifier,
        // which is looked up there and must lead back to the same object.
        KxDbLayer copy(&drawing, 0, nullptr, 0);
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return layer->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        EXPECT_EQ(copy.id, layer->id);
        EXPECT_EQ(copy.Name(), u"Clôtures");
        EXPECT_EQ(copy.Flags(), layer->Flags());
        EXPECT_EQ(copy.Color(), MakeRgb(1, 2, 3));
        EXPECT_EQ(copy.BorderColor(), 0x80000003u);
        EXPECT_EQ(copy.Linetype(), dashed);
        EXPECT_EQ(copy.Lineweight(), 50);
        EXPECT_EQ(copy.pixelSizeMin, 0.5);
        EXPECT_EQ(copy.pixelSizeMax, 12);
    }
}

TEST_F(LayerTest, HandBuiltLayerRecords)
{
    // Lays out a current record: the common part with identifier 40, colour, border colour, 64-bit
    // linetype identifier, 16-bit lineweight and the two pixel sizes.
    auto record = [&](uint32_t color, int64_t linetypeId) {
        RecordBytes bytes;
        PutCommonRecord(bytes, 40, u"Old")
            .Put(color)
            .Put(kColorByBlock)
            .Put(linetypeId)
            .Put(int16_t(-1))
            .Put(0.0)
            .Put(0.0);
        return bytes.Bytes();
    };
    KxDbLayer layer(&drawing, 0, nullptr, 0);
    auto read = [&](const std::string& bytes) {
        return ReadBytes(bytes, kCurrentFileVersion, [&](CVyStream& s) { return layer.Read(s); });
    };
    // Colours stored by layer or by block read as palette 7; the lineweight is sign-extended.
    ASSERT_TRUE(read(record(kColorByLayer, int64_t(dashed->id))));
    EXPECT_EQ(layer.Color(), 0x80000007u);
    EXPECT_EQ(layer.BorderColor(), 0x80000007u);
    EXPECT_EQ(layer.Lineweight(), -1);
    EXPECT_EQ(layer.Linetype(), dashed);
    // Reading a record also reports its identifier to the drawing.
    EXPECT_EQ(drawing.LargestIdRead(), 40u);
    // A layer written without a linetype reads back without one.
    ASSERT_TRUE(read(record(0x80000001, 0)));
    EXPECT_EQ(layer.Linetype(), nullptr);
    // A linetype the drawing does not have fails the read.
    EXPECT_FALSE(read(record(0x80000001, 999)));
    // One byte less cuts into the last pixel size, and the read must fail instead of accepting a
    // partial value.
    const std::string whole = record(0x80000001, int64_t(dashed->id));
    EXPECT_FALSE(read(whole.substr(0, whole.size() - 1)));

    // Version 48: identifiers are 32-bit values followed by a skipped word.
    RecordBytes old;
    // Identifier 41 is followed by -7 as the word to skip; if it were not skipped, all later
    // fields would shift.
    old.Put(int32_t(41)).Put(int32_t(-7)).Text(u"V48").Text(u"").Put(int32_t(0));
    for (int i = 0; i < 5; ++i)
        old.Put(int32_t(i));
    for (int i = 0; i < 5; ++i)
        old.Put(0.5);
    // The linetype identifier carries a skipped word of its own before the lineweight 13 and the
    // pixel sizes 1 and 2.
    old.Put(uint32_t(0x80000002))
        .Put(uint32_t(0x80000003))
        .Put(int32_t(dashed->id))
        .Put(int32_t(-7))
        .Put(int16_t(13))
        .Put(1.0)
        .Put(2.0);
    ASSERT_TRUE(ReadBytes(old.Bytes(), 48, [&](CVyStream& s) { return layer.Read(s); }));
    EXPECT_EQ(layer.id, 41u);
    EXPECT_EQ(layer.userInts[4], 4);
    EXPECT_EQ(layer.Linetype(), dashed);
    EXPECT_EQ(layer.Lineweight(), 13);
    EXPECT_EQ(layer.pixelSizeMax, 2.0);
}

TEST_F(LayerTest, CopyInCopiesTheLayerAndItsLinetype)
{
    KxDbLayer* source = layers.Add(u"Bornes", 0x80000003, dashed, 70, true, true);
    source->SetDescription(u"Limites");
    source->pixelSizeMin = 4;
    source->userInts[0] = 11;

    // The second drawing has the standard linetypes but no "Dashed", so copying the layer has to
    // bring the linetype along.
    KxDbDrawing other;
    other.Linetypes().AddStandard();
    KxDbLayer* copy = other.Layers().CopyIn(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), u"Bornes");
    EXPECT_EQ(copy->Color(), 0x80000003u);
    EXPECT_EQ(copy->Lineweight(), 70);
    EXPECT_FALSE(copy->IsUnlocked());
    EXPECT_EQ(copy->Description(), u"Limites");
    EXPECT_EQ(copy->pixelSizeMin, 4);
    EXPECT_EQ(copy->userInts[0], 11);
    ASSERT_NE(copy->Linetype(), nullptr);
    // A pointer to the source drawing's linetype would tie the two drawings together; the copy
    // must use a linetype of its own drawing.
    EXPECT_NE(copy->Linetype(), dashed);
    EXPECT_EQ(copy->Linetype(), other.Linetypes().FindByName(u"Dashed"));
    EXPECT_EQ(copy->Linetype()->Elements().count, 2);
    // Copying the layer again finds the one of that name and returns it, without a duplicate.
    EXPECT_EQ(other.Layers().CopyIn(*source), copy);
}

TEST_F(LayerTest, RemovingTheCurrentLayer)
{
    KxDbLayer* zero = layers.AddLayerZero();
    KxDbLayer* second = layers.Add(u"Second", 0, nullptr, 0, false, true);
    layers.SetActiveRecord(second);
    ASSERT_TRUE(layers.Remove(second));
    // When the active layer goes, layer zero takes its place, so the table is not left pointing at
    // a removed record.
    EXPECT_EQ(layers.Active(), zero);
    EXPECT_EQ(layers.IndexCount(), 1);
    // A layer that is not in the table is refused and the count stays the same.
    KxDbLayer outside;
    EXPECT_FALSE(layers.Remove(&outside));
    EXPECT_EQ(layers.Count(), 1);
}

TEST_F(LayerTest, PropertiesThroughTheValueCells)
{
    KxDbLayer* layer = layers.Add(u"Props", MakeRgb(10, 20, 30), dashed, 18, false, true);
    // One shared set of cells carries values both ways: GetProp fills it and PutProp takes its
    // input from it.
    PropertyCells& cells = ValueCells();
    // Clearing first makes sure that a value seen afterwards was written by this call and is no
    // leftover.
    auto get = [&](int id) {
        ClearValueCells();
        return layer->GetProp(id);
    };
    ASSERT_TRUE(get(1125));
    EXPECT_EQ(TextCell(), u"10, 20, 30");
    // 1127 and 1128 view the same colour as a palette number and as RGB. The flag tells which view
    // applies; an RGB colour has no palette number, so 1127 gives false and 0.
    ASSERT_TRUE(get(1127));
    EXPECT_FALSE(cells.boolValue);
    EXPECT_EQ(cells.intValue, 0);
    ASSERT_TRUE(get(1128));
    EXPECT_TRUE(cells.boolValue);
    EXPECT_EQ(uint32_t(cells.intValue), MakeRgb(10, 20, 30));
    ASSERT_TRUE(get(1131));
    EXPECT_EQ(cells.handle, dashed);
    EXPECT_EQ(TextCell(), u"Dashed");
    ASSERT_TRUE(get(1132));
    EXPECT_EQ(cells.intValue, 18);
    EXPECT_FALSE(get(1137));
    EXPECT_FALSE(get(1124));

    auto put = [&](int id, PropCellKind kind) { return layer->PutProp(id, kind); };
    cells.intValue = 5;
    ASSERT_TRUE(put(1129, PropCellKind::Int));
    EXPECT_EQ(layer->BorderColor(), 0x80000005u);
    ASSERT_TRUE(get(1129));
    EXPECT_TRUE(cells.boolValue);
    EXPECT_EQ(cells.intValue, 5);
    // For a palette colour the RGB view sets the flag to false but still supplies the colour that
    // entry 5 stands for.
    ASSERT_TRUE(get(1130));
    EXPECT_FALSE(cells.boolValue);
    EXPECT_EQ(uint32_t(cells.intValue), GetPaletteColor(5));

    SetTextCell(u"continuous");
    ASSERT_TRUE(put(1131, PropCellKind::Text));
    EXPECT_EQ(layer->Linetype(), drawing.Linetypes().FindContinuous());
    cells.handle = layer; // a record of another kind
    EXPECT_FALSE(put(1131, PropCellKind::Handle));
    cells.handle = dashed;
    ASSERT_TRUE(put(1131, PropCellKind::Handle));
    EXPECT_EQ(layer->Linetype(), dashed);
    SetTextCell(u"no colour");
    EXPECT_FALSE(put(1125, PropCellKind::Text));

    for (int id : {1133, 1134, 1135, 1138}) {
        cells.boolValue = true;
        ASSERT_TRUE(put(id, PropCellKind::Bool)) << id;
        // The getter clears the cells, so true can only come from the layer.
        ASSERT_TRUE(get(id)) << id;
        EXPECT_TRUE(cells.boolValue) << id;
    }
    // Together the four writes of true leave the layer locked, not printable, on and hidden from
    // the list.
    EXPECT_FALSE(layer->IsUnlocked());
    EXPECT_FALSE(layer->IsPrintable());
    EXPECT_TRUE(layer->IsOn());
    EXPECT_TRUE(layer->Flags() & kLayerHiddenFromList);
    EXPECT_FALSE(put(1136, PropCellKind::Bool));
}

TEST_F(LayerTest, ClearDeletesTheEntitiesOnTheLayerOnly)
{
    KxDbBlock* model = drawing.Blocks().AddModelSpace();
    bool existed = false;
    KxDbBlock* block = drawing.Blocks().Add(&existed, u"Arbre");
    KxDbLayer* keep = layers.Add(u"Keep", 0, nullptr, 0, false, true);
    KxDbLayer* gone = layers.Add(u"Gone", 0, nullptr, 0, false, true);
    // Each block gets one entity on the layer to keep and two on the layer to clear, so clearing
    // takes its count from 3 to 1.
    for (KxDbBlock* each : {model, block}) {
        AddTestEntity(*each)->SetLayer(keep);
        AddTestEntity(*each)->SetLayer(gone);
        AddTestEntity(*each)->SetLayer(gone);
    }
    gone->Clear(block);
    EXPECT_EQ(block->CountEnts(), 1);
    EXPECT_EQ(model->CountEnts(), 3);
    // With a null block the model space is cleared as well, which the call before had left alone.
    gone->Clear(nullptr);
    EXPECT_EQ(model->CountEnts(), 1);
    EXPECT_EQ(model->FirstEntity()->Layer(), keep);
}

} // namespace
} // namespace db_test
