// The host's side of events and errors: registration, the switch, the answer cell, and the error code
// with its text.
#include "engine/api/Kadrix.h"
#include "foundation/engine_context.h"
#include "foundation/error_state.h"
#include "foundation/host_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A host that writes down every event it hears and answers as told.
struct RecordingHost {
    std::vector<std::string> heard;
    int answer = 0;
};
// The callbacks are plain functions with no argument for their owner, so they reach the recording
// through this pointer. It must be set before an event with a registered callback fires.
RecordingHost* host = nullptr;

void OnMouseDown(KxHandle, int, int, int, int, double, double)
{
    host->heard.push_back("MouseDown");
    // Leaves the answer in the engine's cell, from which FireHostEvent takes its result once the
    // callback returns.
    kxEventReturnCode(host->answer);
}
void OnAddCommand(KxHandle)
{
    host->heard.push_back("AddCommand");
}
void OnCmdStart(KxHandle, int argument)
{
    host->heard.push_back("CmdStart " + std::to_string(argument));
    // Called from inside the callback, this makes the CmdStart event return 1.
    kxCmdExit();
}
void OnEntErase(KxHandle)
{
    host->heard.push_back("EntErase");
}

class HostEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        host = &recording;
    }
    // The reset comes before the pointer is cleared, so that no callback stays registered without
    // a recording to write to.
    void TearDown() override
    {
        kx::ResetEngineContext();
        host = nullptr;
    }
    RecordingHost recording;
};

TEST_F(HostEvents, RegistrationReturnsTheCallbackAndNullUnregisters)
{
    EXPECT_EQ(kxOnEventAddCommand(OnAddCommand), OnAddCommand);
    kx::FireHostEvent<kx::HostEvent::AddCommand>(nullptr);
    EXPECT_EQ(kxOnEventAddCommand(nullptr), nullptr);
    // Fired again after unregistering: the one entry in heard must come from the first fire.
    kx::FireHostEvent<kx::HostEvent::AddCommand>(nullptr);
    EXPECT_EQ(recording.heard, std::vector<std::string>{"AddCommand"});
}

TEST_F(HostEvents, SwitchSilencesInputEventsButNotCommandRegistrationOrCommandSteps)
{
    kxOnEventMouseDown(OnMouseDown);
    kxOnEventAddCommand(OnAddCommand);
    kxOnEventCmdStart(OnCmdStart);
    kxOnEventEntErase(OnEntErase);
    kxEventsEnable(0);

    // Plants a stale answer. With events off the callback does not run, so only the fire itself
    // can turn the 7 into 0.
    kxEventReturnCode(7);
    EXPECT_EQ(kx::FireHostEvent<kx::HostEvent::MouseDown>(nullptr, 1, 0, 0, 0, 0.0, 0.0), 0);
    EXPECT_EQ(kx::HostEvents().returnCode, 0) << "the press clears the answer even with events off";
    kx::FireHostEvent<kx::HostEvent::EntErase>(nullptr);
    // The program turns events off around the creation of its drawing window: it must still hear
    // AddCommand there, or its own commands never register.
    kx::FireHostEvent<kx::HostEvent::AddCommand>(nullptr);
    EXPECT_EQ(kx::FireHostEvent<kx::HostEvent::CmdStart>(nullptr, 5), 1) << "kxCmdExit refuses the start";
    EXPECT_EQ(recording.heard, (std::vector<std::string>{"AddCommand", "CmdStart 5"}));

    kxEventsEnable(1);
    recording.answer = 3;
    EXPECT_EQ(kx::FireHostEvent<kx::HostEvent::MouseDown>(nullptr, 1, 0, 0, 0, 0.0, 0.0), 3);
}

TEST(ErrorCode, TextFollowsTheCodeAndAFreeTextOnlyWhileItsFailureIsTheLast)
{
    // These tests have no fixture, so they reset the context themselves.
    kx::ResetEngineContext();
    kxStrFileLoad(nullptr); // the built-in English texts
    const KxChar* text = kxGetErrorStr();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"");
    EXPECT_EQ(kxGetErrorCode(), 0);

    kx::SetErrorCode(kx::kErrorLoad, u"Bad record at 12");
    EXPECT_EQ(std::u16string(kxGetErrorStr()), u"Bad record at 12");
    // The same code set again without a text: the earlier free text must give way to the code's
    // standard one.
    kx::SetErrorCode(kx::kErrorLoad);
    EXPECT_EQ(std::u16string(kxGetErrorStr()), u"Load error");

    const struct {
        int code;
        std::u16string text;
    } cases[] = {{1, u"User cancelled operation"},
                 {6, u"String tag is not found"},
                 {11, u"Can't select Paper space block for Model view"},
                 {12, u""},
                 {-1, u""}};
    // Codes 12 and -1 have no text, yet the code itself is still kept and read back.
    for (const auto& c : cases) {
        kx::SetErrorCode(c.code);
        EXPECT_EQ(kxGetErrorCode(), c.code);
        EXPECT_EQ(std::u16string(kxGetErrorStr()), c.text) << c.code;
    }
}

TEST(ErrorCode, OverLongFreeTextIsCutToTheBuffer)
{
    kx::ResetEngineContext();
    kx::SetErrorCode(kx::kErrorLoad, std::u16string(1000, u'x'));
    // kErrorTextSize counts the terminating zero, so one unit less remains of the 1000.
    EXPECT_EQ(std::u16string(kxGetErrorStr()).size(), kx::kErrorTextSize - 1);
}

} // namespace
