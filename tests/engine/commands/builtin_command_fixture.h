#pragma once
// A drawing window showing (0, 0) to (100, 100) of model space, with grid, snaps and cross-hair off,
// that counts the host's AddEntity events and answers the coordinate and value dialogs from queues, for the
// built-in commands driven by clicks, typed lines, keys and scripted menu choices.
#include "commands/fixed_commands.h"
#include "commands/input_dialog_hook.h"
#include "database/block.h"
#include "database/undo_stack.h"
#include "database/undo_steps.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/ui/menu.h"
#include "window_fixture.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kx::test {

inline int& AddEntityEvents()
{
    static int count = 0;
    return count;
}

// The coordinate dialog's answers in order; none: cancelled. What it was opened with is kept.
struct CoordDialogScript {
    std::deque<std::optional<CGePoint>> answers;
    CGePoint reference;
    CGePoint shown;
    int opened = 0;
};

inline CoordDialogScript& CoordDialog()
{
    static CoordDialogScript script;
    return script;
}

// The value dialog's answers in order (none: cancelled); the title, prompt and text of each opening.
struct ValueDialogScript {
    std::deque<std::optional<std::u16string>> answers;
    std::vector<std::u16string> titles;
    std::vector<std::u16string> prompts;
    std::vector<std::u16string> shown;
};

inline ValueDialogScript& ValueDialog()
{
    static ValueDialogScript script;
    return script;
}

class BuiltInCommandTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        CurrentOptions().cursorCross = false;
        KxViewState& state = View()->State();
        state.gridOn = false;
        state.snap.SetOn(false);
        window->ZoomRect(0, 0, 100, 100);
        AddEntityEvents() = 0;
        RegisterHostEvent<HostEvent::AddEntity>([](void*, void*, void*) { ++AddEntityEvents(); });
        CoordDialog() = CoordDialogScript();
        ValueDialog() = ValueDialogScript();
        auto value = [](int, int, platform::Window*, const std::u16string& title, const std::u16string& prompt,
                        std::u16string& text, size_t) {
            ValueDialogScript& recorded = ValueDialog();
            recorded.titles.push_back(title);
            recorded.prompts.push_back(prompt);
            recorded.shown.push_back(text);
            if (recorded.answers.empty())
                return false;
            const std::optional<std::u16string> answer = recorded.answers.front();
            recorded.answers.pop_front();
            if (answer)
                text = *answer;
            return answer.has_value();
        };
        // The stand-ins replace whatever the executable registered (the real dialogs, where they are
        // linked in), which comes back when the test goes.
        previousValueDialog_ = KxDialogSlot<KxInputValueDialog>::Register(value);
        previousCoordDialog_ = KxDialogSlot<KxInputCoordDialog>::Register(
            [](const CGePoint& base, KxDbView*, CGePoint& point, platform::Window*) {
                CoordDialogScript& recorded = CoordDialog();
                ++recorded.opened;
                recorded.reference = base;
                recorded.shown = point;
                if (recorded.answers.empty() || !recorded.answers.front()) {
                    if (!recorded.answers.empty())
                        recorded.answers.pop_front();
                    return false;
                }
                point = *recorded.answers.front();
                recorded.answers.pop_front();
                return true;
            });
        Pump();
    }
    void TearDown() override
    {
        KxDialogSlot<KxInputValueDialog>::Register(previousValueDialog_);
        KxDialogSlot<KxInputCoordDialog>::Register(previousCoordDialog_);
        DrawingWindowTest::TearDown();
    }

    KxDbBlock* Model() { return drawing.ModelSpace(); }
    int UndoSteps() { return Model()->UndoStack().Count(); }
    void Click(double x, double y, uintptr_t keys = 0) { MoveAndClick(PixelOf(x, y), keys); }
    void RightClick(double x = 50, double y = 50)
    {
        Send(platform::Message::MouseMove, PixelOf(x, y));
        Send(platform::Message::RButtonDown, PixelOf(x, y));
        Send(platform::Message::RButtonUp, PixelOf(x, y));
    }
    // A right click whose menu answers the id.
    void Choose(int id)
    {
        platform::ScriptMenuChoice(id);
        RightClick();
    }
    void Escape() { PressKey(platform::key::Escape); }
    // Starts the command and runs the steps while it waits; true when the run was still going after
    // them, an Escape then ending it.
    bool RunThrough(int id, int param, std::vector<std::function<void()>> steps)
    {
        escapedRun_ = false;
        steps.push_back([this] {
            escapedRun_ = true;
            Escape();
        });
        Script(std::move(steps));
        window->ExecCommand(id, param);
        return escapedRun_;
    }
    // A line typed on the command line with the keys, and entered.
    // GCC 12 at -O2 wrongly sees reads out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    void Type(std::u16string_view text)
    {
        InjectTyping(std::u16string(text) + u"\r");
    }
#pragma GCC diagnostic pop
    // How many times the command history holds the text.
    size_t HistoryCount(std::u16string_view text)
    {
        size_t count = 0;
        const std::u16string& history = View()->commandHistory;
        for (size_t at = history.find(text); at != std::u16string::npos; at = history.find(text, at + text.size()))
            ++count;
        return count;
    }
    // The entities of model space that are not erased, in drawing order.
    std::vector<KxDbEntity*> Live()
    {
        std::vector<KxDbEntity*> live;
        for (KxDbEntity* e = Model()->FirstEntity(); e; e = static_cast<KxDbEntity*>(e->Next()))
            if (!e->IsErased())
                live.push_back(e);
        return live;
    }
    // The live entities of one kind, in drawing order.
    template <class Entity>
    std::vector<Entity*> LiveOfType(int type)
    {
        std::vector<Entity*> found;
        for (KxDbEntity* e : Live())
            if (e->GetType() == type)
                found.push_back(static_cast<Entity*>(e));
        return found;
    }

    // What the user has in model space: each live entity with its whole record, in drawing order.
    using DrawingState = std::vector<std::pair<KxDbEntity*, std::vector<unsigned char>>>;
    DrawingState State()
    {
        DrawingState state;
        for (KxDbEntity* e : Live())
            state.emplace_back(e, EntityRecord(*e));
        return state;
    }
    struct UserStep {
        std::string name;
        std::function<void()> act;
    };
    // Runs the user's steps, then Ctrl+Z back to the start and Ctrl+Y to the end: after each key every
    // entity must be as it was after that step. A step that changes something is one undo step; one
    // that leaves the drawing as it was is none.
    void ExpectUndoWalk(const std::vector<UserStep>& steps)
    {
        const KxUndoStack& stack = Model()->UndoStack();
        std::vector<DrawingState> states{State()};
        std::vector<std::string> names{"the start"};
        for (const UserStep& step : steps) {
            const int before = stack.Current();
            step.act();
            DrawingState now = State();
            if (now == states.back()) {
                EXPECT_EQ(stack.Current(), before) << step.name << " changed nothing yet is an undo step";
                continue;
            }
            EXPECT_EQ(stack.Current(), before + 1) << step.name << " is not one undo step";
            states.push_back(std::move(now));
            names.push_back(step.name);
        }
        for (size_t i = states.size() - 1; i > 0; --i) {
            window->ExecCommand(kCmdUndo, 0);
            ExpectState(states[i - 1], "Ctrl+Z of " + names[i]);
        }
        for (size_t i = 1; i < states.size(); ++i) {
            window->ExecCommand(kCmdRedo, 0);
            ExpectState(states[i], "Ctrl+Y of " + names[i]);
        }
    }
    void ExpectState(const DrawingState& expected, const std::string& after)
    {
        const DrawingState now = State();
        ASSERT_EQ(now.size(), expected.size()) << "live entities after " << after;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].first, expected[i].first) << "entity " << i << " after " << after;
            EXPECT_TRUE(now[i].second == expected[i].second)
                << "entity " << i << " (type " << now[i].first->TypeCode() << ") differs after " << after;
        }
    }

private:
    // Kept here: a step left over when the run ended early may still run later.
    bool escapedRun_ = false;
    KxDialogSlot<KxInputValueDialog>::Fn previousValueDialog_ = nullptr;
    KxDialogSlot<KxInputCoordDialog>::Fn previousCoordDialog_ = nullptr;
};

} // namespace kx::test
