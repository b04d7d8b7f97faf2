// PRINT through its dialog to the PDF printer: printing at once, picking the printed window, the
// preview that refuses other commands; and the dialog's scale, offsets, area kinds and copies.
#include "builtin_command_fixture.h"
#include "commands/print_commands.h"
#include "commands/print_dialog_hook.h"
#include "commands/view_commands.h"
#include "database/block_table.h"
#include "database/paper_size.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/print_dialog.h"
#include "display/default_printer.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/print/print_setup_dialog.h"
#include "platform/print/printer_context.h"
#include "platform/ui/dialog.h"
#include "terrain/tin_entity.h"

#include "engine/display/disc_entity.h"
#include "engine/display/pdf_page.h"
#include "scratch_folder.h"

#include <filesystem>

namespace kx::test {
namespace print_commands_test {

namespace id = print_id;
using platform::DialogDriver;

// Puts a PDF printer that writes into a scratch folder into the shared printer record, and a disc
// into the model. Tests queue the dialog steps and box answers first, run the command, then look
// at the print settings and the file.
class PrintCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the model and the view used below come from it.
        BuiltInCommandTest::SetUp();
        InitPrintSettings();
        // Steps left over from another test would answer this one's dialogs, so they are dropped
        // here and again at the end.
        platform::ResetDialogScripts();
        // The folder has to be set before the context is built from these settings a few lines
        // down.
        settings.outputFolder = scratch.WidePath("");
        KxPrinterRecord& record = PrinterRecord();
        record.printer = settings;
        record.context = std::make_shared<platform::PrinterContext>(settings);
        UpdatePrinterPage();
        // A red disc of radius 20 at (50, 50).
        display_test::AddDisc(*Model(), 50, 50, 20);
        // The disc was added after the base set-up, so the view is built again to take it in.
        ASSERT_TRUE(View()->Regen(nullptr));
    }
    void TearDown() override
    {
        platform::ResetDialogScripts();
        BuiltInCommandTest::TearDown();
    }
    // A reference into the view's own layout: tests change the settings through it directly and
    // read back what the dialog stored.
    KxPrintSettings& Print() { return View()->Layout().print; }
    // Each print of a test goes to this one path. A test that prints twice has to remove the file
    // in between, or the old one would pass for the new.
    std::filesystem::path Pdf() { return scratch.Path("Kadrix drawing.pdf"); }
    // One call scripts one opening of the print dialog, its steps run in order within that
    // opening. A dialog that comes back needs a second call.
    void Dialog(std::vector<platform::DialogScriptStep> steps) { platform::ScriptDialog(kPrintTemplate, steps); }

    ScratchFolder scratch;
    platform::PrinterSettings settings;
    platform::ScriptedMessageBoxes boxes;
    // Declared after the boxes it refers to, so it is destroyed before them.
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(PrintCommandTest, ArgumentOnePrintsAtOnceWithoutTheDialog)
{
    // At scale 1 a drawing unit is a millimetre, so this window covers a square of 100 mm on the
    // sheet.
    Print().window.Set(0, 0, 100, 100);
    Print().scale = 1;
    Print().offsetX = Print().offsetY = 0;
    // The second argument chooses the way: 1 prints at once, while the tests that pass 0 go
    // through the dialog.
    window->ExecCommand(KxCmd_PRINT::kId, 1);
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    ASSERT_TRUE(std::filesystem::exists(Pdf()));
    // The printable area starts 5 mm into the sheet; the disc's centre 50 mm right and down of it.
    const double dotsPerMm = 50 / 25.4;
    // At 50 dots an inch there are about 1.97 dots to the millimetre. The disc reaches from 30 to
    // 70 mm across the printable area, so 50 is red and 85 is white.
    const display_test::PageImage page = display_test::RenderFirstPage(Pdf(), 50);
    EXPECT_TRUE(page.RedAt(5 + 50, 5 + 50, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(5 + 85, 5 + 50, dotsPerMm));
}

TEST_F(PrintCommandTest, APrintThatCannotBeWrittenOrHasNoPrinterIsTold)
{
    RegisterDialogStrings();
    // The printer's folder is not there: the file cannot be made.
    settings.outputFolder = scratch.WidePath("absent");
    // The fixture's context was built with the folder that exists, so a new one is made from the
    // changed settings.
    PrinterRecord().context = std::make_shared<platform::PrinterContext>(settings);
    // The box comes up inside the command, so its answer has to be waiting before the command
    // runs.
    boxes.Answer(platform::MessageAnswer::Ok);
    window->ExecCommand(KxCmd_PRINT::kId, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"The drawing could not be printed to the file:\n" + scratch.WidePath("absent/Kadrix drawing.pdf"));
    // The failed print must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("absent")));

    // An empty context is how the record says there is no printer. The list of boxes keeps
    // growing, so the second message is at index 1.
    PrinterRecord().context.reset();
    boxes.Answer(platform::MessageAnswer::Ok);
    window->ExecCommand(KxCmd_PRINT::kId, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, u"No printer is installed.");
}

TEST_F(PrintCommandTest, PickedWindowInEitherOrderIsPrintedAfterTheDialogComesBack)
{
    // Fitting and centring are off so that the scale typed later is the one used.
    Print().fitToPaper = false;
    Print().center = false;
    // The area starts on another kind, because choosing Window asks for a pick only when it is a
    // change.
    Print().area = kPrintAreaExtents;
    // Choosing Window asks for it on the screen.
    Dialog({[](DialogDriver& d) { d.Choose(id::Area, 2); }});
    // Answers the second opening, after the two clicks. One to one makes a unit a millimetre.
    Dialog({[](DialogDriver& d) {
        // The picked window is shown by the area kind Window, which keeps it.
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::OffsetX), u"0.00");
        d.Type(id::PaperLength, u"1");
        d.Type(id::DrawingLength, u"1");
        d.Click(platform::kIdOk);
    }});
    // The first click is the upper right corner and the second the lower left, yet the stored
    // window must run from (10, 20) to (40, 60).
    Script({[&] { Click(40, 60); }, [&] { Click(10, 20); }});
    window->ExecCommand(KxCmd_PRINT::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    const CGeRect& picked = Print().window;
    // Clicks are placed on the screen, so the corners are compared within half a unit only.
    EXPECT_NEAR(picked.x1, 10, 0.5);
    EXPECT_NEAR(picked.y1, 20, 0.5);
    EXPECT_NEAR(picked.x2, 40, 0.5);
    EXPECT_NEAR(picked.y2, 60, 0.5);
    ASSERT_TRUE(std::filesystem::exists(Pdf()));
    // The window's left part of the disc lands at the printable corner: (30, 50) is 20 mm right of it.
    const double dotsPerMm = 50 / 25.4;
    // A drawing point (x, y) lands x - 10 mm right of and 60 - y mm below the printable corner.
    // The red probe at (25, 10) is the drawing's (35, 50), inside the disc. The white one at (40,
    // 10) is (50, 50), the disc's own centre, which the window's edge at x = 40 cuts off.
    const display_test::PageImage page = display_test::RenderFirstPage(Pdf(), 50);
    EXPECT_TRUE(page.RedAt(5 + 25, 5 + 10, dotsPerMm));
    EXPECT_TRUE(page.WhiteAt(5 + 40, 5 + 10, dotsPerMm)) << "nothing beyond the picked window";
}

TEST_F(PrintCommandTest, PreviewShowsThePageAtEightyPercentAndAcceptsOnlyPrintAndEscape)
{
    Dialog({[](DialogDriver& d) { d.Click(id::Preview); }});
    window->ExecCommand(KxCmd_PRINT::kId, 0);
    // The command has returned, but the preview stays on until another PRINT.
    ASSERT_TRUE(window->printPreview);
    CGeRect page;
    GetPrintWindowRect(Print(), page);
    const CGeRect& shown = View()->State().visibleWindow;
    // The larger of the two ratios is the tighter direction. It must be 0.8, whatever the shapes
    // of the page and the window, and the other direction shows more room.
    EXPECT_NEAR(std::max(page.Width() / shown.Width(), page.Height() / shown.Height()), 0.8, 1e-6);
    EXPECT_NEAR(shown.GetCenter().x, page.GetCenter().x, 1e-6);

    boxes.Answer(platform::MessageAnswer::Ok);
    // The refusal is told twice: by the false return and by one message box, whose answer is
    // queued above.
    EXPECT_FALSE(window->ExecCommand(KxCmd_ZOOM::kId, 0));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // PRINT leaves the preview and opens the dialog again.
    Dialog({[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    // The same call that opened the preview now ends it and opens the dialog, which is cancelled,
    // so no file may appear.
    window->ExecCommand(KxCmd_PRINT::kId, 0);
    EXPECT_FALSE(window->printPreview);
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    EXPECT_FALSE(std::filesystem::exists(Pdf())) << "cancelled";
}

TEST_F(PrintCommandTest, TypedScaleCountsInTheUnitAndKeepsPositiveLengthsOnly)
{
    // The rows build on each other, since a refused length keeps the one before. One inch to 100
    // units is 25.4 / 100 = 0.254 mm a unit. In the third row 0 is refused and 100 stays, giving 2
    // / 100 = 0.02; in the last both are refused and 0.02 remains.
    const struct {
        bool inches;
        std::u16string paper, drawing;
        double scale;
    } cases[] = {{false, u"1", u"100", 0.01},
                 {true, u"1", u"100", 0.254},
                 {false, u"2", u"0", 0.02},
                 {false, u"abc", u"-5", 0.02}};
    Print().fitToPaper = false;
    Print().ratioA = 1;
    Print().ratioB = 100;
    for (const auto& c : cases) {
        CurrentOptions().printInInches = c.inches;
        // Starts at a value the dialog must overwrite, so the 0 checked after Cancel was really
        // written.
        int answer = -1;
        Dialog({[&](DialogDriver& d) {
            d.Type(id::PaperLength, c.paper);
            d.Type(id::DrawingLength, c.drawing);
            d.Type(id::Copies, u"123");
            d.Click(platform::kIdCancel);
        }});
        // Cancel returns false, but the typed scale and copies are still expected in the settings
        // below.
        EXPECT_FALSE(PrintDialog(drawing, *View(), window->Hwnd(), answer));
        EXPECT_EQ(answer, 0);
        EXPECT_NEAR(Print().scale, c.scale, 1e-12) << Narrow(c.paper) << ":" << Narrow(c.drawing);
        EXPECT_EQ(Print().copies, 12) << "two characters count";
    }
}

TEST_F(PrintCommandTest, FitAndCentreFillThePrintableAreaAndTinyOffsetsShowAsZero)
{
    View()->Layout().print.area = kPrintAreaPaper; // a model view takes Extents instead
    Print().fitToPaper = true;
    Print().center = true;
    std::u16string offsetX;
    int answer = 0;
    Dialog({[&](DialogDriver& d) {
        // The text is read inside the step, while the dialog is open; its controls are not there
        // for the test to read later.
        offsetX = platform::GetDialogItemText(d.Dialog(), id::OffsetX);
        d.Click(platform::kIdOk);
    }});
    ASSERT_TRUE(PrintDialog(drawing, *View(), window->Hwnd(), answer));
    EXPECT_EQ(answer, kPrintNow);
    EXPECT_EQ(Print().area, kPrintAreaExtents);
    const CGeRect extents = View()->State().contentExtents;
    EXPECT_EQ(Print().window.x1, extents.x1);
    const KxPrinterRecord& printer = PrinterRecord();
    // The printable area is the sheet less its margins, in millimetres.
    const double across = printer.paper.width - printer.marginLeft - printer.marginRight;
    const double up = printer.paper.height - printer.marginTop - printer.marginBottom;
    // The smaller ratio lets the whole drawing in, with 0.2 mm kept free. In the direction that
    // decides the scale, centring then leaves 0.2 / 2 = 0.1 mm on each side, an offset small
    // enough to be shown as 0.00.
    const double scale = std::min((across - 0.2) / extents.Width(), (up - 0.2) / extents.Height());
    EXPECT_NEAR(Print().scale, scale, 1e-9);
    EXPECT_NEAR(Print().offsetX, (across - scale * extents.Width()) / 2, 1e-9);
    EXPECT_NEAR(Print().offsetY, (up - scale * extents.Height()) / 2, 1e-9);
    EXPECT_EQ(offsetX, u"0.00") << "below 0.7 mm while fitting";
}

// Each layout and the model keep their own orientation: the printer's paper shows it at each opening,
// Cancel in the set-up or in the print dialog turns nothing, and "Paysage" confirmed then OK turns
// that view only.
TEST_F(PrintCommandTest, EachLayoutAndTheModelKeepTheirOrientationAndCancelTurnsNothing)
{
    KxDbView* first = nullptr;
    KxDbView* second = nullptr;
    ASSERT_TRUE(drawing.Blocks().AddPaperSpace(u"Un", &first) && drawing.Blocks().AddPaperSpace(u"Deux", &second));
    // `tick` and `setupOk` are what is done in the set-up dialog, `printOk` how the print dialog
    // ends. `shownTicked` is the state the set-up must open with, and `landscapeAfter` the view's
    // orientation once both are closed.
    struct Run {
        const char* what;
        KxDbView* layout;
        bool tick, setupOk, printOk;
        bool shownTicked, landscapeAfter;
    };
    // The order matters, as each row relies on those before. The first layout is turned in row one
    // and must still show it in row five; the second is cancelled in rows three and four and must
    // open as portrait in row seven.
    const Run runs[] = {
        {"the first turned and printed", first, true, true, true, false, true},
        {"the model shows portrait whatever a layout printed", View(), false, false, true, false, false},
        {"a new portrait layout shows portrait; Annuler twice", second, true, false, false, false, false},
        {"Paysage confirmed, then Annuler in the print dialog", second, true, true, false, false, false},
        {"the first shows its own landscape", first, false, false, false, true, true},
        {"the model turned and printed", View(), true, true, true, false, true},
        {"the second still portrait", second, false, false, true, false, false},
        {"the model shows its own landscape", View(), false, false, false, true, true},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        // Set to the opposite of what is expected, so a set-up dialog that never opened fails the
        // check.
        bool shownTicked = !run.shownTicked;
        // Queued under its own template and used when the print dialog's Change button opens the
        // set-up inside it.
        platform::ScriptDialog(platform::kPrintSetupTemplate, {[&](DialogDriver& d) {
                                   shownTicked =
                                       platform::IsDialogButtonChecked(d.Dialog(), platform::print_setup_id::Landscape);
                                   if (run.tick)
                                       d.Check(platform::print_setup_id::Landscape, true);
                                   d.Click(run.setupOk ? platform::kIdOk : platform::kIdCancel);
                               }});
        // Taken before either dialog opens. In the row where the set-up is confirmed but the print
        // dialog cancelled, the printer has to come back to this state.
        const bool printerBefore = PrinterRecord().Landscape();
        Dialog({[](DialogDriver& d) { d.Click(id::Change); },
                [&](DialogDriver& d) { d.Click(run.printOk ? platform::kIdOk : platform::kIdCancel); }});
        int answer = 0;
        EXPECT_EQ(PrintDialog(drawing, *run.layout, window->Hwnd(), answer), run.printOk);
        EXPECT_EQ(shownTicked, run.shownTicked) << "Paysage as the view stands";
        EXPECT_EQ(run.layout->Layout().paper.orientation, run.landscapeAfter ? kPaperLandscape : kPaperPortrait);
        // Checked on Cancel only, since a confirmed print may leave the printer turned.
        if (!run.printOk) {
            EXPECT_EQ(PrinterRecord().Landscape(), printerBefore) << "Annuler leaves the printer as it was";
        }
    }
    EXPECT_EQ(second->Layout().paper.orientation, kPaperPortrait);
}

// Fitted and centred, the print has the size the dialog shows, in the middle of the printable area.
TEST_F(PrintCommandTest, AFittedAndCentredPrintHasTheShownSizeInTheMiddleOfThePage)
{
    Print().fitToPaper = true;
    Print().center = true;
    Dialog({[&](DialogDriver& d) { d.Click(platform::kIdOk); }});
    window->ExecCommand(KxCmd_PRINT::kId, 0);
    ASSERT_TRUE(std::filesystem::exists(Pdf()));
    const KxPrinterRecord& printer = PrinterRecord();
    const double across = printer.paper.width - printer.marginLeft - printer.marginRight;
    const double up = printer.paper.height - printer.marginTop - printer.marginBottom;
    // The scale is in millimetres a unit, so the disc's 20 units give its radius on paper.
    const double radius = 20 * Print().scale; // millimetres on the sheet
    // Guards the probes below: they mean something only if the fit enlarged the disc, here to more
    // than 180 mm across.
    ASSERT_GT(radius, 90) << "the disc fills the sheet's width";
    const double cx = printer.marginLeft + across / 2, cy = printer.marginTop + up / 2;
    const double dotsPerMm = 50 / 25.4;
    const display_test::PageImage page = display_test::RenderFirstPage(Pdf(), 50);
    // Just inside the edge in four directions is red, which fails if the print is shifted or too
    // small.
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {0.95, 0.0}, {-0.95, 0.0}, {0.0, 0.95}, {0.0, -0.95}})
        EXPECT_TRUE(page.RedAt(cx + dx * radius, cy + dy * radius, dotsPerMm)) << dx << ", " << dy;
    // Just outside is white, which fails if it is too large. The probe at (0.8, 0.8) lies 1.13
    // radii from the centre, so a square would not pass for the disc.
    for (const auto& [dx, dy] : {std::pair{0.0, 1.05}, {0.0, -1.05}, {0.8, 0.8}})
        EXPECT_TRUE(page.WhiteAt(cx + dx * radius, cy + dy * radius, dotsPerMm)) << dx << ", " << dy;
}

// A layer that was off when the view was built and is switched on since counts in the extents that
// are printed and zoomed to, without a regeneration.
TEST_F(PrintCommandTest, ExtentsTakeInALayerSwitchedOnSinceTheViewWasBuilt)
{
    KxDbLayer* layer = drawing.Layers().Add(u"Cotes", 7, nullptr, -3, false, true);
    ASSERT_NE(layer, nullptr);
    // Reaches from 290 to 310 across and from 190 to 210 up, well clear of the fixture's disc, so
    // each side of the extents tells which disc was counted.
    display_test::DiscEntity* far = display_test::AddDisc(*Model(), 300, 200, 10);
    far->SetLayer(layer);
    // Off while the view is built and on straight after. A second regeneration here would defeat
    // the test.
    layer->SetOn(false);
    ASSERT_TRUE(View()->Regen(nullptr));
    layer->SetOn(true);

    int answer = 0;
    Print().area = kPrintAreaExtents;
    Dialog({[](DialogDriver& d) { d.Click(platform::kIdOk); }});
    ASSERT_TRUE(PrintDialog(drawing, *View(), window->Hwnd(), answer));
    // The left side, 50 - 20 = 30, comes from the fixture's disc, and the top, 200 + 10 = 210,
    // from the far one, so both must be in the window.
    EXPECT_NEAR(Print().window.x1, 30, 1e-6);
    EXPECT_NEAR(Print().window.y2, 210, 1e-6) << "the disc of the layer switched on is printed";
    window->ExecCommand(kxCmdZoomExtents, 0);
    // This point is just inside the far corner of the extents at (310, 210), so the zoom has to
    // take in the whole disc and not only its middle.
    EXPECT_TRUE(View()->State().visibleWindow.ContainsStrict({309, 209}));

    layer->SetOn(false);
    window->ExecCommand(kxCmdZoomExtents, 0);
    // Without the far layer the zoom closes in on the first disc, which ends at 70.
    EXPECT_FALSE(View()->State().visibleWindow.ContainsStrict({300, 200})) << "switched off again";
}

// A surface's point labels print at the size they have on screen (the GUI font's 11 pixels at 96 dots
// an inch, about 8 points), every one of them, also those of the points on the edge of the extents:
// away from the sheet's edges, and fitted to the paper, where the extents leave the labels room.
TEST_F(PrintCommandTest, SurfacePointLabelsPrintWholeAtTheSizeShown)
{
    KxDbTIN* tin = NewTin(*Model());
    ASSERT_NE(tin, nullptr);
    for (int flag : {kTinShowPoints, kTinShowPointType, kTinShowPointNumbers, kTinShowPointZ})
        tin->model.flags[flag] = true;
    // All four points lie on the edge of the extents, 0 to 100 both ways, where a label is most
    // easily cut off.
    const struct {
        const char16_t* name;
        double x, y, z;
    } points[] = {{u"P1", 0, 0, 10.5}, {u"P2", 100, 0, 11.5}, {u"P3", 50, 100, 12.5}, {u"P4", 0, 60, 13.5}};
    int number = 0;
    // The number is set by hand from 1 to 4; with the name and the height, each point then has
    // three labels to look for.
    for (const auto& p : points)
        tin->model.AddPoint(p.name, p.x, p.y, p.z)->number = ++number;
    ASSERT_TRUE(View()->Regen(nullptr));
    const struct {
        const char* what;
        bool fitted;
    } cases[] = {{"one millimetre a unit, 30 mm in", false}, {"fitted to the paper and centred", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so the check that it exists speaks for this print.
        std::filesystem::remove(Pdf());
        Print().area = kPrintAreaExtents;
        Print().fitToPaper = Print().center = c.fitted;
        // These values count in the first case only; fitting works out its own scale, which the
        // check after the print expects above 1.5.
        Print().scale = 1;
        Print().offsetX = Print().offsetY = 30;
        Dialog({[](DialogDriver& d) { d.Click(platform::kIdOk); }});
        window->ExecCommand(KxCmd_PRINT::kId, 0);
        ASSERT_TRUE(std::filesystem::exists(Pdf()));
        if (c.fitted) {
            EXPECT_GT(Print().scale, 1.5) << "the drawing fills the sheet";
        }

        // Gives one height for each word found in the file, so a label that is missing or broken
        // up is not among the keys.
        const std::map<std::string, double> heights = display_test::WordHeights(Pdf());
        std::string words;
        for (const auto& [word, height] : heights)
            words += " " + word;
        for (const char* label : {"P1", "P2", "P3", "P4", "1", "2", "3", "4", "10.500", "11.500", "12.500", "13.500"}) {
            ASSERT_TRUE(heights.count(label)) << label << " is printed among" << words;
            // The same limits hold for both cases. Labels of about 8 points that grew with the
            // fitted drawing, by more than 1.5, would pass 12 and fail.
            EXPECT_GT(heights.at(label), 6) << label;
            EXPECT_LT(heights.at(label), 12) << label;
        }
    }
}

TEST_F(PrintCommandTest, ChoosingWindowEndsWithAPickOnlyWhenItWasNotChosenAlready)
{
    int answer = 0;
    // Starts on another kind, so that choosing Window is a change.
    Print().area = kPrintAreaDisplay;
    // No button is clicked: the choice itself has to close the dialog, with true and the answer
    // that asks for a pick.
    Dialog({[](DialogDriver& d) { d.Choose(id::Area, 2); }});
    EXPECT_TRUE(PrintDialog(drawing, *View(), window->Hwnd(), answer));
    EXPECT_EQ(answer, kPrintPickWindow);
    EXPECT_EQ(Print().area, kPrintAreaWindow);
    // Window is still set from the first run, so choosing it again changes nothing. The dialog
    // stays open, and it takes OK to end it with a plain print.
    Dialog({[](DialogDriver& d) {
        d.Choose(id::Area, 2);
        d.Click(platform::kIdOk);
    }});
    EXPECT_TRUE(PrintDialog(drawing, *View(), window->Hwnd(), answer));
    EXPECT_EQ(answer, kPrintNow);
}

} // namespace print_commands_test
} // namespace kx::test
