/*
 * Checks the life of windows: creation and refusal, classes, destruction, geometry, hit testing,
 * visibility, painting and reparenting. Most tests build a small tree of Recorder windows, clear
 * the log, make one change, and compare the messages or the resulting state. Messages sent by a
 * call such as MoveWindow are in the log as soon as it returns, whereas paints arrive only once
 * the queue is drained. Handles are used on purpose after their windows are destroyed, to check
 * that they are refused or read as nothing.
 */
#include "ui_fixture.h"

#include "platform/core/dynamic_library.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"

using namespace platform;
using ui_test::CountOf;
using ui_test::KindsFor;
using ui_test::Log;

namespace {

class WindowTest : public ui_test::UiTest {};

TEST_F(WindowTest, CreationSendsCreateSizeMoveAndRefusesUnknownClassesAndDeadParents)
{
    Window* top = TopLevel(10, 20, 300, 200);
    ASSERT_TRUE(IsWindow(top));
    // No Paint is in the list although the window is visible, because the queue has not been
    // drained yet.
    EXPECT_EQ(KindsFor(top), (std::vector<std::uint32_t>{Message::Create, Message::Size, Message::Move}));
    // Entry 1 is the Size message, whose lparam packs width and height.
    EXPECT_EQ(Log()[1].lparam, PackPoint(300, 200));
    EXPECT_EQ(Make(u"NoSuchClass", style::Visible, {0, 0, 5, 5}), nullptr);
    Window* child = Child(top, 7, 1, 2, 30, 40);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDialogItem(top, 7), child);
    EXPECT_EQ(GetControlId(child), 7);
    EXPECT_EQ(GetClassName(child), u"Recorder");
    DestroyWindow(top);
    // The pointer is not null but its window is dead, so creation fails rather than making a
    // window without a parent.
    EXPECT_EQ(Child(top, 8, 0, 0, 5, 5), nullptr);
    // SetUp has already registered Recorder, and a second registration under the same name is
    // refused.
    EXPECT_FALSE(RegisterWindowClass(RecorderClass()));
}

// Rejects its own creation and leaves all other messages to the default procedure.
std::intptr_t RefusingProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    return kind == Message::Create ? -1 : DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(WindowTest, ACreateAnswerOfMinusOneRefusesTheWindow)
{
    RegisterWindowClass({u"Refuser", &RefusingProc});
    EXPECT_EQ(Make(u"Refuser", style::Visible, {0, 0, 10, 10}), nullptr);
    // The refused window must not linger in the list of top-level windows.
    EXPECT_TRUE(GetTopLevelWindows().empty());
}

TEST_F(WindowTest, AnUnloadedModuleTakesItsClassesAndLeavesTheOthers)
{
    ASSERT_NE(TopLevel(), nullptr); // the standard controls are registered with the first window
    RegisterWindowClass({u"Plain", &DefaultWindowProc});
    RegisterWindowClass({u"Refuser", &RefusingProc});
    // The test's own procedures stand for a library's.
    UnregisterModuleWindowClasses(ModuleHandleOf(reinterpret_cast<const void*>(&RefusingProc)));
    // A class belongs to the module that holds its procedure. RecordingProc is in the same module
    // as RefusingProc, so Recorder goes too, while Plain runs on DefaultWindowProc and stays.
    for (const char16_t* gone : {u"Recorder", u"Refuser"})
        EXPECT_FALSE(IsWindowClassRegistered(gone));
    EXPECT_EQ(Make(u"Recorder", style::Visible, {0, 0, 5, 5}), nullptr);
    EXPECT_TRUE(IsWindowClassRegistered(u"Plain"));
    EXPECT_TRUE(IsWindowClassRegistered(control_class::Button)) << "the window system's own controls stay";
    // Loaded again, the module registers its classes afresh.
    EXPECT_TRUE(RegisterWindowClass(RecorderClass()));
    EXPECT_NE(TopLevel(), nullptr);
}

TEST_F(WindowTest, DestroyReachesParentThenChildrenAndOwnedWindowsAndHandlesAreNeverReused)
{
    Window* top = TopLevel();
    Window* a = Child(top, 1, 0, 0, 10, 10);
    Window* b = Child(a, 2, 0, 0, 5, 5);
    // Without the Child style, the window given as parent becomes the owner, so this is a separate
    // top-level window tied to top.
    Window* owned = Make(u"Recorder", style::Visible, {0, 0, 50, 50}, top);
    EXPECT_EQ(GetOwner(owned), top);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<Window*> order;
    for (const auto& r : Log())
        if (r.kind == Message::Destroy)
            order.push_back(r.window);
    // The owned window goes first, then top, then its descendants from the outside in: a before
    // the b inside it.
    EXPECT_EQ(order, (std::vector<Window*>{owned, top, a, b}));
    for (Window* w : {top, a, b, owned})
        EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(top));
    Window* again = TopLevel();
    // A new window must not get the pointer value of a dead one, or a stale handle would silently
    // refer to the new window.
    EXPECT_NE(again, top);
    EXPECT_EQ(GetUserData(top), 0u); // a dead handle reads as nothing
}

TEST_F(WindowTest, ClientAreaLosesBordersEdgesAndScrollBars)
{
    struct Case {
        std::uint32_t style, ex;
        int width, height;
        Point origin;
    };
    // Top starts at (10, 20) and the child at (10, 10) within it, so the child's outer corner is
    // at (20, 30) on the screen. Border takes 1 pixel from each side, giving 100 - 2 = 98, and
    // ClientEdge takes 2, giving 96. In the last case Border and StaticEdge take 1 each, so 4 in
    // all per dimension. The scroll bars shrink the size further but leave the origin at (22, 32),
    // as they sit on the right and at the bottom.
    const Case cases[] = {
        {0, 0, 100, 50, {20, 30}},
        {style::Border, 0, 98, 48, {21, 31}},
        {0, ex_style::ClientEdge, 96, 46, {22, 32}},
        {style::Border | style::VScroll | style::HScroll,
         ex_style::StaticEdge,
         100 - 4 - kScrollBarSize,
         50 - 4 - kScrollBarSize,
         {22, 32}},
    };
    Window* top = TopLevel(10, 20, 400, 400);
    for (const Case& c : cases) {
        Window* w = Child(top, 1, 10, 10, 100, 50, c.style, c.ex);
        const Rect client = GetClientRect(w);
        EXPECT_EQ(client.Width(), c.width);
        EXPECT_EQ(client.Height(), c.height);
        EXPECT_EQ(ClientToScreen(w, {0, 0}), c.origin);
        EXPECT_EQ(ScreenToClient(w, c.origin), (Point{0, 0}));
        // The outer rectangle is the same in all cases: borders and scroll bars are cut out of the
        // window, not added around it.
        EXPECT_EQ(GetWindowRect(w), (Rect{20, 30, 120, 80}));
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, WindowFromPointFindsTheDeepestVisibleWindowOnTop)
{
    Window* back = TopLevel(0, 0, 200, 200);
    Window* front = TopLevel(100, 100, 200, 200);
    // On the screen this child covers 110 to 160 both ways, so (150, 150) hits it and (170, 170)
    // falls through to front.
    Window* child = Child(front, 1, 10, 10, 50, 50);
    Window* hidden = Child(front, 2, 10, 10, 20, 20);
    ShowWindow(hidden, false);
    EXPECT_EQ(WindowFromPoint({50, 50}), back);
    EXPECT_EQ(WindowFromPoint({150, 150}), child);
    // The point lies in back as well, but front was created later and is on top.
    EXPECT_EQ(WindowFromPoint({170, 170}), front);
    EXPECT_EQ(WindowFromPoint({500, 500}), nullptr);
    BringToTop(back);
    // Raising back covers front's child too, since a child has no place in the order apart from
    // its parent.
    EXPECT_EQ(WindowFromPoint({150, 150}), back);
    EXPECT_FALSE(IsShownOnScreen(hidden));
    ShowWindow(front, false);
    EXPECT_FALSE(IsShownOnScreen(child));
    // Hiding the parent leaves the child's own visible state alone. IsShownOnScreen also takes the
    // ancestors into account.
    EXPECT_TRUE(IsVisible(child));
}

TEST_F(WindowTest, MovingAndResizingSendSizeAndMoveOnlyForWhatChanged)
{
    Window* w = TopLevel(0, 0, 100, 100);
    Log().clear();
    MoveWindow(w, 5, 5, 100, 100);
    EXPECT_EQ(KindsFor(w), (std::vector<std::uint32_t>{Message::Move}));
    Log().clear();
    MoveWindow(w, 5, 5, 120, 90);
    // The position is repeated unchanged, so Size comes without a Move.
    EXPECT_EQ(KindsFor(w), (std::vector<std::uint32_t>{Message::Size}));
    EXPECT_EQ(Log()[0].lparam, PackPoint(120, 90));
    Log().clear();
    MoveWindow(w, 5, 5, 120, 90);
    // Setting the rectangle the window already has sends nothing at all.
    EXPECT_TRUE(Log().empty());
}

TEST_F(WindowTest, TextUserDataStylesAndEnabling)
{
    Window* w = TopLevel();
    SetWindowText(w, u"Élévation");
    EXPECT_EQ(GetWindowText(w), u"Élévation");
    SetUserData(w, 0xABCD);
    EXPECT_EQ(GetUserData(w), 0xABCDu);
    EnableWindow(w, false);
    EXPECT_FALSE(IsEnabled(w));
    EXPECT_EQ(CountOf(w, Message::Enable), 1);
    EnableWindow(w, false);
    // The window was disabled already, so the second call changes nothing and sends no further
    // Enable.
    EXPECT_EQ(CountOf(w, Message::Enable), 1);
    SetStyle(w, GetStyle(w) | style::VScroll);
    // The style is changed on an existing window, and the client width must follow at once: 300
    // less the bar.
    EXPECT_EQ(GetClientRect(w).Width(), 300 - kScrollBarSize);
}

TEST_F(WindowTest, InvalidWindowsGetOnePaintWhenTheQueueRunsDryParentsFirst)
{
    Window* top = TopLevel();
    Window* child = Child(top, 1, 0, 0, 50, 50);
    // Only the log is emptied. The paints due since creation are still pending, and Drain delivers
    // them.
    Log().clear();
    Drain();
    std::vector<Window*> painted;
    for (const auto& r : Log())
        if (r.kind == Message::Paint)
            painted.push_back(r.window);
    EXPECT_EQ(painted, (std::vector<Window*>{top, child}));
    Log().clear();
    Rect part{1, 1, 5, 5};
    InvalidateRect(child, &part, false);
    Rect update;
    ASSERT_TRUE(GetUpdateRect(child, update));
    EXPECT_EQ(update, part);
    // Posted after the invalidation, yet taken first by the peek below.
    PostMessage(top, Message::User);
    Message m;
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.kind, Message::User); // posted messages come before paint
    Drain();
    EXPECT_EQ(CountOf(child, Message::Paint), 1);
    // A hidden window waits with its paint until shown.
    ShowWindow(child, false);
    // The invalid area is recorded, but the count stays at one because the window is hidden.
    InvalidateRect(child, nullptr, false);
    Drain();
    EXPECT_EQ(CountOf(child, Message::Paint), 1);
}

// Windows painted by the default procedure show their background colour, through the composition,
// until something draws on them; what was drawn stays until the window is resized.
TEST_F(WindowTest, WindowsLeftToTheDefaultPaintShowTheirBackgroundUntilDrawnOn)
{
    const Color red = Rgb(200, 0, 0), white = Rgb(255, 255, 255), blue = Rgb(0, 0, 200);
    RegisterWindowClass({u"RedBackground", &ui_test::RecordingProc, 0, Cursor::Arrow, red});
    Window* top = Make(u"RedBackground", style::Visible, {100, 100, 400, 300});
    Window* child = Child(top, 1, 10, 10, 50, 50);
    Drain();
    // Composes the window afresh on every call, so each check sees the current drawing. Points are
    // relative to top, and a missing image yields kInvalidColor, which fails the comparison
    // instead of dereferencing null.
    const auto pixelsAt = [&](std::vector<Point> points) {
        const auto image = ComposeWindow(top);
        std::vector<Color> pixels;
        for (Point p : points)
            pixels.push_back(image ? image->PixelAt(p.x, p.y) : kInvalidColor);
        return pixels;
    };
    // The child covers 10 to 60 within top, so (15, 15) and (55, 55) show Recorder's white, while
    // (5, 5) and (65, 65) lie outside it on red.
    EXPECT_EQ(pixelsAt({{5, 5}, {15, 15}, {55, 55}, {65, 65}}), (std::vector<Color>{red, white, white, red}));
    // Draws straight on the child outside any paint. The blue square covers 10 to 20 in top's
    // coordinates, so (15, 15) turns blue and (25, 25) stays white.
    GetWindowCanvas(child)->FillRect({0, 0, 10, 10}, Brush::SolidColor(blue));
    EXPECT_EQ(pixelsAt({{15, 15}, {25, 25}, {5, 5}}), (std::vector<Color>{blue, white, red}));
    // The surface is read in the child's own coordinates, where (20, 20) lies outside the 10x10
    // square.
    EXPECT_EQ(GetWindowSurface(child)->PixelAt(20, 20), white);
    Drain();
    EXPECT_EQ(pixelsAt({{15, 15}}), (std::vector<Color>{blue})) << "a paint without a change keeps what was drawn";
    MoveWindow(child, 10, 10, 60, 60);
    Drain();
    // Now 60 wide, the child reaches to 70, so (65, 65) has become white. The blue is gone,
    // because resizing discards what was drawn.
    EXPECT_EQ(pixelsAt({{15, 15}, {65, 65}, {75, 75}}), (std::vector<Color>{white, white, red}));
}

TEST_F(WindowTest, SetParentMovesAChildUnderAnotherParentAndRefusesCyclesAndTopLevels)
{
    Window* top = TopLevel();
    Window* first = Child(top, 1, 0, 0, 100, 100);
    Window* second = Child(top, 2, 100, 0, 100, 100);
    Window* moved = Child(first, 3, 5, 6, 20, 20);
    ASSERT_TRUE(SetParent(moved, second));
    EXPECT_EQ(GetParent(moved), second);
    // The child has to leave its old parent's list, or it would be reachable from two parents.
    EXPECT_TRUE(GetChildren(first).empty());
    EXPECT_EQ(GetChildren(second), std::vector<Window*>{moved});
    EXPECT_TRUE(IsShownOnScreen(moved));
    // Top is at (100, 100) and second 100 to the right of that. Adding the kept offset (5, 6)
    // gives (205, 106).
    EXPECT_EQ(GetWindowRect(moved), (Rect{205, 106, 225, 126})); // same place in its new parent's client
    // By now moved is a child of second, so accepting this would close a loop in the tree.
    EXPECT_FALSE(SetParent(second, moved)) << "a parent under its own child";
    EXPECT_FALSE(SetParent(top, first)) << "a top-level window";
    EXPECT_FALSE(SetParent(moved, moved));
    DestroyWindow(second);
    EXPECT_FALSE(IsWindow(moved)) << "the child goes with its new parent";
}

} // namespace
