#pragma once
// A drawing window on a clean window system and engine: a host window with the drawing window and
// the command window in it, showing the model view of a new drawing, and small commands that record
// what the window asks of them.
#include "commands/cmd_window.h"
#include "commands/command.h"
#include "commands/command_strings.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kx::test {

// What the recording commands did, in order ("start LINE", "text LINE 10,5", "finish LINE").
inline std::vector<std::string>& CommandLog()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// Dispatches what the queue holds.
inline void Pump()
{
    platform::Message m;
    while (platform::PeekMessage(m))
        platform::DispatchMessage(m);
}

// Presses the key, with Shift or Ctrl held when asked, and handles the press while they are held.
inline void PressKey(uint32_t vk, bool shift = false, bool ctrl = false)
{
    namespace key = platform::key;
    if (shift)
        platform::InjectKey(key::Shift, true);
    if (ctrl)
        platform::InjectKey(key::Control, true);
    platform::InjectKey(vk, true);
    Pump();
    platform::InjectKey(vk, false);
    if (ctrl)
        platform::InjectKey(key::Control, false);
    if (shift)
        platform::InjectKey(key::Shift, false);
    Pump();
}

// Presses the keys that type the text on a US keyboard, Shift held where the character needs it, so
// that the text reaches the window as the user's keys do (the window upper-cases letters, for one).
// The numeric pad is left alone: its keys are shortcuts of the window.
inline void InjectTyping(std::u16string_view text)
{
    const auto onNumericPad = [](uint32_t vk) { return vk >= platform::key::Numpad0 && vk <= platform::key::Divide; };
    for (const char16_t c : text) {
        bool typed = false;
        for (const bool shift : {false, true})
            for (uint32_t vk = 1; vk < 256 && !typed; ++vk)
                if (!onNumericPad(vk) && platform::KeyToCharacter(vk, shift, false) == c) {
                    PressKey(vk, shift);
                    typed = true;
                }
        if (!typed)
            ADD_FAILURE() << "no US key types the character " << int(c);
    }
}

class RecordingCommand : public KxCommand {
public:
    RecordingCommand(std::u16string_view name, int commandId, KxWindow& window, bool waits = true)
        : KxCommand(name, commandId, &window),
          waits_(waits)
    {
    }
    bool Start(int param) override
    {
        // GCC 12 at -O2 wrongly sees oversized, overlapping copies in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
        CommandLog().push_back("start " + Narrow(Name()) + (param ? " " + std::to_string(param) : ""));
#pragma GCC diagnostic pop
        return waits_;
    }
    void Finish() override { CommandLog().push_back("finish " + Narrow(Name())); }
    void OnText(std::u16string_view text) override
    {
        CommandLog().push_back("text " + Narrow(Name()) + " " + Narrow(text));
        if (text == u"END")
            Cancel();
    }
    void OnLButtonDown(const CGePoint& p) override
    {
        CommandLog().push_back("click " + Narrow(Name()) + " " + std::to_string(int(p.x)) + "," +
                               std::to_string(int(p.y)));
    }
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}

private:
    bool waits_;
};

// Two clicks draw a line; the rubber band follows the cursor from the first.
class TwoPointLine : public KxCommand {
public:
    explicit TwoPointLine(KxWindow& window) : KxCommand(u"TWOPT", 290, &window) { usesObjectSnap = true; }
    bool Start(int) override
    {
        step = 0;
        return true;
    }
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& p) override
    {
        if (step++ == 0) {
            first = p;
            Window()->SetRubberBase(&p);
            return;
        }
        made = AddLinePts(*GetBlock(), first, p);
        Cancel();
    }
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int, const CGePoint& p) override
    {
        if (step == 1)
            DrawViewRubberBand(GetView()->State(), dc, first, p);
    }
    CGePoint first;
    KxDbLine* made = nullptr;
};

class DrawingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetWindowSystem();
        ResetEngineContext();
        ResetLangTables();
        RegisterCommandStrings();
        CommandLog().clear();
        drawing.InitDefaults();
        platform::RegisterWindowClass({u"Host", &platform::DefaultWindowProc, 0, platform::Cursor::Arrow, 0xFFFFFF});
        platform::WindowSpec spec;
        spec.className = u"Host";
        spec.style = platform::style::Visible;
        spec.width = 640;
        spec.height = 560;
        host = platform::CreateWindow(spec);
        window = std::make_unique<KxWindow>(host, 0, 0, 640, 480, 0);
        cmdWindow = std::make_unique<KxCmdWindow>(host, 0, 480, 640, 80);
        window->SetCmdWindow(cmdWindow.get());
        window->SelectView(View(), false);
        platform::SetFocus(window->Hwnd());
    }
    void TearDown() override
    {
        if (scripted)
            platform::PopIdleDriver();
        cmdWindow.reset();
        window.reset();
        platform::ResetWindowSystem();
        ResetEngineContext();
        ResetLangTables();
    }

    KxDbView* View() { return drawing.Views().FirstView(); }
    platform::Point PixelOf(double x, double y) { return View()->State().WorldToPixel(CGePoint(x, y)); }
    void Send(uint32_t kind, platform::Point at, uintptr_t keys = 0)
    {
        platform::SendMessage(window->Hwnd(), kind, keys, platform::PackPoint(at.x, at.y));
    }
    void MoveAndClick(platform::Point at, uintptr_t keys = 0)
    {
        Send(platform::Message::MouseMove, at, keys);
        Send(platform::Message::LButtonDown, at, keys);
        Send(platform::Message::LButtonUp, at, keys);
    }
    RecordingCommand* Add(std::u16string_view name, int id, bool waits = true)
    {
        return static_cast<RecordingCommand*>(
            window->AddCommand(std::make_unique<RecordingCommand>(name, id, *window, waits)));
    }
    // The ids of the window's context menu as it would open now, 0 for a separator.
    std::vector<int> MenuIds()
    {
        platform::Menu* menu = platform::CreatePopupMenu();
        window->ShowContextMenu(menu);
        std::vector<int> ids;
        for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
            const platform::MenuItem item = platform::GetMenuItem(menu, i);
            ids.push_back(item.separator ? 0 : item.id);
        }
        platform::DestroyMenu(menu);
        return ids;
    }
    // Runs the steps one at a time whenever the queue runs dry, inside whatever loop is running.
    void Script(std::vector<std::function<void()>> steps)
    {
        script = std::move(steps);
        next = 0;
        if (scripted)
            platform::PopIdleDriver();
        scripted = true;
        platform::PushIdleDriver([this] {
            if (next >= script.size())
                return false;
            script[next++]();
            // The loop looks at the command's end after each message it dispatches.
            platform::PostMessage(platform::kNoWindow, platform::Message::Null);
            return true;
        });
    }

    KxDbDrawing drawing;
    platform::Window* host = nullptr;
    std::unique_ptr<KxWindow> window;
    std::unique_ptr<KxCmdWindow> cmdWindow;
    std::vector<std::function<void()>> script;
    size_t next = 0;
    bool scripted = false;
};

} // namespace kx::test
