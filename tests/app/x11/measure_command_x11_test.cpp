// MESURE driven as a user drives it on an X server (Xvfb): its name typed on the drawing window's
// command line, two clicks, the pointer moved on, and Escape; the length shown follows the pointer
// and nothing is drawn.
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/commands/command_list.h"
#include "app/commands/measure_command.h"
#include "app/desktop/tools.h"

namespace measure_command_x11_test {

using namespace drawing_session_x11;

using MeasureCommandX11Test = DrawingSessionX11Test;

TEST_F(MeasureCommandX11Test, MesureTypedThenTwoClicksShowsTheLengthUpToThePointer)
{
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";
    auto* mesure = static_cast<ccMesure*>(Workspace()->Commands()->FindById(program_command_id::Mesure));
    ASSERT_NE(mesure, nullptr);
    mesure->label.clear();
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const std::vector<Point> clicks = {at(0.2, 0.5), at(0.6, 0.5)};
    const Point pointer = at(0.6, 0.8);

    ASSERT_TRUE(SendLater(drawingWindow,
                          MoveStep(drawingWindow, at(0.5, 0.5)) + " key M E S U R E Return" +
                              ClickSteps(drawingWindow, clicks) + MoveStep(drawingWindow, pointer) + " key Escape"));
    const WorldPoint a = World(clicks[0]), b = World(clicks[1]), c = World(pointer);
    const double last = std::hypot(c.x - b.x, c.y - b.y);
    const double total = std::hypot(b.x - a.x, b.y - a.y) + last;
    const char16_t separator = LocaleDecimalSeparator(); // what the program starts with
    const std::u16string expected =
        u"3 D=" + FormatDecimal(separator, 2, false, last) + u" /" + FormatDecimal(separator, 2, false, total);
    // The text follows the pointer: it shows the expected one once the last move is read.
    EXPECT_TRUE(RunUntil(std::function<bool()>([&] { return mesure->label == expected; })))
        << std::string(mesure->label.begin(), mesure->label.end());
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        ADD_FAILURE() << "measuring drew an entity";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace measure_command_x11_test
