// MESURE driven through the engine: the running length or area shown beside the cursor while it
// moves after the clicks, area mode kept from one run to the next, and nothing created.
#include "program_command_fixture.h"

#include "app/model/measure_command.h"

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

} // namespace measure_command_test
