#pragma once
// A clean headless window system with scripted message boxes that record what the program shows; a
// box nobody scripted answers as dismissed and fails the test.
#include "app/current_view.h"
#include "app/desktop/info_message.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/model/engine_events.h"
#include "app/program_context_fixture.h"
#include "app/view/open_drawings.h"

#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell_test {

// The number of entities in a block, walked through the engine as the program walks it.
inline int EntityCount(KxHandle block)
{
    int count = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        ++count;
    return count;
}

// A drawing file whose model space the function fills, written by the engine without a word to the
// program; false when it was not written.
inline bool WriteDrawing(const std::u16string& path, const std::function<void(KxHandle model)>& fill)
{
    const EngineEventsPause quiet;
    const KxHandle drawing = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwNew(drawing, u"", nullptr);
    fill(EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock));
    const bool saved = EngineApi::kxDrwSave(drawing, path.c_str(), 0, nullptr) != 0;
    EngineApi::kxDeleteDrawing(drawing);
    return saved;
}

// A drawing file of that many vertical lines side by side.
inline bool WriteLineDrawing(const std::u16string& path, int lines)
{
    return WriteDrawing(path, [lines](KxHandle model) {
        for (int i = 0; i < lines; ++i)
            EngineApi::kxBlockAddLine(model, i * 0.5, 0.0, i * 0.5, 10.0);
    });
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetWindowSystem();
        boxes.OnFailure([](const std::string& why) { ADD_FAILURE() << why; });
        previous = platform::InstallService(&boxes);
    }
    void TearDown() override
    {
        platform::InstallService(previous);
        platform::ResetDialogScripts();
        platform::ResetMenus();
        platform::ResetWindowSystem();
    }
    std::vector<std::u16string> ShownTexts() const
    {
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previous = nullptr;
};

// The program's main window on the real engine, shown, for the tests of what it holds.
// Runs a program command in the current view, with one action while it runs (which must end it).
inline void RunProgramCommand(int id, const std::function<void()>& whileRunning)
{
    auto acted = std::make_shared<bool>(false);
    platform::PushIdleDriver([acted, whileRunning] {
        if (*acted)
            return false;
        *acted = true;
        whileRunning();
        platform::PostMessage(nullptr, platform::Message::Null);
        return true;
    });
    EngineApi::kxWndExeCommand(CurrentView()->GetWindow(), id, 0);
    platform::PopIdleDriver();
}

class MainFormTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        form = std::make_unique<TMainForm>();
        ASSERT_TRUE(EngineApi::IsLoaded());
        form->Show(true);
        ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }

    std::unique_ptr<TMainForm> form;
};

} // namespace shell_test
