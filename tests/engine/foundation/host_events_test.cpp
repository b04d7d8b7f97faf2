/*
 * Tests how the engine calls back into its host. Each event has a slot for one callback; firing
 * passes the arguments on and can return an answer that the callback left in a shared return cell.
 * CheckRules is instantiated for one event at a time and checks whether the event obeys the global
 * switch and how it treats the cell. Later tests cover arguments, replaced callbacks, grip moves,
 * previews and the reset. Slots, switch and cell belong to the engine context, so the fixture
 * resets them along with the probe's own counters.
 */
#include "foundation/host_events.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using kx::EventAnswer;
using kx::HostEvent;
using kx::HostEventCallback;

// The probe has to be a plain function pointer and cannot capture, so its counter and its answer
// are globals.
int g_calls = 0;
int32_t g_answer = 0; // what the probe answers; 0: it does not answer

template <HostEvent E>
void RegisterProbe()
{
    // The generic lambda captures nothing, so it converts to the callback type of whichever event
    // E is, with the parameter types deduced from that type.
    HostEventCallback<E> probe = [](auto...) {
        ++g_calls;
        if (g_answer)
            kx::SetEventReturnCode(g_answer);
    };
    kx::RegisterHostEvent<E>(probe);
}

// Takes the parameter list out of a callback's pointer type. The primary template stays undefined,
// so anything but a function pointer returning void fails to compile.
template <class Callback>
struct CallbackArguments;
template <class... Parameters>
struct CallbackArguments<void (*)(Parameters...)> {
    using Tuple = std::tuple<Parameters...>;
};

// Fires the event with null handles and zero values.
template <HostEvent E>
int32_t FireWithDefaults()
{
    // The empty braces value-initialize the tuple, which turns pointers into null and numbers into
    // 0.
    typename CallbackArguments<HostEventCallback<E>>::Tuple arguments{};
    return std::apply([](auto... values) { return kx::FireHostEvent<E>(values...); }, arguments);
}

// Reads the cell directly, so a test can tell what a firing left there apart from what the firing
// returned.
int32_t ReturnCell()
{
    return kx::HostEvents().returnCode;
}

class HostEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        g_calls = 0;
        g_answer = 0;
    }
};

// Each event against its rules: fired only with a callback, fired with the switch off only when it
// ignores the switch, and the return cell cleared before / read after as its answer kind says.
template <HostEvent E>
void CheckRules(bool firesWithSwitchOff, EventAnswer answer)
{
    // Names the event number in failure messages, since the same lines run for many events.
    SCOPED_TRACE(int(E));
    // The previous instantiation ends with the switch off and its probe registered; without this
    // reset its state would leak into the next event.
    kx::ResetEngineContext();
    g_calls = 0;
    g_answer = 5;
    FireWithDefaults<E>();
    EXPECT_EQ(g_calls, 0) << "no callback registered";

    RegisterProbe<E>();
    const bool read = answer == EventAnswer::Read || answer == EventAnswer::ReadNested;
    // 9 stands for an answer left by an earlier event and 5 for the probe's own, so a stale value
    // cannot pass for a fresh one.
    kx::SetEventReturnCode(9);
    EXPECT_EQ(FireWithDefaults<E>(), read ? 5 : 0);
    EXPECT_EQ(g_calls, 1);
    // A nested event's answer leaves the answer of the event around it as it was.
    const bool keepsOuter = answer == EventAnswer::None || answer == EventAnswer::ReadNested;
    // The probe wrote 5 during the call, so finding 9 again shows that the outer answer was saved
    // and put back.
    if (answer == EventAnswer::ReadNested) {
        EXPECT_EQ(ReturnCell(), 9);
    }

    // With a silent callback, the cell shows what the firing itself does to it: Read and ClearOnly
    // wipe the 9, while None and ReadNested leave it.
    g_answer = 0;
    kx::SetEventReturnCode(9);
    EXPECT_EQ(FireWithDefaults<E>(), 0) << "a callback that does not answer answers 0";
    EXPECT_EQ(ReturnCell(), keepsOuter ? 9 : 0);

    // The probe is still registered and silent, so the switch alone decides whether the count
    // rises.
    kx::SetEventsEnabled(false);
    kx::SetEventReturnCode(9);
    g_calls = 0;
    FireWithDefaults<E>();
    EXPECT_EQ(g_calls, firesWithSwitchOff ? 1 : 0);
    EXPECT_EQ(ReturnCell(), keepsOuter ? 9 : 0) << "cleared even when not fired";
}

TEST_F(HostEventsTest, EveryEventFollowsItsSwitchAndAnswerRules)
{
    // These names describe CheckRules' first argument: a switched event is held back while the
    // switch is off, an unswitched one fires regardless.
    constexpr bool switched = false, unswitched = true;
    using enum EventAnswer;
    CheckRules<HostEvent::MouseMove>(switched, None);
    CheckRules<HostEvent::MouseDown>(switched, Read);
    CheckRules<HostEvent::MouseUp>(switched, ClearOnly);
    CheckRules<HostEvent::MouseDblClk>(switched, ClearOnly);
    CheckRules<HostEvent::MouseSnap>(switched, Read);
    CheckRules<HostEvent::MouseLeave>(switched, None);
    CheckRules<HostEvent::KeyDown>(switched, Read);
    CheckRules<HostEvent::Paint>(switched, None);
    CheckRules<HostEvent::Zoom>(switched, None);
    CheckRules<HostEvent::SelectView>(switched, None);
    CheckRules<HostEvent::GetPoint>(unswitched, None);
    CheckRules<HostEvent::AddCommand>(unswitched, None);
    CheckRules<HostEvent::CmdStart>(unswitched, Read);
    CheckRules<HostEvent::CmdFinish>(unswitched, None);
    CheckRules<HostEvent::CmdString>(unswitched, Read);
    CheckRules<HostEvent::CmdMouseDown>(unswitched, Read);
    CheckRules<HostEvent::CmdMouseUp>(unswitched, Read);
    CheckRules<HostEvent::CmdMouseMove>(unswitched, None);
    CheckRules<HostEvent::AddEntity>(switched, None);
    CheckRules<HostEvent::Regen>(unswitched, ReadNested);
    CheckRules<HostEvent::FioProgress>(unswitched, Read);
    CheckRules<HostEvent::Selection>(switched, None);
    CheckRules<HostEvent::PropChanged>(switched, None);
    CheckRules<HostEvent::GripSelect>(switched, None);
    CheckRules<HostEvent::GripMove>(switched, Read);
    CheckRules<HostEvent::EntErase>(switched, Read);
    CheckRules<HostEvent::EntMove>(switched, None);
    CheckRules<HostEvent::EntRotate>(switched, None);
    CheckRules<HostEvent::EntScale>(switched, None);
    CheckRules<HostEvent::EntMirror>(switched, None);
    CheckRules<HostEvent::EntProp>(switched, None);
    CheckRules<HostEvent::Help>(switched, None);
    CheckRules<HostEvent::AddStr>(switched, ClearOnly);
    // The table above checks 33 events. A change in the number of events fails here, as a reminder
    // to give a new one its row.
    EXPECT_EQ(int(HostEvent::Count), 35);
}

TEST_F(HostEventsTest, CallbacksReceiveTheArgumentsTheyWereFiredWith)
{
    // Static locals can be used by a lambda without a capture, which keeps it convertible to a
    // plain callback pointer.
    static void* seenObject;
    static int seenNumber;
    static void* seenSecond;
    kx::RegisterHostEvent<HostEvent::PropChanged>([](void* object, int number, void* second) {
        seenObject = object;
        seenNumber = number;
        seenSecond = second;
    });
    int drawing = 0, view = 0;
    kx::FireHostEvent<HostEvent::PropChanged>(&drawing, 1381, &view); // any number passes through as it is
    EXPECT_EQ(seenObject, &drawing);
    EXPECT_EQ(seenNumber, 1381);
    EXPECT_EQ(seenSecond, &view);

    static const char16_t* seenText;
    kx::RegisterHostEvent<HostEvent::CmdString>([](void*, const char16_t* text) { seenText = text; });
    kx::FireHostEvent<HostEvent::CmdString>(nullptr, u"RAYON");
    // Wrapping the pointer in a view compares the characters; comparing the pointers would depend
    // on where the literals are stored.
    EXPECT_EQ(std::u16string_view(seenText), u"RAYON");
}

TEST_F(HostEventsTest, RegistrationReturnsTheCallbackAndNullEmptiesTheSlot)
{
    HostEventCallback<HostEvent::EntErase> first = [](void*) { g_calls += 1; };
    // The two callbacks add different amounts, so the total tells which one ran: 10 means the
    // second alone.
    HostEventCallback<HostEvent::EntErase> second = [](void*) { g_calls += 10; };
    EXPECT_EQ(kx::RegisterHostEvent<HostEvent::EntErase>(first), first);
    EXPECT_EQ(kx::RegisterHostEvent<HostEvent::EntErase>(second), second);
    kx::FireHostEvent<HostEvent::EntErase>(nullptr);
    EXPECT_EQ(g_calls, 10) << "registering again replaces the callback";
    kx::RegisterHostEvent<HostEvent::EntErase>(nullptr);
    kx::FireHostEvent<HostEvent::EntErase>(nullptr);
    EXPECT_EQ(g_calls, 10);

    // The slots that are never fired are still stored.
    HostEventCallback<HostEvent::MouseWheel> wheel = [] {};
    EXPECT_EQ(kx::RegisterHostEvent<HostEvent::MouseWheel>(wheel), wheel);
    // The slots share one untyped pointer type, so the typed callback must be cast the same way to
    // be compared.
    EXPECT_EQ(kx::HostEvents().slots[size_t(HostEvent::MouseWheel)],
              reinterpret_cast<kx::HostEventState::AnySlot>(wheel));
}

TEST_F(HostEventsTest, EntEraseAnswerIsReadAfterEveryFiring)
{
    static int refused; // only its address matters
    kx::RegisterHostEvent<HostEvent::EntErase>([](void* entity) {
        if (entity == &refused)
            kx::SetEventReturnCode(1); // refuse the erase of this one only
    });
    int other = 0;
    EXPECT_EQ(kx::FireHostEvent<HostEvent::EntErase>(&refused), 1);
    EXPECT_EQ(kx::FireHostEvent<HostEvent::EntErase>(&other), 0) << "the earlier refusal must not stick";
    kx::SetEventsEnabled(false);
    // A leftover 1 in the cell must not be taken for a refusal when the callback is never called.
    kx::SetEventReturnCode(1);
    EXPECT_EQ(kx::FireHostEvent<HostEvent::EntErase>(&refused), 0) << "events off: nobody refuses";
}

TEST_F(HostEventsTest, GripMoveLetsTheHostMoveThePointAndPausesTheGripRebuild)
{
    static bool rebuildDuringCallback;
    kx::RegisterHostEvent<HostEvent::GripMove>([](void*, int grip, double* x, double* y, double* angle, int) {
        // Records the flag as the callback sees it; after the call it can no longer be observed,
        // because it has been restored.
        rebuildDuringCallback = kx::GripRebuildEnabled();
        *x = 10;
        *y = 20;
        *angle = 0.5;
        kx::SetEventReturnCode(grip == 3 ? 1 : 0); // the host keeps grip 3 where it is
    });
    // The callback gets the addresses of these variables, so its changes are visible here even
    // when the answer is 0.
    double x = 1, y = 2, angle = 0;
    EXPECT_EQ(kx::FireHostEvent<HostEvent::GripMove>(nullptr, 0, &x, &y, &angle, 0), 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(angle, 0.5);
    EXPECT_FALSE(rebuildDuringCallback);
    EXPECT_TRUE(kx::GripRebuildEnabled()) << "restored after the callback";
    EXPECT_EQ(kx::FireHostEvent<HostEvent::GripMove>(nullptr, 3, &x, &y, &angle, 0), 1);

    kx::RegisterHostEvent<HostEvent::GripSelect>(
        [](void*, int, double, double) { rebuildDuringCallback = kx::GripRebuildEnabled(); });
    // Starts from true, so the false expected below can come only from the callback having run.
    rebuildDuringCallback = true;
    kx::FireHostEvent<HostEvent::GripSelect>(nullptr, 0, 1.0, 2.0);
    EXPECT_FALSE(rebuildDuringCallback);
    EXPECT_TRUE(kx::GripRebuildEnabled());
}

TEST_F(HostEventsTest, PreviewEventsFireWhileTheSwitchIsOffOnlyWhenItWasOn)
{
    static int previews;
    // The callback adds up the preview argument, so previews counts just the firings that passed
    // 1.
    kx::RegisterHostEvent<HostEvent::EntMove>([](void*, double, double, int preview) { previews += preview; });
    kx::RegisterHostEvent<HostEvent::EntProp>([](void*, int) { ++g_calls; });
    previews = 0;
    {
        // Turns the switch off until the end of the block and remembers its earlier state, which
        // decides whether the preview event may fire.
        kx::ScopedEventsOff off;
        EXPECT_TRUE(off.WasOn());
        EXPECT_FALSE(kx::EventsEnabled());
        // An ordinary firing inside the scope stays silent, as g_calls shows below, while the
        // preview event gets through.
        kx::FireHostEvent<HostEvent::EntProp>(nullptr, 3010); // a setter used by the preview
        kx::FirePreviewEvent<HostEvent::EntMove>(off.WasOn(), nullptr, 1.0, 2.0, 1);
    }
    EXPECT_TRUE(kx::EventsEnabled());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(g_calls, 0);

    // With the host's events already off, the scope reports that the switch was not on. The
    // preview is then held back, so previews stays at 1.
    kx::SetEventsEnabled(false);
    {
        kx::ScopedEventsOff off;
        EXPECT_FALSE(off.WasOn());
        kx::FirePreviewEvent<HostEvent::EntMove>(off.WasOn(), nullptr, 1.0, 2.0, 1);
    }
    EXPECT_FALSE(kx::EventsEnabled()) << "the switch goes back to what it was";
    EXPECT_EQ(previews, 1);
}

TEST_F(HostEventsTest, BuiltInCommandClicksHonourTheSwitchAndLeaveTheCell)
{
    RegisterProbe<HostEvent::CmdMouseDown>();
    // The probe is silent here, so the 7 survives only if this path does not clear the cell,
    // unlike firing CmdMouseDown through FireHostEvent.
    kx::SetEventReturnCode(7);
    kx::FireBuiltInCmdMouseDown(kx::HostObject{nullptr}, 1, 0, 0, 0, 0.0, 0.0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(ReturnCell(), 7);
    kx::SetEventReturnCode(7);
    // FireHostEvent ignores the switch for this same event; the built-in path obeys it, so the
    // count stays at 1.
    kx::SetEventsEnabled(false);
    kx::FireBuiltInCmdMouseDown(kx::HostObject{nullptr}, 1, 0, 0, 0, 0.0, 0.0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(ReturnCell(), 7);
}

TEST_F(HostEventsTest, ResetEmptiesTheSlotsAndRestoresTheSwitchAndCell)
{
    // Slot, switch and cell are all moved away from their start state first, so each expectation
    // below depends on the reset.
    RegisterProbe<HostEvent::AddEntity>();
    kx::SetEventsEnabled(false);
    kx::SetEventReturnCode(3);
    kx::ResetEngineContext();
    EXPECT_TRUE(kx::EventsEnabled());
    EXPECT_EQ(ReturnCell(), 0);
    EXPECT_TRUE(kx::GripRebuildEnabled());
    kx::FireHostEvent<HostEvent::AddEntity>(nullptr, nullptr, nullptr);
    EXPECT_EQ(g_calls, 0);
}

} // namespace
