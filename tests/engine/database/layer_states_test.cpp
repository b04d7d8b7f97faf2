/*
 * Checks the saved layer states of a layer table: a state copies the settings of each layer when
 * it is added, and ApplyToLayer later puts them back on one layer, matched by its id. The tests
 * change layers after saving, apply the state and compare, then do the same with states that went
 * through each file form. Hand-built records cover what a load drops, what it refuses and the
 * older layout of identifiers. The fixture's two layers differ in their settings, so that restored
 * values can be told from defaults.
 */
#include "table_records_support.h"

#include "database/layer.h"
#include "database/layer_states.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"

namespace db_test {
namespace {

class LayerStatesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The standard linetypes come first because Scramble needs the continuous one, which must
        // differ from dashed for a restored linetype to show.
        drawing.Linetypes().AddStandard();
        dashed = drawing.Linetypes().Add(u"Dashed", u"A,.5,-.25", u"");
        eau = layers.Add(u"Eau", 0x80000005, nullptr, 25, false, true);
        // Off, locked and with a linetype of its own, so the tests mostly look at this layer.
        gaz = layers.Add(u"Gaz", MakeRgb(9, 8, 7), dashed, -1, true, false);
    }

    // Changes every setting a state keeps.
    void Scramble(KxDbLayer& layer)
    {
        layer.SetColor(0x80000001);
        layer.SetBorderColor(0x80000002);
        layer.SetLinetype(drawing.Linetypes().FindContinuous());
        // The bit means locked, so passing IsUnlocked() flips the lock, just as the two negated
        // calls below flip their settings.
        layer.SetFlagBit1(layer.IsUnlocked());
        layer.SetOn(!layer.IsOn());
        layer.SetPrintable(!layer.IsPrintable());
        layer.SetLineweight(211);
    }

    KxDbDrawing drawing;
    // Refers into drawing, so it must stay declared after it: members are initialized in order of
    // declaration.
    KxDbLayerTable& layers = drawing.Layers();
    KxDbLinetype* dashed = nullptr;
    KxDbLayer* eau = nullptr;
    KxDbLayer* gaz = nullptr;
};

TEST_F(LayerStatesTest, AStateRestoresEverySettingItKept)
{
    // Set before the state is added, since the state holds the values of that moment; changes made
    // afterwards are what ApplyToLayer undoes.
    gaz->SetPrintable(false);
    gaz->SetBorderColor(0x80000004);
    KxLayStates* state = layers.AddLayerState(u"Avant");
    ASSERT_EQ(state->entries.size(), 2u);
    EXPECT_EQ(state->id, 1u);
    // Numbers start at 1 and go up by one, and FindLayerState looks a state up by that number.
    EXPECT_EQ(layers.AddLayerState(u"Après")->id, 2u);
    EXPECT_EQ(layers.FindLayerState(1), state);

    Scramble(*gaz);
    // Scramble has already marked the drawing as modified; clearing the mark proves that
    // ApplyToLayer sets it itself.
    drawing.ClearModified();
    ASSERT_TRUE(state->ApplyToLayer(*gaz));
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(gaz->Color(), MakeRgb(9, 8, 7));
    EXPECT_EQ(gaz->BorderColor(), 0x80000004u);
    EXPECT_EQ(gaz->Linetype(), dashed);
    EXPECT_FALSE(gaz->IsUnlocked());
    EXPECT_FALSE(gaz->IsOn());
    EXPECT_FALSE(gaz->IsPrintable());
    EXPECT_EQ(gaz->Lineweight(), -1);

    // Added after the state was taken, so the state has no entry for it: the call answers false
    // and leaves the color alone.
    KxDbLayer* later = layers.Add(u"Later", 0x80000003, nullptr, 0, false, true);
    EXPECT_FALSE(state->ApplyToLayer(*later));
    EXPECT_EQ(later->Color(), 0x80000003u);
}

TEST_F(LayerStatesTest, StatesSurviveAWriteAndReadButForTheirLinetypes)
{
    layers.AddLayerState(std::u16string(255, u's'));
    layers.AddLayerState(u"Second");
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        KxDbDrawing target;
        for (KxDbLayer* layer = layers.FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord())) {
            // Created with settings unlike those of gaz (color 0, lineweight 0, on and unlocked),
            // so the checks below pass only if the state was really applied.
            KxDbLayer* copy = target.Layers().Add(layer->Name(), 0, nullptr, 0, false, true);
            // Entries refer to layers by id and a load drops those whose layer is not found, so
            // each copy has to take the id of its source.
            copy->id = layer->id;
        }
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return layers.WriteLayerStates(s); },
            [&](CVyStream& s) { return target.Layers().ReadLayerStates(s); }));
        KxLayStates* state = target.Layers().FirstLayerState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Name(), std::u16string(255, u's'));
        EXPECT_EQ(state->id, 1u);
        ASSERT_EQ(state->entries.size(), 2u);
        EXPECT_EQ(static_cast<KxLayStates*>(state->Next())->Name(), u"Second");

        auto* readGaz = static_cast<KxDbLayer*>(target.Layers().FindByName(u"Gaz"));
        KxDbLinetype* before = readGaz->Linetype();
        ASSERT_TRUE(state->ApplyToLayer(*readGaz));
        EXPECT_EQ(readGaz->Color(), MakeRgb(9, 8, 7));
        EXPECT_EQ(readGaz->Lineweight(), -1);
        EXPECT_FALSE(readGaz->IsOn());
        EXPECT_FALSE(readGaz->IsUnlocked());
        EXPECT_EQ(readGaz->Linetype(), before); // files do not keep the linetypes of states
        if (form == Form::Text) {
            // The eight-byte value just before the lineweight is written as 0; the binary records
            // in the next test have the same order.
            EXPECT_NE(trip.FileText(form).find("// Int 8\r\n0\r\n// Int 2 Lineweight"), std::string::npos);
        }
    }
}

TEST_F(LayerStatesTest, ALoadDropsRepeatedStatesAndGoneLayers)
{
    // Writes one state: number, name, count of entries, then 29 bytes per layer: 8 for the id, 3
    // flags, two 4-byte colors, 8 more bytes and 2 for the lineweight.
    auto state = [](RecordBytes& bytes, int64_t id, std::u16string_view name, std::vector<int64_t> layerIds) {
        bytes.Put(id).Text(name).Put(int32_t(layerIds.size()));
        for (int64_t layerId : layerIds)
            bytes.Put(layerId)
                .Put(uint8_t(1))
                .Put(uint8_t(0))
                .Put(uint8_t(1))
                .Put(int32_t(3))
                .Put(int32_t(4))
                .Put(int64_t(0))
                .Put(int16_t(-2));
    };
    RecordBytes bytes;
    bytes.Put(int32_t(3));
    state(bytes, 5, u"First", {int64_t(eau->id), 999});
    // Repeats number 5, so it is dropped and the first one stays. Its bytes must still be read
    // through, or the third state would start at the wrong place. Neither this nor the unknown
    // layer makes the load fail.
    state(bytes, 5, u"Same number", {int64_t(eau->id)});
    state(bytes, 6, u"Third", {int64_t(gaz->id)});
    ASSERT_TRUE(ReadBytes(bytes.Bytes(), kCurrentFileVersion, [&](CVyStream& s) { return layers.ReadLayerStates(s); }));
    KxLayStates* first = layers.FirstLayerState();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), u"First");
    ASSERT_EQ(first->entries.size(), 1u); // the layer 999 is not in the drawing
    EXPECT_EQ(first->entries[0].lineweight, -2);
    auto* next = static_cast<KxLayStates*>(first->Next());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), u"Third");
    EXPECT_EQ(next->Next(), nullptr);

    const std::string whole = bytes.Bytes();
    // The last two bytes are the lineweight of the last entry, so a section cut inside its final
    // entry is refused.
    EXPECT_FALSE(ReadBytes(whole.substr(0, whole.size() - 2), kCurrentFileVersion,
                           [&](CVyStream& s) { return layers.ReadLayerStates(s); }));
}

TEST_F(LayerStatesTest, OldFilesHoldTheIdentifiersAsPairsOfWords)
{
    RecordBytes bytes;
    // Each 64-bit identifier is two 32-bit words, low word first: 8 then 0 gives state number 8.
    // The entry is as long as in the current form, but its eight-byte values are split in the same
    // way.
    bytes.Put(int32_t(1)).Put(int32_t(8)).Put(int32_t(0)).Text(u"V48").Put(int32_t(1));
    bytes.Put(int32_t(eau->id)).Put(int32_t(0)).Put(uint8_t(0)).Put(uint8_t(1)).Put(uint8_t(0));
    bytes.Put(int32_t(MakeRgb(1, 1, 1))).Put(int32_t(0x80000007)).Put(int32_t(0)).Put(int32_t(0)).Put(int16_t(30));
    // The version given here, 48, is what makes the reader expect pairs of words.
    ASSERT_TRUE(ReadBytes(bytes.Bytes(), 48, [&](CVyStream& s) { return layers.ReadLayerStates(s); }));
    KxLayStates* state = layers.FirstLayerState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->id, 8u);
    ASSERT_EQ(state->entries.size(), 1u);
    EXPECT_FALSE(state->entries[0].on);
    EXPECT_TRUE(state->entries[0].locked);
    EXPECT_EQ(state->entries[0].lineweight, 30);
}

TEST_F(LayerStatesTest, NamesCompareByCodeUnits)
{
    KxLayStates a(u"abc", 0, 1), b(u"abd", 0, 2), upper(u"ABC", 0, 3);
    EXPECT_EQ(KxLayStates::CompareNames(&a, &b), -1);
    EXPECT_EQ(KxLayStates::CompareNames(&b, &a), 1);
    EXPECT_EQ(KxLayStates::CompareNames(&a, &a), 0);
    // Case counts: 'A' is 65 and 'a' is 97, so "ABC" sorts before "abc".
    EXPECT_EQ(KxLayStates::CompareNames(&upper, &a), -1);
    // A longer name is cut to 255 characters, not refused; the round trip above uses a name of
    // just that length.
    EXPECT_EQ(KxLayStates(std::u16string(300, u'n'), 0, 1).Name().size(), 255u);
}

} // namespace
} // namespace db_test
