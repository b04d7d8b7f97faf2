// The drawing window's input driven through its message queue: snapping clicks, the wheel, keys,
// the mouse buttons, selection windows, grips and the context menu.
#include "commands/command_state.h"
#include "commands/input_dialog_hook.h"
#include "commands/shortcut_table.h"
#include "database/block.h"
#include "database/grip.h"
#include "database/snap_query.h"
#include "display/view_drawing.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_cursors.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/cursor_image.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "window_fixture.h"

#include <algorithm>
#include <cmath>

namespace kx::test {
namespace {

platform::Point Offset(platform::Point p, int dx, int dy)
{
    return {p.x + dx, p.y + dy};
}

// A line whose grips are drawn away from their points: kinds 4 and 5 with angles of their own.
class FarGrips : public KxDbLine {
public:
    explicit FarGrips(KxDbBlock* block) : KxDbLine(block) {}
    bool GetGrip(int index, KxGrip& grip) override
    {
        if (index > 1)
            return false;
        grip.SetPoint(index == 0 ? kGripFar : kGripLong, index == 0 ? CGePoint(20, 20) : CGePoint(60, 60));
        grip.angle = index == 0 ? 0 : M_PI / 2;
        return true;
    }
};

class WindowInputTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        CurrentOptions().cursorCross = false;
        View()->State().gridOn = false;
        horizontal = AddLinePts(*Model(), {10, 50}, {90, 50});
        small = AddLinePts(*Model(), {20, 20}, {30, 25});
        View()->Regen(nullptr);
        window->ZoomRect(0, 0, 100, 100);
        Pump();
    }
    KxDbBlock* Model() { return drawing.ModelSpace(); }
    platform::Color ScreenPixel(platform::Point at)
    {
        platform::Canvas dc(platform::CanvasKind::Memory, platform::GetWindowSurface(window->Hwnd()));
        return dc.GetPixel(at);
    }

    KxDbLine* horizontal = nullptr;
    KxDbLine* small = nullptr;
};

TEST_F(WindowInputTest, AMoveAndTwoClicksDrawALineEndingOnTheSnappedEndPoint)
{
    auto* command = static_cast<TwoPointLine*>(window->AddCommand(std::make_unique<TwoPointLine>(*window)));
    KxViewState& state = View()->State();
    state.snap.modes = kSnapEndpoint;
    state.snap.SetOn(true);
    const double u = state.unitsPerPixel;
    // The second click lands a few pixels off the horizontal line's right end.
    Script({[&] { MoveAndClick(PixelOf(40, 80)); }, [&] { MoveAndClick(PixelOf(90 + 3 * u, 50 - 2 * u)); }});
    window->ExecCommand(290, 0);
    ASSERT_TRUE(command->made);
    EXPECT_NEAR(command->made->Start().x, 40, u);
    EXPECT_NEAR(command->made->Start().y, 80, u);
    EXPECT_EQ(command->made->End().x, 90);
    EXPECT_EQ(command->made->End().y, 50);
}

TEST_F(WindowInputTest, TheWheelZoomsAboutThePointerInOnAPositiveDeltaOtherwiseOut)
{
    for (int delta : {120, 0, -120}) {
        const double before = View()->State().unitsPerPixel;
        const platform::Point pointer = PixelOf(30, 70);
        const platform::Point screen = platform::ClientToScreen(window->Hwnd(), pointer);
        platform::SendMessage(window->Hwnd(), platform::Message::MouseWheel, uintptr_t(uint16_t(int16_t(delta))) << 16,
                              platform::PackPoint(screen.x, screen.y));
        const double factor = delta > 0 ? 1 / CurrentOptions().zoomStep : CurrentOptions().zoomStep;
        EXPECT_NEAR(View()->State().unitsPerPixel, before * factor, before * 1e-9) << delta;
        EXPECT_EQ(PixelOf(30, 70), pointer) << delta;
    }
}

// The pointer shows the drawing cursor the host chose, none while the window draws its own
// cross-hair, and the engine's own cursors while panning and after a wheel zoom.
TEST_F(WindowInputTest, ThePointerShowsTheChosenCursorThePanCursorAndTheZoomCursor)
{
    using platform::Cursor;
    const platform::Point at = PixelOf(50, 30);
    ASSERT_TRUE(SetCursorKind(2));
    Send(platform::Message::MouseMove, at);
    EXPECT_EQ(platform::GetCursor(), Cursor::Cross);

    CurrentOptions().cursorArrow = false;
    Send(platform::Message::MouseMove, at);
    EXPECT_EQ(platform::GetCursor(), Cursor::None);
    EXPECT_EQ(platform::SendMessage(window->Hwnd(), platform::Message::SetCursor, 0, 0), 1);
    EXPECT_EQ(platform::GetCursor(), Cursor::None) << "the window answers for its own cursor";
    CurrentOptions().cursorArrow = true;

    Send(platform::Message::MButtonDown, at);
    EXPECT_EQ(platform::GetCursor(), EngineCursor(kPanCursor));
    Send(platform::Message::MouseMove, {at.x + 40, at.y});
    EXPECT_EQ(platform::GetCursor(), EngineCursor(kPanCursor));
    Send(platform::Message::MButtonUp, at);
    EXPECT_EQ(platform::GetCursor(), Cursor::Cross);

    const platform::Point screen = platform::ClientToScreen(window->Hwnd(), at);
    platform::SendMessage(window->Hwnd(), platform::Message::MouseWheel, uintptr_t(120) << 16,
                          platform::PackPoint(screen.x, screen.y));
    EXPECT_EQ(platform::GetCursor(), EngineCursor(kZoomCursor));
    ASSERT_NE(platform::FindCursorImage(EngineCursor(kZoomCursor)), nullptr) << "drawn by the engine";

    // Without the focus the chosen cursor shows even where the window would draw its own.
    CurrentOptions().cursorArrow = false;
    platform::SetFocus(host);
    Send(platform::Message::MouseMove, at);
    EXPECT_EQ(platform::GetCursor(), Cursor::Cross);
}

TEST_F(WindowInputTest, ShortcutsRunTheirCommandsAndOtherLettersGoToTheCommandLine)
{
    namespace key = platform::key;
    KxViewState& state = View()->State();
    const bool ortho = state.orthoOn;
    SetDefaultShortcuts();
    PressKey(key::F1 + 1); // F2
    EXPECT_NE(state.orthoOn, ortho);

    window->ZoomRect(40, 40, 45, 45);
    PressKey('E', false, true);
    EXPECT_LT(state.visibleWindow.x1, 10);
    EXPECT_GT(state.visibleWindow.x2, 90);
    EXPECT_EQ(window->Typed(), u"");

    InjectTyping(u"e");
    EXPECT_EQ(window->Typed(), u"E");
    EXPECT_EQ(cmdWindow->Typed(), u"E");

    // A letter of the user's own joins the table and no longer types.
    ASSERT_TRUE(AddLetterShortcut(1016, u"Q"));
    PressKey('Q', false, true);
    EXPECT_EQ(state.orthoOn, ortho);
    EXPECT_EQ(window->Typed(), u"E");
}

// The command line takes what the keyboard layout types, not the US key's character: the digit
// row of a French keyboard types "é" and "&" on the keys "2" and "1"; a character composed from a
// dead key comes without a key press; a key that ran a shortcut types nothing.
TEST_F(WindowInputTest, TheCommandLineTakesTheCharactersTheLayoutTypes)
{
    namespace key = platform::key;
    // The host takes the key X for itself.
    RegisterHostEvent<HostEvent::KeyDown>([](void*, int virtualKey, int, int, int) {
        if (virtualKey == 'X')
            HostEvents().returnCode = 1;
    });
    const auto press = [](uint32_t vk, std::u16string_view typed) {
        platform::InjectKey(vk, true, typed);
        platform::InjectKey(vk, false, u"");
        Pump();
    };
    press('2', u"é");
    press('1', u"&");
    platform::InjectText(u"ê");
    Pump();
    press('X', u"x");
    press('E', u"e");
    RegisterHostEvent<HostEvent::KeyDown>(nullptr);
    EXPECT_EQ(window->Typed(), u"é&êE");
    EXPECT_EQ(cmdWindow->Typed(), u"é&êE");
    press(key::Back, u"\b");
    EXPECT_EQ(window->Typed(), u"é&ê");
}

TEST_F(WindowInputTest, TheContextAndPanButtonsSwapWithTheSwitch)
{
    for (bool swapped : {false, true}) {
        CommandState().swapMouseButtons = swapped;
        const size_t history = View()->State().ZoomHistory().size();
        const platform::Point at = PixelOf(50, 30);
        const uint32_t menuDown = swapped ? platform::Message::MButtonDown : platform::Message::RButtonDown;
        const uint32_t panDown = swapped ? platform::Message::RButtonDown : platform::Message::MButtonDown;
        const uint32_t panUp = swapped ? platform::Message::RButtonUp : platform::Message::MButtonUp;
        // The context menu offers zoom extents with nothing selected; its choice comes as a command.
        platform::ScriptMenuChoice(403);
        Send(menuDown, at);
        Pump();
        EXPECT_EQ(View()->State().ZoomHistory().size(), history + 1) << swapped;
        EXPECT_FALSE(window->panning) << swapped;
        Send(panDown, at);
        EXPECT_TRUE(window->panning) << swapped;
        const CGeRect before = View()->State().visibleWindow;
        Send(platform::Message::MouseMove, {at.x + 40, at.y});
        EXPECT_LT(View()->State().visibleWindow.x1, before.x1) << swapped;
        Send(panUp, at);
        EXPECT_FALSE(window->panning) << swapped;
    }
}

TEST_F(WindowInputTest, TheFirstClickAfterAContextMenuPicksWhetherAnItemWasChosenOrNot)
{
    // The menu takes the click that closes it: the next one is the user's.
    for (int choice : {0, 403}) {
        Model()->Unselect();
        window->selectMode = 1;
        platform::ScriptMenuChoice(choice);
        Send(platform::Message::RButtonDown, PixelOf(50, 30));
        Pump();
        window->ZoomRect(0, 0, 100, 100);
        MoveAndClick(PixelOf(70, 50));
        EXPECT_TRUE(horizontal->IsSelected()) << choice;
    }
}

TEST_F(WindowInputTest, SelectionWindowsTakeInsideToTheRightAndCrossingToTheLeft)
{
    struct Case {
        CGePoint first, second;
        bool crossing;
        int selected;
    };
    // The window from (15, 15) to (35, 55) holds the small line and crosses the horizontal one.
    for (const Case& c : {Case{{15, 15}, {35, 55}, false, 1}, Case{{35, 15}, {15, 55}, true, 2}}) {
        Model()->Unselect();
        window->selectMode = 1;
        MoveAndClick(PixelOf(c.first.x, c.first.y));
        ASSERT_EQ(window->selectMode, 2);
        Send(platform::Message::MouseMove, PixelOf(c.second.x, c.second.y));
        // A translucent fill: green when crossing, light blue otherwise, over the black background.
        const platform::Color inside = ScreenPixel(PixelOf(25, 40));
        const platform::Color expected = c.crossing ? platform::Rgb(0, 61, 15) : platform::Rgb(0, 30, 61);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((inside >> shift) & 0xFF), int((expected >> shift) & 0xFF), 2) << c.crossing;
        Send(platform::Message::LButtonDown, PixelOf(c.second.x, c.second.y));
        EXPECT_EQ(window->selectMode, 1);
        EXPECT_EQ(Model()->Selection().Count(), c.selected) << c.crossing;
        EXPECT_TRUE(small->IsSelected());
        EXPECT_EQ(horizontal->IsSelected(), c.crossing);
    }
    EXPECT_NE(View()->commandHistory.find(u"Select objects: 2 found,  2 total"), std::u16string::npos);
}

TEST_F(WindowInputTest, GripsShowOnAPickedLineAndDragItsEnd)
{
    window->selectMode = 1;
    MoveAndClick(PixelOf(70, 50));
    ASSERT_TRUE(horizontal->IsSelected());
    ASSERT_EQ(Model()->Selection().GripCount(), 3);
    platform::InvalidateRect(window->Hwnd(), nullptr, false);
    platform::UpdateWindow(window->Hwnd());
    const platform::Color gripColor = CurrentOptions().gripColor;
    EXPECT_EQ(ScreenPixel(Offset(PixelOf(90, 50), 1, 1)), gripColor);
    EXPECT_EQ(ScreenPixel(Offset(PixelOf(50, 50), -1, 1)), gripColor);

    // Press on the end grip, press again elsewhere: the end goes there.
    MoveAndClick(PixelOf(90, 50));
    EXPECT_TRUE(window->GripHooked());
    const platform::Point target = PixelOf(80, 70);
    // While the grip is carried the line is drawn as it would end there: through (45, 60).
    const platform::Point middle = PixelOf(45, 60);
    const platform::Color background = ScreenPixel(middle);
    Send(platform::Message::MouseMove, target);
    bool inked = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            inked = inked || ScreenPixel(Offset(middle, dx, dy)) != background;
    EXPECT_TRUE(inked);
    MoveAndClick(target);
    EXPECT_FALSE(window->GripHooked());
    EXPECT_EQ(View()->State().WorldToPixel(horizontal->End()), target);
    EXPECT_EQ(horizontal->Start().x, 10);
    EXPECT_EQ(window->selectMode, 1);
}

TEST_F(WindowInputTest, OrthoKeepsADraggedGripOnTheAxisThatMovedMostAndStepsItsDistance)
{
    struct Case {
        bool ortho;
        double step; // 0: no distance step
        CGePoint expected;
    };
    // The end grip at (90, 50) dragged to about (81.2, 53): y moved less.
    for (const Case& c : {Case{false, 0, {81.2, 53}}, Case{true, 0, {81.2, 50}}, Case{true, 5, {80, 50}}}) {
        horizontal->SetEnd({90, 50});
        View()->Regen(nullptr);
        KxViewState& state = View()->State();
        state.orthoOn = c.ortho;
        state.polar.SetDistStep(c.step);
        state.polar.EnableDistStep(c.step > 0);
        Model()->Unselect();
        Model()->SelectEnt(*horizontal, true);
        window->selectMode = 1;
        MoveAndClick(PixelOf(90, 50));
        ASSERT_TRUE(window->GripHooked());
        MoveAndClick(PixelOf(81.2, 53));
        const double u = state.unitsPerPixel;
        EXPECT_NEAR(horizontal->End().x, c.expected.x, c.step > 0 ? 1e-9 : u) << c.ortho << c.step;
        EXPECT_NEAR(horizontal->End().y, c.expected.y, c.ortho ? 1e-9 : u) << c.ortho << c.step;
    }
}

TEST_F(WindowInputTest, TheHostsAnswersTakeTheCursorAndStopPicking)
{
    SetEventsEnabled(true);
    // The host's snap puts the cursor on (70, 50); its answer to a press keeps the engine from picking.
    RegisterHostEvent<HostEvent::MouseSnap>([](void*, double, double* x, double* y) {
        *x = 70;
        *y = 50;
        SetEventReturnCode(1);
    });
    Send(platform::Message::MouseMove, PixelOf(20, 80));
    EXPECT_EQ(window->Cursor().x, 70);
    EXPECT_EQ(window->Cursor().y, 50);
    static int presses = 0;
    presses = 0;
    RegisterHostEvent<HostEvent::MouseDown>([](void*, int button, int, int, int, double, double) {
        presses += button;
        SetEventReturnCode(1);
    });
    window->selectMode = 1;
    MoveAndClick(PixelOf(20, 80));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(horizontal->IsSelected());
    RegisterHostEvent<HostEvent::MouseDown>(nullptr);
    MoveAndClick(PixelOf(20, 80));
    EXPECT_TRUE(horizontal->IsSelected());
}

TEST_F(WindowInputTest, GripsDrawnAwayFromTheirPointsShowAtTheirOwnPlaceAndAngle)
{
    auto* entity = static_cast<FarGrips*>(Model()->AddEntity(new FarGrips(Model())));
    Model()->SelectEnt(*entity, true);
    ASSERT_EQ(Model()->Selection().GripCount(), 2);
    platform::InvalidateRect(window->Hwnd(), nullptr, false);
    platform::UpdateWindow(window->Hwnd());
    const double u = View()->State().unitsPerPixel;
    const double gripSize = CurrentOptions().gripSize;
    // Kind 4 lies 32 pixels right of (20, 20) and points right; kind 5 lies 3.7 grip sizes above
    // (60, 60) and points up. Their arrow heads cover the pixels just ahead of them.
    const platform::Point far = PixelOf(20 + 32 * u, 20);
    const platform::Point longGrip = PixelOf(60, 60 + gripSize * 3.7 * u);
    const platform::Color gripColor = CurrentOptions().gripColor;
    EXPECT_EQ(ScreenPixel(Offset(far, 3, 0)), gripColor);
    EXPECT_EQ(ScreenPixel(Offset(longGrip, 0, -3)), gripColor);
    EXPECT_NE(ScreenPixel(Offset(longGrip, 6, 0)), gripColor);
}

TEST_F(WindowInputTest, WhileStretchRunsOnlyThePointGripsShowAndInRed)
{
    const platform::Point end = Offset(PixelOf(90, 50), 1, 1);
    // A stretch window around the line's right end.
    Script({[&] { MoveAndClick(PixelOf(85, 45)); }, [&] { MoveAndClick(PixelOf(95, 55)); },
            [&] {
                platform::InvalidateRect(window->Hwnd(), nullptr, false);
                platform::UpdateWindow(window->Hwnd());
                EXPECT_EQ(ScreenPixel(end), platform::Rgb(255, 0, 0));
                PressKey(platform::key::Escape);
            }});
    window->ExecCommand(kxCmdStretch, 0);
    EXPECT_EQ(next, 3u);
    // Afterwards a selected line's grips are in the grip colour again.
    Model()->SelectEnt(*horizontal, true);
    Model()->Selection().BuildGrips();
    platform::InvalidateRect(window->Hwnd(), nullptr, false);
    platform::UpdateWindow(window->Hwnd());
    EXPECT_EQ(ScreenPixel(end), CurrentOptions().gripColor);
}

TEST_F(WindowInputTest, AHookedGripTakesATypedPointOrOneFromTheCoordinateDialog)
{
    Model()->SelectEnt(*horizontal, true);
    window->selectMode = 1;
    MoveAndClick(PixelOf(90, 50));
    ASSERT_TRUE(window->GripHooked());
    // Text that is no point leaves the grip where it is; a point relative to the grip places it.
    window->ExecCommandText(u"ABC");
    EXPECT_TRUE(window->GripHooked());
    window->ExecCommandText(u"@0,10");
    EXPECT_FALSE(window->GripHooked());
    EXPECT_EQ(horizontal->End().x, 90);
    EXPECT_EQ(horizontal->End().y, 60);
    EXPECT_EQ(window->selectMode, 1);

    static CGePoint shown;
    KxDialogSlot<KxInputCoordDialog>::Register([](const CGePoint&, KxDbView*, CGePoint& point, platform::Window*) {
        shown = point;
        point = CGePoint(70, 70);
        return true;
    });
    MoveAndClick(PixelOf(90, 60));
    ASSERT_TRUE(window->GripHooked());
    EXPECT_TRUE(window->OnContextCommand(32102));
    KxDialogSlot<KxInputCoordDialog>::Register(nullptr);
    EXPECT_FALSE(window->GripHooked());
    EXPECT_NEAR(shown.x, 90, 1);
    EXPECT_EQ(horizontal->End().x, 70);
    EXPECT_EQ(horizontal->End().y, 70);
    EXPECT_EQ(horizontal->Start().x, 10);
}

TEST_F(WindowInputTest, CtrlShiftVOrACtrlShiftClickInTheCornerShowsTheAboutBox)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    const uintptr_t both = platform::mouse_keys::Shift | platform::mouse_keys::Control;
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    PressKey('V', true, true);
    Send(platform::Message::LButtonUp, {3, 7}, both);
    Send(platform::Message::LButtonUp, {3, 8}, both);
    Send(platform::Message::LButtonUp, {3, 3}, platform::mouse_keys::Control);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const platform::MessageBoxRequest& box : boxes.Shown()) {
        EXPECT_EQ(box.text.rfind(u"Kadrix.DLL version 1.0\nCompiled at ", 0), 0u) << Narrow(box.text);
        const size_t path = box.text.find(u"\nPath: ");
        ASSERT_NE(path, std::u16string::npos);
        EXPECT_GT(box.text.size(), path + 7) << "the module's path";
        EXPECT_EQ(box.icon, platform::MessageIcon::Information);
        EXPECT_EQ(box.caption, u"Kadrix");
    }
    EXPECT_EQ(platform::GetFocus(), window->Hwnd());
}

TEST_F(WindowInputTest, TheContextMenuFollowsTheSelectionTheGripAndTheLastCommand)
{
    EXPECT_EQ(MenuIds(), (std::vector<int>{403, 421, 405, 0, 106}));
    View()->lastCommand = u"LINE";
    const std::vector<int> idle = MenuIds();
    ASSERT_EQ(idle.size(), 7u);
    EXPECT_EQ(idle[0], 1002);
    // It names the command as the user reads it.
    FindLangString(CurrentLangTable(), u"LMI_REPEAT")->SetText(u"Répéter %s");
    FindLangString(CurrentLangTable(), u"CMDNAME_LINE")->SetText(u"LIGNE");
    platform::Menu* menu = platform::CreatePopupMenu();
    window->ShowContextMenu(menu);
    EXPECT_EQ(platform::GetMenuItem(menu, 0).text, u"Répéter LIGNE");
    platform::DestroyMenu(menu);

    Model()->SelectEnt(*horizontal, true);
    EXPECT_EQ(MenuIds(),
              (std::vector<int>{1002, 1003, 0, 306, 302, 308, 309, 310, 311, 312, 314, 320, 0, 307, 0, 508}));
    Model()->SelectEnt(*small, true);
    const std::vector<int> two = MenuIds();
    EXPECT_EQ(std::count(two.begin(), two.end(), 320), 0);

    window->selectMode = 1;
    MoveAndClick(PixelOf(90, 50));
    ASSERT_TRUE(window->GripHooked());
    const std::vector<int> grip = MenuIds();
    ASSERT_EQ(grip.size(), 15u);
    EXPECT_EQ(grip.front(), 32102);
    EXPECT_EQ(grip[2], 32103);
    EXPECT_EQ(grip.back(), 32101);
    // Its snap entries set the one-shot override, the last releases the grip.
    window->OnContextCommand(32104);
    EXPECT_EQ(View()->State().snap.oneShot, uint32_t(kSnapMidpoint));
    window->OnContextCommand(32101);
    EXPECT_FALSE(window->GripHooked());
}

TEST_F(WindowInputTest, TheSnapMenuListsTheOverridesInOrder)
{
    platform::Menu* menu = platform::CreatePopupMenu();
    KxCommand::AddSnapMenu(menu);
    std::vector<int> ids;
    for (int i = 0; i < platform::MenuItemCount(menu); ++i)
        ids.push_back(platform::GetMenuItem(menu, i).id);
    EXPECT_EQ(ids, (std::vector<int>{1102, 1103, 1107, 0, 1104, 1105, 1109, 0, 1108, 1101, 1110, 1106, 1100, 0, 1111}));
    EXPECT_EQ(platform::GetMenuItem(menu, 9).text, u"Node (point)");
    platform::DestroyMenu(menu);
}

} // namespace
} // namespace kx::test
