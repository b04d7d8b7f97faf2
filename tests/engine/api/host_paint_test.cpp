// The host's own painting over a drawing window, through the loaded library: marks drawn in the
// Paint event land in the window's picture; marks drawn in a command's or a point request's preview
// land on the cursor overlay; a view printed on a printer makes its document.
#include "engine/api/kadrix_library.h"
#include "host_frame.h"
#include "platform/gfx/canvas.h"
#include "platform/print/printer_context.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "queued_click.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_paint_test {

namespace {

// Runs the loaded library's painting calls from inside its own events, then reads pixels back from
// the window's canvas to see what was drawn. The library takes plain function pointers, so free
// handlers pass each event on to the global hooks, which tests fill with lambdas. SetUp builds
// frame, drawing, window and view; PaintWith repaints once with a begin and end pair around a
// test's marks. Tests of previews queue a mouse move and a click first, then start the command or
// point request that the click will end. TearDown empties hooks and handlers before it deletes the
// windows.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPaintCommand = 30011;
constexpr int kRed = 255;
// RedAt compares for equality with this value, so a blended or nearly red pixel does not count as
// drawn.
constexpr platform::Color kRedPixel = platform::Rgb(255, 0, 0);

const KadrixLibrary& kx = Kadrix();

// What the host does in its Paint event after the view is drawn, and in its previews.
std::function<void(KxHandle deviceContext)> paintAfterView;
std::function<void(KxHandle command, KxHandle deviceContext, int px, int py)> commandPreview;
// Takes a view handle and no device context, because the kxViewDraw calls made from it are
// addressed to the view.
std::function<void(KxHandle view)> pointPreview;

void OnPaint(KxHandle, KxHandle, int phase, KxHandle deviceContext, int, int, int, int)
{
    // The other phases are ignored, so the marks go over the view and not under it. The hook is
    // tested first because calling an empty std::function throws, and repaints outside PaintWith,
    // such as the one in SetUp, arrive here with none set.
    if (phase == 1 && paintAfterView)
        paintAfterView(deviceContext);
}
void OnCmdMouseMove(KxHandle command, KxHandle deviceContext, int, int px, int py, double, double)
{
    if (commandPreview)
        commandPreview(command, deviceContext, px, py);
}
void OnGetPoint(KxHandle, KxHandle view, int, double, double)
{
    if (pointPreview)
        pointPreview(view);
}
// Global because the handler that fills it is a free function with no fixture to reach.
KxHandle paintCommand = nullptr;
void OnAddCommand(KxHandle window)
{
    paintCommand = kx.kxCreateCommand(window, kPaintCommand, u"MARKUP", 0);
}
// Does nothing, so the command stays open for cursor moves until a click reaches OnCmdMouseDown.
void OnCmdStart(KxHandle, int) {}
void OnCmdMouseDown(KxHandle, int, int, int, int, double, double)
{
    // Ends the command at the first click, so that kxWndExeCommand can return to the test that
    // called it.
    kx.kxCmdExit();
}

// The starting view maps 640 by 480 drawing units onto as many pixels, so until a test zooms,
// distances in units can be read as distances in pixels. Drawing y grows upwards and pixel y
// downwards: a mark above a point has the greater drawing y and the smaller pixel y.
class HostPaintSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxPaintBegin) << "the library did not load";
        host = api_test::CreateHostFrame(kWidth, kHeight);
        // Registered before kxCreateWindow, so that an event raised while the window is being made
        // already finds its handler.
        kx.kxOnEventAddCommand(OnAddCommand);
        kx.kxOnEventPaint(OnPaint);
        drawing = kx.kxCreateDrawing();
        window = kx.kxCreateWindow(host, 0, 0, 0, kWidth, kHeight);
        ASSERT_TRUE(window);
        view = kx.kxDrwGetFirstObject(drawing, kxRecordView);
        ASSERT_EQ(kx.kxWndSelectView(window, view), 1);
        ZoomTo(0, 0, kWidth, kHeight);
        ASSERT_EQ(kx.kxWndSetFocus(window), 1);
        // kxCreateWindow returns a library handle, not a system window. Giving the drawing window
        // the focus and asking the platform who holds it yields the system window that repaints
        // and pixel reads need.
        hwnd = platform::GetFocus();
        kx.kxWndRedraw(window);
        platform::UpdateWindow(hwnd);
    }
    void TearDown() override
    {
        // The hooks may hold lambdas that refer to locals of the test body, which are gone by now.
        // They must be emptied before anything below can cause a paint or a mouse event.
        paintAfterView = nullptr;
        commandPreview = nullptr;
        pointPreview = nullptr;
        // Answers 0 if no pair is open; otherwise it closes the pair, so that an open one does not
        // reach the next test.
        kx.kxPaintEnd();
        kx.kxOnEventPaint(nullptr);
        kx.kxOnEventAddCommand(nullptr);
        kx.kxOnEventCmdMouseMove(nullptr);
        kx.kxOnEventCmdStart(nullptr);
        kx.kxOnEventCmdMouseDown(nullptr);
        kx.kxOnEventGetPoint(nullptr);
        // Set on the null handle, the pick box size belongs to the library and not to this window.
        // Without this line the 6 put in by the pick box test would carry over into later tests.
        kx.kxPropPutInt(nullptr, kxPropGlobalPickBox, 4);
        // The window goes before the drawing it shows and before the frame that contains it.
        kx.kxDeleteWindow(window);
        kx.kxDeleteDrawing(drawing);
        platform::DestroyWindow(host);
    }
    void ZoomTo(double x1, double y1, double x2, double y2) { ASSERT_EQ(kx.kxWndZoomRect(window, x1, y1, x2, y2), 1); }
    // Asks the library for the pixel, so the tests need not repeat its origin or rounding. The
    // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    platform::Point PixelOf(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_EQ(kx.kxWndCoordFromDrw(window, x, y, &px, &py), 1);
        return {px, py};
    }
    // The inverse of PixelOf, for marks that must land on a given pixel whatever the zoom, such as
    // column 0 or the start of a text.
    std::pair<double, double> WorldAt(int px, int py)
    {
        double x = 0, y = 0;
        EXPECT_EQ(kx.kxWndCoordToDrw(window, px, py, &x, &y), 1);
        return {x, y};
    }
    // The window painted afresh, with the host's Paint event running the act after the view.
    void PaintWith(std::function<void(KxHandle)> act)
    {
        // A fatal assertion leaves only the function it stands in. One that fails inside act
        // therefore returns here, and kxPaintEnd still closes the pair.
        paintAfterView = [this, act](KxHandle deviceContext) {
            ASSERT_EQ(kx.kxPaintBegin(window), 1);
            act(deviceContext);
            EXPECT_EQ(kx.kxPaintEnd(), 1);
        };
        // The repaint has to run before the hook is emptied two lines on, and while the locals
        // that act refers to still exist. UpdateWindow makes it happen now instead of leaving it
        // to a later message.
        kx.kxWndRedraw(window);
        platform::UpdateWindow(hwnd);
        paintAfterView = nullptr;
    }
    platform::Color PixelAt(platform::Point at) const { return platform::GetWindowCanvas(hwnd)->GetPixel(at); }
    bool RedAt(platform::Point at) const { return PixelAt(at) == kRedPixel; }
    // The rows of the box that hold a red pixel.
    int RedRows(const platform::Rect& box) const
    {
        int rows = 0;
        // Right and bottom are exclusive: a box from x to x + 3 covers three columns. The inner
        // loop stops at the first red pixel, so a row counts once however much ink it holds.
        for (int y = box.top; y < box.bottom; ++y) {
            bool red = false;
            for (int x = box.left; x < box.right && !red; ++x)
                red = RedAt({x, y});
            rows += red ? 1 : 0;
        }
        return rows;
    }
    // Must be called before the call that waits for input, since that call does not return until
    // the click has come. The afterMove function runs between the move and the click, the time at
    // which a preview can be sampled.
    void MoveThenClickWhenIdle(int px, int py, std::function<void()> afterMove)
    {
        api_test::PushClickDriver(hwnd, px, py, std::move(afterMove));
        ++drivers;
    }
    void PopDrivers()
    {
        while (drivers-- > 0)
            platform::PopIdleDriver();
        // The loop's last test still decrements: with one driver the count goes 1, 0, -1. Left at
        // -1, the next push would bring it to 0 and that driver would never be popped.
        drivers = 0;
    }

    platform::Window* host = nullptr;
    platform::Window* hwnd = nullptr;
    KxHandle drawing = nullptr;
    KxHandle window = nullptr;
    KxHandle view = nullptr;
    // Colour of an empty spot, sampled by the view marks test before its request starts and
    // compared with in its snapshot.
    platform::Color background = 0;
    int drivers = 0;
};

// The calls are made straight from the test body, where no begin has come before them: SetUp's
// repaint found the hook empty.
TEST_F(HostPaintSuite, NothingIsDrawnOutsideABeginEndPair)
{
    EXPECT_EQ(kx.kxPaintEnd(), 0);
    EXPECT_EQ(kx.kxPaintSetPen(0, 1, 0, 0, 0), 0);
    EXPECT_EQ(kx.kxPaintSetBrush(0, 0, 0), 0);
    EXPECT_EQ(kx.kxPaintSetTextColor(0, 0, 0), 0);
    EXPECT_EQ(kx.kxPaintSetFont(u"Arial", 5, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(kx.kxPaintPixel(100, 100, 0, 0, 0, 0), 0);
    EXPECT_EQ(kx.kxPaintPoint(100, 100, 2, 5), 0);
    EXPECT_EQ(kx.kxPaintLine(0, 0, 100, 100), 0);
    EXPECT_EQ(kx.kxPaintCircle(100, 100, 10, 0, 1), 0);
    EXPECT_EQ(kx.kxPaintArc(100, 100, 10, 0, 1), 0);
    EXPECT_EQ(kx.kxPaintText(u"A", 100, 100, 0), 0);
    EXPECT_EQ(kx.kxPaintPlineVer(1, 1), 1) << "vertices are collected at any time";

    int local = 0;
    // The address of a local is a pointer the library never gave out, while the drawing below is a
    // genuine handle of the wrong kind. Both must be refused.
    EXPECT_EQ(kx.kxPaintBegin(&local), 0) << "not a window";
    EXPECT_EQ(kx.kxPaintBegin(drawing), 0);
    EXPECT_EQ(kx.kxPaintEnd(), 0) << "a refused begin leaves nothing to end";
}

TEST_F(HostPaintSuite, PixelsSetTheirNeighboursBySizeAndNotOnTheVisibleEdge)
{
    struct Case {
        double x, y;
        int size;
    };
    // The marks lie 100 pixels apart, so the five by five squares searched around them cannot
    // overlap.
    const Case cases[] = {{100, 100, 0}, {200, 100, 1}, {300, 100, 2}};
    const auto [edgeX, edgeY] = WorldAt(0, 240);
    PaintWith([&](KxHandle) {
        // 255 + 256 is 511, which is 255 modulo 256, while -256 and 512 both come to 0. The result
        // is exactly the red that RedAt looks for.
        for (const Case& c : cases)
            EXPECT_EQ(kx.kxPaintPixel(c.x, c.y, c.size, kRed + 256, -256, 512), 1) << "each colour modulo 256";
        EXPECT_EQ(kx.kxPaintPixel(edgeX, edgeY, 2, kRed, 0, 0), 0);
    });
    for (const Case& c : cases) {
        const platform::Point at = PixelOf(c.x, c.y);
        int set = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                set += RedAt({at.x + dx, at.y + dy}) ? 1 : 0;
        // Size 0 sets the pixel alone, size 1 sets 5 pixels and size 2 sets 9, as many as a three
        // by three block. Searching two pixels out each way also catches a mark that grew too
        // large.
        EXPECT_EQ(set, c.size == 0 ? 1 : c.size == 1 ? 5 : 9) << "size " << c.size;
        EXPECT_TRUE(RedAt(at));
    }
    const platform::Point edge = PixelOf(edgeX, edgeY);
    // Columns 0 to 2 and two rows either side of the refused pixel. At size 2 the mark would have
    // reached column 1, so this shows that it was dropped whole and not just clipped.
    EXPECT_EQ(RedRows({edge.x, edge.y - 2, edge.x + 3, edge.y + 3}), 0);
}

TEST_F(HostPaintSuite, LinesAndPolylinesUseTheHostPenAndBrush)
{
    PaintWith([&](KxHandle) {
        ASSERT_EQ(kx.kxPaintSetPen(0, 1, kRed, 0, 0), 1);
        // Blue against the red pen, so that a pixel tells whether the border or the filling drew
        // it.
        ASSERT_EQ(kx.kxPaintSetBrush(0, 0, kRed), 1);
        EXPECT_EQ(kx.kxPaintLine(50, 400, 150, 400), 1);
        EXPECT_EQ(kx.kxPaintLine(-500, -500, -400, -400), 0) << "wholly off the view";

        // Two vertices make no figure, and they do not stay for the next one.
        kx.kxPaintPlineVer(400, 400);
        kx.kxPaintPlineVer(400, 50);
        EXPECT_EQ(kx.kxPaintPline(0, 0, 0), 0);
        for (auto [x, y] : {std::pair{200.0, 200.0}, {300.0, 200.0}, {300.0, 300.0}})
            kx.kxPaintPlineVer(x, y);
        EXPECT_EQ(kx.kxPaintPline(1, 0, 0), 1);
        EXPECT_EQ(kx.kxPaintPline(1, 0, 0), 0) << "the list was emptied";

        // A filled square in the brush's colour with the pen's border.
        for (auto [x, y] : {std::pair{500.0, 200.0}, {560.0, 200.0}, {560.0, 260.0}, {500.0, 260.0}})
            kx.kxPaintPlineVer(x, y);
        EXPECT_EQ(kx.kxPaintPline(1, 1, 1), 1);
    });
    EXPECT_TRUE(RedAt(PixelOf(100, 400)));
    // This point lies on the straight line between the two dropped vertices, which runs at x 400
    // from y 400 down to y 50.
    EXPECT_FALSE(RedAt(PixelOf(400, 300))) << "the two dropped vertices were not drawn";
    EXPECT_TRUE(RedAt(PixelOf(250, 200)));
    EXPECT_TRUE(RedAt(PixelOf(300, 250)));
    // The midpoint of the side from (300, 300) to (200, 200), which exists only if the figure is
    // closed.
    EXPECT_TRUE(RedAt(PixelOf(250, 250))) << "closed back to the first vertex";
    EXPECT_FALSE(RedAt(PixelOf(280, 210))) << "an outline only";
    EXPECT_EQ(PixelAt(PixelOf(530, 230)), platform::Rgb(0, 0, 255));
    EXPECT_TRUE(RedAt(PixelOf(530, 200)));
}

TEST_F(HostPaintSuite, CirclesTakeEightToThreeHundredSixtyPoints)
{
    // A radius of a million pixels: 360 chords, each falling 38 pixels inside the circle at its
    // midpoint. The view looks at one such midpoint, where the circle itself passes through the
    // centre pixel.
    const double radius = 1e6;
    // Half a degree below the x axis, the middle of the chord between the points at 0 and at -1
    // degree when 360 points are spread from angle 0.
    const double direction = -M_PI / 360;
    // Solved backwards from the view: going out from this centre by the radius in that direction
    // arrives at (320, 240), the middle of the window.
    const double cx = 320 - radius * std::cos(direction);
    const double cy = 240 - radius * std::sin(direction);
    const auto along = [&](double distance) {
        return PixelOf(cx + distance * std::cos(direction), cy + distance * std::sin(direction));
    };
    PaintWith([&](KxHandle) {
        ASSERT_EQ(kx.kxPaintSetBrush(kRed, 0, 0), 1);
        EXPECT_EQ(kx.kxPaintCircle(cx, cy, radius, 1, 0), 1);
        EXPECT_EQ(kx.kxPaintCircle(100, 100, 1, 1, 0), 1) << "one pixel still gives a figure of 8 points";
        EXPECT_EQ(kx.kxPaintCircle(-5000, -5000, 10, 1, 0), 0) << "wholly off the view";
    });
    // The chord passes 38 pixels inside the circle, so 44 inside is filled and 32 inside is not,
    // with 6 pixels to spare either way. With 720 points the gap would be under 10 pixels and the
    // second probe would turn red.
    EXPECT_TRUE(RedAt(along(radius - 44)));
    EXPECT_FALSE(RedAt(along(radius - 32))) << "the chord lies inside the circle: no more than 360 points";
    EXPECT_TRUE(RedAt(PixelOf(100, 100)));
}

TEST_F(HostPaintSuite, ArcsAreOpenOutlines)
{
    PaintWith([&](KxHandle) {
        ASSERT_EQ(kx.kxPaintSetPen(0, 1, kRed, 0, 0), 1);
        EXPECT_EQ(kx.kxPaintArc(320, 240, 100, 0, M_PI), 1);
    });
    const platform::Point top = PixelOf(320, 340);
    // Three columns by five rows around the expected top, of which one red row is enough. This
    // allows for rounding and for an arc drawn as short chords.
    EXPECT_GT(RedRows({top.x - 1, top.y - 2, top.x + 2, top.y + 3}), 0) << "the top of the half circle";
    EXPECT_FALSE(RedAt(PixelOf(320, 140))) << "the lower half is not drawn";
    // The centre is also the midpoint of the straight line from (220, 240) to (420, 240), so a
    // closed arc would have coloured it.
    EXPECT_FALSE(RedAt(PixelOf(320, 240))) << "no chord back to the start";
}

TEST_F(HostPaintSuite, PointSymbolsFollowTheModeBits)
{
    // Sizes of 20 drawing units at one unit a pixel: a plus reaching 20 pixels, frames reaching 10.
    PaintWith([&](KxHandle) {
        ASSERT_EQ(kx.kxPaintSetPen(0, 1, kRed, 0, 0), 1);
        EXPECT_EQ(kx.kxPaintPoint(100, 300, 2, 20), 1);
        EXPECT_EQ(kx.kxPaintPoint(300, 300, 0x40 | 0x100, 20), 1);
        EXPECT_EQ(kx.kxPaintPoint(500, 300, 4, 20), 1);
        EXPECT_EQ(kx.kxPaintPoint(-100, 300, 2, 20), 0) << "off the view";
    });
    const platform::Point plus = PixelOf(100, 300);
    EXPECT_TRUE(RedAt({plus.x + 20, plus.y}));
    EXPECT_FALSE(RedAt({plus.x + 21, plus.y}));
    EXPECT_TRUE(RedAt({plus.x, plus.y - 20}));
    // Five pixels out on the diagonal lies between the arms of a plus, but would be covered by a
    // filled figure.
    EXPECT_FALSE(RedAt({plus.x + 5, plus.y + 5}));
    const platform::Point square = PixelOf(300, 300);
    // The first probe is inside the frame, which reaches 10 pixels, and the second is well outside
    // it. They are compared with each other, so no filling colour is assumed.
    EXPECT_NE(PixelAt({square.x + 5, square.y + 5}), PixelAt({square.x + 40, square.y + 40})) << "filled";
    const platform::Point tick = PixelOf(500, 300);
    EXPECT_TRUE(RedAt({tick.x, tick.y - 5}));
    EXPECT_FALSE(RedAt({tick.x, tick.y + 5})) << "a tick goes up only";
}

TEST_F(HostPaintSuite, AFontGivenInPixelsKeepsItsSizeAtAnyZoom)
{
    const auto inkRows = [&](double height) {
        int rows = 0;
        PaintWith([&](KxHandle) {
            ASSERT_EQ(kx.kxPaintSetTextColor(kRed, 0, 0), 1);
            ASSERT_EQ(kx.kxPaintSetFont(u"Arial", height, 0, 0, 0, 0, 0), 1);
            // Converted afresh on each call, so the text starts at the same pixel at either zoom
            // and the searched box still fits it.
            const auto [x, y] = WorldAt(100, 100);
            EXPECT_EQ(kx.kxPaintText(u"HHHH", x, y, 0), 1);
            EXPECT_EQ(kx.kxPaintText(u"", x, y, 0), 0);
        });
        rows = RedRows({90, 90, 300, 200});
        return rows;
    };
    // A negative height is in pixels and a positive one in drawing units. The zoom below doubles
    // the units to a pixel, so a height of 20 shrinks from 20 pixels to 10 while -12 stays at 12.
    const int pixelFontNear = inkRows(-12);
    const int unitFontNear = inkRows(20);
    ZoomTo(0, 0, 2 * kWidth, 2 * kHeight);
    EXPECT_EQ(inkRows(-12), pixelFontNear);
    EXPECT_LT(inkRows(20), unitFontNear) << "drawing units shrink as the view zooms out";
    EXPECT_GT(pixelFontNear, 5);
    EXPECT_LT(pixelFontNear, 13) << "capitals within a 12-pixel cell";

    // These refusals have to be tried inside a pair, because outside one kxPaintSetFont answers 0
    // to good arguments as well.
    PaintWith([&](KxHandle) {
        EXPECT_EQ(kx.kxPaintSetFont(u"Arial", 0, 0, 0, 0, 0, 0), 0);
        EXPECT_EQ(kx.kxPaintSetFont(u"Arial", -1e300, 0, 0, 0, 0, 0), 0) << "no such pixel size";
        EXPECT_EQ(kx.kxPaintSetFont(u"Arial", -12, NAN, 0, 0, 0, 0), 0) << "no such direction";
    });
}

TEST_F(HostPaintSuite, TextGoesOntoALiveDeviceContextOnly)
{
    PaintWith([&](KxHandle deviceContext) {
        // The position is in pixels, with y 300 as the base line, and the colour holds red in its
        // low byte, so RedRows can find the text.
        EXPECT_EQ(kx.kxTextOut(deviceContext, 200, 300, u"HHHH", 0x0000FF), 1);
        EXPECT_EQ(kx.kxTextOut(deviceContext, 200, 300, nullptr, 0x0000FF), 0);
    });
    EXPECT_GT(RedRows({195, 285, 260, 300}), 4) << "above the base line";
    EXPECT_EQ(RedRows({195, 302, 260, 320}), 0) << "nothing below it";

    int notAContext = 0;
    EXPECT_EQ(kx.kxTextOut(&notAContext, 10, 10, u"A", 0), 0);
    EXPECT_EQ(kx.kxTextOut(nullptr, 10, 10, u"A", 0), 0);
}

TEST_F(HostPaintSuite, PickBoxIsDrawnOnlyInTheCommandPreview)
{
    ASSERT_TRUE(paintCommand);
    // Differs from the 4 that TearDown puts back, so the size measured below shows that the
    // property is really read.
    ASSERT_EQ(kx.kxPropPutInt(nullptr, kxPropGlobalPickBox, 6), 1);
    // Kept away from the cursor, which the driver moves to (200, 300), so that what changes here
    // comes from the pick box.
    const platform::Point box{400, 100};
    platform::Color before = 0, inside = 0, edge = 0, beyond = 0;
    // Neither of the call's answers, so a 1 at the end proves that the preview ran.
    int drawn = -1;
    commandPreview = [&](KxHandle command, KxHandle, int, int) { drawn = kx.kxCmdDrawPickbox(command, box.x, box.y); };
    kx.kxOnEventCmdStart(OnCmdStart);
    kx.kxOnEventCmdMouseDown(OnCmdMouseDown);
    kx.kxOnEventCmdMouseMove(OnCmdMouseMove);
    before = PixelAt({box.x + 6, box.y});
    MoveThenClickWhenIdle(200, 300, [&] {
        // With a size of 6 the right side of the box stands at x 406. It is sampled 3 pixels off
        // the middle row, then x 403 inside and x 407 just beyond are read. All of this happens
        // before the click, while the preview is showing.
        edge = PixelAt({box.x + 6, box.y + 3});
        inside = PixelAt({box.x + 3, box.y});
        beyond = PixelAt({box.x + 7, box.y});
    });
    kx.kxWndExeCommand(window, kPaintCommand, 0);
    PopDrivers();
    EXPECT_EQ(drawn, 1);
    EXPECT_NE(edge, before) << "the outline reaches PICKBOX pixels";
    EXPECT_EQ(inside, before);
    EXPECT_EQ(beyond, before);

    EXPECT_EQ(kx.kxCmdDrawPickbox(paintCommand, box.x, box.y), 1) << "outside the preview: nothing drawn";
    EXPECT_EQ(kx.kxCmdDrawPickbox(window, box.x, box.y), 0) << "a window is no command";
}

TEST_F(HostPaintSuite, ViewMarksAreDrawnWhileAPointIsAsked)
{
    // Runs of six pixels to the right of each drawing point (dotted lines leave gaps).
    struct Run {
        double x, y;
        bool marked;
    };
    const std::vector<Run> expected = {
        {100, 100, true},  // the marker
        {250, 100, true},  // the line
        {400, 50, true},   // the rectangle's lower edge
        {400, 150, true},  // and its upper edge
        {100, 400, true},  // the ray
        {20, 400, false},  // nothing before the ray's start
        {500, 300, false}, // nothing drawn there
    };
    const auto snapshot = [&] {
        std::vector<bool> marked;
        for (const Run& run : expected) {
            const platform::Point at = PixelOf(run.x, run.y);
            bool differs = false;
            for (int dx = 0; dx < 6; ++dx)
                differs = differs || PixelAt({at.x + dx, at.y}) != background;
            marked.push_back(differs);
        }
        return marked;
    };
    background = PixelAt(PixelOf(500, 300));
    std::vector<int> answers;
    pointPreview = [&](KxHandle shown) {
        // Assigned and not appended, since the event may come more than once and five answers are
        // expected. The rectangle's corners are given right and upper first, and the last call
        // passes a window where a view belongs, hence its 0.
        answers = {kx.kxViewDrawMarker(shown, 100, 100), kx.kxViewDrawLine(shown, 200, 100, 300, 100),
                   kx.kxViewDrawRect(shown, 450, 150, 350, 50), kx.kxViewDrawXline(shown, 50, 400, 1, 0, 1),
                   kx.kxViewDrawMarker(window, 0, 0)};
    };
    kx.kxOnEventGetPoint(OnGetPoint);
    std::vector<bool> marked;
    MoveThenClickWhenIdle(600, 20, [&] { marked = snapshot(); });
    double x = 0, y = 0;
    kx.kxWndGetPoint(window, u"Point:", 0, 1, &x, &y);
    PopDrivers();
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1, 0}));
    // If the driver never ran, marked is empty; stopping here keeps the loop below from reading
    // past its end.
    ASSERT_EQ(marked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(marked[i], expected[i].marked) << expected[i].x << "," << expected[i].y;

    EXPECT_EQ(kx.kxViewDrawLine(view, 0, 0, 10, 10), 1) << "no request running: nothing to draw on";
}

TEST_F(HostPaintSuite, PrintingAViewWritesItsDocument)
{
    // mkdtemp writes the unique name over the six X characters, so it needs a writable string. The
    // folder starts empty, which lets the test count documents by counting its entries.
    std::string pattern = (std::filesystem::temp_directory_path() / "kadrix_print_XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    platform::PrinterSettings settings;
    settings.outputFolder = folder.u16string();
    platform::PrinterContext printer(settings);
    KxHandle printerContext = &printer.GetCanvas();
    const auto documents = [&] {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };

    int notAContext = 0;
    EXPECT_EQ(kx.kxViewPrint(view, &notAContext, 0, 0, 100, 100, 1, 0, 0), 0);
    EXPECT_EQ(kx.kxViewPrint(view, printerContext, 0, 0, 100, 100, 0, 0, 0), 0) << "scale 0";
    EXPECT_EQ(kx.kxViewPrint(window, printerContext, 0, 0, 100, 100, 1, 0, 0), 0) << "not a view";
    // The three refused calls come before the good one, so this count shows that none of them left
    // a document behind.
    EXPECT_EQ(documents(), 0);

    ASSERT_EQ(kx.kxViewPrint(view, printerContext, 100, 100, 0, 0, 1, 0, 0), 1);
    // The document is there while the printer object still exists, so it does not wait for the
    // printer's destruction. The assertion also guards the next line, which may not dereference
    // the iterator of an empty folder.
    ASSERT_EQ(documents(), 1);
    const std::filesystem::path document = std::filesystem::directory_iterator(folder)->path();
    EXPECT_EQ(document.extension(), ".pdf");
    EXPECT_GT(std::filesystem::file_size(document), 0u);
    std::filesystem::remove_all(folder);
}

} // namespace

}  // namespace host_paint_test
