/*
 * Checks what an entity reports to the display code: visibility, selection, pen and fill colour,
 * linetype pattern and lineweight. Values given as by layer or by block are resolved step by step,
 * through the entity's layer or through the block reference being drawn. The fixture provides both
 * routes: an entity, and a reference placed on a red layer. Whether the reference takes part
 * depends on a flag on the entity together with the shared ShownReference pointer, so tests that
 * switch between the two situations must reset that state.
 */
#include "database_test_support.h"

#include "foundation/color_value.h"

namespace db_test {
namespace {

class EntityDisplayTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture must run first, because it provides the drawing and the model space
        // used here.
        DrawingTest::SetUp();
        red = AddLayer(u"Red", IndexColor(1));
        entity = AddTestEntity(*model);
        reference = AddTestEntity(*model);
        reference->SetLayer(red);
    }
    // Shows the entity as part of the reference, as the reference's display building does.
    void ShowInReference()
    {
        entity->SetFlagBits(kEntFlagInReference, true);
        ShownReference() = reference;
    }

    KxDbLayer* red = nullptr;
    TestEntity* entity = nullptr;
    TestEntity* reference = nullptr;
};

TEST_F(EntityDisplayTest, VisibilityFollowsTheHiddenFlagAndTheLayer)
{
    entity->SetLayer(red);
    EXPECT_TRUE(entity->IsShownByLayer());
    EXPECT_FALSE(entity->IsHidden());
    red->SetOn(false);
    EXPECT_FALSE(entity->IsShownByLayer());
    EXPECT_TRUE(entity->IsHidden());
    TestEntity* viewport = static_cast<TestEntity*>(model->AddEntity(new TestEntity(model, kEntViewport)));
    viewport->SetLayer(red);
    EXPECT_FALSE(viewport->IsHidden()); // a viewport shows whatever its layer
    red->SetOn(true);
    // The entity's own hidden flag also makes IsShownByLayer false, even though its layer is on
    // again.
    entity->SetHidden(true);
    EXPECT_FALSE(entity->IsShownByLayer());
    EXPECT_TRUE(entity->IsHidden());

    EXPECT_FALSE(entity->IsNotPrintable());
    red->SetPrintable(false);
    EXPECT_TRUE(entity->IsNotPrintable());
    // The cast converts the layer to its display base class, so that the comparison uses the same
    // pointer type as the result.
    EXPECT_EQ(entity->GetLayerDisp(), static_cast<const CDispLayer*>(red));
}

TEST_F(EntityDisplayTest, SelectionMarksAndKinds)
{
    EXPECT_TRUE(entity->IsSelectable());
    entity->SetFlagBits(kEntFlagSelected, true);
    EXPECT_TRUE(entity->IsSelected());
    EXPECT_FALSE(entity->IsSelectable());
    entity->SetMark(true);
    EXPECT_TRUE(entity->HasFlag(kEntFlagPickMark));
    entity->SetMark(false);
    EXPECT_FALSE(entity->HasFlag(kEntFlagPickMark));
    EXPECT_EQ(entity->GetType(), TestEntity::kCode);
    EXPECT_EQ(entity->GetID(), entity->id);
    EXPECT_FALSE(entity->IsSelfDrawn());
    // This entity lives on the stack and is not added to the model; the block is passed only to
    // its constructor.
    TestEntity ecw(model, kEntEcw);
    EXPECT_TRUE(ecw.IsSelfDrawn());
    // The value starts at 5 to show that GetVportState writes 0 to it even when it returns false.
    int value = 5;
    EXPECT_FALSE(entity->GetVportState(1, value));
    EXPECT_EQ(value, 0);
}

// Each row gives the entity colour, whether it is drawn inside the reference, the reference's
// colour and the expected pen. By block takes the reference's colour, and if that is by layer too,
// the colour of layer Red. By layer on layer "0" goes straight to the reference's layer, so the
// reference's own 0x010101 is ignored. Index 7 yields a marker, not a fixed colour.
TEST_F(EntityDisplayTest, PenColours)
{
    struct Case {
        const char* name;
        uint32_t color;
        bool inReference;
        uint32_t referenceColor;
        uint32_t drawn;
    };
    const uint32_t red1 = GetPaletteColor(1);
    const Case cases[] = {
        {"rgb keeps its low 24 bits", 0x00123456, false, 0, 0x123456},
        {"palette index", IndexColor(3), false, 0, GetPaletteColor(3)},
        {"index 7 is the foreground", IndexColor(7), false, 0, kForegroundMarker},
        {"by layer: layer \"0\" is index 7", kColorByLayer, false, 0, kForegroundMarker},
        {"by block outside a reference", kColorByBlock, false, 0, kForegroundMarker},
        {"by block in a reference", kColorByBlock, true, 0x00ABCDEF, 0xABCDEF},
        {"by block in a reference drawn by layer", kColorByBlock, true, kColorByLayer, red1},
        {"by layer 0 in a reference takes its layer", kColorByLayer, true, 0x00010101, red1},
        {"by colour goes to the configured foreground", kColorByColor, false, 0, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // The flags and the shown reference are reset first, otherwise a case outside a reference
        // would inherit the state of the case before it.
        entity->SetFlags(0);
        ShownReference() = nullptr;
        entity->SetColor(c.color);
        reference->SetColor(c.referenceColor);
        if (c.inReference)
            ShowInReference();
        EXPECT_EQ(entity->GetColor(nullptr, 0), c.drawn) << c.name;
    }
}

// GetColor returns the pen colour and writes the fill through its first argument. The fill comes
// from the border colour: by layer uses the layer's border colour, index 5 here, not its pen
// colour, index 1. For a dimension the border colour is ignored and the fill equals the pen.
TEST_F(EntityDisplayTest, FillColourIsTheResolvedBorderColourExceptForDimensions)
{
    entity->SetColor(IndexColor(2));
    entity->SetBorderColor(kColorByLayer);
    entity->SetLayer(red);
    red->SetBorderColor(IndexColor(5));
    uint32_t fill = 0;
    EXPECT_EQ(entity->GetColor(&fill, 0), GetPaletteColor(2));
    EXPECT_EQ(fill, GetPaletteColor(5));
    entity->SetBorderColor(kColorByBlock);
    entity->GetColor(&fill, 0);
    EXPECT_EQ(fill, kForegroundMarker);

    TestEntity* dimension = static_cast<TestEntity*>(model->AddEntity(new TestEntity(model, kEntDimAli)));
    dimension->SetColor(0x00224466);
    dimension->SetBorderColor(IndexColor(5));
    EXPECT_EQ(dimension->GetColor(&fill, 1), 0x224466u); // no style part colour: its own
    EXPECT_EQ(fill, 0x224466u);
}

// The second argument selects the part. Part 4 is drawn in palette colour 4 whatever the entity's
// colour; part 0 uses the entity's own, here the RGB value 1 and not palette index 1.
TEST_F(EntityDisplayTest, MultiLineTextPartsCarryTheirPaletteIndex)
{
    TestEntity* text = static_cast<TestEntity*>(model->AddEntity(new TestEntity(model, kEntMText)));
    text->SetColor(0x00000001);
    EXPECT_EQ(text->GetColor(nullptr, 4), GetPaletteColor(4));
    EXPECT_EQ(text->GetColor(nullptr, 0), 0x000001u);
}

TEST_F(EntityDisplayTest, Linetypes)
{
    KxDbLinetype* dashed = AddLinetype(u"Dashed", u"A,.5,-.25");
    KxDbLinetype* byBlock = static_cast<KxDbLinetype*>(drawing.Linetypes().FindByName(u"ByBlock"));
    double scale = 0;
    entity->SetLinetypeScale(2.5);
    entity->SetLinetype(continuous);
    // A continuous line is reported as a null pattern, so callers must accept null. The scale is
    // written all the same.
    EXPECT_EQ(entity->GetLinetype(scale), nullptr);
    EXPECT_EQ(scale, 2.5);
    entity->SetLinetype(dashed);
    EXPECT_EQ(entity->GetLinetype(scale), &dashed->Pattern());

    entity->SetLinetype(byLayer);
    red->SetLinetype(dashed);
    entity->SetLayer(red);
    EXPECT_EQ(entity->GetLinetype(scale), &dashed->Pattern());
    entity->SetLayer(layer0);
    EXPECT_EQ(entity->GetLinetype(scale), nullptr);
    ShowInReference(); // layer "0" inside a reference on the dashed layer
    EXPECT_EQ(entity->GetLinetype(scale), &dashed->Pattern());

    entity->SetLinetype(byBlock);
    reference->SetLinetype(dashed);
    EXPECT_EQ(entity->GetLinetype(scale), &dashed->Pattern());
    reference->SetLinetype(byLayer);
    EXPECT_EQ(entity->GetLinetype(scale), &dashed->Pattern()); // through the reference's layer
    // ShownReference still points to the reference, so this shows that the flag alone decides:
    // without it, by block falls back to continuous.
    entity->SetFlags(0);
    EXPECT_EQ(entity->GetLinetype(scale), nullptr);
}

// In the entity column, -1 takes the layer's weight, while -2 and -3 give the drawing's default of
// 20 even though the layer says 35. A layer at -3 also leads to the default, and 0 is a real
// weight. With false as the second argument the result is scaled in whole numbers: 35 * 10 / 100
// gives 3.
TEST_F(EntityDisplayTest, Lineweights)
{
    drawing.SetDefaultLineweight(20);
    drawing.SetLineweightScale(10);
    entity->SetLayer(red);
    struct Case {
        int16_t entity;
        int32_t layer;
        int raw;
    } cases[] = {{50, -3, 50}, {-1, 35, 35}, {-1, -3, 20}, {-2, 35, 20}, {-3, 35, 20}, {0, 35, 0}};
    for (const Case& c : cases) {
        entity->SetLineweight(c.entity);
        red->SetLineweight(c.layer);
        EXPECT_EQ(entity->GetLineweight(0, true), c.raw) << c.entity << " " << c.layer;
        EXPECT_EQ(entity->GetLineweight(0, false), c.raw * 10 / 100) << c.entity << " " << c.layer;
    }
}

// An entity without an owner has no layer or drawing to ask, so the lookups must cope with null.
// By layer then gives a lineweight of 25, the same as a new drawing's default.
TEST_F(EntityDisplayTest, FreeStandingEntityUsesTheDefaults)
{
    TestEntity free(nullptr);
    free.SetLineweight(-1);
    EXPECT_EQ(free.GetLineweight(0, true), 25);
    EXPECT_TRUE(free.IsShownByLayer());
    EXPECT_EQ(free.GetColor(nullptr, 0), kForegroundMarker); // by block outside a reference
}

} // namespace
} // namespace db_test
