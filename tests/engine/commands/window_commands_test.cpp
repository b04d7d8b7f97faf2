// Running commands in a drawing window: creation and refusal of commands, the nested loop and its
// ends, a command asked for while another runs, typed names, aliases and one-step names.
#include "commands/builtin_commands.h"
#include "commands/command_state.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/host_events.h"
#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"
#include "window_fixture.h"

namespace kx::test {
namespace window_commands_test {
namespace {

using Log = std::vector<std::string>;

// Matches what RegisterBuiltInCommand takes, so a test can put it in place of a real maker. The
// command gets its name and id from the entry, and its waits flag keeps the default, true.
std::unique_ptr<KxCommand> MakeRecording(const KxBuiltInCommand& entry, KxWindow& window)
{
    return std::make_unique<RecordingCommand>(entry.name, entry.id, window);
}

// Remembers which window the AddCommand event was last raised for, so that the test can compare it
// with the window it has just built.
KxWindow* windowOfAddCommand = nullptr;
// The event passes the window as an untyped pointer. Of the four commands offered only GISPOINT is
// expected to stay: "line" differs from LINE only in case, 208 is already CIRCLE's id, and Color
// is the name of a one-step command.
void HostAddsCommands(void* handle)
{
    auto* window = static_cast<KxWindow*>(handle);
    windowOfAddCommand = window;
    // A host command named like a built-in one, one with a built-in id, one with a one-step name, and
    // one of its own.
    window->AddCommand(std::make_unique<RecordingCommand>(u"line", 30001, *window));
    window->AddCommand(std::make_unique<RecordingCommand>(u"MYLINE", 208, *window));
    window->AddCommand(std::make_unique<RecordingCommand>(u"Color", 30002, *window));
    window->AddCommand(std::make_unique<RecordingCommand>(u"GISPOINT", 30003, *window));
}

// The refusals depend on order: the window must hold its built-in commands before it raises the
// host's event, or the host's "line" and id 208 would have nothing to collide with.
TEST_F(DrawingWindowTest, CreatesItsBuiltInCommandsInOrderAndRefusesKnownNamesAndIds)
{
    // The real CIRCLE and ARC come back afterwards: later tests of this process draw with them.
    const KxCommandMaker arc = RegisterBuiltInCommand(209, &MakeRecording);
    // Each registration returns the maker it replaced, which is kept for the end of the test. ARC
    // goes in before CIRCLE, yet the list below expects CIRCLE first, so the window's order does
    // not follow the order of registration.
    const KxCommandMaker circle = RegisterBuiltInCommand(208, &MakeRecording);
    RegisterHostEvent<HostEvent::AddCommand>(&HostAddsCommands);
    {
        // The host's event is raised even with the events switched off.
        ScopedEventsOff off;
        KxWindow second(host, 0, 0, 100, 100, 0);
        EXPECT_EQ(windowOfAddCommand, &second);
        std::vector<std::pair<std::string, int>> commands;
        for (const CVyObject* c = second.Commands().Head(); c; c = c->Next()) {
            const auto* command = static_cast<const KxCommand*>(c);
            // The other built-in commands are not this test's.
            if (command->Id() == 208 || command->Id() == 209 || command->Id() > 30000)
                commands.emplace_back(Narrow(command->Name()), command->Id());
        }
        // The filter lets through 208 and the ids above 30000, so a wrongly accepted MYLINE,
        // "line" or Color would show up here as an extra pair.
        const std::vector<std::pair<std::string, int>> expected = {{"CIRCLE", 208}, {"ARC", 209}, {"GISPOINT", 30003}};
        EXPECT_EQ(commands, expected);
        // LINE still leads to the built-in id 202, not to the host's 30001.
        EXPECT_EQ(second.FindCommand(u"LINE", false)->Id(), 202);
        EXPECT_EQ(second.Commands().Head()->marker, KxCommand::kBuiltInTag);
    }
    // The makers go back only after the inner block has destroyed the second window.
    RegisterBuiltInCommand(208, circle);
    RegisterBuiltInCommand(209, arc);
}

// ExecCommand does not return until the command is over. The scripted steps therefore run inside
// its loop, each time the queue is empty, and what they see is the state during the command.
TEST_F(DrawingWindowTest, AWaitingCommandRunsInANestedLoopUntilItEnds)
{
    Add(u"SKETCH", 299);
    Script({[&] {
                EXPECT_EQ(window->Running(), window->FindCommandById(299));
                EXPECT_EQ(CommandState().nestingDepth, 1);
                window->ExecCommandText(u"10,5");
            },
            [&] { window->ExecCommandText(u"END"); }});
    // The recording command logs a parameter only when it is not zero, hence "start SKETCH 7" here
    // and a bare "start SKETCH" where 0 is passed. The text END makes it cancel itself after
    // logging the text, which is what lets this call return.
    EXPECT_TRUE(window->ExecCommand(299, 7));
    EXPECT_EQ(CommandLog(), (Log{"start SKETCH 7", "text SKETCH 10,5", "text SKETCH END", "finish SKETCH"}));
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(CommandState().nestingDepth, 0);
    EXPECT_EQ(View()->lastCommand, u"SKETCH");
    EXPECT_EQ(cmdWindow->Prompt(), u"Command:");
}

// The inner request cannot run SKETCH on the spot, because DOODLE's loop is still on the stack. It
// answers false, DOODLE finishes, and the outer ExecCommand then starts SKETCH before returning
// true. The second step already runs in SKETCH's loop.
TEST_F(DrawingWindowTest, ACommandAskedForWhileAnotherRunsEndsTheFirstThenRuns)
{
    Add(u"DOODLE", 298);
    Add(u"SKETCH", 299);
    // Starts as true so that the check for false proves the inner call really ran and set it.
    bool answer = true;
    Script({[&] { answer = window->ExecCommand(299, 0); },
            [&] {
                CommandLog().push_back("running " + Narrow(window->Running()->Name()));
                window->Escape();
            }});
    EXPECT_TRUE(window->ExecCommand(298, 0));
    EXPECT_FALSE(answer);
    EXPECT_EQ(CommandLog(), (Log{"start DOODLE", "finish DOODLE", "start SKETCH", "running SKETCH", "finish SKETCH"}));
    // The pending id must be back at 0, or the same request would still be waiting after SKETCH
    // has run.
    EXPECT_EQ(CommandState().pendingId, 0);
    EXPECT_EQ(View()->lastCommand, u"SKETCH");
}

// Destroying the host takes the drawing window's handle with it, while the KxWindow object lives
// on in the fixture. The loop has to notice this by itself, still call Finish and clear the
// running command, since no Escape or cancel will arrive.
TEST_F(DrawingWindowTest, TheLoopEndsWhenTheWindowIsDestroyed)
{
    Add(u"SKETCH", 299);
    Script({[&] { platform::DestroyWindow(host); }});
    EXPECT_TRUE(window->ExecCommand(299, 0));
    EXPECT_EQ(CommandLog(), (Log{"start SKETCH", "finish SKETCH"}));
    EXPECT_FALSE(platform::IsWindow(window->Hwnd()));
    EXPECT_EQ(window->Running(), nullptr);
}

// The nested loop receives the quit first. It must end the command and then leave the quit, with
// its exit code 3, for the outer loop; if it swallowed the quit, the program would go on running.
TEST_F(DrawingWindowTest, AQuitDuringACommandEndsItAndThenTheProgram)
{
    Add(u"SKETCH", 299);
    Script({[&] { platform::PostQuitMessage(3); }});
    EXPECT_TRUE(window->ExecCommand(299, 0));
    EXPECT_EQ(CommandLog(), (Log{"start SKETCH", "finish SKETCH"}));
    // The quit is still there for the program's own loop.
    EXPECT_EQ(platform::RunApplicationLoop(), 3);
}

// The false passed to Add is what Start returns. It means that there is nothing to wait for, not
// that the command failed: Finish is still called and ExecCommand still answers true.
TEST_F(DrawingWindowTest, ACommandThatDidItsWorkInStartRunsNoLoop)
{
    Add(u"WIPE", 398, false);
    EXPECT_TRUE(window->ExecCommand(398, 0)); // no script: a loop would find no input and throw
    EXPECT_EQ(CommandLog(), (Log{"start WIPE", "finish WIPE"}));
}

// Case does not matter for names or aliases. "l" finds the alias L and through it SKETCH, whereas
// LL leads to L, which is no command's name, so it is reported as unknown. One-step entries leave
// the log empty, as they are no recording commands, but they do set the last command.
TEST_F(DrawingWindowTest, TypedNamesFindCommandsOneStepEntriesAndAliases)
{
    Add(u"SKETCH", 299, false);
    CommandState().aliases = {{u"L", u"SKETCH"}, {u"LL", u"L"}, {u"CO", u"COLOR"}};
    struct Case {
        std::u16string typed;
        std::vector<std::string> log;
        std::u16string lastCommand; // empty: unknown
    };
    const Case cases[] = {
        {u"sketch", {"start SKETCH", "finish SKETCH"}, u"SKETCH"},
        {u"l", {"start SKETCH", "finish SKETCH"}, u"SKETCH"},
        {u"co", {}, u"COLOR"},
        {u"dAiD", {}, u"DAID"},
        {u"purge", {}, u"PURGE"},
        {u"LL", {}, u""}, // an alias never leads to another alias
        {u"NOSUCH", {}, u""},
    };
    // CO reaches COLOR, which opens the colour dialog (template 1921): it is cancelled.
    platform::ScriptDialog(u"1921", {[](platform::DialogDriver& d) { d.Click(platform::kIdCancel); }});
    // DAID opens the drafting settings sheet: it is cancelled too.
    platform::ScriptDialog(platform::kPropertySheetTemplate,
                           {[](platform::DialogDriver& d) { d.Click(platform::kIdCancel); }});
    for (const Case& c : cases) {
        CommandLog().clear();
        // A marker that no command is called, so an unknown name can be shown to leave the last
        // command untouched.
        View()->lastCommand = u"-";
        View()->commandHistory.clear();
        window->ExecCommandText(c.typed);
        EXPECT_EQ(CommandLog(), c.log) << Narrow(c.typed);
        if (c.lastCommand.empty()) {
            EXPECT_EQ(View()->lastCommand, u"-");
            EXPECT_NE(View()->commandHistory.find(u"Unknown command \"" + c.typed + u"\".  Press F1 for help."),
                      std::u16string::npos)
                << Narrow(View()->commandHistory);
        } else {
            EXPECT_EQ(View()->lastCommand, c.lastCommand) << Narrow(c.typed);
        }
    }
}

// The empty line adds a second start and finish, making four entries. Once the command window is
// detached, even the full name SKETCH starts nothing and the count stays at four.
TEST_F(DrawingWindowTest, AnEmptyLineRepeatsTheLastCommandOnlyWithACommandWindow)
{
    Add(u"SKETCH", 299, false);
    window->ExecCommandText(u"SKETCH");
    window->ExecCommandText(u"");
    EXPECT_EQ(CommandLog(), (Log{"start SKETCH", "finish SKETCH", "start SKETCH", "finish SKETCH"}));
    window->SetCmdWindow(nullptr);
    window->ExecCommandText(u"SKETCH");
    EXPECT_EQ(CommandLog().size(), 4u);
}

TEST_F(DrawingWindowTest, EnterInAFreshWindowIsAnUnknownCommandAndNoIdStartsThePointRequest)
{
    // Were the point request started, it would wait for a point: the step says so and ends it.
    Script({[&] {
        ADD_FAILURE() << "a command started";
        window->Escape();
    }});
    // Nothing has run in this view yet, so there is no command to repeat. Space ends the line just
    // as Enter does, and both report the empty name.
    for (const uint32_t key : {platform::key::Return, platform::key::Space}) {
        View()->commandHistory.clear();
        PressKey(key);
        EXPECT_NE(View()->commandHistory.find(u"Unknown command \"\".  Press F1 for help."), std::u16string::npos)
            << Narrow(View()->commandHistory);
    }
    EXPECT_FALSE(window->ExecCommand(32201, 0));
    EXPECT_EQ(window->FindCommand(u"", true), nullptr);
    EXPECT_EQ(window->Running(), nullptr);
}

// Typed text goes to command lookup while the window is idle, but to the command's OnText while
// one runs. That is why "@3,4" is logged as text and not reported as an unknown command.
TEST_F(DrawingWindowTest, TypingGoesToTheCommandLineAndEnterRunsIt)
{
    Add(u"SKETCH", 299);
    Script({[&] { InjectTyping(u"@3,4\r"); },
            [&] { platform::SendMessage(window->Hwnd(), platform::Message::KeyDown, platform::key::Escape); }});
    InjectTyping(u"sketch");
    EXPECT_EQ(cmdWindow->Typed(), u"SKETCH");
    EXPECT_EQ(cmdWindow->GetLine(), u"Command: SKETCH");
    // This Enter starts SKETCH from within message dispatch, so the call comes back only after the
    // scripted steps have typed the point and pressed Escape.
    InjectTyping(u"\r");
    EXPECT_EQ(CommandLog(), (Log{"start SKETCH", "text SKETCH @3,4", "finish SKETCH"}));
    EXPECT_EQ(window->Typed(), u"");
    // Letters beyond kMaxTyped are dropped: 70 are typed and exactly kMaxTyped remain, in upper
    // case.
    InjectTyping(std::u16string(70, u'a'));
    EXPECT_EQ(window->Typed(), std::u16string(KxWindow::kMaxTyped, u'A'));
}

TEST_F(DrawingWindowTest, TheHistoryDropsItsOldestLinesToStayWithinItsLength)
{
    window->SetCmdWindow(nullptr);
    std::u16string& history = View()->commandHistory;
    // Each line has 5 + 60 = 65 characters, so 100 lines make at least 6500. The last has i = 99,
    // and 99 % 26 = 21 gives the letter v, which the checks below look for at the end.
    for (int i = 0; i < 100; ++i)
        window->AddHistoryLine(u"line " + std::u16string(60, char16_t(u'a' + i % 26)));
    EXPECT_LT(history.size(), KxWindow::kMaxHistory);
    EXPECT_GT(history.size(), KxWindow::kMaxHistory - 200);
    // Whole lines went, the newest stayed last.
    EXPECT_EQ(history.substr(0, 5), u"line ");
    EXPECT_EQ(history.substr(history.size() - 3), u"vvv");
    // An empty line must leave the end of the history as it was.
    window->AddHistoryLine(u"");
    EXPECT_EQ(history.substr(history.size() - 3), u"vvv");
    // Lines added while no command window was attached are not lost to it: attaching one fills its
    // history control with the view's whole text.
    window->SetCmdWindow(cmdWindow.get());
    EXPECT_EQ(platform::GetWindowText(cmdWindow->History()), history);
}

TEST_F(DrawingWindowTest, TogglesAndSnapOverridesChangeTheViewAndSayIt)
{
    KxViewState& state = View()->State();
    // The grid's starting state is read, not assumed, and also decides which message is expected:
    // a grid that was on must report "<Grid off>".
    const bool gridOn = state.gridOn;
    EXPECT_TRUE(window->ExecCommand(kxCmdGrid, 0));
    EXPECT_EQ(state.gridOn, !gridOn);
    EXPECT_TRUE(window->ExecCommand(kxCmdOrtho, 0));
    EXPECT_TRUE(state.orthoOn);
    EXPECT_TRUE(window->ExecCommand(1105, 0));
    EXPECT_EQ(state.snap.oneShot, 256u);
    EXPECT_NE(View()->commandHistory.find(gridOn ? u"<Grid off>" : u"<Grid on>"), std::u16string::npos);
    EXPECT_NE(View()->commandHistory.find(u"<Ortho on>"), std::u16string::npos);
    EXPECT_FALSE(window->ExecCommand(9999, 0));
}

// Two presses are sent but only one click is logged. The press before the first mouse move is
// ignored, since the window has no cursor position yet; the right button then cancels the command.
TEST_F(DrawingWindowTest, ARunningCommandGetsClicksOnlyWhereTheCursorWasSeen)
{
    Add(u"SKETCH", 299);
    const platform::Point at = View()->State().WorldToPixel(CGePoint(20, 30));
    Script(
        {[&] {
             platform::SendMessage(window->Hwnd(), platform::Message::LButtonDown, 0, platform::PackPoint(at.x, at.y));
             platform::SendMessage(window->Hwnd(), platform::Message::MouseMove, 0, platform::PackPoint(at.x, at.y));
             platform::SendMessage(window->Hwnd(), platform::Message::LButtonDown, 0, platform::PackPoint(at.x, at.y));
         },
         [&] {
             platform::SendMessage(window->Hwnd(), platform::Message::RButtonDown, 0, platform::PackPoint(at.x, at.y));
         }});
    window->ExecCommand(299, 0);
    ASSERT_EQ(CommandLog().size(), 3u);
    // Only the first 13 characters, "click SKETCH ", are compared. The logged coordinates are cut
    // to integers, so a cursor a fraction of a pixel below 20 would read 19; the position is
    // checked below to within one pixel instead.
    EXPECT_EQ(CommandLog()[1].substr(0, 13), "click SKETCH ");
    EXPECT_NEAR(window->Cursor().x, 20, View()->State().unitsPerPixel);
    EXPECT_NEAR(window->Cursor().y, 30, View()->State().unitsPerPixel);
}

} // namespace
}  // namespace window_commands_test
} // namespace kx::test
