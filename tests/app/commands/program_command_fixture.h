#pragma once
// Program commands run inside the real engine: the engine's command events reach the command list,
// which finds the command by its engine handle; clicks, cursor moves, the right button and typed
// letters are scripted into the drawing window while the engine runs the command.
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"

#include "app/commands/command_list.h"
#include "app/model/engine_properties.h"
#include "app/model/highlight_painter.h"
#include "app/workspace/handle_argument.h"
#include "engine/api/command_history.h"
#include "engine/api/host_frame.h"

#include "platform/core/number_text.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace program_command_fixture {

using model_test::ModelTest;

constexpr int kWindowHandle = kxPropWindowNativeWindow;

inline void OnAddCommand(KxHandle window)
{
    FindWorkspaceParts()->commands->RegisterAll(window);
}
inline void OnCmdStart(KxHandle command, int param)
{
    FindWorkspaceParts()->commands->Start(command, param);
}
inline void OnCmdFinish(KxHandle command)
{
    FindWorkspaceParts()->commands->Finish(command);
}
inline void OnCmdMouseDown(KxHandle command, int button, int keys, int px, int py, double x, double y)
{
    FindWorkspaceParts()->commands->MouseDown(command, button, keys, px, py, x, y);
}
inline void OnCmdMouseMove(KxHandle command, KxHandle dc, int flags, int px, int py, double x, double y)
{
    FindWorkspaceParts()->commands->MouseMove(command, dc, flags, px, py, x, y);
}
inline void OnCmdString(KxHandle command, const KxChar* text)
{
    FindWorkspaceParts()->commands->String(command, text);
}

// The test's own window and drawing stand for the current view.
class TestView : public CommandView {
public:
    KxHandle Window() const override { return window; }
    KxHandle Drawing() const override { return drawing; }
    KxHandle FirstBlock() const override { return EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock); }
    void Redraw() override { EngineApi::kxWndRedraw(window); }
    void Focus() override {}
    void ZoomAll() override { EngineApi::kxWndExeCommand(window, kxCmdZoomExtents, 0); }
    void Regen(KxHandle) override {}
    void AnnounceEntity(KxHandle, KxHandle, KxHandle entity) override { announced.push_back(entity); }
    // The user's decimal separator is a comma here.
    std::u16string DecimalText(double value, int decimals) const override
    {
        std::u16string text = platform::FormatDoubleW(value, 'f', decimals);
        std::replace(text.begin(), text.end(), u'.', u',');
        return text;
    }

    // Number dialogs answer from the script in order (confirmed with the value, or cancelled); an
    // unscripted one is cancelled. The panel answers with its own pair.
    struct Answer {
        bool confirmed;
        double value;
    };
    int AskNumber(const std::u16string& title, const std::u16string&, int, double& value, double defaultValue) override
    {
        asked.push_back(title);
        value = defaultValue;
        if (answers.empty())
            return 2;
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer.confirmed)
            value = answer.value;
        return answer.confirmed ? 1 : 2;
    }
    void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
    int AskAbscissaOrdinate(const std::u16string& title, const std::u16string&, double& abscissa,
                            double& ordinate) override
    {
        asked.push_back(title);
        if (!panel)
            return 2;
        abscissa = panel->first;
        ordinate = panel->second;
        return 1;
    }
    void SetStatusText(int index, const std::u16string& text) override { statusTexts[index] = text; }
    cLPaint* Highlights() override { return &highlights; }

    KxHandle window = nullptr;
    KxHandle drawing = nullptr;
    std::vector<KxHandle> announced;
    std::deque<Answer> answers;
    std::optional<std::pair<double, double>> panel;
    std::vector<std::u16string> asked;
    std::vector<std::u16string> messages;
    std::map<int, std::u16string> statusTexts;
    cLPaint highlights;
};

// One scripted user step: a left click at a point, a right click, a line typed and entered, or a
// look at the run between two steps.
struct Step {
    enum Kind { Click, Move, RightClick, Type, Escape, Check } kind;
    double x = 0, y = 0;
    std::u16string text;
    std::function<void()> check;
};
inline Step At(double x, double y)
{
    return {Step::Click, x, y, {}};
}
inline Step MoveTo(double x, double y)
{
    return {Step::Move, x, y, {}};
}
inline const Step kRight{Step::RightClick, 50, 50, {}};
inline const Step kEscape{Step::Escape, 0, 0, {}};
inline Step Typed(std::u16string text)
{
    return {Step::Type, 0, 0, std::move(text)};
}
inline Step Checked(std::function<void()> check)
{
    return {Step::Check, 0, 0, {}, std::move(check)};
}

class ProgramCommandTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        commands.Build(&HandleArgument::Redeem);
        commands.SetView(&view);
        programForm = std::make_unique<program_context_fixture::TestProgram>();
        programForm->Parts().commands = &commands;
        EngineApi::kxOnEventAddCommand(OnAddCommand);
        EngineApi::kxOnEventCmdStart(OnCmdStart);
        EngineApi::kxOnEventCmdFinish(OnCmdFinish);
        EngineApi::kxOnEventCmdMouseDown(OnCmdMouseDown);
        EngineApi::kxOnEventCmdMouseMove(OnCmdMouseMove);
        EngineApi::kxOnEventCmdString(OnCmdString);
        host = api_test::CreateHostFrame(640, 480);
        window = EngineApi::kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        ASSERT_EQ(EngineApi::kxWndSetCmdwin(window, EngineApi::kxCreateCmdwin(host, 0, 400, 640, 80)), 1);
        ASSERT_EQ(EngineApi::kxWndSelectView(window, EngineApi::kxDrwGetFirstObject(drawing, kxRecordView)), 1);
        ASSERT_EQ(EngineApi::kxWndZoomRect(window, 0, 0, 100, 100), 1);
        hwnd = static_cast<platform::Window*>(EngineApi::kxPropGetHandle(window, kWindowHandle));
        view.window = window;
        view.drawing = drawing;
    }
    void TearDown() override
    {
        if (driverPushed)
            platform::PopIdleDriver();
        EngineApi::kxOnEventAddCommand(nullptr);
        EngineApi::kxOnEventCmdStart(nullptr);
        EngineApi::kxOnEventCmdFinish(nullptr);
        EngineApi::kxOnEventCmdMouseDown(nullptr);
        EngineApi::kxOnEventCmdMouseMove(nullptr);
        EngineApi::kxOnEventCmdString(nullptr);
        programForm.reset();
        if (window)
            EngineApi::kxDeleteWindow(window);
        if (host)
            platform::DestroyWindow(host);
        ModelTest::TearDown();
    }

    void Send(uint32_t message, double x, double y)
    {
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, x, y, &px, &py);
        platform::PostMessage(hwnd, message, 0, platform::PackPoint(px, py));
    }
    void Key(uint32_t virtualKey) { platform::PostMessage(hwnd, platform::Message::KeyDown, virtualKey, 1); }
    void Play(const Step& step)
    {
        using platform::Message;
        switch (step.kind) {
        case Step::Click:
            Send(Message::MouseMove, step.x, step.y);
            Send(Message::LButtonDown, step.x, step.y);
            Send(Message::LButtonUp, step.x, step.y);
            break;
        case Step::Move:
            Send(Message::MouseMove, step.x, step.y);
            break;
        case Step::RightClick:
            Send(Message::RButtonDown, step.x, step.y);
            Send(Message::RButtonUp, step.x, step.y);
            break;
        case Step::Type:
            // A key press, then the character the keyboard layout gives for it.
            for (char16_t c : step.text) {
                Key(c);
                platform::PostMessage(hwnd, platform::Message::Char, c, 1);
            }
            Key(platform::key::Return);
            break;
        case Step::Escape:
            Key(platform::key::Escape);
            break;
        case Step::Check:
            step.check();
            break;
        }
    }
    // Runs the command through the steps, each posted once the loop the engine runs is idle (the loop
    // sees the command's end only after a message); an Escape after them ends it if they left it
    // running.
    void Run(int id, std::vector<Step> steps) { Run(id, 0, std::move(steps)); }
    void Run(int id, int param, std::vector<Step> steps)
    {
        steps.push_back(kEscape);
        auto pending = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
        platform::PushIdleDriver([this, pending] {
            if (pending->empty())
                return false;
            const Step step = pending->front();
            pending->pop_front();
            Play(step);
            return true;
        });
        driverPushed = true;
        EngineApi::kxWndExeCommand(window, id, param);
        platform::PopIdleDriver();
        driverPushed = false;
    }
    std::u16string History() const { return api_test::CommandHistory(host); }
    ccCmd& Command(int id) { return *commands.FindById(id); }

    cLCmd commands;
    TestView view;
    // Where the engine's command events find the command list.
    std::unique_ptr<program_context_fixture::TestProgram> programForm;
    platform::Window* host = nullptr;
    platform::Window* hwnd = nullptr;
    KxHandle window = nullptr;
    bool driverPushed = false;
};

} // namespace program_command_fixture
