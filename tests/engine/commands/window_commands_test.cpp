// Running commands in a drawing window: creation and refusal of commands, the nested loop and its
// ends, a command asked for while another runs, typed names, aliases and one-step names.
#include "commands/builtin_commands.h"
#include "commands/command_state.h"
#include "foundation/host_events.h"
#include "window_fixture.h"

namespace kx::test {
namespace {

using Log = std::vector<std::string>;

std::unique_ptr<KxCommand> MakeRecording(const KxBuiltInCommand& entry, KxWindow& window)
{
    return std::make_unique<RecordingCommand>(entry.name, entry.id, window);
}

KxWindow* windowOfAddCommand = nullptr;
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

TEST_F(DrawingWindowTest, CreatesItsBuiltInCommandsInOrderAndRefusesKnownNamesAndIds)
{
    RegisterBuiltInCommand(208, &MakeRecording);
    RegisterBuiltInCommand(202, &MakeRecording);
    RegisterHostEvent<HostEvent::AddCommand>(&HostAddsCommands);
    {
        // The host's event is raised even with the events switched off.
        ScopedEventsOff off;
        KxWindow second(host, 0, 0, 100, 100, 0);
        EXPECT_EQ(windowOfAddCommand, &second);
        std::vector<std::pair<std::string, int>> commands;
        for (const CVyObject* c = second.Commands().Head(); c; c = c->Next())
            commands.emplace_back(Narrow(static_cast<const KxCommand*>(c)->Name()),
                                  static_cast<const KxCommand*>(c)->Id());
        const std::vector<std::pair<std::string, int>> expected = {{"LINE", 202}, {"CIRCLE", 208}, {"GISPOINT", 30003}};
        EXPECT_EQ(commands, expected);
        EXPECT_EQ(second.Commands().Head()->marker, KxCommand::kBuiltInTag);
    }
    RegisterBuiltInCommand(208, nullptr);
    RegisterBuiltInCommand(202, nullptr);
}

TEST_F(DrawingWindowTest, AWaitingCommandRunsInANestedLoopUntilItEnds)
{
    Add(u"LINE", 202);
    Script({[&] {
                EXPECT_EQ(window->Running(), window->FindCommandById(202));
                EXPECT_EQ(CommandState().nestingDepth, 1);
                window->ExecCommandText(u"10,5");
            },
            [&] { window->ExecCommandText(u"END"); }});
    EXPECT_TRUE(window->ExecCommand(202, 7));
    EXPECT_EQ(CommandLog(), (Log{"start LINE 7", "text LINE 10,5", "text LINE END", "finish LINE"}));
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(CommandState().nestingDepth, 0);
    EXPECT_EQ(View()->lastCommand, u"LINE");
    EXPECT_EQ(cmdWindow->Prompt(), u"Command:");
}

TEST_F(DrawingWindowTest, ACommandAskedForWhileAnotherRunsEndsTheFirstThenRuns)
{
    Add(u"CIRCLE", 208);
    Add(u"LINE", 202);
    bool answer = true;
    Script({[&] { answer = window->ExecCommand(202, 0); },
            [&] {
                CommandLog().push_back("running " + Narrow(window->Running()->Name()));
                window->Escape();
            }});
    EXPECT_TRUE(window->ExecCommand(208, 0));
    EXPECT_FALSE(answer);
    EXPECT_EQ(CommandLog(), (Log{"start CIRCLE", "finish CIRCLE", "start LINE", "running LINE", "finish LINE"}));
    EXPECT_EQ(CommandState().pendingId, 0);
    EXPECT_EQ(View()->lastCommand, u"LINE");
}

TEST_F(DrawingWindowTest, TheLoopEndsWhenTheWindowIsDestroyed)
{
    Add(u"LINE", 202);
    Script({[&] { platform::DestroyWindow(host); }});
    EXPECT_TRUE(window->ExecCommand(202, 0));
    EXPECT_EQ(CommandLog(), (Log{"start LINE", "finish LINE"}));
    EXPECT_FALSE(platform::IsWindow(window->Hwnd()));
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(DrawingWindowTest, AQuitDuringACommandEndsItAndThenTheProgram)
{
    Add(u"LINE", 202);
    Script({[&] { platform::PostQuitMessage(3); }});
    EXPECT_TRUE(window->ExecCommand(202, 0));
    EXPECT_EQ(CommandLog(), (Log{"start LINE", "finish LINE"}));
    // The quit is still there for the program's own loop.
    EXPECT_EQ(platform::RunApplicationLoop(), 3);
}

TEST_F(DrawingWindowTest, ACommandThatDidItsWorkInStartRunsNoLoop)
{
    Add(u"ERASE", 307, false);
    EXPECT_TRUE(window->ExecCommand(307, 0)); // no script: a loop would find no input and throw
    EXPECT_EQ(CommandLog(), (Log{"start ERASE", "finish ERASE"}));
}

TEST_F(DrawingWindowTest, TypedNamesFindCommandsOneStepEntriesAndAliases)
{
    Add(u"LINE", 202, false);
    CommandState().aliases = {{u"L", u"LINE"}, {u"LL", u"L"}, {u"CO", u"COLOR"}};
    struct Case {
        std::u16string typed;
        std::vector<std::string> log;
        std::u16string lastCommand; // empty: unknown
    };
    const Case cases[] = {
        {u"line", {"start LINE", "finish LINE"}, u"LINE"},
        {u"l", {"start LINE", "finish LINE"}, u"LINE"},
        {u"co", {}, u"COLOR"},
        {u"dAiD", {}, u"DAID"},
        {u"purge", {}, u"PURGE"},
        {u"LL", {}, u""}, // an alias never leads to another alias
        {u"NOSUCH", {}, u""},
    };
    for (const Case& c : cases) {
        CommandLog().clear();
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

TEST_F(DrawingWindowTest, AnEmptyLineRepeatsTheLastCommandOnlyWithACommandWindow)
{
    Add(u"LINE", 202, false);
    window->ExecCommandText(u"LINE");
    window->ExecCommandText(u"");
    EXPECT_EQ(CommandLog(), (Log{"start LINE", "finish LINE", "start LINE", "finish LINE"}));
    window->SetCmdWindow(nullptr);
    window->ExecCommandText(u"LINE");
    EXPECT_EQ(CommandLog().size(), 4u);
}

TEST_F(DrawingWindowTest, TypingGoesToTheCommandLineAndEnterRunsIt)
{
    Add(u"LINE", 202);
    Script({[&] {
                for (char16_t c : std::u16string(u"@3,4\r"))
                    platform::SendMessage(window->Hwnd(), platform::Message::Char, c);
            },
            [&] { platform::SendMessage(window->Hwnd(), platform::Message::KeyDown, platform::key::Escape); }});
    for (char16_t c : std::u16string(u"line"))
        platform::SendMessage(window->Hwnd(), platform::Message::Char, c);
    EXPECT_EQ(cmdWindow->Typed(), u"LINE");
    EXPECT_EQ(cmdWindow->GetLine(), u"Command: LINE");
    platform::SendMessage(window->Hwnd(), platform::Message::Char, u'\r');
    EXPECT_EQ(CommandLog(), (Log{"start LINE", "text LINE @3,4", "finish LINE"}));
    EXPECT_EQ(window->Typed(), u"");
    std::u16string seventy(70, u'A');
    for (char16_t c : seventy)
        platform::SendMessage(window->Hwnd(), platform::Message::Char, c);
    EXPECT_EQ(window->Typed().size(), KxWindow::kMaxTyped);
}

TEST_F(DrawingWindowTest, TheHistoryDropsItsOldestLinesToStayWithinItsLength)
{
    window->SetCmdWindow(nullptr);
    std::u16string& history = View()->commandHistory;
    for (int i = 0; i < 100; ++i)
        window->AddHistoryLine(u"line " + std::u16string(60, char16_t(u'a' + i % 26)));
    EXPECT_LT(history.size(), KxWindow::kMaxHistory);
    EXPECT_GT(history.size(), KxWindow::kMaxHistory - 200);
    // Whole lines went, the newest stayed last.
    EXPECT_EQ(history.substr(0, 5), u"line ");
    EXPECT_EQ(history.substr(history.size() - 3), u"vvv");
    window->AddHistoryLine(u"");
    EXPECT_EQ(history.substr(history.size() - 3), u"vvv");
    window->SetCmdWindow(cmdWindow.get());
    EXPECT_EQ(platform::GetWindowText(cmdWindow->History()), history);
}

TEST_F(DrawingWindowTest, TogglesAndSnapOverridesChangeTheViewAndSayIt)
{
    KxViewState& state = View()->State();
    const bool gridOn = state.gridOn;
    EXPECT_TRUE(window->ExecCommand(1011, 0));
    EXPECT_EQ(state.gridOn, !gridOn);
    EXPECT_TRUE(window->ExecCommand(1016, 0));
    EXPECT_TRUE(state.orthoOn);
    EXPECT_TRUE(window->ExecCommand(1105, 0));
    EXPECT_EQ(state.snap.oneShot, 256u);
    EXPECT_NE(View()->commandHistory.find(gridOn ? u"<Grid off>" : u"<Grid on>"), std::u16string::npos);
    EXPECT_NE(View()->commandHistory.find(u"<Ortho on>"), std::u16string::npos);
    EXPECT_FALSE(window->ExecCommand(9999, 0));
}

TEST_F(DrawingWindowTest, ARunningCommandGetsClicksOnlyWhereTheCursorWasSeen)
{
    Add(u"LINE", 202);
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
    window->ExecCommand(202, 0);
    ASSERT_EQ(CommandLog().size(), 3u);
    EXPECT_EQ(CommandLog()[1].substr(0, 11), "click LINE ");
    EXPECT_NEAR(window->Cursor().x, 20, View()->State().unitsPerPixel);
    EXPECT_NEAR(window->Cursor().y, 30, View()->State().unitsPerPixel);
}

} // namespace
} // namespace kx::test
