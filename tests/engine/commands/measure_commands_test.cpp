// DIST, AREA and SELPGON: the values on the command line and the cursor prompt, closing contours,
// snapped picks on a drawn rectangle, the overlay drawn after each paint, and polygon selection.
#include "builtin_command_fixture.h"
#include "commands/measure_commands.h"
#include "database/sel_set.h"
#include "database/snap_query.h"
#include "engine/api/Kadrix.h"
#include "platform/ui/paint.h"

namespace kx::test {
namespace measure_commands_test {

class MeasureCommandsTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        // 0.1 unit a pixel, so that whole coordinates fall on pixels.
        window->ZoomRect(0, 0, 64, 48);
    }
    bool HistoryHas(std::u16string_view line) { return View()->commandHistory.find(line) != std::u16string::npos; }
    void MoveTo(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    // Types each point, then runs the check while the command still runs, then ends it.
    void Measure(int id, std::vector<std::u16string> points, std::function<void()> check)
    {
        std::vector<std::function<void()>> steps;
        for (const std::u16string& p : points)
            steps.push_back([this, p] { Type(p); });
        steps.push_back(check);
        steps.push_back([this] { RightClick(); });
        Script(steps);
        window->ExecCommand(id, 0);
    }
    // Pixels of the colour in the window's back buffer within the world rectangle.
    int CountColour(platform::Color colour, double x1, double y1, double x2, double y2)
    {
        platform::UpdateWindow(window->Hwnd());
        const platform::Point a = PixelOf(x1, y2);
        const platform::Point b = PixelOf(x2, y1);
        int count = 0;
        for (int y = a.y; y <= b.y; ++y)
            for (int x = a.x; x <= b.x; ++x)
                count += window->BackBuffer()->PixelAt(x, y) == colour;
        return count;
    }
};

TEST_F(MeasureCommandsTest, DistShowsEachSegmentAndThePathLengthAndTheCursorDistance)
{
    Measure(KxCmd_DIST::kId, {u"0,0", u"3,0", u"3,4", u"1,2,"}, [&] {
        MoveTo(3, 8);
        EXPECT_EQ(window->CursorPrompt(), u" DIST:  4.0 / 11.0 ");
        auto* dist = static_cast<KxCmd_DIST*>(window->Running());
        EXPECT_EQ(dist->Points().size(), 3u) << "text that is no point is ignored";
    });
    EXPECT_TRUE(HistoryHas(u"Dist = 3.0,  Perimeter = 3.0"));
    EXPECT_TRUE(HistoryHas(u"Dist = 4.0,  Perimeter = 7.0"));
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(Live().empty()) << "nothing is drawn";
}

TEST_F(MeasureCommandsTest, AreaClosesContoursOnTheirFirstPointAndSumsThem)
{
    Measure(KxCmd_AREA::kId, {u"0,0", u"10,0", u"10,10", u"0,10", u"0,0", u"20,0", u"30,0", u"30,10", u"20,0"}, [&] {
        auto* area = static_cast<KxCmd_AREA*>(window->Running());
        EXPECT_DOUBLE_EQ(area->Total(), 100 + 50);
        // A third contour of two points: the prompt gives the area closed through the cursor.
        Type(u"40,0");
        Type(u"44,0");
        MoveTo(44, 5);
        EXPECT_EQ(window->CursorPrompt(), u" AREA:  10.0 / 160.0 ");
        // In another language, the command is named in it.
        ASSERT_EQ(kxStrSet(u"CMDNAME_AREA", u"SURFACE"), 1);
        MoveTo(44, 5);
        EXPECT_EQ(window->CursorPrompt(), u" SURFACE:  10.0 / 160.0 ");
        kxStrSet(u"CMDNAME_AREA", u"");
        // Two points do not close: a click on the first adds a point.
        const size_t before = area->Points().size();
        Type(u"40,0");
        EXPECT_EQ(area->Points().size(), before + 1);
        EXPECT_DOUBLE_EQ(area->Total(), 150);
    });
    EXPECT_TRUE(HistoryHas(u"Last Area = 100.0,  Total = 100.0")) << Narrow(View()->commandHistory);
    EXPECT_TRUE(HistoryHas(u"Last Area = 50.0,  Total = 150.0"));
}

TEST_F(MeasureCommandsTest, SnappedPicksOnARectangleGiveItsAreaAndPerimeter)
{
    AddRect(*Model(), {20, 20}, 0, 10, 5, 0, 0);
    ASSERT_TRUE(View()->Regen(nullptr));
    KxViewState& state = View()->State();
    state.snap.modes = kSnapEndpoint;
    state.snap.SetOn(true);
    // Clicks a little off the corners land on them.
    const std::vector<CGePoint> near = {{15.2, 17.3}, {24.8, 17.4}, {24.9, 22.3}, {15.1, 22.4}, {15.2, 17.3}};
    std::vector<std::function<void()>> steps;
    for (const CGePoint& p : near)
        steps.push_back([this, p] { Click(p.x, p.y); });
    steps.push_back([this] { RightClick(); });
    Script(steps);
    window->ExecCommand(KxCmd_AREA::kId, 0);
    EXPECT_TRUE(HistoryHas(u"Last Area = 50.0,  Total = 50.0"));
    Script(steps);
    window->ExecCommand(KxCmd_DIST::kId, 0);
    EXPECT_TRUE(HistoryHas(u"Dist = 5.0,  Perimeter = 30.0"));
}

TEST_F(MeasureCommandsTest, AreaOverlayHatchesClosedContoursOnlyWithFillOn)
{
    const platform::Color yellow = platform::Rgb(255, 255, 0);
    for (const bool fill : {true, false}) {
        CurrentOptions().measureFillArea = fill;
        Measure(KxCmd_AREA::kId, {u"10,10", u"30,10", u"30,30", u"10,30", u"10,10"}, [&] {
            EXPECT_EQ(CountColour(yellow, 12, 12, 28, 28) > 0, fill) << "fill " << fill;
            EXPECT_GT(CountColour(yellow, 15, 9.5, 25, 10.5), 0) << "the outline";
        });
        EXPECT_EQ(CountColour(yellow, 15, 9.5, 25, 10.5), 0) << "gone with the command";
    }
}

TEST_F(MeasureCommandsTest, SelpgonSelectsWhatLiesInsideAndShiftTakesItOut)
{
    KxDbEntity* inside1 = AddLinePts(*Model(), {12, 12}, {18, 18});
    KxDbEntity* inside2 = AddLinePts(*Model(), {20, 12}, {25, 14});
    KxDbEntity* outside = AddLinePts(*Model(), {40, 40}, {45, 45});
    KxDbEntity* across = AddLinePts(*Model(), {25, 25}, {45, 25});
    ASSERT_TRUE(View()->Regen(nullptr));
    const std::vector<CGePoint> corners = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
    auto run = [&](uintptr_t keys) {
        std::vector<std::function<void()>> steps;
        for (const CGePoint& p : corners)
            steps.push_back([this, p, keys] { Click(p.x, p.y, keys); });
        Script(steps);
        window->ExecCommand(KxCmd_SELPGON::kId, 0);
        EXPECT_EQ(window->Running(), nullptr) << "closing the polygon ends the command";
    };
    run(0);
    EXPECT_TRUE(inside1->IsSelected());
    EXPECT_TRUE(inside2->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_FALSE(across->IsSelected());
    EXPECT_TRUE(HistoryHas(u"2 found,  2 total"));

    Model()->SelectEnt(*outside, true);
    run(platform::mouse_keys::Shift);
    EXPECT_FALSE(inside1->IsSelected());
    EXPECT_FALSE(inside2->IsSelected());
    EXPECT_TRUE(outside->IsSelected());
}

} // namespace measure_commands_test
} // namespace kx::test
