// Host-driven commands and the point request: every operation reaches the host as a command event,
// the host's answer ends the command, the values the host keeps in it, and one point picked for it.
#include "commands/host_command.h"
#include "commands/user_point_command.h"
#include "database/block.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/host_events.h"
#include "platform/ui/input.h"
#include "window_fixture.h"

#include <cstdio>

namespace kx::test {
namespace {

std::vector<std::string> events;
std::string endOn; // the event after which the host ends the command

void Log(const char* text)
{
    events.emplace_back(text);
    if (events.back() == endOn)
        SetEventReturnCode(1);
}
void OnStart(void*, int argument)
{
    Log(("start " + std::to_string(argument)).c_str());
}
void OnFinish(void*)
{
    Log("finish");
}
void OnString(void*, const char16_t* text)
{
    Log(("text " + Narrow(text)).c_str());
}
void OnDown(void*, int button, int, int, int, double x, double y)
{
    char text[64];
    std::snprintf(text, sizeof text, "down %d %.0f,%.0f", button, x, y);
    Log(text);
}
void OnUp(void*, int button, int, int, int, double, double)
{
    Log(("up " + std::to_string(button)).c_str());
}
void OnMove(void* command, void* dc, int, int, int, double x, double y)
{
    // The host may draw its rubber line only now, on the context it is lent.
    static_cast<KxCmd_CUSTOM*>(command)->DrawLine({0, 0}, {x, y});
    Log(dc ? "move" : "move without context");
}

class HostCommandTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        events.clear();
        endOn.clear();
        RegisterHostEvent<HostEvent::CmdStart>(&OnStart);
        RegisterHostEvent<HostEvent::CmdFinish>(&OnFinish);
        RegisterHostEvent<HostEvent::CmdString>(&OnString);
        RegisterHostEvent<HostEvent::CmdMouseDown>(&OnDown);
        RegisterHostEvent<HostEvent::CmdMouseUp>(&OnUp);
        RegisterHostEvent<HostEvent::CmdMouseMove>(&OnMove);
        window->ZoomRect(0, 0, 640, 480);
    }
    KxCmd_CUSTOM* AddHost(int id, bool needsSelection)
    {
        return static_cast<KxCmd_CUSTOM*>(
            window->AddCommand(std::make_unique<KxCmd_CUSTOM>(window.get(), id, u"GISCMD", needsSelection)));
    }
    // Posted to the window, so the command's loop takes them from the queue.
    void Post(uint32_t kind, const CGePoint& at)
    {
        const platform::Point pixel = View()->State().WorldToPixel(at);
        platform::PostMessage(window->Hwnd(), kind, 0, platform::PackPoint(pixel.x, pixel.y));
    }
    void Click(uint32_t down, uint32_t up, const CGePoint& at)
    {
        Post(platform::Message::MouseMove, at);
        Post(down, at);
        Post(up, at);
    }
    // GCC 12 at -O3 wrongly sees reads out of bounds in the inlined string concatenation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
    static void Type(std::u16string_view line) { InjectTyping(std::u16string(line) + u"\r"); }
#pragma GCC diagnostic pop
};

TEST_F(HostCommandTest, ForwardsEachOperationToTheHostUntilTheHostEndsIt)
{
    AddHost(30001, false);
    endOn = "down 2 40,50";
    using platform::Message;
    Script({[&] {
                Click(Message::LButtonDown, Message::LButtonUp, {100, 200});
            },
            [&] { Type(u"HELLO"); }, [&] { Type(u"10,20"); },
            [&] {
                Click(Message::RButtonDown, Message::RButtonUp, {40, 50});
            },
            [&] { ADD_FAILURE() << "the command ran on after the host ended it"; }});
    EXPECT_TRUE(window->ExecCommand(30001, 7));
    const std::vector<std::string> expected = {"start 7",      "move", "down 1 100,200", "up 1",  "text HELLO",
                                               "down 1 10,20", "move", "down 2 40,50",   "finish"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(window->Running(), nullptr);
    auto* command = static_cast<KxCmd_CUSTOM*>(window->FindCommandById(30001));
    EXPECT_EQ(command->lastText, u"HELLO");
}

TEST_F(HostCommandTest, StartsOnlyWithTheHostsConsent)
{
    AddHost(30001, false);
    endOn = "start 0";
    EXPECT_TRUE(window->ExecCommand(30001, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "finish"}));

    // Without a start callback the command does not start at all.
    events.clear();
    RegisterHostEvent<HostEvent::CmdStart>(nullptr);
    EXPECT_TRUE(window->ExecCommand(30001, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"finish"}));
}

// What a host command makes through the engine's adders (a surveyed parcel made when it finishes)
// is its one undo step, however many entities it made and however many commands ran before.
TEST_F(HostCommandTest, WhatTheHostMakesIsOneUndoStepOfItsCommand)
{
    AddHost(30001, false);
    endOn = "start 0";
    RegisterHostEvent<HostEvent::CmdFinish>([](void* command) {
        KxDbBlock* block = static_cast<KxCmd_CUSTOM*>(command)->GetBlock();
        AddLinePts(*block, {0, 0}, {10, 0});
        AddLinePts(*block, {10, 0}, {10, 10});
    });
    KxDbBlock* block = window->GetBlock();
    window->ExecCommand(30001, 0);
    window->ExecCommand(30001, 0);
    const auto live = [block] {
        int count = 0;
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            count += e->IsErased() ? 0 : 1;
        return count;
    };
    ASSERT_EQ(live(), 4);
    EXPECT_EQ(block->UndoStack().Count(), 2);
    EXPECT_TRUE(block->Undo());
    EXPECT_EQ(live(), 2);
    EXPECT_TRUE(block->Undo());
    EXPECT_EQ(live(), 0);
    EXPECT_TRUE(block->Redo());
    EXPECT_EQ(live(), 2);
}

TEST_F(HostCommandTest, ACommandOnSelectedObjectsLetsTheUserSelectFirst)
{
    KxCmd_CUSTOM* command = AddHost(30002, true);
    KxDbLine* line = AddLinePts(*window->GetBlock(), {0, 0}, {10, 10});
    using platform::Message;
    // A right click with nothing selected ends the command without the host.
    Script({[&] {
        EXPECT_EQ(command->step, KxCmd_CUSTOM::kWaitingForSelection);
        EXPECT_EQ(window->selectMode, 1);
        Click(Message::RButtonDown, Message::RButtonUp, {5, 5});
    }});
    window->ExecCommand(30002, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"finish"}));

    // With a selection made meanwhile the host starts with the kept argument and the command runs on.
    events.clear();
    Script({[&] {
                window->GetBlock()->SelectEnt(*line, true);
                Click(Message::RButtonDown, Message::RButtonUp, {5, 5});
            },
            [&] {
                EXPECT_EQ(window->Running(), command);
                EXPECT_EQ(command->step, 0);
                window->Escape();
            }});
    window->ExecCommand(30002, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"start 3", "up 2", "finish"}));

    // A selection made beforehand skips the prompt.
    events.clear();
    window->GetBlock()->SelectEnt(*line, true);
    endOn = "start 4";
    window->ExecCommand(30002, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"start 4", "finish"}));
}

TEST_F(HostCommandTest, KeepsTheHostsValuesAndAnswersItsProperties)
{
    KxCmd_CUSTOM* command = AddHost(30001, false);
    double x = -1, y = -1;
    EXPECT_TRUE(command->AddPoint(7, 1, 2));
    EXPECT_TRUE(command->AddPoint(7, 3, 4));
    EXPECT_TRUE(command->GetPoint(7, &x, &y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_FALSE(command->GetPoint(8, &x, &y));
    EXPECT_EQ(x, 3);
    ASSERT_TRUE(command->GetProp(kxPropCmdPointCount));
    EXPECT_EQ(ValueCells().intValue, 1);

    ValueCells().intValue = 42;
    EXPECT_TRUE(command->PutProp(kxPropCmdUserInt1 + 3, PropCellKind::Int));
    ValueCells().floatValue = 2.5;
    EXPECT_TRUE(command->PutProp(kxPropCmdUserReal1 + 9, PropCellKind::Float));
    SetTextCell(std::u16string(600, u'a'));
    EXPECT_TRUE(command->PutProp(kxPropCmdUserText, PropCellKind::Text));
    EXPECT_EQ(command->userInts[3], 42);
    EXPECT_EQ(command->userDoubles[9], 2.5);
    ASSERT_TRUE(command->GetProp(kxPropCmdUserText));
    EXPECT_EQ(TextCell().size(), 510u);

    ASSERT_TRUE(command->GetProp(kxPropCmdId));
    EXPECT_EQ(ValueCells().intValue, 30001);
    ASSERT_TRUE(command->GetProp(kxPropCmdBlock));
    EXPECT_EQ(ValueCells().handle, window->GetBlock());
    for (int id : {5101, 5152, 5160, 5000}) // numbers no command property answers to
        EXPECT_FALSE(command->GetProp(id)) << id;
    EXPECT_FALSE(command->PutProp(kxPropCmdLastText, PropCellKind::Text));
    EXPECT_FALSE(command->PutProp(kxPropCmdId, PropCellKind::Int));

    // An engine command answers the shared ids, not the host's own.
    KxCommand* builtIn = window->FindCommandById(202);
    ASSERT_TRUE(builtIn);
    EXPECT_FALSE(builtIn->GetProp(kxPropCmdUserInt1));
    ValueCells().intValue = 1;
    EXPECT_FALSE(builtIn->PutProp(kxPropCmdUserInt1, PropCellKind::Int));
    ASSERT_TRUE(builtIn->GetProp(kxPropCmdId));
    EXPECT_EQ(ValueCells().intValue, 202);
    ValueCells().intValue = 4 | 8;
    EXPECT_TRUE(builtIn->PutProp(kxPropCmdSnapModes, PropCellKind::Int));
    EXPECT_EQ(View()->State().snap.modes, 12u);

    // A new run clears the host's values but keeps its points.
    endOn = "start 0";
    window->ExecCommand(30001, 0);
    EXPECT_EQ(command->userInts[3], 0);
    EXPECT_TRUE(command->userText.empty());
    EXPECT_EQ(command->PointCount(), 1);
}

TEST_F(HostCommandTest, EqualPointsCountsPixelsOfTheCurrentView)
{
    window->ZoomRect(0, 0, 320, 240);
    const double unitsPerPixel = View()->State().unitsPerPixel;
    ASSERT_NEAR(unitsPerPixel, 0.5, 1e-9);
    KxCommand* command = window->FindCommandById(202);
    ASSERT_TRUE(command);
    struct Case {
        double d;
        bool equal;
    };
    for (const Case c : {Case{1.5, true}, Case{1.6, false}, Case{0, true}})
        EXPECT_EQ(command->EqualPoints({10, 10}, {10 + c.d, 10 - c.d}, 3), c.equal) << c.d;
}

std::vector<std::string> pointEvents;
void OnGetPoint(void*, void*, int slot, double, double)
{
    // Every redraw of the cursor tells the host; one line per slot is enough here.
    const std::string line = "point " + std::to_string(slot);
    if (pointEvents.empty() || pointEvents.back() != line)
        pointEvents.push_back(line);
}

TEST_F(HostCommandTest, APointRequestReturnsTheClickedPoint)
{
    RegisterHostEvent<HostEvent::GetPoint>(&OnGetPoint);
    pointEvents.clear();
    using platform::Message;
    const KxCmd_USERPOINT* request = &window->PointRequest();
    struct Case {
        int slot;
        CGePoint at;
    };
    for (const Case c : {Case{5, {120, 80}}, Case{120, {30, 40}}}) {
        SCOPED_TRACE(c.slot);
        Script({[&] { Click(Message::LButtonDown, Message::LButtonUp, c.at); },
                [&] { ADD_FAILURE() << "the request waited after the click"; }});
        CGePoint picked;
        ASSERT_TRUE(RequestUserPoint(*window, u"Pick the station:", 2, c.slot, picked));
        EXPECT_NEAR(picked.x, c.at.x, View()->State().unitsPerPixel);
        EXPECT_NEAR(picked.y, c.at.y, View()->State().unitsPerPixel);
    }
    EXPECT_NEAR(request->Slots()[5].x, 120, View()->State().unitsPerPixel);
    EXPECT_EQ(pointEvents, (std::vector<std::string>{"point 5", "point 120"}));

    // A typed point counts as a click; a right click ends without one.
    Script({[&] { Type(u"7,8"); }});
    CGePoint typed;
    ASSERT_TRUE(RequestUserPoint(*window, u"", 0, 0, typed));
    EXPECT_EQ(typed.x, 7);
    EXPECT_EQ(typed.y, 8);
    Script({[&] { Click(Message::RButtonDown, Message::RButtonUp, {1, 1}); }});
    EXPECT_FALSE(RequestUserPoint(*window, u"", 0, 1, typed));
}

} // namespace
} // namespace kx::test
