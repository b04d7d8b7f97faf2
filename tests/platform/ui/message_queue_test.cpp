/*
 * Runs the message queue, its nested and outer loops, timers, the keyboard hook and the input
 * probe against windows that log what they receive. A test posts or injects messages, pumps them
 * with Drain, PeekMessage or a loop, then reads the shared log or peeks at what is left. Several
 * tests drain right after creating a window, so that its first paint doesn't mix with the messages
 * under test. Time moves only where a test advances the fixture's clock.
 */
#include "ui_fixture.h"

#include "platform/core/input_probe.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"

#include <chrono>

using namespace platform;
using ui_test::CountOf;
using ui_test::Log;

namespace {

class MessageQueueTest : public ui_test::UiTest {};

// A window procedure that sets a flag when it sees a given user message.
bool* stopFlag = nullptr;
// Lets a posted message end a nested loop from inside its own dispatch: the test lends its local
// flag through stopFlag, and the message is still logged afterwards. With stopFlag null the window
// acts as a plain recorder.
std::intptr_t StoppingProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::User + 1 && stopFlag)
        *stopFlag = true;
    return ui_test::RecordingProc(w, kind, wp, lp);
}

// Paints, and asks for another paint of a corner while painting.
std::intptr_t RepaintingProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Paint) {
        // The corner is invalidated while the session is open, so it must outlast the session's
        // end and not be cleared with the area being painted.
        PaintSession paint(w);
        const Rect corner{0, 0, 5, 5};
        InvalidateRect(w, &corner, false);
        return 0;
    }
    return ui_test::RecordingProc(w, kind, wp, lp);
}

// Answers Paint without painting.
std::intptr_t IgnoringProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    return kind == Message::Paint ? 0 : ui_test::RecordingProc(w, kind, wp, lp);
}

TEST_F(MessageQueueTest, InvalidationDuringAPaintWaitsForTheNextPaintWhileAnIgnoredPaintIsDone)
{
    RegisterWindowClass({u"Repainter", &RepaintingProc});
    Window* painter = Make(u"Repainter", style::Visible, {0, 0, 40, 40});
    RegisterWindowClass({u"Ignorer", &IgnoringProc});
    Window* ignoring = Make(u"Ignorer", style::Visible, {50, 0, 90, 40});
    for (bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "dispatched from the queue" : "UpdateWindow");
        for (Window* w : {painter, ignoring}) {
            InvalidateRect(w, nullptr, false);
            if (queued) {
                Message m;
                // The filter names the window as well as the kind, so this takes the Paint of w
                // and leaves the other window's alone.
                ASSERT_TRUE(PeekMessage(m, {w, Message::Paint, Message::Paint}, true));
                DispatchMessage(m);
            } else {
                UpdateWindow(w);
            }
        }
        Rect waiting;
        ASSERT_TRUE(GetUpdateRect(painter, waiting));
        // The whole 40x40 window was invalid before the paint. Only the 5x5 corner is left, so the
        // paint consumed the old area and kept what was added during it.
        EXPECT_EQ(waiting, (Rect{0, 0, 5, 5}));
        EXPECT_FALSE(GetUpdateRect(ignoring, waiting)) << "a Paint no one answered is not asked again";
        // Drops the corner left by this round, so that the UpdateWindow round starts with nothing
        // pending.
        ValidateRect(painter, nullptr);
    }
}

TEST_F(MessageQueueTest, NestedLoopEndsOnItsFlagAfterTheMessageThatSetIt)
{
    RegisterWindowClass({u"Stopper", &StoppingProc});
    Window* w = Make(u"Stopper", style::Visible, {0, 0, 10, 10});
    bool done = false;
    stopFlag = &done;
    PostMessage(w, Message::User);
    PostMessage(w, Message::User + 1);
    PostMessage(w, Message::User + 2);
    // All three messages wait before the loop starts. It dispatches User, then User + 1, which
    // sets done, and returns without taking User + 2.
    EXPECT_EQ(RunNestedLoop(done), LoopEnd::Flag);
    // The pointer refers to a local of this test, so it is cleared before that local goes out of
    // scope.
    stopFlag = nullptr;
    EXPECT_EQ(CountOf(w, Message::User), 1);
    EXPECT_EQ(CountOf(w, Message::User + 2), 0); // still queued
    Message m;
    ASSERT_TRUE(PeekMessage(m, {w, Message::User + 2, Message::User + 2}, false));
}

TEST_F(MessageQueueTest, FilteredPeekWithoutRemovalLeavesTheQueueIntact)
{
    Window* a = TopLevel();
    Window* b = TopLevel();
    Drain();
    PostMessage(a, Message::User, 1);
    PostMessage(b, Message::KeyDown, 'A');
    PostMessage(a, Message::MouseMove, 0, PackPoint(3, 4));

    Message m;
    // The mouse move was posted last, but a range whose ends are equal matches that one kind and
    // looks past the two messages ahead of it.
    ASSERT_TRUE(PeekMessage(m, {nullptr, Message::MouseMove, Message::MouseMove}, false));
    EXPECT_EQ(m.window, a);
    // A range of 0 to 0 sets no limit on the kind, so only the window is filtered here.
    ASSERT_TRUE(PeekMessage(m, {b, 0, 0}, false));
    EXPECT_EQ(m.kind, Message::KeyDown);
    // A mouse move does wait, but for the other window: window and kind must both match.
    EXPECT_FALSE(PeekMessage(m, {b, Message::MouseMove, Message::MouseWheel}, false));

    // Removal in order, nothing lost by the peeks above.
    std::vector<std::uint32_t> kinds;
    while (PeekMessage(m))
        kinds.push_back(m.kind);
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{Message::User, Message::KeyDown, Message::MouseMove}));

    // A filtered removal takes only what matches.
    PostMessage(a, Message::User, 1);
    PostMessage(b, Message::User, 2);
    // Takes the second message posted and leaves the first, which the unfiltered peek below then
    // finds.
    ASSERT_TRUE(PeekMessage(m, {b, 0, 0}, true));
    EXPECT_EQ(m.wparam, 2u);
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.wparam, 1u);
}

TEST_F(MessageQueueTest, QuitTakenByANestedLoopStillEndsTheOuterLoop)
{
    Window* w = TopLevel();
    Drain();
    bool innerDone = false;
    PostMessage(w, Message::User);
    PostQuitMessage(7);
    // The posted User message is dispatched before the quit ends the loop, hence the count of one
    // below.
    EXPECT_EQ(RunNestedLoop(innerDone), LoopEnd::Quit);
    EXPECT_EQ(CountOf(w, Message::User), 1);
    // The exit code 7 has to survive the nested loop, which took the quit first. Otherwise the
    // outer loop would go on waiting.
    EXPECT_EQ(RunApplicationLoop(), 7);
    // Quit is not seen through a filter, and is gone once taken.
    Message m;
    PostQuitMessage(1);
    EXPECT_FALSE(PeekMessage(m, {nullptr, Message::User, Message::User}));
    ASSERT_TRUE(PeekMessage(m));
    EXPECT_EQ(m.kind, Message::Quit);
    EXPECT_FALSE(PeekMessage(m));
}

TEST_F(MessageQueueTest, NestedLoopEndsWhenItsWindowIsDestroyed)
{
    Window* w = TopLevel();
    bool done = false;
    PostMessage(w, Message::Close); // the default answer destroys the window
    // The flag stays false throughout, so only the loss of the window given as second argument can
    // end this loop.
    EXPECT_EQ(RunNestedLoop(done, w), LoopEnd::WindowGone);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessageQueueTest, TimerOf500MsFiresTwiceWhenTheClockAdvancesOneSecond)
{
    Window* w = TopLevel();
    Drain();
    // The id 349 comes back as wparam of each Timer message, as checked further down.
    ASSERT_TRUE(SetTimer(w, 349, 500));
    Drain();
    EXPECT_EQ(CountOf(w, Message::Timer), 0);
    // One second holds two periods of 500 ms. Both are delivered as separate messages, not merged
    // into one.
    clock.Advance(std::chrono::milliseconds(1000));
    Drain();
    EXPECT_EQ(CountOf(w, Message::Timer), 2);
    // This brings the total to 1499 ms, one short of the third period. The next millisecond
    // completes it.
    clock.Advance(std::chrono::milliseconds(499));
    Drain();
    EXPECT_EQ(CountOf(w, Message::Timer), 2);
    clock.Advance(std::chrono::milliseconds(1));
    Drain();
    EXPECT_EQ(CountOf(w, Message::Timer), 3);
    for (const auto& r : Log()) {
        if (r.kind == Message::Timer) {
            EXPECT_EQ(r.wparam, 349u);
        }
    }

    EXPECT_TRUE(KillTimer(w, 349));
    EXPECT_FALSE(KillTimer(w, 349));
    // Ten periods pass here, and the count must stay at three because the timer was removed.
    clock.Advance(std::chrono::milliseconds(5000));
    Drain();
    EXPECT_EQ(CountOf(w, Message::Timer), 3);
    // A dead window's timers go with it.
    SetTimer(w, 1, 10);
    DestroyWindow(w);
    clock.Advance(std::chrono::milliseconds(100));
    Message m;
    EXPECT_FALSE(PeekMessage(m));
}

TEST_F(MessageQueueTest, ALoopThatNothingCanFeedFailsInsteadOfHanging)
{
    TopLevel();
    Drain();
    bool done = false;
    // No message waits, no timer runs and no idle driver is installed, so nothing could ever set
    // done. The loop throws instead of blocking.
    EXPECT_THROW(RunNestedLoop(done), NoInputError);
    // An idle driver feeds the loop until it runs dry.
    int steps = 0;
    Window* w = TopLevel();
    // Returning true means that the driver did something and the loop should look again. The first
    // two calls each post a message, and the third returns false, which leaves the loop without
    // input.
    PushIdleDriver([&] {
        if (steps == 2)
            return false;
        ++steps;
        PostMessage(w, Message::User + 1);
        return true;
    });
    EXPECT_THROW(RunNestedLoop(done), NoInputError);
    // The driver captures locals by reference, so it is removed before they go out of scope.
    PopIdleDriver();
    EXPECT_EQ(CountOf(w, Message::User + 1), 2);
}

TEST_F(MessageQueueTest, KeyboardHookSwallowsKeysAsTheyLeaveTheQueue)
{
    Window* w = TopLevel();
    // Injected keys name no window, so the focus decides which one receives them.
    SetFocus(w);
    Drain();
    int hooked = 0;
    const auto hook = InstallKeyboardHook([&](std::uint32_t, std::uint32_t vk, std::intptr_t) {
        ++hooked;
        // Returning true swallows the key: Escape never arrives as KeyDown or KeyUp, while B
        // passes.
        return vk == key::Escape;
    });
    InjectKey(key::Escape, true);
    InjectKey(key::Escape, false);
    InjectKey('B', true);
    Drain();
    EXPECT_EQ(hooked, 3); // the press and release of Escape, the press of B
    EXPECT_EQ(CountOf(w, Message::KeyDown), 1);
    EXPECT_EQ(CountOf(w, Message::KeyUp), 0);
    EXPECT_EQ(CountOf(w, Message::Char), 2); // ESC and b: characters are not keys
    RemoveKeyboardHook(hook);
    InjectKey(key::Escape, true);
    Drain();
    // With the hook gone, Escape gets through and joins the earlier press of B.
    EXPECT_EQ(CountOf(w, Message::KeyDown), 2);
}

TEST_F(MessageQueueTest, ThePaintersProbeSeesWaitingInputWithoutTakingIt)
{
    Window* w = TopLevel();
    Drain();
    PendingInputQuery arrows;
    arrows.keysDown = {key::Left, key::Right};
    PostMessage(w, Message::KeyDown, 'Q');
    // A key press is waiting, but Q is not among the keys asked for.
    EXPECT_FALSE(CurrentInputProbe().IsInputWaiting(w, arrows));
    PostMessage(w, Message::KeyDown, key::Right);
    EXPECT_TRUE(CurrentInputProbe().IsInputWaiting(w, arrows));
    Message m;
    // Q is still first in the queue, so neither probe removed anything.
    ASSERT_TRUE(PeekMessage(m, {w, Message::KeyDown, Message::KeyDown}, false));
    EXPECT_EQ(m.wparam, 'Q');
}

} // namespace
