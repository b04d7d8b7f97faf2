/*
 * Checks how a property row is filled for display: its caption, help, switches and choices. Set
 * and SetHeader start a row afresh and drop earlier choices, so choices have to be added after
 * Set. SortChoices comes last, because it decides by the row's identifier whether the choices are
 * layers to be ordered by name. Texts and choice lists have fixed limits, and whatever exceeds
 * them is dropped without an error.
 */
#include "database/prop_desc.h"

#include "database_test_support.h"

namespace db_test {
namespace {

using PropRowTest = DrawingTest;

TEST_F(PropRowTest, SetSplitsCaptionAndHelpAndCutsThem)
{
    struct Case {
        std::u16string text;
        std::u16string caption;
        std::u16string help;
    };
    const std::u16string forty(40, u'c');
    const std::u16string long_help(300, u'h');
    // Captions keep 31 characters and help 255. With two separators the caption ends at the first
    // and the help starts after the last, so the middle part is lost.
    const Case cases[] = {
        {u"Linetype//Specifies the linetype of the object", u"Linetype", u"Specifies the linetype of the object"},
        {u"Transparency (1-255)", u"Transparency (1-255)", u""},
        {forty, forty.substr(0, 31), u""},
        {u"Name//first//second", u"Name", u"second"},
        {u"Name//" + long_help, u"Name", long_help.substr(0, 255)},
    };
    for (const Case& c : cases) {
        KxPropDesc row;
        // Added before Set to prove that reusing a row does not keep its old choices.
        row.AddChoice(5);
        EXPECT_TRUE(row.Set(3014, kPropKindChoice, c.text, 0));
        EXPECT_EQ(row.caption, c.caption);
        EXPECT_EQ(row.help, c.help);
        EXPECT_TRUE(row.choices.empty());
        EXPECT_EQ(row.id, 3014);
    }
}

TEST_F(PropRowTest, SwitchesSetReadOnlyRelistAndLocked)
{
    struct Case {
        int switches;
        uint8_t readOnly, relist, locked;
    };
    // The switches are bits: 1 is read-only, 2 is relist and 4 is locked. Locking also makes the
    // row read-only, so 4 alone sets both fields.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 1, 0}, {4, 1, 0, 1}, {7, 1, 1, 1}};
    for (const Case& c : cases) {
        KxPropDesc row;
        row.Set(3001, kPropKindText, u"Id", c.switches);
        EXPECT_EQ(row.readOnly, c.readOnly) << c.switches;
        EXPECT_EQ(row.relist, c.relist) << c.switches;
        EXPECT_EQ(row.locked, c.locked) << c.switches;
    }
}

// The row is first given an identifier, help, switches and a choice, so that each of them has
// something to lose when it becomes a header.
TEST_F(PropRowTest, AHeaderIsAReadOnlyCaptionWithoutChoices)
{
    KxPropDesc row;
    row.Set(3016, kPropKindChoice, u"Lineweight//help", kPropRelist | kPropLocked);
    row.AddChoice(1);
    row.SetHeader(u"General");
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.kind, kPropKindHeader);
    EXPECT_EQ(row.caption, u"General");
    EXPECT_TRUE(row.help.empty());
    EXPECT_EQ(row.readOnly, 1);
    EXPECT_EQ(row.locked, 0);
    EXPECT_EQ(row.relist, 0);
    EXPECT_TRUE(row.choices.empty());
}

TEST_F(PropRowTest, ChoicesStopAtTheirLimitAndCaptionsAreCut)
{
    KxPropDesc row;
    // Offers 2001 values. The last one, 2000, is ignored, which leaves 1999 at the end.
    for (int i = 0; i <= 2000; ++i)
        row.AddChoice(i);
    EXPECT_EQ(row.choices.size(), 2000u);
    EXPECT_EQ(row.choices.back(), 1999);

    // Choice captions are cut to 15 characters, a tighter limit than the row's own caption has.
    row.SetChoices(u"a caption of twenty", u"Yes", u"");
    EXPECT_EQ(row.choiceCaptions[0], u"a caption of tw");
    EXPECT_EQ(row.choiceCaptions[1], u"Yes");
}

// The colour list is offered by index, followed by the value that opens a picker. Without a
// drawing only that value is left.
TEST_F(PropRowTest, ColourAndLineweightChoices)
{
    KxPropDesc colours;
    colours.AddColorListChoices(&drawing, kChoicePickColor);
    ASSERT_EQ(colours.choices.size(), drawing.ColorList().size() + 1);
    for (size_t i = 0; i < drawing.ColorList().size(); ++i)
        EXPECT_EQ(colours.choices[i], int32_t(i));
    EXPECT_EQ(colours.choices.back(), kChoicePickColor);

    KxPropDesc alone;
    alone.AddColorListChoices(nullptr, kChoicePickDrawingColor);
    EXPECT_EQ(alone.choices, std::vector<int32_t>{kChoicePickDrawingColor});

    KxPropDesc weights;
    weights.AddLineweightChoices();
    // The three negative values come first, then the weights in ascending order. The order
    // matters, as the lists are compared element by element.
    const std::vector<int32_t> expected = {-1, -2, -3, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                           50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    EXPECT_EQ(weights.choices, expected);
}

TEST_F(PropRowTest, LayerChoicesSortByNameWithoutCaseAndUnknownSerialsGoLast)
{
    KxDbLayer* b = AddLayer(u"b");
    KxDbLayer* a = AddLayer(u"A");
    KxDbLayer* c = AddLayer(u"c");
    const int32_t missing = 987654;
    // Both identifiers must be treated as layer rows. The choices are serial numbers, so sorting
    // needs the drawing to find the names, and a serial it cannot find goes to the end.
    for (int id : {int(kxPropEntLayer), 511}) {
        KxPropDesc row;
        row.Set(id, kPropKindChoice, u"Layer", 0);
        for (int32_t serial : {c->Serial(), missing, b->Serial(), a->Serial(), layer0->Serial()})
            row.AddChoice(serial);
        row.SortChoices(drawing);
        const std::vector<int32_t> expected = {layer0->Serial(), a->Serial(), b->Serial(), c->Serial(), missing};
        EXPECT_EQ(row.choices, expected) << id;
    }
}

// The choices are real layer serials in the wrong name order, so only the lineweight identifier
// can be what keeps them from being sorted.
TEST_F(PropRowTest, OnlyTableRowsAreSorted)
{
    KxDbLayer* b = AddLayer(u"b");
    KxDbLayer* a = AddLayer(u"a");
    KxPropDesc row;
    row.Set(kxPropEntLineweight, kPropKindChoice, u"Lineweight", 0);
    row.AddChoice(b->Serial());
    row.AddChoice(a->Serial());
    row.SortChoices(drawing);
    EXPECT_EQ(row.choices, (std::vector<int32_t>{b->Serial(), a->Serial()}));
}

} // namespace
} // namespace db_test
