/*
 * Checks how sheet dimensions become paper codes, names and rectangles, and how layout settings
 * survive a stream. SetPaperDims is the usual way in: it compares the sides with a table, takes
 * over the table's exact sides on a match and keeps the orientation apart from them. Names, the
 * formatted size and the sheet rectangle are then worked out from that code, the sides and the
 * orientation. The record tests write one settings object and read into another, which shows what
 * the reader corrects and what it leaves alone.
 */
#include "database/layout_settings.h"
#include "database/paper_size.h"

#include "database_test_support.h"

namespace {

using namespace kx;

class PaperSizeTest : public db_test::DatabaseTest {
protected:
    // The base fixture is set up first. The strings registered after it supply the texts that the
    // name and format tests compare.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        RegisterPaperSizeStrings();
        RegisterLayoutStrings();
    }
};

TEST_F(PaperSizeTest, DimensionsNearATableEntryTakeItsCodeAndExactSides)
{
    struct Case {
        double width, height;
        int32_t code;
        int32_t orientation;
        double expectedWidth, expectedHeight;
    };
    // A side 0.05 mm off still matches A4 and is replaced by the exact 210 x 297, while 0.15 mm
    // off leaves a user-defined size as typed. A match made with the sides swapped is stored
    // upright and marked landscape, so 1188 x 840 becomes 840 x 1188. Equal sides count as
    // landscape.
    const Case cases[] = {
        {297.05, 209.95, kPaperA4, kPaperLandscape, 210, 297},
        {210, 297, kPaperA4, kPaperPortrait, 210, 297},
        {300, 400, kPaperUserDefined, kPaperPortrait, 300, 400},
        {210.15, 297, kPaperUserDefined, kPaperPortrait, 210.15, 297},
        {1188, 840, 1, kPaperLandscape, 840, 1188},
        {500, 500, kPaperUserDefined, kPaperLandscape, 500, 500},
    };
    for (const Case& c : cases) {
        KxPaperSize paper;
        SetPaperDims(c.width, c.height, paper);
        EXPECT_EQ(paper.code, c.code) << c.width << " x " << c.height;
        EXPECT_EQ(paper.orientation, c.orientation) << c.width << " x " << c.height;
        EXPECT_EQ(paper.width, c.expectedWidth);
        EXPECT_EQ(paper.height, c.expectedHeight);
    }
}

// A lookup with an unknown code leaves the paper as it was, so the caller must compare the code to
// learn whether anything was found.
TEST_F(PaperSizeTest, TableLookupsAndNames)
{
    KxPaperSize paper;
    GetPaperSize(paper, 34);
    EXPECT_EQ(paper.code, 34);
    EXPECT_EQ(paper.width, 559);
    EXPECT_EQ(paper.height, 864);
    EXPECT_EQ(GetPaperSizeName(paper), u"ANSI D,  559 x 864 (22 x 34 in.)");
    GetPaperSize(paper, 8); // no such entry: unchanged
    EXPECT_EQ(paper.code, 34);
    GetDefaultPaperSize(paper);
    EXPECT_EQ(paper.code, kPaperA4);
    EXPECT_EQ(paper.width, 210);
    EXPECT_EQ(paper.height, 297);
    EXPECT_EQ(paper.orientation, kPaperPortrait);
    // The sides are still those of A4, which shows that the name is chosen by code and not by
    // dimensions.
    paper.code = 8;
    EXPECT_EQ(GetPaperSizeName(paper), u"User-defined");
}

// A user-defined size is written from its sides, a table size by its name, and the orientation
// word follows in both cases. Settings that are not a paper layout give an empty text.
TEST_F(PaperSizeTest, FormatPaperSizeOfLayoutsAndOtherViews)
{
    KxLayoutSettings layout(true);
    SetPaperDims(300, 400, layout.paper);
    EXPECT_EQ(FormatPaperSize(layout), u"300.0 x 400.0 mm, Book");
    SetPaperDims(297, 210, layout.paper);
    EXPECT_EQ(FormatPaperSize(layout), u"A4,  210 x 297 (8.3 x 11.7 in.), Album");
    layout.paperLayout = false;
    EXPECT_EQ(FormatPaperSize(layout), u"");
}

// The stored sides are 210 x 297 in landscape, so the rectangle must swap them: from the origin
// 10, 20 it reaches 10 + 297 = 307 and 20 + 210 = 230.
TEST_F(PaperSizeTest, SheetOfALayout)
{
    KxLayoutSettings layout(true);
    SetPaperDims(297, 210, layout.paper);
    layout.originX = 10;
    layout.originY = 20;
    CGeRect sheet = layout.GetPaperRect();
    EXPECT_EQ(sheet.x1, 10);
    EXPECT_EQ(sheet.y1, 20);
    EXPECT_EQ(sheet.x2, 307);
    EXPECT_EQ(sheet.y2, 230);
    // Paper and origin remain in millimetres. Only the resulting corners are divided by 25.4, the
    // origin included.
    layout.units = kLayoutInches;
    sheet = layout.GetPaperRect();
    EXPECT_DOUBLE_EQ(sheet.x1, 10 / 25.4);
    EXPECT_DOUBLE_EQ(sheet.y2, 230 / 25.4);
}

// The settings are built anew for each form, so a value left from an earlier pass cannot stand in
// for one that was not read.
TEST_F(PaperSizeTest, LayoutRecordRoundTripsInEveryForm)
{
    for (db_test::Form form : db_test::kAllForms) {
        KxLayoutSettings written(true);
        written.units = kLayoutInches;
        SetPaperDims(420, 297, written.paper);
        written.originX = -5.5;
        written.originY = 12.25;
        written.print.area = kPrintAreaWindow;
        written.print.window.Set(1, 2, 30, 40);
        written.print.offsetX = 3;
        written.print.offsetY = -4;
        written.print.scale = 0.25;
        written.print.center = false;
        written.print.fitToPaper = false;
        written.print.scaleLineweights = true;
        written.print.forceBlack = true;
        written.print.copies = 3;

        KxLayoutSettings read(true);
        db_test::StreamRoundTrip trip;
        EXPECT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return written.Write(s); }, [&](CVyStream& s) { return read.Read(s); }))
            << db_test::FormName(form);
        EXPECT_EQ(read.units, kLayoutInches);
        // 420 x 297 matches a table entry, so the record carries its code along with the landscape
        // flag.
        EXPECT_EQ(read.paper.code, 4);
        EXPECT_EQ(read.paper.orientation, kPaperLandscape);
        EXPECT_EQ(read.originX, -5.5);
        EXPECT_EQ(read.originY, 12.25);
        EXPECT_EQ(read.print.area, kPrintAreaWindow);
        EXPECT_EQ(read.print.window.x2, 30);
        EXPECT_EQ(read.print.offsetY, -4);
        EXPECT_EQ(read.print.scale, 0.25);
        EXPECT_FALSE(read.print.center);
        EXPECT_FALSE(read.print.fitToPaper);
        EXPECT_TRUE(read.print.scaleLineweights);
        EXPECT_TRUE(read.print.forceBlack);
        EXPECT_EQ(read.print.copies, 3);
        // The ratio is not set on the written side. Reading yields 1 to 4, in step with the scale
        // of 0.25.
        EXPECT_EQ(read.print.ratioA, 1);
        EXPECT_EQ(read.print.ratioB, 4);
    }
}

// Reading normalises some fields and not others: a unit value of 2 comes back as millimetres and
// the window corners are put in order, but an unknown paper code passes through.
TEST_F(PaperSizeTest, LayoutRecordReadOrdersThePrintWindowAndKnowsTwoUnits)
{
    KxLayoutSettings written(true);
    written.units = 2;
    // Assigned directly and not through Set, so that the swapped corners are sure to reach the
    // stream.
    written.print.window.x1 = 50; // written as it stands, corners swapped
    written.print.window.x2 = 10;
    written.print.scale = 2;
    written.paper.code = 77; // a code the table does not know is kept
    KxLayoutSettings read(true);
    db_test::StreamRoundTrip trip;
    ASSERT_TRUE(trip.Run(
        db_test::Form::Binary, [&](CVyStream& s) { return written.Write(s); },
        [&](CVyStream& s) { return read.Read(s); }));
    EXPECT_EQ(read.units, kLayoutMillimetres);
    EXPECT_EQ(read.print.window.x1, 10);
    EXPECT_EQ(read.print.window.x2, 50);
    EXPECT_EQ(read.paper.code, 77);
    // A scale above 1 puts the larger number first: 2 becomes 2 to 1, where 0.25 gives 1 to 4.
    EXPECT_EQ(read.print.ratioA, 2);
    EXPECT_EQ(read.print.ratioB, 1);
}

} // namespace
