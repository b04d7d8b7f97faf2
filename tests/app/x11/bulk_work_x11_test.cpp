// A shapefile of 5,000 lines opened through "Ouvrir base externe MIF-MID, SHP" on an X server: the
// server shows the progress window with its gauge moving on while the lines are made, and the
// program answers a press on "Annuler" during the import (released away from the button, it
// cancels nothing and the import ends whole); a second run clicks "Annuler" and finds the drawing
// as it was. A drawing file of 20,000 lines opened from "Ouvrir" and added from "Ajoute dessin"
// shows its progress the same way and is cancelled by a click on "Annuler" or by Escape. The work
// is slowed while the test waits for the server's input, so that the clicks arrive during it even
// on a fast machine; the import's lines are fewer, as each of them costs far more than a line read
// from a drawing file, and are slowed more each. A large drawing opened and a large shapefile
// imported, at their own pace, show their progress painted on the screen before a second has passed
// since the file dialog's OK; the drawing's labels are read in a moment and regenerated for seconds,
// so that its progress must show while the view is rebuilt.
#include "app/model/drawing_records.h"
#include "app/shell_fixture.h"
#include "app/x11/drawing_session_x11_fixture.h"
#include "line_shapefile.h"
#include "scratch_folder.h"
#include "screen_pixels.h"

#include "platform/core/clock.h"
#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/progress_bar.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace bulk_work_x11_test {

using namespace drawing_session_x11;

constexpr int kImportLines = 5000, kFileLines = 20000;
// The Fichier menu's entries: "Ouvrir", "Ouvrir base externe MIF-MID, SHP", "Ajoute dessin".
constexpr int kOpenEntry = 1, kExternalBaseEntry = 2, kInsertEntry = 3;

// Real time, a pause longer at every reading while the test holds the work back (for a limited time:
// once the clicks had time to come, the work goes on and the test sees whether they came); each
// reading also lets the test look at the program as it is then.
class HoldingClock : public Clock {
public:
    std::uint64_t TickCountMs() const override
    {
        if (look)
            look();
        if (holding && std::chrono::steady_clock::now() < holdUntil)
            std::this_thread::sleep_for(pause);
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    std::function<void()> look;
    bool holding = true;
    std::chrono::steady_clock::time_point holdUntil;
    // Imports read the clock at every feature as they check the file and again as they make its
    // objects, drawing files at every five-hundredth of their lines: held, an import lasts 40 s.
    std::chrono::milliseconds pause{4};
};

// What the test saw of the progress window while the import ran.
struct Seen {
    bool shownOnScreen = false;
    int gaugePosition = 0; // the furthest seen: the regeneration that ends the work fills the gauge
    std::optional<int> firstGaugePosition;
    bool pressAnswered = false;
};

class BulkWorkX11Test : public DrawingSessionX11Test {
protected:
    void SetUp() override
    {
        DrawingSessionX11Test::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        line_shapefile::Write(scratch.Path("routes.shp"), kImportLines);
        previousClock = InstallService(&clock);
    }
    void TearDown() override
    {
        clock.look = nullptr;
        InstallService(previousClock);
        DrawingSessionX11Test::TearDown();
    }

    static Window* ShownProgressWindow()
    {
        for (Window* top : GetTopLevelWindows())
            if (GetWindowText(top) == u"Veuillez patienter" && IsShownOnScreen(top))
                return top;
        return nullptr;
    }
    static Window* ChildOfText(Window* parent, const std::u16string& text)
    {
        for (Window* child : GetChildren(parent))
            if (GetWindowText(child) == text)
                return child;
        return nullptr;
    }

    // Opens the file with the Fichier menu's entry; once the server shows the progress window,
    // xdotool runs the steps made from its "Annuler" button. The work is held back until done() says
    // so.
    Seen ChooseFromMenu(TMainForm& form, int entry, const std::u16string& file,
                        const std::function<std::string(Window* button)>& steps,
                        const std::function<bool(Window* button)>& done)
    {
        Seen seen;
        bool sent = false;
        // Every reading of the clock is slowed while held (the tables filled after the import too):
        // the work is held long enough for xdotool's input to come on a loaded machine, no longer.
        // An import is held through its file's check too, a reading at every feature: twice as long.
        clock.holding = true;
        clock.holdUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        clock.look = [&] {
            Window* progress = ShownProgressWindow();
            if (!progress)
                return;
            seen.shownOnScreen = true;
            Window* button = ChildOfText(progress, u"Annuler");
            if (Window* gauge = ChildOfText(progress, u"")) {
                seen.gaugePosition = std::max(seen.gaugePosition, ProgressGetPos(gauge));
                seen.firstGaugePosition = seen.firstGaugePosition.value_or(ProgressGetPos(gauge));
            }
            seen.pressAnswered = seen.pressAnswered || (button && GetCapture() == button);
            if (!sent && button) {
                sent = true;
                std::system(("DISPLAY=" + name + " xdotool" + steps(button) + " &").c_str());
            }
            if (button && done(button))
                clock.holding = false;
        };
        ScriptDialog(kOpenFileTemplate,
                     {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        ScriptMenuChoice(forms::MenuEntryId(entry));
        form.MainMenu1.Open(0); // Fichier
        clock.look = nullptr;
        clock.holding = false;
        return seen;
    }
    Seen ImportFromMenu(TMainForm& form, const std::function<std::string(Window* button)>& steps,
                        const std::function<bool(Window* button)>& done)
    {
        return ChooseFromMenu(form, kExternalBaseEntry, scratch.WidePath("routes.shp"), steps, done);
    }
    // The xdotool steps of a click in the middle of the button.
    static std::string ClickStep(Window* button)
    {
        const Rect client = GetClientRect(button);
        return MoveStep(button, {client.Width() / 2, client.Height() / 2}) + " click 1";
    }
    // A new drawing holding one line, not modified.
    static void OneLineDrawing()
    {
        CurrentView()->NewDrawing(u"");
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 10);
        EngineApi::kxPropPutBool(CurrentView()->GetDrawing(), kxPropDrawingModified, 0);
    }

    int ModelSpaceCount() const { return shell_test::EntityCount(CurrentView()->GetFirstBlock()); }

    // Whether the screen shows the progress window's caption line as the program paints it: its
    // pixels on the screen are those of the program's picture of it, its letters among them, but for a
    // few (the count that follows the caption may have moved on since). A window the program has not
    // painted shows what was under it, or the window manager's frame behind it.
    static bool CaptionPainted(const xvfb_test::ScreenPixels& screen, Window* line)
    {
        const auto picture = ComposeWindow(line);
        const Rect at = GetWindowRect(line);
        const xvfb_test::ScreenArea shown = screen.Read(at.left, at.top, picture->Width(), picture->Height());
        const auto painted = [&picture](int x, int y) {
            const Color c = picture->PixelAt(x, y);
            return std::uint32_t(RedOf(c)) << 16 | std::uint32_t(GreenOf(c)) << 8 | std::uint32_t(BlueOf(c));
        };
        const std::uint32_t background = painted(0, 0);
        int letters = 0, lettersShown = 0, differing = 0;
        for (int y = shown.top; y < shown.top + shown.height; ++y)
            for (int x = shown.left; x < shown.left + shown.width; ++x) {
                const std::uint32_t colour = painted(x - at.left, y - at.top);
                const bool same = shown.At(x, y) == colour;
                differing += !same;
                if (colour != background) {
                    ++letters;
                    lettersShown += same;
                }
            }
        constexpr int kGlyphPixels = 20;
        return lettersShown >= kGlyphPixels && differing * 4 < letters;
    }

    // Chooses the file from the Fichier menu's entry, the work at its own pace; how long after the
    // file dialog's OK the program first showed the progress window and the server first showed it
    // painted (none when it never did), and how long the whole choice took.
    struct Timed {
        std::optional<double> shownMs, paintedMs;
        double workMs = 0;
    };
    Timed TimeFromMenu(TMainForm& form, int entry, const std::u16string& file, const std::u16string& caption)
    {
        using Steady = std::chrono::steady_clock;
        const auto since = [](Steady::time_point from) {
            return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
        };
        Timed timed;
        Steady::time_point ok, nextRead;
        const xvfb_test::ScreenPixels screen(name);
        clock.holding = false;
        clock.look = [&] {
            if (timed.paintedMs || Steady::now() < nextRead)
                return;
            Window* progress = ShownProgressWindow();
            if (!progress)
                return;
            // The program shows its window as it reads the clock: the screen is read from the reading
            // after. The program waits meanwhile, so the screen is as the program left it when asked;
            // a read takes milliseconds, which the work would not have spent.
            const double at = since(ok);
            if (!timed.shownMs) {
                timed.shownMs = at;
                return;
            }
            // The caption's line, followed by the count done.
            Window* line = FindDescendant(
                progress, [&caption](Window* child) { return GetWindowText(child).starts_with(caption); });
            if (line && CaptionPainted(screen, line))
                timed.paintedMs = at;
            nextRead = Steady::now() + std::chrono::milliseconds(10);
        };
        ScriptDialog(kOpenFileTemplate,
                     {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                      [&](DialogDriver& d) {
                          ok = Steady::now();
                          d.Click(kIdOk);
                      }});
        ScriptMenuChoice(forms::MenuEntryId(entry));
        form.MainMenu1.Open(0); // Fichier
        timed.workMs = since(ok);
        clock.look = nullptr;
        return timed;
    }

    ScratchFolder scratch;
    HoldingClock clock;
    Clock* previousClock = nullptr;
};

TEST_F(BulkWorkX11Test, TheImportShowsItsProgressAnswersAPressAndACancelLeavesTheDrawingAsItWas)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";

    // Pressed on "Annuler" and released away from it: the press is answered, nothing is cancelled.
    bool pressed = false;
    const Seen whole = ImportFromMenu(
        form,
        [&](Window* button) {
            const Rect client = GetClientRect(button);
            return MoveStep(button, {client.Width() / 2, client.Height() / 2}) + " mousedown 1" +
                MoveStep(button, {client.Width() / 2, client.Height() * 4}) + " mouseup 1";
        },
        [&](Window* button) {
            pressed = pressed || GetCapture() == button;
            // Pressed, then let go, and held until the gauge moves: the window shows from the file's
            // check on, before anything is counted.
            return pressed && !(CurrentModifierKeys() & mouse_keys::Left) &&
                ProgressGetPos(ChildOfText(GetParent(button), u"")) > 0;
        });
    EXPECT_TRUE(whole.shownOnScreen) << "the server showed the progress window";
    EXPECT_GT(whole.gaugePosition, 0) << "its gauge moved on";
    EXPECT_LT(whole.firstGaugePosition.value_or(kImportLines), kImportLines) << "shown while work remained";
    EXPECT_TRUE(whole.pressAnswered) << "the press on Annuler was answered during the import";
    EXPECT_NE(LayerNode(u"SHP_routes (5000)"), nullptr) << "the import ended whole";
    EXPECT_EQ(ModelSpaceCount(), kImportLines);
    EXPECT_TRUE(IsEnabled(form.Handle()));

    // A new drawing with one line, the imported one dropped; "Annuler" clicked during the import.
    boxes.Answer(MessageAnswer::No); // "Le Dessin a été modifié": not saved
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(ModelSpaceCount(), 0);
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 10);
    const size_t windows = form.TableWindowsOpened().size();
    const Seen cancelled =
        ImportFromMenu(form, ClickStep, [](Window*) { return false; }); // held until the click ends the work
    EXPECT_TRUE(cancelled.shownOnScreen);
    EXPECT_EQ(ModelSpaceCount(), 1) << "the drawing is as it was";
    EXPECT_EQ(LayerNode(u"SHP_routes (0)"), nullptr);
    EXPECT_EQ(FindNamedObject(CurrentView()->GetDrawing(), u"SHP_routes", cTable::kLayer), nullptr);
    EXPECT_EQ(form.TableWindowsOpened().size(), windows);
    EXPECT_EQ(CurrentView()->statusBar->Panel(2).text, u"Importation annulée");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
}

TEST_F(BulkWorkX11Test, OpeningOrAddingADrawingFileShowsItsProgressAndIsCancelledByAClickOrEscape)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::u16string file = scratch.WidePath("lignes.kxd");
    ASSERT_TRUE(shell_test::WriteLineDrawing(file, kFileLines));
    clock.pause = std::chrono::milliseconds(20);

    // Opened whole: the progress shows, then the lines are all there and the panel counts them.
    OneLineDrawing();
    bool sawGauge = false;
    const Seen whole = ChooseFromMenu(
        form, kOpenEntry, file, [](Window*) { return " sleep 0"; },
        [&](Window* button) {
            sawGauge = sawGauge || ProgressGetPos(ChildOfText(GetParent(button), u"")) > 0;
            return sawGauge;
        });
    EXPECT_TRUE(whole.shownOnScreen) << "the server showed the progress window";
    EXPECT_GT(whole.gaugePosition, 0);
    EXPECT_EQ(ModelSpaceCount(), kFileLines);
    EXPECT_EQ(CurrentView()->GetDrawingName(), file);
    EXPECT_NE(LayerNode(u"0 (20000)"), nullptr) << "the layer panel counts them";

    // Cancelled: by a click on "Annuler" while opening, by Escape while adding.
    struct Case {
        const char* what;
        int entry;
        std::function<std::string(Window* button)> steps;
        const char16_t* said;
    };
    const Case cases[] = {
        {"open, Annuler", kOpenEntry, ClickStep, u"Ouverture annulée"},
        {"insert, Escape", kInsertEntry, [](Window*) { return std::string(" key Escape"); }, u"Ajout annulé"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneLineDrawing();
        const std::u16string before = CurrentView()->GetDrawingName();
        const Seen cancelled = ChooseFromMenu(form, c.entry, file, c.steps, [](Window*) { return false; });
        EXPECT_TRUE(cancelled.shownOnScreen);
        EXPECT_EQ(ModelSpaceCount(), 1) << "the drawing is as it was";
        EXPECT_EQ(CurrentView()->GetDrawingName(), before);
        EXPECT_EQ(EngineApi::kxPropGetBool(CurrentView()->GetDrawing(), kxPropDrawingModified), 0);
        EXPECT_EQ(CurrentView()->statusBar->Panel(2).text, c.said);
        EXPECT_EQ(ShownProgressWindow(), nullptr);
        EXPECT_TRUE(IsEnabled(form.Handle()));
    }
}

TEST_F(BulkWorkX11Test, ALargeDrawingOpenedOrShapefileImportedShowsItsProgressWithinASecond)
{
    constexpr int kLabels = 10'000, kLargeImportLines = 50'000;
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    // Labels of parcels: each is read in no time, and drawn glyph by glyph when the view is rebuilt.
    const std::u16string drawingFile = scratch.WidePath("grand.kxd");
    ASSERT_TRUE(shell_test::WriteDrawing(drawingFile, [](KxHandle model) {
        for (int i = 0; i < kLabels; ++i)
            EngineApi::kxBlockAddText(model, u"Parcelle 1234", (i % 200) * 40.0, (i / 200) * 5.0);
    }));
    line_shapefile::Write(scratch.Path("grandes_routes.shp"), kLargeImportLines);

    struct Case {
        const char* what;
        int entry;
        std::u16string file;
        std::u16string caption;
        std::u16string layerNode;
    };
    const Case cases[] = {
        {"open", kOpenEntry, drawingFile, u"Ouverture de grand.kxd", u"0 (10000)"},
        {"import", kExternalBaseEntry, scratch.WidePath("grandes_routes.shp"), u"Importation de grandes_routes.shp",
         u"SHP_grandes_routes (50000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Timed timed = TimeFromMenu(form, c.entry, c.file, c.caption);
        RecordProperty(std::string(c.what) + "_work_ms", std::to_string(int(timed.workMs)));
        for (auto [suffix, ms] : {std::pair{"_shown_ms", timed.shownMs}, {"_painted_ms", timed.paintedMs}})
            if (ms)
                RecordProperty(c.what + std::string(suffix), std::to_string(int(*ms)));
        if (timed.workMs >= 1000) {
            EXPECT_LT(timed.shownMs.value_or(timed.workMs), 1000) << "the work took " << timed.workMs << " ms";
            EXPECT_LT(timed.paintedMs.value_or(timed.workMs), 1000)
                << "work of " << timed.workMs << " ms showed its progress painted only after a second";
        }
        EXPECT_NE(LayerNode(c.layerNode), nullptr) << "the work ended whole";
        EXPECT_EQ(ShownProgressWindow(), nullptr);
        EXPECT_TRUE(IsEnabled(form.Handle()));
    }
}

} // namespace bulk_work_x11_test
