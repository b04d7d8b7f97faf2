// The hatch dialogs, driven headless: the pattern list read from the engine's pattern file, the
// choice kept between openings, another file picked, the preview's pixels, the density text and what
// OK and Cancel leave in the command's parameters or the caller's name.
#include "commands/hatch_dialog_hook.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/hatch_dialog.h"
#include "dialogs/hatch_pattern_list.h"
#include "dialogs/select_hatch_pattern_dialog.h"

#include "database/drawing.h"
#include "engine/foundation/window_system_fixture.h"
#include "entities/hatch.h"
#include "foundation/engine_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/core/utf.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "scratch_folder.h"

#include <cmath>
#include <numbers>
#include <set>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace hatch_dialogs_test {

using namespace kx;
using platform::DialogDriver;
namespace hid = hatch_dialog_id;
namespace sid = select_hatch_pattern_id;

namespace {

// Lines that are no headers around three patterns, one of them with no families to load; CR LF ends.
constexpr char kSurveyPatterns[] = "; survey patterns\r\n"
                                   "*GRID,Square grid\r\n"
                                   "0, 0,0, 0,1\r\n"
                                   "90, 0,0, 0,1\r\n"
                                   "\r\n"
                                   " *INDENTED,not a header\r\n"
                                   "*diag,Diagonal lines\r\n"
                                   "45, 0,0, 0,2\r\n"
                                   "\r\n"
                                   "*EMPTY,no families\r\n";
// One pattern and plain LF ends, against the CR LF of the survey file. With the solid item on top
// it gives a list of two, so an index of 2 or 3 kept from the survey file is out of its range.
constexpr char kShortPatterns[] = "*LINES,Horizontal lines\n0, 0,0, 0,1\n";

// The topic starts at -1, so a handler that never ran cannot pass for topic 34. The count tells a
// second call from what the first one left behind.
struct HelpCall {
    void* handle = nullptr;
    int topic = -1;
    int count = 0;
};
// Kept at namespace scope because the help handler is registered as a plain function and has no
// other place to leave its result. It outlives a test, so the help test clears it first.
HelpCall g_hatchHelp;

void RecordHatchHelp(void* handle, int topic)
{
    // The right side is built in full before the assignment, so the count read here is still the
    // old one and goes up by one with each call.
    g_hatchHelp = {handle, topic, g_hatchHelp.count + 1};
}

// Reads the items in the order the combo box holds them, which lets a test check the sorting as
// well as the content.
std::vector<std::u16string> ComboTexts(platform::Window* combo)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < platform::ComboGetCount(combo); ++i)
        texts.push_back(platform::ComboGetText(combo, i));
    return texts;
}

// The distinct colours inside the preview, a few pixels off its edges.
std::set<platform::Color> PreviewColours(DialogDriver& d, int item)
{
    // The window is brought up to date before its surface is read, so the pixels belong to the
    // pattern chosen by the step before and not to the previous one.
    platform::UpdateWindow(d.Item(item));
    std::set<platform::Color> colours;
    // Without a surface the set stays empty. The tests expect one or two colours, so a preview
    // that was never drawn fails them.
    const auto surface = platform::GetWindowSurface(d.Item(item));
    if (!surface)
        return colours;
    // Three pixels are left out on each side, so that a frame around the preview does not count as
    // a colour. A surface of six pixels or less in either direction gives an empty set.
    for (int y = 3; y < surface->Height() - 3; ++y)
        for (int x = 3; x < surface->Width() - 3; ++x)
            colours.insert(surface->PixelAt(x, y));
    return colours;
}

// Each test starts with a fresh drawing, fresh parameters and a folder holding both pattern files,
// with the survey file as the current one. A dialog call returns only when the dialog has closed,
// so its script has to be queued before the call, and the expectations inside the steps run while
// it is open.
class HatchDialogsTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        drawing.InitDefaults();
        scratch.Write("survey.pat", kSurveyPatterns);
        scratch.Write("short.pat", kShortPatterns);
        // The path lives in the engine's settings, not in the fixture. The dialogs read it there
        // and also write it when another file is picked, which is why the teardown resets the
        // engine context.
        CurrentSettings().hatchPatternFile = scratch.WidePath("survey.pat");
        // The sides differ on purpose: the density is worked out from the larger one, 100, and a
        // dialog that took the height of 40 would show another number.
        params.boundaryExtents.Set(0, 0, 100, 40);
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // Loads GRID from the same file the dialog reads and asks the hatch for its size, so the
    // density test needs no fixed number of its own. The hatch belongs to no drawing.
    double GridSize()
    {
        KxDbHatch hatch(nullptr);
        hatch.LoadPatternFromFile(u"GRID", scratch.WidePath("survey.pat"), false);
        return hatch.PatternSize();
    }
    // Queues the steps for the hatch dialog's template, then opens it over the fixture's
    // parameters. They are not reset between calls, so a second call in one test starts from what
    // the first one left. The result is true after OK and false after Cancel or closing.
    bool Hatch(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kHatchTemplate, std::move(steps));
        return HatchDialog(nullptr, params, &drawing);
    }
    // The same for the selection dialog. The name goes both ways: it picks the item shown at
    // opening and receives the choice on OK.
    bool Select(std::u16string& name, std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kSelectHatchPatternTemplate, std::move(steps));
        return SelectHatchPatternDialog(nullptr, &drawing, name);
    }
    // The file dialog answers with the path, or is cancelled.
    static void ScriptFileChoice(std::u16string path)
    {
        // An empty path stands for a cancelled choice, answered with Escape.
        if (path.empty()) {
            platform::ScriptDialog(platform::kOpenFileTemplate,
                                   {[](DialogDriver& d) { d.Press(platform::key::Escape); }});
            return;
        }
        // The path is captured by value, because the steps run after this function has returned.
        // Typing and Return are separate steps, so the name is in its field before the dialog is
        // accepted.
        platform::ScriptDialog(platform::kOpenFileTemplate,
                               {[path](DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, path); },
                                [](DialogDriver& d) { d.Press(platform::key::Return); }});
    }

    KxDbDrawing drawing;
    KxHatchParams params;
    ScratchFolder scratch;
};

// Needs no window and so does without the fixture: the list is built from the file named in the
// settings. The items come in the file's order here; the dialogs sort them when they show them.
TEST(HatchPatternList, ItemsAreTheFilesHeadersUnderTheSolidItem)
{
    ScratchFolder scratch;
    const std::string longName(300, 'L');
    scratch.Write("survey.pat", kSurveyPatterns);
    // The header line is 305 characters long: the asterisk, 300 letters and ",cut". The first
    // piece of 254 leaves 253 letters after the asterisk. The other 51 characters do not start
    // with an asterisk and so add no item. The last header has no line end and must still be
    // found.
    scratch.Write("long.pat", "*" + longName + ",cut\n0, 0,0, 0,1\n*NEXT,x");
    const struct {
        const char* file;
        std::vector<std::u16string> items;
    } cases[] = {
        {"survey.pat", {u"  *SOLID*", u"GRID,Square grid", u"diag,Diagonal lines", u"EMPTY,no families"}},
        // The first piece of the long header is 254 characters, its asterisk included.
        {"long.pat", {u"  *SOLID*", std::u16string(253, u'L'), u"NEXT,x"}},
        {"missing.pat", {u"  *SOLID*"}},
    };
    for (const auto& test : cases) {
        CurrentSettings().hatchPatternFile = scratch.WidePath(test.file);
        EXPECT_EQ(PatternListItems(), test.items) << test.file;
    }
    // The test works outside the fixture, so it has to put the settings back itself. The names
    // checked below are taken from the item text alone.
    ResetEngineContext();

    // The name is what stands before the comma, or the whole text when there is none. A comma in
    // front gives an empty name, and the solid item loses its spaces and asterisks.
    for (auto [item, name] : {std::pair<std::u16string_view, std::u16string_view>{u"  *SOLID*", u"SOLID"},
                              {u"GRID,Square grid", u"GRID"},
                              {u"NOCOMMA", u"NOCOMMA"},
                              {u",blank name", u""}})
        EXPECT_EQ(PatternNameOfItem(item), name) << platform::Utf16ToUtf8(item);
}

TEST_F(HatchDialogsTest, OpensOnTheRememberedPatternWithItsTexts)
{
    // The parameters hold radians and the dialog shows degrees, so pi / 2 must appear as 90.0.
    params.angle = std::numbers::pi / 2;
    params.scale = 2;
    RememberedPatternIndex() = 0;
    EXPECT_FALSE(Hatch({[this](DialogDriver& d) {
        auto text = [&d](int item) { return platform::GetDialogItemText(d.Dialog(), item); };
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Hatch");
        EXPECT_EQ(text(hid::File), scratch.WidePath("survey.pat"));
        EXPECT_EQ(text(hid::PatternLabel), u"Pattern :");
        EXPECT_EQ(text(hid::AngleLabel), u"Angle :");
        EXPECT_EQ(text(hid::Angle), u"90.0");
        EXPECT_EQ(text(hid::Scale), u"2.0");
        EXPECT_EQ(ComboTexts(d.Item(hid::Pattern)),
                  (std::vector<std::u16string>{u"  *SOLID*", u"diag,Diagonal lines", u"EMPTY,no families",
                                               u"GRID,Square grid"}))
            << "sorted without regard to case, the solid item first";
        EXPECT_EQ(platform::ComboGetCurSel(d.Item(hid::Pattern)), 0);
        EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Angle)))
            << "no angle for a solid fill";
        EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Scale)));
        // The density text for a solid fill is a single space, not an empty string.
        EXPECT_EQ(text(hid::Density), u" ");
        d.Click(platform::kIdCancel);
    }}));
    // The file's path reaches the parameters even though the dialog was cancelled.
    EXPECT_EQ(params.patternFile, scratch.WidePath("survey.pat"));
}

TEST_F(HatchDialogsTest, DensityFollowsTheScaleAsItIsTyped)
{
    // The expected densities divide by this size, so the test stops here when the pattern did not
    // load.
    const double size = GridSize();
    ASSERT_GT(size, 0);
    auto density = [](DialogDriver& d) { return platform::GetDialogItemText(d.Dialog(), hid::Density); };
    auto ratio = [](double value) { return u"Density = " + FormatReal(value, 5); };
    // Each change is checked in the step after it. The density is the larger side divided by the
    // pattern's size and by the scale: with a size of 5, a scale of 4 would give 100 / 5 / 4 = 5.
    std::vector<platform::DialogScriptStep> steps{
        [](DialogDriver& d) { d.ChooseText(hid::Pattern, u"GRID,Square grid"); },
        [&](DialogDriver& d) {
            EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Scale)));
            EXPECT_EQ(density(d), ratio(100 / size / 1)) << "the larger side of the boundary";
            d.Type(hid::Scale, u"4");
        },
        [&](DialogDriver& d) { EXPECT_EQ(density(d), ratio(100 / size / 4)); }};
    // Zero, a negative number and text that is no number all give the stars. The loop variable is
    // captured by value because the steps run only after the loop has ended.
    for (const char16_t* refused : {u"0", u"-2", u"abc"}) {
        steps.push_back([refused](DialogDriver& d) { d.Type(hid::Scale, refused); });
        steps.push_back([&, refused](DialogDriver& d) {
            EXPECT_EQ(density(d), u"Density = ***") << platform::Utf16ToUtf8(refused);
        });
    }
    steps.push_back([](DialogDriver& d) { d.ChooseText(hid::Pattern, u"  *SOLID*"); });
    steps.push_back([&](DialogDriver& d) {
        EXPECT_EQ(density(d), u" ") << "a solid fill keeps no size of the pattern before";
        d.ChooseText(hid::Pattern, u"GRID,Square grid");
    });
    // The scale field still holds the refused text from the loop, so a good value is typed before
    // OK. The angle of -90 degrees is stored as 270, which is 1.5 pi.
    steps.push_back([](DialogDriver& d) {
        d.Type(hid::Scale, u"2.5");
        d.Type(hid::Angle, u"-90");
        d.Click(platform::kIdOk);
    });
    EXPECT_TRUE(Hatch(std::move(steps)));
    EXPECT_EQ(params.patternName, u"GRID") << "the pattern's name, as the pattern file is searched for";
    EXPECT_EQ(params.scale, 2.5);
    EXPECT_NEAR(params.angle, 1.5 * std::numbers::pi, 1e-12) << "brought into one turn";
    // The index counts in the sorted list, where GRID comes last after the solid item, diag and
    // EMPTY. In the file GRID is the first pattern.
    EXPECT_EQ(RememberedPatternIndex(), 3);
}

TEST_F(HatchDialogsTest, OkKeepsAScaleBelowZeroAndAnUnreadableAngle)
{
    params.scale = 3;
    params.angle = 1;
    // Index 1 is diag in the sorted list. It is set here so that the dialog opens on a pattern
    // with the scale and angle fields enabled.
    RememberedPatternIndex() = 1;
    EXPECT_TRUE(Hatch({[](DialogDriver& d) {
        EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Angle)))
            << "a pattern is selected at opening";
        d.Type(hid::Scale, u"-1");
        // Some number readers accept "nan" as a value. Here it counts as unreadable, and the angle
        // of 1 stays.
        d.Type(hid::Angle, u"nan");
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(params.scale, 3);
    EXPECT_EQ(params.angle, 1);
    EXPECT_EQ(params.patternName, u"diag") << "the item shown at opening is the one taken";

    // The parameters still hold the scale of 3 from the first run, so the 0 found afterwards can
    // only come from this one.
    EXPECT_TRUE(Hatch({[](DialogDriver& d) {
        d.Type(hid::Scale, u"0");
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(params.scale, 0) << "0 is stored; the hatch refuses it when it is made";
}

TEST_F(HatchDialogsTest, AMissingPatternFileIsAskedForFirst)
{
    CurrentSettings().hatchPatternFile = scratch.WidePath("gone.pat");
    // Only the file dialog gets a script: with the choice cancelled, the hatch dialog never opens
    // and would leave its own script unused.
    ScriptFileChoice({});
    EXPECT_FALSE(HatchDialog(nullptr, params, &drawing)) << "cancelled before the dialog opens";
    EXPECT_EQ(CurrentSettings().hatchPatternFile, scratch.WidePath("gone.pat"));

    // Queued before the hatch dialog's script, since the file is asked for before that dialog
    // opens. The picked path must end up in the settings as well as in the parameters.
    ScriptFileChoice(scratch.WidePath("short.pat"));
    EXPECT_TRUE(Hatch({[this](DialogDriver& d) {
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), hid::File), scratch.WidePath("short.pat"));
        EXPECT_EQ(platform::ComboGetCount(d.Item(hid::Pattern)), 2);
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(CurrentSettings().hatchPatternFile, scratch.WidePath("short.pat"));
    EXPECT_EQ(params.patternFile, scratch.WidePath("short.pat"));
}

TEST_F(HatchDialogsTest, AnotherFileStartsAtItsFirstItem)
{
    RememberedPatternIndex() = 3;
    EXPECT_TRUE(Hatch({[](DialogDriver& d) {
                           EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Scale)));
                           // The answer is queued right before the click, because the click is
                           // what opens the file dialog. What came of it is checked in the next
                           // step.
                           ScriptFileChoice({});
                           d.Click(hid::PickFile);
                       },
                       [this](DialogDriver& d) {
                           EXPECT_EQ(platform::ComboGetCount(d.Item(hid::Pattern)), 4)
                               << "a cancelled choice keeps the list";
                           EXPECT_EQ(platform::ComboGetCurSel(d.Item(hid::Pattern)), 3);
                           ScriptFileChoice(scratch.WidePath("short.pat"));
                           d.Click(hid::PickFile);
                       },
                       [this](DialogDriver& d) {
                           EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), hid::File), scratch.WidePath("short.pat"));
                           EXPECT_EQ(ComboTexts(d.Item(hid::Pattern)),
                                     (std::vector<std::u16string>{u"  *SOLID*", u"LINES,Horizontal lines"}));
                           // The index of 3 from the longer list is not carried over. The new list
                           // starts on the solid item, which also disables the angle and scale
                           // that were enabled before.
                           EXPECT_EQ(platform::ComboGetCurSel(d.Item(hid::Pattern)), 0);
                           EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Angle)));
                           EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), hid::Scale)));
                           d.Click(platform::kIdOk);
                       }}));
    EXPECT_EQ(params.patternName, u"SOLID");
    EXPECT_EQ(RememberedPatternIndex(), 0);

    // The index kept from a longer file falls back to the first item of a shorter one.
    RememberedPatternIndex() = 3;
    // The settings still name the short file, whose list has two items, so index 3 does not exist.
    EXPECT_FALSE(Hatch({[](DialogDriver& d) {
        EXPECT_EQ(platform::ComboGetCurSel(d.Item(hid::Pattern)), 0);
        d.Close();
    }}));
    // The dialog was closed without OK, yet the index is 0 now: falling back at opening already
    // replaces the kept one.
    EXPECT_EQ(RememberedPatternIndex(), 0);
}

TEST_F(HatchDialogsTest, PreviewShowsLinesForAPatternAndAFillOtherwise)
{
    // Declared outside the steps because the later ones compare their colours with those of the
    // first. No index is set, so the test counts on the dialog opening on the solid item.
    std::set<platform::Color> solid;
    EXPECT_FALSE(Hatch({[&](DialogDriver& d) {
                            solid = PreviewColours(d, hid::Preview);
                            EXPECT_EQ(solid.size(), 1u) << "one fill over the whole preview";
                            d.ChooseText(hid::Pattern, u"GRID,Square grid");
                        },
                        [&](DialogDriver& d) {
                            const std::set<platform::Color> grid = PreviewColours(d, hid::Preview);
                            EXPECT_EQ(grid.size(), 2u) << "lines over the background";
                            EXPECT_TRUE(grid.contains(*solid.begin())) << "the lines in the fill's colour";
                            d.ChooseText(hid::Pattern, u"EMPTY,no families");
                        },
                        [&](DialogDriver& d) {
                            // EMPTY has a header but no line families. Comparing the whole set,
                            // not only its size, shows that the fill has the same colour as the
                            // solid item.
                            EXPECT_EQ(PreviewColours(d, hid::Preview), solid)
                                << "a pattern that does not load shows solid";
                            d.Click(platform::kIdCancel);
                        }}));
}

TEST_F(HatchDialogsTest, HelpRaisesTopic34WithTheDrawing)
{
    RegisterHostEvent<HostEvent::Help>(&RecordHatchHelp);
    // Cleared so that the counts below start from zero whatever ran before.
    g_hatchHelp = {};
    EXPECT_FALSE(Hatch({[](DialogDriver& d) { d.Click(hid::Help); },
                        [this](DialogDriver& d) {
                            EXPECT_EQ(g_hatchHelp.count, 1);
                            EXPECT_EQ(g_hatchHelp.handle, static_cast<void*>(&drawing));
                            EXPECT_EQ(g_hatchHelp.topic, 34);
                            d.Click(platform::kIdCancel);
                        }}));
    std::u16string name;
    EXPECT_FALSE(Select(name,
                        {[](DialogDriver& d) { d.Click(sid::Help); },
                         [](DialogDriver& d) {
                             // The count goes on from the first dialog, so 2 means that this click
                             // raised exactly one more event, with the same topic.
                             EXPECT_EQ(g_hatchHelp.count, 2);
                             EXPECT_EQ(g_hatchHelp.topic, 34);
                             d.Click(platform::kIdCancel);
                         }}));
}

TEST_F(HatchDialogsTest, SelectStartsOnTheGivenNameAndHandsBackTheChoice)
{
    // Index 2 is EMPTY in the sorted list. The dialog must open on diag all the same: the name it
    // is given goes before the kept index.
    RememberedPatternIndex() = 2;
    std::u16string name = u"DIAG";
    EXPECT_TRUE(
        Select(name,
               {[](DialogDriver& d) {
                    EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Select Hatch Patten");
                    EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), sid::PatternLabel), u"Available Patterns");
                    platform::Window* list = d.Item(sid::Patterns);
                    EXPECT_EQ(platform::ListGetText(list, platform::ListGetCurSel(list)), u"diag,Diagonal lines")
                        << "found without regard to case";
                    EXPECT_EQ(PreviewColours(d, sid::Preview).size(), 2u);
                    d.ChooseText(sid::Patterns, u"GRID,Square grid");
                },
                [](DialogDriver& d) { d.Click(platform::kIdOk); }}));
    EXPECT_EQ(name, u"GRID");
    // The selection dialog stores its choice in the same index the hatch dialog opens with.
    EXPECT_EQ(RememberedPatternIndex(), 3);

    // The solid item is selected before Cancel, so a dialog that wrote the name on selection would
    // be noticed.
    EXPECT_FALSE(Select(name,
                        {[](DialogDriver& d) { d.ChooseText(sid::Patterns, u"  *SOLID*"); },
                         [](DialogDriver& d) { d.Click(platform::kIdCancel); }}));
    EXPECT_EQ(name, u"GRID") << "Cancel leaves the name";

    // A pattern the file does not hold opens on the first item and comes back as it was.
    name = u"CUSTOM";
    // The first item is only shown here, not chosen. OK must not turn the unknown name into SOLID.
    EXPECT_TRUE(Select(name, {[](DialogDriver& d) {
                           EXPECT_EQ(platform::ListGetCurSel(d.Item(sid::Patterns)), 0);
                           d.Click(platform::kIdOk);
                       }}));
    EXPECT_EQ(name, u"CUSTOM");
}

TEST_F(HatchDialogsTest, SelectTakesAnotherFile)
{
    std::u16string name = u"GRID";
    EXPECT_TRUE(Select(name,
                       {[this](DialogDriver& d) {
                            ScriptFileChoice(scratch.WidePath("short.pat"));
                            d.Click(sid::PickFile);
                        },
                        [](DialogDriver& d) {
                            EXPECT_EQ(platform::ListGetCount(d.Item(sid::Patterns)), 2);
                            // GRID is not in the short file, so the list starts on its first item
                            // and a pattern has to be chosen before OK.
                            EXPECT_EQ(platform::ListGetCurSel(d.Item(sid::Patterns)), 0);
                            d.ChooseText(sid::Patterns, u"LINES,Horizontal lines");
                        },
                        [](DialogDriver& d) { d.Click(platform::kIdOk); }}));
    EXPECT_EQ(name, u"LINES");
    EXPECT_EQ(CurrentSettings().hatchPatternFile, scratch.WidePath("short.pat"));
}

TEST_F(HatchDialogsTest, APathTooLongToKeepIsNotTaken)
{
    // Cut to the 255 characters kept, the path would name another file.
    const std::string folder(200, 'f');
    // The length is split between a folder of 200 characters and a file name of 64, because many
    // file systems allow no single name above 255. Together they pass the limit whatever the
    // scratch folder's own path adds.
    std::filesystem::create_directory(scratch.Path(folder));
    const std::u16string chosen =
        scratch.Write(folder + "/" + std::string(60, 'p') + ".pat", kShortPatterns).u16string();
    // With a path inside the limit the file would simply be taken and the test would show nothing,
    // so it stops here.
    ASSERT_GT(chosen.size(), kPatternFilePathLimit);
    std::u16string name = u"GRID";
    EXPECT_TRUE(Select(name,
                       {[&](DialogDriver& d) {
                            ScriptFileChoice(chosen);
                            d.Click(sid::PickFile);
                        },
                        [this](DialogDriver& d) {
                            EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), sid::File),
                                      scratch.WidePath("survey.pat"));
                            // The survey file's four items are still listed, so the refused choice
                            // changed neither the path nor the list, and OK returns the name it
                            // was given.
                            EXPECT_EQ(platform::ListGetCount(d.Item(sid::Patterns)), 4);
                            d.Click(platform::kIdOk);
                        }}));
    EXPECT_EQ(CurrentSettings().hatchPatternFile, scratch.WidePath("survey.pat"));
    EXPECT_EQ(name, u"GRID");
}

TEST_F(HatchDialogsTest, TheHatchCommandAsksThroughThisDialog)
{
    // Queued by hand because the dialog is opened through the command's slot and not through the
    // fixture's helper. A true answer and the path in the parameters show that the slot leads to
    // the hatch dialog.
    platform::ScriptDialog(kHatchTemplate, {[](DialogDriver& d) { d.Click(platform::kIdOk); }});
    EXPECT_TRUE(KxDialogSlot<KxHatchDialog>::Ask(nullptr, params, &drawing));
    EXPECT_EQ(params.patternFile, scratch.WidePath("survey.pat"));
}

} // namespace

} // namespace hatch_dialogs_test
