// The "Select Color" dialog, driven headless: the state it opens in, the True/Index switch, the
// palette panels' pixels and presses, what OK reads from the typed text, and the read-only rule.
#include "dialogs/colour_dialog.h"
#include "dialogs/colour_palette.h"
#include "dialogs/dialog_strings.h"

#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/color_text.h"
#include "foundation/color_value.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

using namespace kx;
using platform::DialogDriver;
namespace id = colour_dialog_id;

namespace {

// The two foregrounds differ so that a test can tell which one was used: the component text shows
// the model's, the painted panels the view's. Neither is black, which keeps cells painted in them
// out of the count made by BlackPixels.
constexpr uint32_t kModelForeground = MakeRgb(10, 20, 30);
constexpr uint32_t kViewForeground = MakeRgb(200, 100, 50);

std::u16string Text(DialogDriver& d, int item)
{
    return platform::GetDialogItemText(d.Dialog(), item);
}

bool Checked(DialogDriver& d, int item)
{
    return platform::IsDialogButtonChecked(d.Dialog(), item) != 0;
}

bool Enabled(DialogDriver& d, int item)
{
    return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
}

platform::Size PanelSize(DialogDriver& d, int panel)
{
    // Taken from the live panel, so the expected cells follow the real size of the control and no
    // pixel size is written into the tests.
    const platform::Rect r = platform::GetClientRect(d.Item(panel));
    return {r.Width(), r.Height()};
}

platform::Rect CellOf(DialogDriver& d, int panel, int index)
{
    const platform::Size size = PanelSize(d, panel);
    // The main palette has the indices 10 to 249, the edge palette 1 to 9 and 250 to 255. The
    // panel given must be the one holding the index.
    for (const PaletteCell& cell : panel == id::Palette ? MainPaletteCells(size) : EdgePaletteCells(size))
        if (cell.index == index)
            return cell.rect;
    // Reports the missing index and goes on with an empty rectangle, because a fatal check cannot
    // be used in a function that returns a value.
    ADD_FAILURE() << "no cell for index " << index;
    return {};
}

uint32_t PixelOf(DialogDriver& d, int panel, platform::Point at)
{
    const auto surface = platform::GetWindowSurface(d.Item(panel));
    // The mask drops the top byte, so that only the 24 colour bits are compared: 0xFF0A141E
    // becomes 0x0A141E.
    return surface ? surface->PixelAt(at.x, at.y) & 0xFFFFFF : platform::kInvalidColor;
}

// Black pixels on both palette panels: only a frame draws black.
int BlackPixels(DialogDriver& d)
{
    int count = 0;
    for (const int panel : {id::Palette, id::EdgePalette}) {
        const auto surface = platform::GetWindowSurface(d.Item(panel));
        for (int y = 0; surface && y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                count += (surface->PixelAt(x, y) & 0xFFFFFF) == 0;
    }
    return count;
}

// A left press and release at a client point of a panel, through the input path.
void PressOn(DialogDriver& d, int panel, platform::Point at)
{
    // Input is injected in screen coordinates, hence the conversion. The events are only queued
    // here and not dispatched, so a test reads the effect of the press in its next step.
    const platform::Point screen = platform::ClientToScreen(d.Item(panel), at);
    platform::InjectMouseMove(screen);
    platform::InjectMouseButton(platform::MouseButton::Left, true, screen);
    platform::InjectMouseButton(platform::MouseButton::Left, false, screen);
}

platform::Point Middle(const platform::Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The defaults, a null handle and topic -1, stand for no call yet.
struct HelpCall {
    void* handle = nullptr;
    int topic = -1;
};
// A global, because the host event takes a plain function, which cannot carry a pointer to the
// test.
HelpCall g_help;

void RecordHelp(void* handle, int topic)
{
    g_help = {handle, topic};
}

// Gives each test a drawing with default contents, known foreground colours and scripted message
// boxes. Run opens the dialog with a list of steps and comes back when one of them has closed it;
// the colour variable goes in as the starting colour and comes out as the result. Steps look at
// the controls and at the pixels of the panels, and a change made in one step is mostly checked in
// the next.
class ColourDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        // The reset comes before the registration, so the dialog's texts are those registered
        // here.
        ResetLangTables();
        RegisterDialogStrings();
        // Comes before View is used, which dereferences the drawing's first view without a check.
        drawing.InitDefaults();
        CurrentOptions().colorForeModel = kModelForeground;
        // This colour belongs to the drawing, the one above to the engine options. Both are
        // foregrounds, and the dialog reads both.
        drawing.viewColors[kColorForeModel] = kViewForeground;
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        // The options changed in SetUp are engine state and not part of the fixture, so they are
        // reset here for the next test.
        ResetEngineContext();
        ResetLangTables();
    }
    KxViewState* View() { return &drawing.Views().FirstView()->State(); }
    // Opens the dialog on colour with the steps; the answer, colour holding the result.
    bool Run(uint32_t& colour, std::vector<platform::DialogScriptStep> steps, bool offer = true)
    {
        // The script has to be queued first, as ColorDialog returns only after the dialog has
        // closed. It answers true for OK and false for Cancel or closing. With offer false,
        // ByLayer and ByBlock are disabled and their texts refused.
        platform::ScriptDialog(kColourDialogTemplate, std::move(steps));
        return ColorDialog(colour, nullptr, &drawing, View(), offer);
    }

    KxDbDrawing drawing;
    // Declared before useBoxes, which holds a reference to it: members are destroyed in reverse
    // order, so the service is withdrawn while the boxes still exist.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(ColourDialogTest, OpensOnByLayerAsAnIndexColourWithNoCellFramed)
{
    uint32_t colour = kColorByLayer;
    EXPECT_FALSE(Run(colour, {[](DialogDriver& d) {
                         EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select Color");
                         EXPECT_EQ(Text(d, id::PaletteFrame), u"AutoCAD Color Index (ACI)");
                         EXPECT_TRUE(Checked(d, id::IndexColor));
                         EXPECT_FALSE(Checked(d, id::TrueColor));
                         EXPECT_FALSE(Enabled(d, id::SelectTrueColor));
                         EXPECT_TRUE(Enabled(d, id::ByLayer));
                         EXPECT_TRUE(Enabled(d, id::ByBlock));
                         // ByLayer has no components of its own, so the foreground stands in: 10,
                         // 20, 30 is the model's value and not the view's 200, 100, 50.
                         EXPECT_EQ(Text(d, id::Components), u"RGB: 10, 20, 30") << "the model foreground";
                         EXPECT_EQ(Text(d, id::New), u"ByLayer");
                         EXPECT_EQ(Text(d, id::Active), u"ByLayer");
                         EXPECT_EQ(platform::GetFocus(), d.Item(id::New));
                         // ByLayer is not one of the palette's indices, so there is no cell to
                         // frame.
                         EXPECT_EQ(BlackPixels(d), 0);
                         d.Click(platform::kIdCancel);
                     }}));
    EXPECT_EQ(colour, kColorByLayer);
}

TEST_F(ColourDialogTest, TrueColourAndBackReturnsToTheLastIndex)
{
    uint32_t colour = IndexColor(1);
    EXPECT_TRUE(Run(colour,
                    {[](DialogDriver& d) {
                         // The cell of index 1 is in the edge palette, which BlackPixels counts
                         // along with the main one.
                         EXPECT_GT(BlackPixels(d), 0) << "index 1 is framed";
                         d.Click(id::TrueColor);
                     },
                     [](DialogDriver& d) {
                         EXPECT_TRUE(Checked(d, id::TrueColor));
                         EXPECT_TRUE(Enabled(d, id::SelectTrueColor));
                         EXPECT_EQ(Text(d, id::Components), u" ");
                         // Switching to a true colour turns the index into its components, and the
                         // frame goes with it.
                         EXPECT_EQ(Text(d, id::New), u"255, 0, 0");
                         EXPECT_EQ(Text(d, id::Active), ColorToDisplayText(IndexColor(1)))
                             << "the starting colour stays";
                         EXPECT_EQ(BlackPixels(d), 0);
                         // The dialog still knows the index it came from and returns to 1, not to
                         // the 7 given to a colour that started as a true one.
                         d.Click(id::IndexColor);
                     },
                     [](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::New), u"1");
                         d.Click(platform::kIdOk);
                     }}));
    EXPECT_EQ(colour, IndexColor(1));

    // A true colour has no index of its own: Index Color gives 7, at each opening.
    colour = MakeRgb(1, 2, 3);
    EXPECT_TRUE(Run(colour, {[](DialogDriver& d) {
                        EXPECT_EQ(Text(d, id::New), u"1, 2, 3");
                        // Both clicks fit in one step, since nothing has to be read in between.
                        d.Click(id::IndexColor);
                        d.Click(platform::kIdOk);
                    }}));
    EXPECT_EQ(colour, IndexColor(7));
}

TEST_F(ColourDialogTest, PanelsPaintThePaletteWithIndexSevenInTheViewForeground)
{
    // Index 18 is the top left cell. Being the starting colour it is framed, and the frame is
    // measured further down.
    uint32_t colour = IndexColor(18);
    Run(colour, {[](DialogDriver& d) {
            const platform::Size main = PanelSize(d, id::Palette);
            // 24 columns by 10 rows hold the 240 indices from 10 to 249. The division drops the
            // remainder: a width of 293 gives (293 - 3) / 24 = 12 as the column pitch. A cell then
            // spans x from 2 to 13, which is 11 pixels wide, and the twelfth is the gap.
            const int w = (main.width - 3) / 24;
            const int h = (main.height - 3) / 10;
            // Column 0 from the top: 18 16 14 12 10 11 13 15 17 19; column 1 adds 10.
            EXPECT_EQ(CellOf(d, id::Palette, 18), (platform::Rect{2, 2, 1 + w, 1 + h}));
            // Index 19 is the tenth cell of the column, so it begins nine pitches below the first
            // one.
            EXPECT_EQ(CellOf(d, id::Palette, 19), (platform::Rect{2, 2 + 9 * h, 1 + w, 1 + 10 * h}));
            EXPECT_EQ(CellOf(d, id::Palette, 28).left, 2 + w);
            EXPECT_EQ(PixelOf(d, id::Palette, Middle(CellOf(d, id::Palette, 10))), GetPaletteColor(10));
            EXPECT_EQ(PixelOf(d, id::Palette, Middle(CellOf(d, id::Palette, 249))), GetPaletteColor(249));
            const platform::Rect cell16 = CellOf(d, id::Palette, 16);
            // The right and bottom of a rectangle lie just outside it, so this point is in the gap
            // between four cells.
            EXPECT_EQ(PixelOf(d, id::Palette, {cell16.right, cell16.bottom}), platform::kWindowFace) << "gap";

            // The framed cell: white on its edge, black one and two pixels out, white three out.
            const platform::Rect marked = CellOf(d, id::Palette, 18);
            // The last pixel row inside the cell, three pixels in from its left side. The checks
            // walk down from here: white at this row, black on the next two, white again on the
            // one after. With a one-pixel gap the outer rows lie over the top of cell 16. One row
            // up, the cell's own colour begins.
            const platform::Point below{marked.left + 3, marked.bottom - 1};
            EXPECT_EQ(PixelOf(d, id::Palette, below), 0xFFFFFFu);
            EXPECT_EQ(PixelOf(d, id::Palette, {below.x, below.y + 1}), 0u);
            EXPECT_EQ(PixelOf(d, id::Palette, {below.x, below.y + 2}), 0u);
            EXPECT_EQ(PixelOf(d, id::Palette, {below.x, below.y + 3}), 0xFFFFFFu);
            EXPECT_EQ(PixelOf(d, id::Palette, {below.x, below.y - 1}), GetPaletteColor(18));

            const platform::Size edge = PanelSize(d, id::EdgePalette);
            // Nine columns, for the indices 1 to 9 in the top row.
            const int step = (edge.width - 3) / 9;
            // The division comes first, then the factor: a height of 47 gives 44 / 7 = 6, times 3
            // = 18. Each of the two rows takes about three sevenths, which leaves the rest as
            // space between them.
            const int tall = (edge.height - 3) / 7 * 3;
            EXPECT_EQ(CellOf(d, id::EdgePalette, 1), (platform::Rect{2, 2, 1 + step, 2 + tall}));
            // Index 255 is the sixth cell of the bottom row, after 250 to 254, hence five steps to
            // the right. This row is placed from the panel's lower edge and the top one from the
            // upper.
            EXPECT_EQ(CellOf(d, id::EdgePalette, 255),
                      (platform::Rect{2 + 5 * step, edge.height - 2 - tall, 1 + 6 * step, edge.height - 2}));
            // Index 7 is painted in the view's foreground, while its neighbour 6 has its fixed
            // palette colour.
            EXPECT_EQ(PixelOf(d, id::EdgePalette, Middle(CellOf(d, id::EdgePalette, 7))), kViewForeground);
            EXPECT_EQ(PixelOf(d, id::EdgePalette, Middle(CellOf(d, id::EdgePalette, 6))), GetPaletteColor(6));
            EXPECT_EQ(PixelOf(d, id::EdgePalette, Middle(CellOf(d, id::EdgePalette, 252))), GetPaletteColor(252));
            d.Click(platform::kIdCancel);
        }});
}

TEST_F(ColourDialogTest, SwatchShowsTheStartingColourBehindTheNewOne)
{
    uint32_t colour = MakeRgb(0, 0, 255);
    EXPECT_TRUE(Run(
        colour,
        {[](DialogDriver& d) {
             d.Type(id::New, u"ByLayer");
             // The button overrides the text typed just before, which is why the result is
             // ByBlock.
             d.Click(id::ByBlock);
         },
         [](DialogDriver& d) {
             const platform::Size s = PanelSize(d, id::Swatch);
             // The two rectangles overlap in the middle, so each is sampled in the corner it alone
             // reaches: the starting colour at the top right, the new one at the bottom left. The
             // top left corner belongs to neither and shows the window's face.
             EXPECT_EQ(PixelOf(d, id::Swatch, {s.width - 2, 1}), MakeRgb(0, 0, 255));
             EXPECT_EQ(PixelOf(d, id::Swatch, {1, s.height - 2}), kViewForeground) << "ByBlock as the view draws it";
             EXPECT_EQ(PixelOf(d, id::Swatch, {1, 1}), platform::kWindowFace);
             d.Click(platform::kIdOk);
         }}));
    EXPECT_EQ(colour, kColorByBlock);
}

TEST_F(ColourDialogTest, PressOnACellChoosesItsIndexAndAGapChangesNothing)
{
    uint32_t colour = kColorByLayer;
    EXPECT_TRUE(Run(colour,
                    {[](DialogDriver& d) {
                         const platform::Rect cell = CellOf(d, id::Palette, 12);
                         // The right edge is exclusive: at x = right the press falls on the first
                         // pixel of the gap, and at right - 1, used below, on the last one of the
                         // cell.
                         PressOn(d, id::Palette, {cell.right, Middle(cell).y});
                     },
                     [](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::New), u"ByLayer") << "the gap right of the cell";
                         const platform::Rect cell = CellOf(d, id::Palette, 12);
                         PressOn(d, id::Palette, {cell.right - 1, Middle(cell).y});
                     },
                     [](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::New), u"12");
                         // A press on the other panel replaces the choice of 12, so the two panels
                         // share one current colour.
                         PressOn(d, id::EdgePalette, Middle(CellOf(d, id::EdgePalette, 250)));
                     },
                     [](DialogDriver& d) { EXPECT_EQ(Text(d, id::New), u"250"); },
                     [](DialogDriver& d) {
                         // Pixels are read one step after the text, when the panel has been
                         // painted again.
                         EXPECT_GT(BlackPixels(d), 0) << "the chosen cell is framed";
                         d.Click(platform::kIdOk);
                     }}));
    EXPECT_EQ(colour, IndexColor(250));
}

// GCC 12 at -O2 wrongly sees copies out of bounds in the inlined string concatenation of a case.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
TEST_F(ColourDialogTest, OkReadsTheTypedColour)
{
    // The texts cover components, the numbers 256 and 0 for ByLayer and ByBlock, names in any
    // case, and plain indices. In the last case 15 spaces and the digits 1 and 2 make up 17
    // characters, so the 3 is cut off and the result is index 12, not 123.
    const struct {
        std::u16string typed;
        bool offer;
        uint32_t expected;
    } cases[] = {
        {u"255,0,0", true, MakeRgb(255, 0, 0)},
        {u"256", true, kColorByLayer},
        {u"0", true, kColorByBlock},
        {u"byblock", true, kColorByBlock},
        {u"blue", false, IndexColor(5)},
        {u"200", false, IndexColor(200)},
        // Only the first 17 characters count: the 18th is never read.
        {std::u16string(15, u' ') + u"123", false, IndexColor(12)},
    };
    for (const auto& c : cases) {
        // No case expects index 3, so a dialog that left the colour alone would fail in each of
        // them.
        uint32_t colour = IndexColor(3);
        EXPECT_TRUE(Run(colour, {[&c](DialogDriver& d) {
                            d.Type(id::New, c.typed);
                            d.Click(platform::kIdOk);
                        }},
                        c.offer))
            << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(colour, c.expected) << std::string(c.typed.begin(), c.typed.end());
    }
    // Looked at once after the loop: none of the texts may have raised a warning.
    EXPECT_TRUE(boxes.Shown().empty());
}
#pragma GCC diagnostic pop

TEST_F(ColourDialogTest, InvalidTextWarnsAndKeepsTheDialogOpen)
{
    // The first two are valid texts elsewhere and fail here because the layer and block colours
    // are not offered. In the third, 256 is above the largest component, 255. The last two are an
    // unknown name and an empty text.
    for (const std::u16string typed : {u"ByLayer", u"0", u"256,0,0", u"nothing", u""}) {
        uint32_t colour = IndexColor(3);
        // One answer for each pass, as each pass brings up one warning.
        boxes.Answer(platform::MessageAnswer::Ok);
        EXPECT_FALSE(Run(colour,
                         {[&typed](DialogDriver& d) {
                              d.Type(id::New, typed);
                              d.Click(platform::kIdOk);
                          },
                          [&typed](DialogDriver& d) {
                              EXPECT_EQ(Text(d, id::New), typed) << "the text is kept";
                              EXPECT_FALSE(Enabled(d, id::ByLayer)) << "not offered";
                              d.Close();
                          }},
                         false));
        EXPECT_EQ(colour, IndexColor(3));
        ASSERT_FALSE(boxes.Shown().empty());
        // The list of boxes grows over the passes, so the newest entry is the one to look at.
        EXPECT_EQ(boxes.Shown().back().text, u"Invalid color value");
        EXPECT_EQ(boxes.Shown().back().caption, u"Kadrix");
        EXPECT_EQ(boxes.Shown().back().icon, platform::MessageIcon::Warning);
    }
}

TEST_F(ColourDialogTest, ReadOnlyDrawingConfirmsButKeepsTheColour)
{
    drawing.readOnly = true;
    uint32_t colour = IndexColor(3);
    // OK still answers true. A caller cannot tell from the answer whether the colour changed; for
    // a read-only drawing it stays at 3 although 5 was typed.
    EXPECT_TRUE(Run(colour, {[](DialogDriver& d) {
                        d.Type(id::New, u"5");
                        d.Click(platform::kIdOk);
                    }}));
    EXPECT_EQ(colour, IndexColor(3));
}

TEST_F(ColourDialogTest, SelectTrueColourOpensTheChooserOnTheNewColour)
{
    uint32_t colour = MakeRgb(10, 20, 30);
    // The chooser is a second dialog opened from the first, so its script is queued before Run.
    // The 20 in its green field shows that it opens on the colour at hand.
    platform::ScriptDialog(platform::kColourTemplate, {[](DialogDriver& c) {
                               EXPECT_EQ(platform::GetDialogItemText(c.Dialog(), platform::colour_dialog_id::Green),
                                         u"20");
                               // Only red is typed; green and blue keep the values the chooser
                               // opened with, which gives 99, 20, 30.
                               c.Type(platform::colour_dialog_id::Red, u"99");
                               c.Click(platform::kIdOk);
                           }});
    EXPECT_TRUE(Run(colour,
                    {[](DialogDriver& d) { d.Click(id::SelectTrueColor); },
                     [](DialogDriver& d) {
                         EXPECT_EQ(Text(d, id::New), u"99, 20, 30");
                         d.Click(platform::kIdOk);
                     }}));
    EXPECT_EQ(colour, MakeRgb(99, 20, 30));
}

TEST_F(ColourDialogTest, HelpRaisesTopicSeventeenForTheViewsDrawing)
{
    RegisterHostEvent<HostEvent::Help>(&RecordHelp);
    // Cleared first, so that a call recorded earlier cannot satisfy the checks.
    g_help = {};
    uint32_t colour = IndexColor(3);
    EXPECT_TRUE(Run(colour,
                    {[](DialogDriver& d) { d.Click(id::Help); },
                     [this](DialogDriver& d) {
                         // The handle passed to the host is the address of the drawing itself.
                         EXPECT_EQ(g_help.handle, static_cast<void*>(&drawing));
                         EXPECT_EQ(g_help.topic, 17);
                         d.Click(platform::kIdOk);
                     }}));
}

TEST_F(ColourDialogTest, OpensCentredFirstThenWhereItWasLeft)
{
    uint32_t colour = IndexColor(3);
    // Lives outside both runs: the first fills it in and the second works out the expected
    // rectangle from it.
    platform::Rect first;
    Run(colour, {[&first](DialogDriver& d) {
            first = platform::GetWindowRect(d.Dialog());
            const platform::Size screen = platform::GetScreenSize();
            // On a screen 1024 wide, a dialog 400 wide would start at (1024 - 400) / 2 = 312.
            EXPECT_EQ(first.left, (screen.width - first.Width()) / 2);
            EXPECT_EQ(first.top, (screen.height - first.Height()) / 2);
            // The move keeps the size, so only the position can differ at the next opening. The
            // dialog is then cancelled, which shows that the position is remembered without OK.
            platform::MoveWindow(d.Dialog(), 31, 42, first.Width(), first.Height());
            d.Click(platform::kIdCancel);
        }});
    Run(colour, {[&first](DialogDriver& d) {
            EXPECT_EQ(platform::GetWindowRect(d.Dialog()),
                      (platform::Rect{31, 42, 31 + first.Width(), 42 + first.Height()}));
            d.Click(platform::kIdCancel);
        }});
}

} // namespace
