// The exports a host calls on its own command through the loaded library: prompts, picks, selection,
// regeneration, the rubber band's base, repaint and focus.
#include "command_history.h"
#include "engine/api/kadrix_library.h"
#include "host_frame.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "queued_click.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_commands_test {

namespace {

// Registers a host command, SURVEY, and calls the command exports on it in a real window of the
// loaded library. Creating the window calls back into OnAddCommand, which keeps the command's
// handle in a global that the tests then use. Most checks call an export directly and read the
// effect back through picks, the selection, window properties or the update region. The prompt
// test also runs the command itself, with mouse callbacks and a queued click that ends it. Handles
// of the wrong kind, mainly the window in place of the command, must be answered with 0 or null.
constexpr int kSurvey = 30001;

const KadrixLibrary& kx = Kadrix();

// The callbacks receive no pointer to the fixture, so what they share with the tests lives at file
// level and has to be reset in TearDown.
KxHandle survey = nullptr;
std::function<void(KxHandle command)> duringPreview;

void OnAddCommand(KxHandle window)
{
    survey = kx.kxCreateCommand(window, kSurvey, u"SURVEY", 0);
}
void OnCmdStart(KxHandle, int) {}
void OnCmdMouseMove(KxHandle command, KxHandle, int, int, int, double, double)
{
    // Stays empty unless a test sets it, and calling an empty std::function would throw.
    if (duringPreview)
        duringPreview(command);
}
void OnCmdMouseDown(KxHandle, int, int, int, int, double, double)
{
    // The press ends the command, which lets kxWndExeCommand return to the test.
    kx.kxCmdExit();
}

void DispatchPending()
{
    // Stops as soon as the queue is empty, so a test never waits here for input.
    for (platform::Message message; platform::PeekMessage(message);)
        platform::DispatchMessage(message);
}

class HostCommandsSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateWindow) << "the library did not load";
        host = api_test::CreateHostFrame(640, 480);
        // Has to come before kxCreateWindow: the callback runs during the creation, and the handle
        // it stores is asserted right after.
        kx.kxOnEventAddCommand(OnAddCommand);
        drawing = kx.kxCreateDrawing();
        window = kx.kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        ASSERT_TRUE(survey);
        ASSERT_EQ(kx.kxWndSelectView(window, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        // Brings the square from 0 to 100 into view, so that the points the tests use fall on
        // pixels of the window.
        ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 100, 100), 1);
        // The system window behind the handle, needed for queued clicks, focus checks and the
        // update region.
        hwnd = static_cast<platform::Window*>(kx.kxPropGetHandle(window, kxPropWindowNativeWindow));
        ASSERT_TRUE(platform::IsWindow(hwnd));
    }
    // Runs even when an assertion left the test early, so it puts back all that outlives the
    // fixture: driver, callbacks and globals. The window goes before the drawing it shows, and the
    // host frame that contains it goes last.
    void TearDown() override
    {
        // Only the prompt test pushes a driver, and a pop without a push would unbalance the
        // stack.
        if (driverPushed)
            platform::PopIdleDriver();
        // The stored function refers to a local variable of the test that set it, so it must not
        // survive that test.
        duringPreview = nullptr;
        kx.kxOnEventAddCommand(nullptr);
        kx.kxOnEventCmdStart(nullptr);
        kx.kxOnEventCmdMouseMove(nullptr);
        kx.kxOnEventCmdMouseDown(nullptr);
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
        // Cleared so that the check in the next SetUp proves a new callback and not a handle left
        // from this window.
        survey = nullptr;
    }
    platform::Point PixelOf(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_EQ(kx.kxWndCoordFromDrw(window, x, y, &px, &py), 1);
        return {px, py};
    }
    void MoveMouseTo(double x, double y)
    {
        const platform::Point pixel = PixelOf(x, y);
        // The window the engine gives the focus to is the one that takes the mouse.
        EXPECT_EQ(kx.kxWndSetFocus(window), 1);
        platform::PostMessage(platform::GetFocus(), platform::Message::MouseMove, 0,
                              platform::PackPoint(pixel.x, pixel.y));
        // The move is only posted above; dispatching it here means the engine has seen the cursor
        // before the caller goes on.
        DispatchPending();
    }
    // The command window's history, where each prompt goes once the next one replaces it.
    std::u16string History() const
    {
        const std::u16string history = api_test::CommandHistory(host);
        // An empty history becomes a readable text, so a failure message shows that nothing was
        // recorded at all.
        return history.empty() ? u"<no command window>" : history;
    }
    std::vector<KxHandle> Selected()
    {
        std::vector<KxHandle> selected;
        // The next call takes the block and not the last entity, so the engine keeps the place in
        // the walk; finish one walk before starting another.
        for (KxHandle e = kx.kxBlockGetFirstSel(model); e; e = kx.kxBlockGetNextSel(model))
            selected.push_back(e);
        return selected;
    }
    bool Invalidated()
    {
        platform::Rect dirty;
        return platform::GetUpdateRect(hwnd, dirty);
    }

    platform::Window* host = nullptr;
    platform::Window* hwnd = nullptr;
    KxHandle drawing = nullptr;
    KxHandle window = nullptr;
    KxHandle model = nullptr;
    bool driverPushed = false;
};

TEST_F(HostCommandsSuite, PromptsGoToTheCommandLineOutsideThePreviewOnly)
{
    ASSERT_EQ(kx.kxWndSetCmdwin(window, kx.kxCreateCmdwin(host, 0, 400, 640, 80)), 1);
    // A language key shows its text; any other text shows as given.
    ASSERT_EQ(kx.kxStrAdd(u"SURVEY_STATION", u"Station :"), 1);
    EXPECT_EQ(kx.kxCmdPrompt(survey, u"SURVEY_STATION"), 1);
    EXPECT_EQ(kx.kxCmdPrompt(survey, u"Station ?"), 1);
    // A third prompt pushes "Station ?" off the line and into the history, where the checks below
    // look for it.
    EXPECT_EQ(kx.kxCmdPrompt(survey, u"Cote ?"), 1);
    std::u16string history = History();
    EXPECT_NE(history.find(u"Station :"), std::u16string::npos) << std::string(history.begin(), history.end());
    EXPECT_NE(history.find(u"Station ?"), std::u16string::npos);
    EXPECT_EQ(kx.kxCmdPrompt(window, u"Station ?"), 0) << "a window is no command";

    // Inside the preview the prompt follows the cursor: the command line never gets it.
    int answered = -1;
    // Keeps the answer of the last preview; -1 would mean that no mouse move reached the command.
    duringPreview = [&](KxHandle command) { answered = kx.kxCmdPrompt(command, u"Au curseur"); };
    kx.kxOnEventCmdStart(OnCmdStart);
    kx.kxOnEventCmdMouseMove(OnCmdMouseMove);
    kx.kxOnEventCmdMouseDown(OnCmdMouseDown);
    const platform::Point pixel = PixelOf(50, 50);
    // Queued beforehand, because kxWndExeCommand returns only after the command has ended, and
    // this click is what ends it.
    api_test::PushClickDriver(hwnd, pixel.x, pixel.y);
    driverPushed = true;
    kx.kxWndExeCommand(window, kSurvey, 0);
    EXPECT_EQ(answered, 1);
    // Replaces whatever prompt the line holds now. Had "Au curseur" reached the line, this would
    // have moved it into the history, so its absence there is real proof.
    kx.kxCmdPrompt(survey, u"Fin");
    history = History();
    EXPECT_EQ(history.find(u"Au curseur"), std::u16string::npos) << std::string(history.begin(), history.end());
    EXPECT_NE(history.find(u"Cote ?"), std::u16string::npos) << "the line's prompt before the command";
}

TEST_F(HostCommandsSuite, PicksAtThePixelOrAtTheCursorWithMinusOneMinusOne)
{
    KxHandle line = kx.kxBlockAddLine(model, 0, 50, 100, 50);
    ASSERT_TRUE(line);
    // A new entity cannot be picked until it has been regenerated.
    ASSERT_EQ(kx.kxCmdRegen(survey, nullptr), 1);
    const platform::Point on = PixelOf(50, 50);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, on.x, on.y), line);
    const platform::Point off = PixelOf(50, 80);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, off.x, off.y), nullptr);

    MoveMouseTo(30, 50);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, -1, -1), line) << "the cursor lies on the line";
    MoveMouseTo(30, 80);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, -1, -1), nullptr);
    // Only both coordinates below 0 mean the cursor: (-1, y) is a pixel point left of the window.
    MoveMouseTo(30, 50);
    // The cursor is back on the line, so a hit here would mean it had been used in place of the
    // given pixel.
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, -1, on.y), nullptr);

    EXPECT_EQ(kx.kxCmdGetEntByPoint(window, on.x, on.y), nullptr) << "a window is no command";
    ASSERT_EQ(kx.kxWndSelectView(window, nullptr), 1);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, on.x, on.y), nullptr) << "no view, nothing to pick";
}

TEST_F(HostCommandsSuite, SelectsInTheBlockOfTheWindowsView)
{
    KxHandle first = kx.kxBlockAddLine(model, 0, 0, 10, 0);
    KxHandle second = kx.kxBlockAddLine(model, 0, 5, 10, 5);
    KxHandle otherDrawing = kx.kxCreateDrawing();
    // A valid line, but in the model space of a second drawing, which the window does not show.
    KxHandle elsewhere = kx.kxBlockAddLine(kx.kxDrwGetFirstObject(otherDrawing, kxRecordBlock), 0, 0, 1, 1);

    EXPECT_EQ(kx.kxCmdSelectEnt(survey, second, 1), 1);
    EXPECT_EQ(Selected(), std::vector<KxHandle>{second});
    EXPECT_EQ(kx.kxCmdSelectEnt(survey, second, 0), 1);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(kx.kxCmdSelectEnt(survey, nullptr, 1), 1) << "null and a flag: every entity";
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(kx.kxCmdSelectEnt(survey, nullptr, 0), 1) << "null without flag: none";
    EXPECT_TRUE(Selected().empty());

    EXPECT_EQ(kx.kxCmdSelectEnt(survey, elsewhere, 1), 0) << "not in the view's block";
    EXPECT_EQ(kx.kxCmdSelectEnt(survey, drawing, 1), 0) << "a drawing is no entity";
    EXPECT_EQ(kx.kxCmdSelectEnt(window, first, 1), 0) << "a window is no command";
    EXPECT_TRUE(Selected().empty());
    // The fixture knows only its own drawing, so the second one is deleted here.
    kx.kxDeleteDrawing(otherDrawing);
}

TEST_F(HostCommandsSuite, RegenRedrawAndFocusReachTheWindowWhileItLives)
{
    // An entity the host adds is shown once the host regenerates it.
    KxHandle line = kx.kxBlockAddLine(model, 0, 50, 100, 50);
    const platform::Point on = PixelOf(50, 50);
    ASSERT_EQ(kx.kxCmdGetEntByPoint(survey, on.x, on.y), nullptr);
    ASSERT_EQ(kx.kxCmdRegen(survey, line), 1);
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, on.x, on.y), line);
    struct Case {
        const char* what;
        // Held as a function so that each call runs inside the loop, after the window has been
        // brought up to date.
        std::function<int()> call;
    };
    const Case repaints[] = {
        {"regen of one", [&] { return kx.kxCmdRegen(survey, line); }},
        {"regen of all", [&] { return kx.kxCmdRegen(survey, nullptr); }},
        {"redraw", [&] { return kx.kxCmdRedraw(survey); }},
    };
    for (const Case& c : repaints) {
        // Paints what is still outstanding; otherwise an earlier request could pass for the one
        // under test.
        platform::UpdateWindow(hwnd);
        ASSERT_FALSE(Invalidated()) << c.what;
        EXPECT_EQ(c.call(), 1) << c.what;
        EXPECT_TRUE(Invalidated()) << c.what << " asks for a repaint";
    }
    EXPECT_EQ(kx.kxCmdGetEntByPoint(survey, on.x, on.y), line) << "still shown after the whole regeneration";
    EXPECT_EQ(kx.kxCmdRegen(survey, drawing), 0) << "a drawing is no entity";
    EXPECT_EQ(kx.kxCmdRegen(window, nullptr), 0) << "a window is no command";

    // Moves the focus away first, so that finding it on the drawing window shows the export's own
    // effect.
    platform::SetFocus(host);
    EXPECT_EQ(kx.kxCmdSetFocus(survey), 1);
    EXPECT_EQ(platform::GetFocus(), hwnd);
    EXPECT_EQ(kx.kxCmdSetFocus(window), 0);
    EXPECT_EQ(kx.kxCmdRedraw(window), 0);

    // With its system window gone the command has nowhere to repaint or to focus.
    platform::SetFocus(host);
    // Only the system window goes; the command's handle is still used below, and its calls must
    // answer 0 and leave the focus on the host.
    platform::DestroyWindow(hwnd);
    EXPECT_EQ(kx.kxCmdRedraw(survey), 0);
    EXPECT_EQ(kx.kxCmdSetFocus(survey), 0);
    EXPECT_EQ(platform::GetFocus(), host);
}

TEST_F(HostCommandsSuite, TheBasePointSetsAndClearsTheRubberBandsBase)
{
    EXPECT_EQ(kx.kxCmdSetBasePoint(survey, 1, 12.5, -3), 1);
    EXPECT_TRUE(kx.kxPropGetBool(window, kxPropWindowHasRubberBase));
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWindowRubberBaseX), 12.5);
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWindowRubberBaseY), -3);
    EXPECT_EQ(kx.kxCmdSetBasePoint(survey, 7, 20, 30), 1) << "any flag but 0 sets";
    EXPECT_EQ(kx.kxPropGetFloat(window, kxPropWindowRubberBaseX), 20);
    EXPECT_EQ(kx.kxCmdSetBasePoint(survey, 0, 99, 99), 1);
    EXPECT_FALSE(kx.kxPropGetBool(window, kxPropWindowHasRubberBase));
    // Tried while no base is set, so a refused call that set one all the same would show in the
    // next check.
    EXPECT_EQ(kx.kxCmdSetBasePoint(window, 1, 0, 0), 0) << "a window is no command";
    EXPECT_FALSE(kx.kxPropGetBool(window, kxPropWindowHasRubberBase));
}

} // namespace

} // namespace host_commands_test
