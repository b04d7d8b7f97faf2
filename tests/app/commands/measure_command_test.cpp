// MESURE driven through the engine: the running length or area shown beside the cursor while it
// moves after the clicks, area mode kept from one run to the next, and nothing created.
#include "app/commands/program_command_fixture.h"

#include "app/commands/measure_command.h"
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace measure_command_test {

using namespace program_command_fixture;

using MeasureCommandTest = ProgramCommandTest;

struct MeasureCase {
    const char* what;
    int param;
    std::vector<Step> steps;
    std::u16string label;
    double total;
};

TEST_F(MeasureCommandTest, ShowsTheLengthOrTheAreaUpToTheCursor)
{
    auto& mesure = static_cast<ccMesure&>(Command(program_command_id::Mesure));
    const std::vector<MeasureCase> cases = {
        {"a length", 0, {At(0, 0), MoveTo(3, 4)}, u"2 D=5,00 /5,00", 5},
        {"a length over two legs", 0, {At(0, 0), At(3, 4), MoveTo(3, 10)}, u"3 D=6,00 /11,00", 11},
        {"an area", 1, {At(0, 0), At(10, 0), MoveTo(10, 10)}, u"3 D=10,00 S=50,00", 10 + 10 + std::hypot(10, 10)},
        {"a 10 x 5 rectangle", 1, {At(0, 0), At(10, 0), At(10, 5), MoveTo(0, 5)}, u"4 D=10,00 S=50,00", 30},
        {"area mode stays for a run started with 0",
         0,
         {At(0, 0), At(10, 0), MoveTo(10, 10)},
         u"3 D=10,00 S=50,00",
         10 + 10 + std::hypot(10, 10)},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.what);
        mesure.label.clear();
        Run(program_command_id::Mesure, c.param, c.steps);
        EXPECT_EQ(mesure.label, c.label);
        EXPECT_NEAR(mesure.total, c.total, 1e-6);
    }
    EXPECT_TRUE(Entities(modelSpace).empty()) << "measuring creates nothing";
}

TEST_F(MeasureCommandTest, OnlyACapitalAAbandons)
{
    auto& mesure = static_cast<ccMesure&>(Command(program_command_id::Mesure));
    Run(program_command_id::Mesure, 0, {At(0, 0), At(10, 0), Typed(u"A")});
    EXPECT_EQ(mesure.pointCount, 0) << "A abandons the points";

    // The drawing window types capitals: a lower-case text reaches the command only when typed
    // through the router.
    Run(program_command_id::Mesure, 0, {At(0, 0), At(10, 0), kRight});
    EXPECT_EQ(mesure.pointCount, 2);
    commands.String(mesure.handle, u"a");
    EXPECT_EQ(mesure.pointCount, 2) << "a lower-case a only redraws";
}

// The label's height in pixels as the preview wrote it: from its top yellow row down to the base
// line, right of the cursor and clear of the figure's thick line through it.
int& LabelHeight()
{
    static int height = 0;
    return height;
}

void MeasureLabel(KxHandle command, KxHandle dc, int flags, int px, int py, double x, double y)
{
    program_command_fixture::OnCmdMouseMove(command, dc, flags, px, py, x, y);
    if (!platform::IsLiveCanvas(dc))
        return;
    const auto& canvas = *static_cast<const platform::Canvas*>(dc);
    constexpr platform::Color kYellow = 255 + 255 * 256;
    LabelHeight() = 0;
    for (int row = py - 40; row < py - 4; ++row)
        for (int column = px + 4; column < px + 200; ++column)
            if (canvas.GetPixel({column, row}) == kYellow) {
                LabelHeight() = std::max(LabelHeight(), py - row);
                break;
            }
}

TEST_F(MeasureCommandTest, TheLabelIsWrittenTwelvePointsHigh)
{
    EngineApi::kxOnEventCmdMouseMove(MeasureLabel);
    LabelHeight() = 0;
    // A level figure: its line runs along the base line, left of the label.
    Run(program_command_id::Mesure, 0, {At(10, 50), MoveTo(30, 50)});
    // The digits of a 16-pixel font stand about 11 pixels high; those of the dialogs' 8 points, 8.
    EXPECT_GE(LabelHeight(), 10);
    EXPECT_LE(LabelHeight(), 16);
}

} // namespace measure_command_test
