// Long imports, opens, inserts and conversions through the program: the engine's events held while
// the objects are made or moved (no repaint of the status bar per vertex), a progress window after
// half a second with the other windows waiting, and Escape cancelling the work with the drawing left
// as it was, whether the layer was new or an earlier import of it is being replaced, a drawing file
// was being read or the drawing's entities were being converted.
#include "app/model/model_fixture.h"
#include "app/shell_fixture.h"
#include "line_shapefile.h"
#include "scratch_folder.h"

#include "app/desktop/long_work_fixture.h"
#include "app/exchange/external_base.h"
#include "app/gis/mif_layer.h"
#include "app/gis/shapefile_layer.h"
#include "app/layer_panel/layer_manager.h"
#include "app/model/drawing_records.h"
#include "app/view/bulk_work.h"
#include "app/view/open_drawings.h"
#include "app/workspace/event_routing.h"

#include "platform/core/clock.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/tree_view.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace bulk_work_test {

using namespace platform;

// A clock that moves on by itself, stepMs at every reading, so that work seems to take its time;
// each reading also lets the test look at the program as it is then.
class WorkingClock : public Clock {
public:
    std::uint64_t TickCountMs() const override
    {
        ticks_ += stepMs;
        if (look)
            look();
        return ticks_;
    }
    std::chrono::system_clock::time_point Now() const override
    {
        return std::chrono::system_clock::time_point{} + std::chrono::milliseconds(ticks_);
    }
    std::function<void()> look;
    std::uint64_t stepMs = 10;

private:
    mutable std::uint64_t ticks_ = 0;
};

// The progress window while it is shown.
Window* ShownProgressWindow()
{
    for (Window* top : GetTopLevelWindows())
        if (GetWindowText(top) == u"Veuillez patienter" && IsVisible(top))
            return top;
    return nullptr;
}

// The position of the shown progress window's bar; nothing while none is shown.
std::optional<int> ShownProgress()
{
    Window* shown = ShownProgressWindow();
    if (!shown)
        return std::nullopt;
    int position = 0;
    for (Window* child : GetChildren(shown))
        if (GetWindowText(child).empty())
            position = std::max(position, ProgressGetPos(child));
    return position;
}

// The "Annuler" button of the shown progress window; none while none is shown.
Window* ShownCancelButton()
{
    Window* shown = ShownProgressWindow();
    if (!shown)
        return nullptr;
    for (Window* child : GetChildren(shown))
        if (GetWindowText(child) == u"Annuler")
            return child;
    return nullptr;
}

// A click on the window's middle, as the user's pointer makes it.
void ClickOn(Window* window)
{
    const Rect box = GetWindowRect(window);
    const Point at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    InjectMouseMove(at);
    InjectMouseButton(MouseButton::Left, true, at);
    InjectMouseButton(MouseButton::Left, false, at);
}

// What a test sees of the progress window each time the work looks at the clock; asked to, it
// presses Escape once the bar has moved.
struct ProgressWatch {
    bool escape = false;
    int seenPosition = 0;
    bool mainFormWaited = false, escaped = false;

    // Whether the progress window is shown.
    bool Look(Window* mainForm)
    {
        const std::optional<int> position = ShownProgress();
        if (!position)
            return false;
        seenPosition = std::max(seenPosition, *position);
        mainFormWaited = mainFormWaited || !IsEnabled(mainForm);
        if (escape && !escaped && seenPosition > 0) {
            escaped = true;
            InjectKey(key::Escape, true);
            InjectKey(key::Escape, false);
        }
        return true;
    }
};

int PropertyChangesHeard = 0;
void CountPropertyChange()
{
    ++PropertyChangesHeard;
}

class BulkWorkTest : public shell_test::MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        if (HasFatalFailure())
            return;
        previousClock = InstallService(&clock);
        shapefile = scratch.Path("routes.shp");
        line_shapefile::Write(shapefile, kLines);
        PropertyChangesHeard = 0;
        CurrentView()->AddListener(90, program_event::PropChanged, &CountPropertyChange, nullptr);
    }
    void TearDown() override
    {
        clock.look = nullptr;
        InstallService(previousClock);
        MainFormTest::TearDown();
    }
    KxHandle Import(const std::filesystem::path& file)
    {
        return ImportExternalBases(Workspace()->RunningWork(), form->Handle(), Workspace()->LayerPanel()->Tables.View(),
                                   CurrentView()->GetDrawing(), {file}, Workspace()->LayerPanel()->Tables,
                                   Workspace()->LayerPanel(), Program().generalFolder);
    }
    int ModelSpaceCount() const { return shell_test::EntityCount(CurrentView()->GetFirstBlock()); }
    bool Modified() const { return EngineApi::kxPropGetBool(CurrentView()->GetDrawing(), kxPropDrawingModified) != 0; }
    KxHandle CurrentLayer() const
    {
        return EngineApi::kxPropGetHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer);
    }

    // What a cancelled import must leave: a new drawing of one line, the file imported into it first
    // when `earlierImport` (its layer then replaced, the question answered), not modified.
    struct DrawingBefore {
        KxHandle earlier = nullptr; // the layer of the earlier import
        int count = 0;
        KxHandle current = nullptr;
        size_t windows = 0;
    };
    DrawingBefore OneLineDrawingBeforeImport(const std::filesystem::path& file, bool earlierImport)
    {
        CurrentView()->NewDrawing(u"");
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 10);
        DrawingBefore before;
        if (earlierImport) {
            before.earlier = Import(file);
            EXPECT_NE(before.earlier, nullptr);
            boxes.Answer(MessageAnswer::Yes); // "... existe déjà on remplace ?"
        }
        EngineApi::kxPropPutBool(CurrentView()->GetDrawing(), kxPropDrawingModified, 0);
        before.count = ModelSpaceCount();
        before.current = CurrentLayer();
        before.windows = form->TableWindowsOpened().size();
        return before;
    }
    void ExpectAsBefore(const DrawingBefore& before, const std::u16string& layer)
    {
        EXPECT_EQ(ModelSpaceCount(), before.count);
        EXPECT_EQ(FindNamedObject(CurrentView()->GetDrawing(), layer, cTable::kLayer), before.earlier);
        EXPECT_EQ(CurrentLayer(), before.current);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(form->TableWindowsOpened().size(), before.windows);
        EXPECT_EQ(CurrentView()->statusBar->Panel(2).text, u"Importation annulée");
    }

    static constexpr int kLines = 400;
    WorkingClock clock;
    Clock* previousClock = nullptr;
    ScratchFolder scratch;
    std::filesystem::path shapefile;
};

TEST_F(BulkWorkTest, AnImportHoldsTheEventsAndShowsItsProgressWithTheOtherWindowsWaiting)
{
    ProgressWatch watch;
    int heardWhileShown = 0, seenWhileMaking = 0;
    clock.look = [&] {
        if (!watch.Look(form->Handle()))
            return;
        heardWhileShown = PropertyChangesHeard;
        if (ModelSpaceCount() < kLines)
            seenWhileMaking = watch.seenPosition;
    };
    const KxHandle layer = Import(shapefile);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(PropertyChangesHeard, 0) << "no property event reached the program while the lines were made";
    EXPECT_EQ(heardWhileShown, 0);
    EXPECT_GT(seenWhileMaking, 0) << "the gauge moved on while the lines were made";
    EXPECT_LT(seenWhileMaking, kLines);
    EXPECT_TRUE(watch.mainFormWaited) << "the main window took no input while the work ran";
    EXPECT_TRUE(IsEnabled(form->Handle())) << "and takes it again after";
    EXPECT_EQ(ShownProgressWindow(), nullptr) << "the progress window goes with the work";
    EXPECT_EQ(ModelSpaceCount(), kLines);
}

TEST_F(BulkWorkTest, WorkShorterThanHalfASecondShowsNoProgress)
{
    clock.stepMs = 0;
    bool shown = false;
    clock.look = [&] { shown = shown || ShownProgressWindow(); };
    ASSERT_NE(Import(shapefile), nullptr);
    EXPECT_FALSE(shown);
    EXPECT_EQ(PropertyChangesHeard, 0);
    EXPECT_EQ(ModelSpaceCount(), kLines);
}

// A large shapefile is checked whole before its objects are made: its progress shows during the
// check, not after it, and Escape then stops the import before anything was made.
TEST_F(BulkWorkTest, AShapefilesProgressShowsWhileTheFileIsCheckedBeforeAnyObjectIsMade)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escaped" : "to the end");
        CurrentView()->NewDrawing(u"");
        std::optional<int> madeWhenShown;
        clock.look = [&] {
            if (madeWhenShown || !ShownProgressWindow())
                return;
            madeWhenShown = ModelSpaceCount();
            if (escape) {
                InjectKey(key::Escape, true);
                InjectKey(key::Escape, false);
            }
        };
        const KxHandle layer = Import(shapefile);
        clock.look = nullptr;
        ASSERT_TRUE(madeWhenShown.has_value());
        EXPECT_EQ(*madeWhenShown, 0) << "the progress showed once objects were made, after the check";
        EXPECT_EQ(layer == nullptr, escape);
        EXPECT_EQ(ModelSpaceCount(), escape ? 0 : kLines);
    }
}

// The caption of work on a layer of a long name (the table filled after an import) shows whole: the
// progress window is widened for it.
TEST_F(BulkWorkTest, TheProgressWindowShowsALongCaptionWhole)
{
    const std::u16string caption = u"Remplissage de la table SHP_communes_de_france_metropolitaine_et_outre_mer";
    BulkWork work(Workspace()->RunningWork(), form->Handle(), caption);
    for (int done = 0; done < 100 && !ShownProgressWindow(); ++done)
        ASSERT_TRUE(work.Step(done, 1'000'000));
    Window* shown = ShownProgressWindow();
    ASSERT_NE(shown, nullptr);
    for (int look = 0; look < 10; ++look) // the next look at the work's input shows the count
        ASSERT_TRUE(work.Step(999'999, 1'000'000));
    bool found = false;
    for (Window* child : GetChildren(shown)) {
        const std::u16string text = GetWindowText(child);
        if (text.rfind(caption, 0) != 0)
            continue;
        found = true;
        const Rect box = GetWindowRect(child);
        EXPECT_GE(box.Width(), GetWindowCanvas(child)->TextExtent(text).width) << "the caption is cut";
        EXPECT_LE(box.right, GetWindowRect(shown).right) << "the caption runs beyond the window";
    }
    EXPECT_TRUE(found);
}

// The stretches of long work that count nothing still show its progress in time: the view's
// regeneration at the end of an open, and work begun inside other work (the table filled after an
// import), which counts from the start of the outer work.
TEST_F(BulkWorkTest, ARegenerationOrInnerWorkShowsTheProgressOfWorkRunningForHalfASecond)
{
    for (int i = 0; i < 200; ++i)
        EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), i, 0, i, 10);
    bool shown = false, offered = false, escaped = false;
    int gauge = 0;
    clock.look = [&] {
        shown = shown || ShownProgressWindow();
        Window* cancel = ShownCancelButton();
        if (!cancel)
            return;
        offered = offered || IsEnabled(cancel);
        gauge = std::max(gauge, ShownProgress().value_or(0));
        if (!escaped) {
            escaped = true;
            InjectKey(key::Escape, true);
            InjectKey(key::Escape, false);
        }
    };
    {
        BulkWork work(Workspace()->RunningWork(), form->Handle(), u"Ouverture de lignes.kxd");
        EngineApi::kxDrwRegenViews(CurrentView()->GetDrawing(), nullptr);
        EXPECT_TRUE(shown) << "the regeneration's hundred steps, ten milliseconds each, showed the progress";
        EXPECT_FALSE(IsEnabled(form->Handle()));
        EXPECT_GT(gauge, 50) << "the gauge followed the regeneration";
        // The drawing was read: nothing the regeneration ending an open could put back.
        EXPECT_FALSE(offered) << "Annuler was offered";
        EXPECT_FALSE(work.Cancelled()) << "Escape was taken";
        EXPECT_EQ(shell_test::EntityCount(CurrentView()->GetFirstBlock()), 200);
    }
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(IsEnabled(form->Handle()));

    shown = false;
    clock.look = [&] { shown = shown || ShownProgressWindow(); };
    {
        BulkWork outer(Workspace()->RunningWork(), form->Handle(), u"Importation de routes.shp");
        for (int i = 0; i < 45; ++i)
            CurrentClock().TickCountMs(); // the outer work's first 450 ms, each too short to look
        BulkWork inner(Workspace()->RunningWork(), form->Handle(), u"Remplissage de la table routes");
        for (int done = 1; done <= 6 && !shown; ++done)
            EXPECT_TRUE(inner.Step(done, 100));
        EXPECT_TRUE(shown) << "the inner work showed its progress half a second after the outer began";
    }
    EXPECT_EQ(ShownProgressWindow(), nullptr);
}

// Escape pressed once the gauge moved, some objects made: everything made goes again.
TEST_F(BulkWorkTest, EscapeCancelsAnImportAndLeavesTheDrawingAsItWas)
{
    const std::filesystem::path mif = scratch.Path("routes.mif");
    {
        // The same lines as a MIF/MID pair, written by the program's own export.
        ASSERT_NE(Import(shapefile), nullptr);
        const KxHandle lines = FindNamedObject(CurrentView()->GetDrawing(), u"SHP_routes", cTable::kLayer);
        std::vector<KxHandle> entities;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
             e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
            entities.push_back(e);
        ASSERT_TRUE(ExportMifLayer(lines, entities, mif, {}, u"").message.empty());
        CurrentView()->NewDrawing(u"");
    }
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::u16string layer;
        bool earlierImport;
    };
    const Case cases[] = {{"a new shapefile layer", shapefile, u"SHP_routes", false},
                          {"a shapefile layer imported again", shapefile, u"SHP_routes", true},
                          {"a new MIF layer", mif, u"MIF_routes", false},
                          {"a MIF layer imported again", mif, u"MIF_routes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawingBefore before = OneLineDrawingBeforeImport(c.file, c.earlierImport);
        int made = 0;
        ProgressWatch watch{.escape = true};
        clock.look = [&] {
            made = std::max(made, ModelSpaceCount() - before.count);
            watch.Look(form->Handle());
        };
        EXPECT_EQ(Import(c.file), nullptr);
        clock.look = nullptr;
        EXPECT_GT(made, 0) << "objects were made before the work was cancelled";
        EXPECT_LT(made, kLines);
        ExpectAsBefore(before, c.layer);
    }
}

// "Annuler" clicked, or Escape pressed, as the views are regenerated at the end of an import (the first
// step the status bar shows "Regénération ..."): the regeneration stops and the import is taken back
// as one cancelled while reading, a replaced layer's entities shown again.
TEST_F(BulkWorkTest, AnnulerOrEscapeDuringTheRegenerationEndingAnImportTakesItBack)
{
    struct Case {
        const char* what;
        bool earlierImport, escape;
    };
    const Case cases[] = {{"a new layer, Annuler clicked", false, false},
                          {"a layer imported again, Annuler clicked", true, false},
                          {"a new layer, Escape", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawingBefore before = OneLineDrawingBeforeImport(shapefile, c.earlierImport);
        bool pressed = false;
        clock.look = [&] {
            Window* cancel = ShownCancelButton();
            if (pressed || !cancel || CurrentView()->statusBar->Panel(2).text != u"Regénération ...")
                return;
            pressed = true;
            EXPECT_TRUE(IsEnabled(cancel)) << "the import can still be taken back";
            EXPECT_EQ(ModelSpaceCount(), before.count + kLines) << "every line was made";
            if (c.escape) {
                InjectKey(key::Escape, true);
                InjectKey(key::Escape, false);
            } else {
                ClickOn(cancel);
            }
        };
        EXPECT_EQ(Import(shapefile), nullptr);
        clock.look = nullptr;
        ASSERT_TRUE(pressed) << "the regeneration showed in the status bar under the progress window";
        ExpectAsBefore(before, u"SHP_routes");
        int erased = 0;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
             e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
            erased += EngineApi::kxPropGetBool(e, kxPropEntErased) != 0;
        EXPECT_EQ(erased, 0) << "the replaced layer's lines are back";
        // The view shows the drawing as it is: painting it meets no entity that went.
        CurrentView()->Redraw();
        ProcessMessages();
    }
}

// A drawing file opened or added from the menu's actions: its progress shows as the engine reads it
// and the whole file comes in; Escape pressed while the progress shows stops the reading, and the
// drawing, its name, its modified mark and its layer panel are as they were, with no message.
TEST_F(BulkWorkTest, EscapeCancelsTheOpenOrTheInsertOfADrawingFile)
{
    const std::u16string file = scratch.WidePath("lines.kxd");
    ASSERT_TRUE(shell_test::WriteLineDrawing(file, kLines));
    struct Case {
        const char* what;
        const char16_t* action;
        int wholeCount; // the lines in model space after the whole file came in
        const char16_t* cancelledText;
    };
    const Case cases[] = {{"open", u"fOuvrir", kLines, u"Ouverture annulée"},
                          {"insert", u"fAddDrw", kLines + 1, u"Ajout annulé"}};
    const auto firstLayerNode = [] {
        Window* tree = Workspace()->LayerPanel()->Tree();
        return TreeGetItemText(tree, TreeGetChild(tree, TreeGetRoot(tree)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool escape : {false, true}) {
            CurrentView()->NewDrawing(u"");
            EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 10, 10);
            EngineApi::kxPropPutBool(CurrentView()->GetDrawing(), kxPropDrawingModified, 0);
            Workspace()->LayerPanel()->RefreshLayers(1);
            const std::u16string name = CurrentView()->GetDrawingName();
            const std::u16string panel = firstLayerNode();
            ProgressWatch watch{.escape = escape};
            clock.look = [&] { watch.Look(form->Handle()); };
            ScriptDialog(kOpenFileTemplate,
                         {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file); },
                          [](DialogDriver& d) { d.Click(kIdOk); }});
            Workspace()->FindAction(c.action).Execute();
            clock.look = nullptr;
            EXPECT_GT(watch.seenPosition, 0) << "the gauge moved on as the lines were read";
            EXPECT_TRUE(watch.mainFormWaited);
            EXPECT_EQ(ShownProgressWindow(), nullptr);
            if (!escape) {
                EXPECT_EQ(ModelSpaceCount(), c.wholeCount);
                continue;
            }
            EXPECT_LT(watch.seenPosition, kLines) << "the reading stopped before its end";
            EXPECT_EQ(ModelSpaceCount(), 1) << "the drawing is as it was";
            EXPECT_EQ(CurrentView()->GetDrawingName(), name);
            EXPECT_FALSE(Modified());
            EXPECT_EQ(firstLayerNode(), panel) << "the layer panel still shows the line";
            EXPECT_EQ(CurrentView()->statusBar->Panel(2).text, c.cancelledText);
        }
    }
}

// A drawing near Paris in Lambert 93 to convert to the conic zone 49: a line, a turned text, a
// block reference and many short polylines after them (the conversion moves polylines last).
struct DrawingToConvert {
    explicit DrawingToConvert(int polylines)
    {
        CurrentView()->NewDrawing(u"");
        const KxHandle block = CurrentView()->GetFirstBlock();
        line = EngineApi::kxBlockAddLine(block, kX, kY, kX + 8, kY + 3);
        text = EngineApi::kxBlockAddText(block, u"Borne 12", kX, kY + 10);
        EngineApi::kxPropPutFloat(text, kxPropTextAngle, 0.7);
        const KxHandle borne = EngineApi::kxDrwAddBlock(CurrentView()->GetDrawing(), u"BORNE", 0, 0);
        EngineApi::kxBlockAddCircle(borne, 0, 0, 0.5, 0);
        reference = EngineApi::kxBlockAddBlockRef(block, borne, kX + 20, kY, 1, 0);
        for (int i = 0; i < polylines; ++i) {
            const KxHandle polyline = EngineApi::kxBlockAddPolyline(block, 0, 0, 0);
            EngineApi::kxPlineAddVer(polyline, nullptr, kX + i, kY - 10);
            EngineApi::kxPlineAddVer(polyline, nullptr, kX + i, kY - 20);
            last = polyline;
        }
        CurrentView()->converter.SetSource(u"LAMB93");
        CurrentView()->converter.SetDestination(u"CC49");
        // Shown once, as a drawing the user converts is.
        CurrentView()->Regen(nullptr);
        EngineApi::kxPropPutBool(CurrentView()->GetDrawing(), kxPropDrawingModified, 0);
    }
    // Where the conversion takes the point; the point itself when it does not convert.
    static std::pair<double, double> Converted(double x, double y)
    {
        double cx = x, cy = y;
        EXPECT_EQ(CurrentView()->converter.ConvertPoint(x, y, cx, cy), 1);
        return {cx, cy};
    }
    // The defining points of the line, the text, the reference and the last polyline.
    static std::vector<double> Points(std::initializer_list<KxHandle> entities)
    {
        std::vector<double> points;
        for (KxHandle entity : entities) {
            int typeCode = 0, pathEnd = 0;
            std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(entity, typeCode));
            double x = 0, y = 0;
            for (int i = 0, next = wrapper->GetVertex(0, x, y, nullptr, pathEnd); next != -1;
                 i = next, next = wrapper->GetVertex(i, x, y, nullptr, pathEnd))
                points.insert(points.end(), {x, y});
        }
        return points;
    }
    std::vector<double> Points() const { return Points({line, text, reference, last}); }

    static constexpr double kX = 652000, kY = 6862000;
    KxHandle line = nullptr, text = nullptr, reference = nullptr, last = nullptr;
};

// "Transforme le plan" of the coordinate-system menu: the conversion holds the engine's events and
// shows its progress with the other windows waiting, then every entity lies in the conic zone; Escape
// while the progress shows stops it with the drawing as the engine writes it, unmodified, and
// "Conversion annulée" said on the status bar, no message.
TEST_F(BulkWorkTest, ConvertingTheDrawingShowsItsProgressAndEscapePutsEveryEntityBack)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escaped" : "to the end");
        const DrawingToConvert drawing(kLines);
        const std::vector<unsigned char> before = model_test::DrawingImage(CurrentView()->GetDrawing());
        const std::vector<double> points = drawing.Points();
        std::vector<double> expected;
        for (size_t i = 0; i < points.size(); i += 2) {
            const auto [x, y] = DrawingToConvert::Converted(points[i], points[i + 1]);
            expected.insert(expected.end(), {x, y});
        }
        PropertyChangesHeard = 0;
        int heardWhileShown = -1;
        ProgressWatch watch{.escape = escape};
        clock.look = [&] {
            if (watch.Look(form->Handle()))
                heardWhileShown = PropertyChangesHeard;
        };
        Workspace()->asSysCoordMenuItems2Click();
        clock.look = nullptr;
        EXPECT_GT(watch.seenPosition, 0) << "the gauge moved on as the entities were converted";
        EXPECT_TRUE(watch.mainFormWaited);
        EXPECT_EQ(heardWhileShown, 0) << "no property event reached the program while the entities moved";
        EXPECT_EQ(ShownProgressWindow(), nullptr);
        EXPECT_TRUE(IsEnabled(form->Handle()));
        EXPECT_TRUE(boxes.Shown().empty());
        if (escape) {
            EXPECT_LT(watch.seenPosition, kLines) << "the conversion stopped before its end";
            EXPECT_EQ(drawing.Points(), points);
            EXPECT_TRUE(model_test::DrawingImage(CurrentView()->GetDrawing()) == before) << "the drawing changed";
            EXPECT_EQ(EngineApi::kxPropGetBool(CurrentView()->GetDrawing(), kxPropDrawingModified), 0);
            EXPECT_EQ(CurrentView()->statusBar->Panel(2).text, u"Conversion annulée");
            continue;
        }
        const std::vector<double> converted = drawing.Points();
        ASSERT_EQ(converted.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(converted[i], expected[i], 0.001) << i;
        EXPECT_NE(EngineApi::kxPropGetBool(CurrentView()->GetDrawing(), kxPropDrawingModified), 0);
    }
}

// A conversion that fails part way leaves the drawing as it was and says so.
TEST_F(BulkWorkTest, AConversionThatFailsPartWayLeavesTheDrawingAndSaysSo)
{
    const DrawingToConvert drawing(20);
    const std::vector<unsigned char> before = model_test::DrawingImage(CurrentView()->GetDrawing());
    boxes.Answer(MessageAnswer::Ok);
    {
        LongWorkStarter works;
        const long_work_fixture::FailingWorks failing(15, works);
        EXPECT_EQ(CurrentView()->ConvertDrawing(CurrentView()->converter, works), 0);
    }
    EXPECT_EQ(ShownTexts(),
              std::vector<std::u16string>{u"La conversion du dessin a échoué : le dessin est resté tel qu'il était."});
    EXPECT_TRUE(model_test::DrawingImage(CurrentView()->GetDrawing()) == before) << "the drawing changed";
}

} // namespace bulk_work_test
