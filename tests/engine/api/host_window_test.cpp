// A host's drawing window through the loaded library: placed on the host's own window, shown a view,
// zoomed and panned, picked in, and running the host's own command with its events. Input comes
// from the platform's headless queue, as a user's clicks would.
#include "engine/api/kadrix_library.h"
#include "host_frame.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "queued_click.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_window_test {

namespace {

// Drives a drawing window as a host program would and checks what it shows, converts, picks and
// reports back. The fixture registers the command callback before it creates the window, since the
// host's command is made through that callback; the callbacks then write into a log that the tests
// read. Calls that wait for input run their own message loop, so a click has to be arranged before
// such a call and is delivered once that loop finds the queue idle. The lowest identifier accepted
// for a host command is 30001.
constexpr int kFirstHostCommand = 30001;

const KadrixLibrary& kx = Kadrix();

// What the host heard, and the handles its AddCommand made.
struct HostLog {
    std::vector<std::string> events;
    KxHandle command = nullptr;
    KxHandle refusedLowId = nullptr;
    KxHandle refusedTwin = nullptr;
};
// The callbacks are plain functions with no argument for the host's own data, so they reach the
// current test's log through this pointer. SetUp sets it and TearDown clears it.
HostLog* heard = nullptr;

void OnAddCommand(KxHandle window)
{
    // This one has to come first: the twin below is refused because the name is taken by then. The
    // other refusal is for the identifier 30000, one below the host's range.
    heard->command = kx.kxCreateCommand(window, kFirstHostCommand, u"STAKEOUT", 0);
    heard->refusedLowId = kx.kxCreateCommand(window, kFirstHostCommand - 1, u"LOWID", 0);
    heard->refusedTwin = kx.kxCreateCommand(window, kFirstHostCommand + 1, u"STAKEOUT", 0);
}
void OnCmdStart(KxHandle, int argument)
{
    heard->events.push_back("start " + std::to_string(argument));
}
void OnCmdMouseDown(KxHandle command, int button, int, int, int, double x, double y)
{
    // The click falls on a whole pixel, so its drawing position is slightly off the point asked
    // for; rounding makes the text comparable.
    heard->events.push_back("down " + std::to_string(button) + " " + std::to_string(std::lround(x)) + "," +
                            std::to_string(std::lround(y)));
    // The point is filed under number 7 on the command, where the test looks it up after the
    // command has finished.
    kx.kxCmdAddPoint(command, 7, x, y);
    // Ends the command from inside its own callback, which lets the kxWndExeCommand call that
    // started it return after one click.
    kx.kxCmdExit();
}
void OnCmdFinish(KxHandle)
{
    heard->events.push_back("finish");
}

class HostWindowSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateWindow) << "the library did not load";
        // Set before the window is created, because the add-command callback writes through it.
        heard = &log;
        host = api_test::CreateHostFrame(640, 480);
        ASSERT_TRUE(host);
        // Registered before kxCreateWindow; the test body expects the command handles to be in the
        // log already.
        kx.kxOnEventAddCommand(OnAddCommand);
        drawing = kx.kxCreateDrawing();
        window = kx.kxCreateWindow(host, 0, 0, 0, 640, 480);
        ASSERT_TRUE(window);
        ASSERT_EQ(kx.kxWndSelectView(window, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
    }
    void TearDown() override
    {
        // Takes back as many idle drivers as ClickWhenIdle pushed, so none is left to act in a
        // later test.
        while (drivers-- > 0)
            platform::PopIdleDriver();
        // The callbacks are held by the library and would outlast the test, while the log they
        // write to ends with it.
        kx.kxOnEventCmdStart(nullptr);
        kx.kxOnEventAddCommand(nullptr);
        kx.kxOnEventCmdMouseDown(nullptr);
        kx.kxOnEventCmdFinish(nullptr);
        // The window goes before the drawing it shows, and the host frame that carries it goes
        // last.
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
        heard = nullptr;
    }
    std::pair<double, double> WorldAt(int px, int py)
    {
        double x = 0, y = 0;
        // A refused conversion is recorded as a failure and leaves the pair at (0, 0).
        EXPECT_EQ(kx.kxWndCoordToDrw(window, px, py, &x, &y), 1);
        return {x, y};
    }
    // A left click at the drawing point, taken from the queue by whatever loop runs then.
    void ClickWhenIdle(double x, double y)
    {
        // The conversion uses the view as it is now, so any zoom has to come before this call.
        int px = 0, py = 0;
        ASSERT_EQ(kx.kxWndCoordFromDrw(window, x, y, &px, &py), 1);
        // The engine's window is the one the focus goes to.
        ASSERT_EQ(kx.kxWndSetFocus(window), 1);
        api_test::PushClickDriver(platform::GetFocus(), px, py);
        // Counted so that TearDown can remove the driver.
        ++drivers;
    }

    HostLog log;
    platform::Window* host = nullptr;
    KxHandle drawing = nullptr;
    KxHandle window = nullptr;
    KxHandle model = nullptr;
    int drivers = 0;
};

TEST_F(HostWindowSuite, ZoomsAndPansTheShownView)
{
    ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 100, 100), 1);
    // Pixel (320, 240) is the middle of the 640 by 480 window and must show the middle of the
    // rectangle.
    const auto centre = WorldAt(320, 240);
    EXPECT_NEAR(centre.first, 50, 1e-6);
    EXPECT_NEAR(centre.second, 50, 1e-6);
    // The drawing width of 100 pixels, kept as a measure of the scale for the comparison after
    // zooming.
    const double span = WorldAt(420, 240).first - centre.first;

    ASSERT_EQ(kx.kxWndZoomScale(window, 2), 1);
    EXPECT_NEAR(WorldAt(320, 240).first, 50, 1e-6) << "the centre stays";
    EXPECT_NEAR(WorldAt(420, 240).first - WorldAt(320, 240).first, span / 2, 1e-6) << "twice as close";

    ASSERT_EQ(kx.kxWndZoomMove(window, 10, -5), 1);
    // The shift is in drawing units: from (50, 50) by (10, -5) to (60, 45).
    EXPECT_NEAR(WorldAt(320, 240).first, 60, 1e-6);
    EXPECT_NEAR(WorldAt(320, 240).second, 45, 1e-6);

    // Four zeros: the drawing's extents.
    KxHandle line = kx.kxBlockAddLine(model, 1000, 1000, 1010, 1010);
    // The line was added after the view was shown; the views are regenerated before its extents
    // and picking are relied on.
    kx.kxDrwRegenViews(drawing, nullptr);
    ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 0, 0), 1);
    const auto middle = WorldAt(320, 240);
    EXPECT_NEAR(middle.first, 1005, 0.5);
    EXPECT_NEAR(middle.second, 1005, 0.5);

    int px = 0, py = 0;
    // (1005, 1005) is the middle of the line, so picking at its pixel must find that line, while
    // the window's corner pixel finds nothing.
    ASSERT_EQ(kx.kxWndCoordFromDrw(window, 1005, 1005, &px, &py), 1);
    EXPECT_EQ(kx.kxWndGetEntByPoint(window, px, py), line);
    EXPECT_EQ(kx.kxWndGetEntByPoint(window, 0, 0), nullptr);
}

TEST_F(HostWindowSuite, TheCursorFollowsTheMouseOverTheView)
{
    ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 100, 100), 1);
    ASSERT_EQ(kx.kxWndSetFocus(window), 1);
    platform::PostMessage(platform::GetFocus(), platform::Message::MouseMove, 0, platform::PackPoint(200, 150));
    // Handles everything waiting in the queue, including the posted move, and stops when it is
    // empty.
    for (platform::Message message; platform::PeekMessage(message);)
        platform::DispatchMessage(message);

    int px = 0, py = 0;
    double x = 0, y = 0;
    ASSERT_EQ(kx.kxWndGetCursorCoord(window, &px, &py, &x, &y), 1);
    EXPECT_EQ(std::pair(px, py), std::pair(200, 150));
    // The cursor's drawing position must equal what the ordinary conversion gives for the same
    // pixel.
    const auto [expectedX, expectedY] = WorldAt(200, 150);
    EXPECT_DOUBLE_EQ(x, expectedX);
    EXPECT_DOUBLE_EQ(y, expectedY);
    EXPECT_EQ(kx.kxWndGetCursorCoord(window, nullptr, nullptr, nullptr, nullptr), 1) << "every output is optional";

    ASSERT_EQ(kx.kxWndSelectView(window, nullptr), 1);
    EXPECT_EQ(kx.kxWndGetCursorCoord(window, &px, &py, &x, &y), 0) << "no view, no cursor";
    EXPECT_EQ(kx.kxWndGetCursorCoord(drawing, &px, &py, &x, &y), 0) << "a drawing is no window";
}

// The window's layout tab strip as it shows, after every pending paint.
std::vector<uint8_t> TabStripPixels(platform::Window* root)
{
    // Pending paints are handled first, otherwise the picture could still show the state before
    // the last change.
    for (platform::Message message; platform::PeekMessage(message);)
        platform::DispatchMessage(message);
    // Walks the window tree with a stack instead of recursion and stops at the first tab strip
    // found under the root.
    std::vector<platform::Window*> pending{root};
    while (!pending.empty()) {
        platform::Window* window = pending.back();
        pending.pop_back();
        if (platform::GetClassName(window) == u"CVyTabsClass") {
            const std::shared_ptr<platform::Bitmap> shown = platform::ComposeWindow(window);
            // A copy of stride times height bytes, so that pictures taken at different times can
            // be compared.
            return std::vector<uint8_t>(shown->Bits(), shown->Bits() + shown->Stride() * shown->Height());
        }
        for (platform::Window* child : platform::GetChildren(window))
            pending.push_back(child);
    }
    // No strip under the root gives an empty vector, which the tests check for before they
    // compare.
    return {};
}

TEST_F(HostWindowSuite, LayoutTabsFollowTheDrawingWhenAsked)
{
    EXPECT_EQ(kx.kxWndUpdateTabs(window), 1) << "a window without tabs";
    // Passed as the second argument of kxCreateWindow, this asks for a window with a tab strip.
    const int kTabBar = 0x100;
    KxHandle tabbed = kx.kxCreateWindow(host, kTabBar, 0, 0, 640, 480);
    ASSERT_TRUE(tabbed);
    ASSERT_EQ(kx.kxWndSelectView(tabbed, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
    // The fixture's own window was made without tabs, so the strip found under the host belongs to
    // the second window.
    const std::vector<uint8_t> before = TabStripPixels(host);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(kx.kxDrwAddViewPaper(drawing, u"Sheet", 0, 0, 0, 0));
    // Adding a layout leaves the strip as it was; the next call is what brings it up to date.
    EXPECT_EQ(TabStripPixels(host), before) << "the tabs wait to be asked";
    EXPECT_EQ(kx.kxWndUpdateTabs(tabbed), 1);
    EXPECT_NE(TabStripPixels(host), before) << "a tab for the new layout";

    EXPECT_EQ(kx.kxWndUpdateTabs(drawing), 0) << "a drawing is no window";
    // Deleted here because TearDown knows just the fixture's window; the old handle is then used
    // to show that it is refused.
    EXPECT_EQ(kx.kxDeleteWindow(tabbed), 1);
    EXPECT_EQ(kx.kxWndUpdateTabs(tabbed), 0) << "a deleted window";
}

// The window's layout tab strip, none without one.
platform::Window* TabStrip(platform::Window* root)
{
    // The same walk as for the pixels, but it returns the window itself and handles no messages on
    // the way.
    std::vector<platform::Window*> pending{root};
    while (!pending.empty()) {
        platform::Window* window = pending.back();
        pending.pop_back();
        if (platform::GetClassName(window) == u"CVyTabsClass")
            return window;
        for (platform::Window* child : platform::GetChildren(window))
            pending.push_back(child);
    }
    return nullptr;
}

// A click on every tab the strip shows, as the user may click while the host is busy.
platform::Window* g_clickedStrip = nullptr;
void ClickEveryTab(KxHandle, int, KxHandle)
{
    if (!g_clickedStrip)
        return;
    // Steps of 8 pixels from 4 to 292 give 37 clicks along the strip, so no tab positions need to
    // be known. SendMessage delivers them at once, inside the library call that raised the event,
    // rather than leaving them in the queue.
    for (int x = 4; x < 300; x += 8) {
        platform::SendMessage(g_clickedStrip, platform::Message::LButtonDown, 0, platform::PackPoint(x, 8));
        platform::SendMessage(g_clickedStrip, platform::Message::LButtonUp, 0, platform::PackPoint(x, 8));
    }
}

// A drawing replaced while one of its layouts shows: the tabs of its old views go before the views
// themselves, so that no click reaches a view that is gone, and the new drawing shows its own tabs.
TEST_F(HostWindowSuite, ANewDrawingTakesTheOldLayoutTabsAwayBeforeTheirViewsGo)
{
    const int kTabBar = 0x100;
    // The fixture's window has no tabs and is replaced; the new one goes into the same field, so
    // TearDown deletes it.
    ASSERT_EQ(kx.kxDeleteWindow(window), 1);
    window = kx.kxCreateWindow(host, kTabBar, 0, 0, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_EQ(kx.kxWndSelectView(window, kx.kxDrwGetFirstObject(drawing, kxRecordView)), 1);
    // The strip with the model's tab alone, the picture that must return once the drawing has been
    // replaced.
    const std::vector<uint8_t> modelAlone = TabStripPixels(host);
    const KxHandle layout = kx.kxDrwAddViewPaper(drawing, u"Sheet", 0, 0, 0, 0);
    ASSERT_TRUE(layout);
    // The layout has to be the shown view, so that replacing the drawing takes away the very view
    // on display.
    ASSERT_EQ(kx.kxWndSelectView(window, layout), 1);
    ASSERT_NE(TabStripPixels(host), modelAlone) << "the layout has its tab";

    g_clickedStrip = TabStrip(host);
    ASSERT_NE(g_clickedStrip, nullptr);
    // Registered just around the replacement, so the clicks arrive while kxDrwNew is changing the
    // drawing and its views.
    kx.kxOnEventPropChanged(ClickEveryTab);
    // EXPECT rather than ASSERT, so that the callback and the strip pointer are cleared below even
    // when this fails.
    EXPECT_EQ(kx.kxDrwNew(drawing, u"", window), 1);
    kx.kxOnEventPropChanged(nullptr);
    g_clickedStrip = nullptr;
    EXPECT_EQ(kx.kxPropGetHandle(window, kxPropWindowView), kx.kxDrwGetFirstObject(drawing, kxRecordView))
        << "the new drawing's model is shown";
    // Equal pixels mean that no tab of the old layout was left behind.
    EXPECT_EQ(TabStripPixels(host), modelAlone) << "the new drawing's tabs alone";
}

TEST_F(HostWindowSuite, AWindowWithoutAViewConvertsNothingAndLoadsGiveTheViewBack)
{
    EXPECT_EQ(kx.kxWndSelectView(window, kx.kxDrwGetFirstObject(drawing, kxRecordLayer)), 0) << "a layer is no view";
    ASSERT_EQ(kx.kxWndSelectView(window, nullptr), 1);
    double x = 7, y = 7;
    EXPECT_EQ(kx.kxWndCoordToDrw(window, 1, 1, &x, &y), 0);
    // A refused conversion leaves the outputs as they were.
    EXPECT_EQ(x, 7);
    EXPECT_EQ(kx.kxWndGetEntByPoint(window, 1, 1), nullptr);

    // The window is passed along, so it gets the new drawing's view although it showed none
    // before.
    EXPECT_EQ(kx.kxDrwNew(drawing, u"site.kxd", window), 1);
    EXPECT_EQ(kx.kxWndCoordToDrw(window, 1, 1, &x, &y), 1) << "the new drawing's view is shown";
    // The load fails on a path that does not exist, and the window must still have a view to
    // convert with afterwards.
    EXPECT_EQ(kx.kxDrwLoad(drawing, u"/nonexistent/site.kxd", nullptr, window), 0);
    EXPECT_EQ(kx.kxWndCoordToDrw(window, 1, 1, &x, &y), 1) << "a failed load shows the drawing again";

    // A file read into the window is shown at once: zoomed to its extents and picked, with no
    // regeneration asked for.
    const ScratchFolder scratch;
    const std::u16string path = scratch.WidePath("window_load.kxd");
    // The file is made by a separate drawing with no window, so nothing of it has been shown
    // before the load.
    KxHandle maker = kx.kxCreateDrawing();
    kx.kxDrwNew(maker, u"", nullptr);
    kx.kxBlockAddLine(kx.kxDrwGetFirstObject(maker, kxRecordBlock), 1000, 1000, 1010, 1010);
    ASSERT_EQ(kx.kxDrwSave(maker, path.c_str(), 0, nullptr), 1);
    kx.kxDeleteDrawing(maker);
    ASSERT_EQ(kx.kxDrwLoad(drawing, path.c_str(), nullptr, window), 1);
    ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 0, 0), 1);
    int px = 0, py = 0;
    ASSERT_EQ(kx.kxWndCoordFromDrw(window, 1005, 1005, &px, &py), 1);
    EXPECT_NE(kx.kxWndGetEntByPoint(window, px, py), nullptr);

    // The address of a plain local is no handle of the library. Both calls refuse it, and the
    // error code then reads 2.
    int local = 0;
    EXPECT_EQ(kx.kxWndZoomScale(&local, 2), 0);
    EXPECT_EQ(kx.kxDeleteWindow(&local), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 2);
}

// A drawing saved with a layout holding viewports and a title, read again into the window (the model
// shown first, as after a new drawing): the layout shows its title and, through its viewports, the
// model, with no regeneration asked for.
TEST_F(HostWindowSuite, ALayoutReadFromAFileShowsWhatItHolds)
{
    const ScratchFolder scratch;
    const std::u16string path = scratch.WidePath("layout.kxd");
    {
        KxHandle maker = kx.kxCreateDrawing();
        kx.kxDrwNew(maker, u"", nullptr);
        // A line in the model, which the viewports below look at around its middle (50, 0).
        kx.kxBlockAddLine(kx.kxDrwGetFirstObject(maker, kxRecordBlock), 0, 0, 100, 0);
        const KxHandle sheet = kx.kxDrwAddViewPaper(maker, u"Sheet", 0, 0, 297, 210);
        const KxHandle paper = kx.kxPropGetHandle(sheet, kxPropViewBlock);
        // The two frames cover (20, 20) to (140, 100) and (160, 20) to (280, 100) on the sheet.
        ASSERT_TRUE(kx.kxBlockAddViewport(paper, 20, 20, 120, 80, 50, 0, 1, 0));
        ASSERT_TRUE(kx.kxBlockAddViewport(paper, 160, 20, 120, 80, 50, 0, 1, 0));
        ASSERT_TRUE(kx.kxBlockAddText(paper, u"TITRE", 20, 150));
        ASSERT_EQ(kx.kxDrwSave(maker, path.c_str(), 0, nullptr), 1);
        kx.kxDeleteDrawing(maker);
    }
    ASSERT_EQ(kx.kxDrwLoad(drawing, path.c_str(), nullptr, window), 1);
    KxHandle layout = nullptr;
    // Goes through the views until the first one that is a layout; the model's view is passed
    // over.
    for (KxHandle view = kx.kxDrwGetFirstObject(drawing, kxRecordView); view && !layout;
         view = kx.kxDrwGetNextObject(drawing, view))
        if (kx.kxPropGetBool(view, kxPropViewIsPaper))
            layout = view;
    ASSERT_TRUE(layout);
    ASSERT_EQ(kx.kxWndSelectView(window, layout), 1);
    // The whole 297 by 210 sheet is brought into the window, so both picked corners fall inside
    // it.
    ASSERT_EQ(kx.kxWndZoomRect(window, 0, 0, 297, 210), 1);
    const auto entityAt = [&](double x, double y) {
        int px = 0, py = 0;
        kx.kxWndCoordFromDrw(window, x, y, &px, &py);
        return kx.kxWndGetEntByPoint(window, px, py);
    };
    // The lower left corner of the first frame; the next check takes the upper left corner of the
    // second.
    EXPECT_NE(entityAt(20, 20), nullptr) << "a viewport's frame";
    EXPECT_NE(entityAt(160, 100), nullptr) << "the other's frame";
}

TEST_F(HostWindowSuite, HostCommandHearsItsStartClickAndFinish)
{
    ASSERT_TRUE(log.command);
    EXPECT_EQ(log.refusedLowId, nullptr) << "ids up to 30000 are the engine's";
    EXPECT_EQ(log.refusedTwin, nullptr) << "a name already used";

    // Without a start callback the command does not run.
    kx.kxOnEventCmdFinish(OnCmdFinish);
    // The finish callback is set and the start callback is not, so a lone finish shows that the
    // command ended without having started.
    kx.kxWndExeCommand(window, kFirstHostCommand, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"finish"}));

    log.events.clear();
    kx.kxOnEventCmdStart(OnCmdStart);
    kx.kxOnEventCmdMouseDown(OnCmdMouseDown);
    kx.kxWndZoomRect(window, 0, 0, 100, 100);
    // Arranged before the command runs, because kxWndExeCommand returns when the command has ended
    // and the click is what ends it.
    ClickWhenIdle(10, 20);
    kx.kxWndExeCommand(window, kFirstHostCommand, 5);
    // The 5 given to kxWndExeCommand reaches the start callback, and the left button is reported
    // as 1.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 5", "down 1 10,20", "finish"}));
    double x = 0, y = 0;
    // The points outlive the run: number 7 was added by the mouse callback and is still there
    // after the finish. Number 8 was not added, and clearing removes 7 as well.
    ASSERT_EQ(kx.kxCmdGetPoint(log.command, 7, &x, &y), 1);
    EXPECT_NEAR(x, 10, 0.5);
    EXPECT_NEAR(y, 20, 0.5);
    EXPECT_EQ(kx.kxCmdGetPoint(log.command, 8, &x, &y), 0);
    EXPECT_EQ(kx.kxCmdClearPoints(log.command), 1);
    EXPECT_EQ(kx.kxCmdGetPoint(log.command, 7, &x, &y), 0);
    EXPECT_EQ(kx.kxCmdAddPoint(window, 1, 0, 0), 0) << "a window is no command";
    // Stopping with no command running counts as success.
    EXPECT_EQ(kx.kxWndStopCommand(window), 1) << "nothing runs";
}

TEST_F(HostWindowSuite, PointRequestFillsItsBufferEntry)
{
    kx.kxWndZoomRect(window, 0, 0, 100, 100);
    // The click has to be arranged first, since kxWndGetPoint waits for a point before it returns.
    ClickWhenIdle(30, 40);
    double x = 0, y = 0;
    ASSERT_EQ(kx.kxWndGetPoint(window, u"Station:", 0, 99, &x, &y), 1);
    EXPECT_NEAR(x, 30, 0.5);
    EXPECT_NEAR(y, 40, 0.5);
    double bx = 0, by = 0;
    // Entry 99, named in the request, holds exactly the point that was returned; 100 and -1 are
    // refused.
    ASSERT_EQ(kx.kxWndGetPointBuf(window, 99, &bx, &by), 1);
    EXPECT_EQ(std::make_pair(bx, by), std::make_pair(x, y));
    EXPECT_EQ(kx.kxWndGetPointBuf(window, 100, &bx, &by), 0);
    EXPECT_EQ(kx.kxWndGetPointBuf(window, -1, &bx, &by), 0);
}

TEST_F(HostWindowSuite, CommandWindowIsPlacedAttachedAndPrompted)
{
    // Placed on the host frame, not on the drawing window; attaching it to that window is the
    // separate step that follows.
    KxHandle commandWindow = kx.kxCreateCmdwin(host, 0, 400, 640, 80);
    ASSERT_TRUE(commandWindow);
    EXPECT_EQ(kx.kxWndSetCmdwin(window, commandWindow), 1);
    EXPECT_EQ(kx.kxCmdwinResize(commandWindow, 0, 380, 600, 100), 1);
    EXPECT_EQ(kx.kxCmdwinUpdate(commandWindow), 1);
    EXPECT_EQ(kx.kxCmdwinUpdate(window), 0) << "a drawing window is no command window";
    // A drawing is refused, whereas null is a valid argument that takes the command window away
    // again.
    EXPECT_EQ(kx.kxWndSetCmdwin(window, drawing), 0);
    EXPECT_EQ(kx.kxWndSetCmdwin(window, nullptr), 1) << "detached";

    // Started at -1, so that both the real size and the zeros of the refused call below can be
    // told from outputs left alone.
    int width = -1, height = -1;
    EXPECT_EQ(kx.kxGetClientSize(host, &width, &height), 1);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(640, 480));
    int local = 0;
    EXPECT_EQ(kx.kxGetClientSize(&local, &width, &height), 0);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
}

} // namespace

} // namespace host_window_test
