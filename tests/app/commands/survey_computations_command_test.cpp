// CALCULS driven through the engine by scripted clicks, letters and dialog answers: each kind's
// computed points in the command's slots, bearings in grades clockwise from north, and the prompts.
#include "app/commands/program_command_fixture.h"

#include "app/commands/survey_computations_command.h"

#include "platform/core/utf.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/paint.h"

#include <cmath>

namespace survey_computations_command_test {

using namespace program_command_fixture;

// Results are stored as x, y pairs in consecutive real slots: the first point takes the slots at
// offsets 3 and 4 from the first user real, the second those at 5 and 6. The count tells how many
// pairs belong to the run.
constexpr int kResultCount = kxPropCmdUserInt1 + 9, kFirstResultX = kxPropCmdUserReal1 + 3;

using SurveyComputationsTest = ProgramCommandTest;

// One run of the command: the steps feed the window, the answers feed the number dialogs in the
// order they open, and the points are compared without regard to their order.
struct ComputationCase {
    const char* what;
    // 0 stands for the kind of the run before, so a case using it depends on its place in the
    // list.
    int kind;
    std::vector<Step> steps;
    // A dialog opened once these are used up is cancelled by the view.
    std::vector<TestView::Answer> answers;
    std::vector<std::pair<double, double>> points;
};

TEST_F(SurveyComputationsTest, ComputesEachKindFromClicksAndTypedValues)
{
    // Half the chord cut at 5 from the centre of a circle of radius 10: the root of 100 - 25,
    // about 8.66. It serves the line at y 55 against the centre 50,50, and also the two circles
    // whose centres are 10 apart.
    const double h = std::sqrt(75.0);
    // Typed with an empty text sends Return alone, which accepts the offset shown. Offsets count
    // to the right of the line's direction, so +2 on an eastbound line at y 20 gives 18, while
    // passing through 40,25 gives 25. The number typed as text in the third case is not taken as
    // an offset: the crossing stays at y 20.
    const std::vector<ComputationCase> cases = {
        {"two lines by their points",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u""), At(30, 10), At(30, 50)},
         {},
         {{30, 20}}},
        {"an offset of +2 moves the first line to its right",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u"E"), At(30, 10), At(30, 50)},
         {{true, 2}},
         {{30, 18}}},
        {"a number typed at the offset prompt validates the offset shown",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u"3"), At(30, 10), At(30, 50)},
         {},
         {{30, 20}}},
        {"a point of passage gives the offset",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u"P"), At(40, 25), At(30, 10), At(30, 50)},
         {},
         {{30, 25}}},
        {"a typed bearing of 100 grades runs east",
         ccSegment::TwoLines,
         {At(10, 20), Typed(u"G"), At(90, 90), Typed(u""), At(30, 10), At(30, 50)},
         {{true, 100}},
         {{30, 20}}},
        {"a typed bearing of 200 grades for the second line runs south and keeps its point",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u""), At(30, 50), Typed(u"G"), At(90, 90), MoveTo(95, 95)},
         {{true, 200}},
         {{30, 20}}},
        {"U at the offset prompt asks for the first line again",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u"U"), At(10, 30), At(60, 30), Typed(u""), At(30, 10), At(30, 50)},
         {},
         {{30, 30}}},
        {"parallel horizontal lines have no crossing",
         ccSegment::TwoLines,
         {At(10, 20), At(60, 20), Typed(u""), At(10, 40), At(60, 40)},
         {},
         {}},
        {"parallel oblique lines cross very far away",
         ccSegment::TwoLines,
         {At(10, 10), At(20, 20), Typed(u""), At(10, 20), At(20, 30)},
         {},
         {{1e21, 1e21}}},
        {"a line and a circle",
         ccSegment::LineCircle,
         {At(0, 55), At(100, 55), Typed(u""), At(50, 50), At(50, 60)},
         {},
         {{50 + h, 55}, {50 - h, 55}}},
        {"a circle and a line",
         ccSegment::CircleLine,
         {At(50, 50), At(50, 60), At(0, 55), At(100, 55), Typed(u"")},
         {},
         {{50 + h, 55}, {50 - h, 55}}},
        {"a circle with a typed radius and a line",
         ccSegment::CircleLine,
         {At(50, 50), Typed(u"R"), At(0, 55), At(100, 55), Typed(u"")},
         {{true, 10}},
         {{50 + h, 55}, {50 - h, 55}}},
        {"two circles by their points",
         ccSegment::TwoCircles,
         {At(40, 50), At(40, 60), At(50, 50), At(50, 60)},
         {},
         {{45, 50 + h}, {45, 50 - h}}},
        {"circles that do not meet", ccSegment::TwoCircles, {At(20, 50), At(20, 52), At(80, 50), At(80, 52)}, {}, {}},
        {"an aligned point by abscissa and ordinate",
         ccSegment::Aligned,
         {At(10, 20), At(60, 20), Typed(u""), At(90, 90)},
         {},
         {{15, 18}}},
        {"the foot of a perpendicular",
         ccSegment::Perpendicular,
         {At(10, 20), At(60, 20), Typed(u""), At(30, 45)},
         {},
         {{30, 20}}},
        {"a placed point", ccSegment::Place, {At(33, 44)}, {}, {{33, 44}}},
        {"parameter 0 repeats the previous kind", 0, {At(12, 34)}, {}, {{12, 34}}},
    };
    ccCmd& calculs = Command(program_command_id::Calculs);
    // The panel's abscissa and ordinate, used by the aligned case: 5 along the line from 10,20 and
    // 2 to its right give 15,18.
    view.panel = std::pair{5.0, 2.0};
    for (const ComputationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces whatever the previous case left, so a dialog can never be answered from another
        // case's script.
        view.answers.assign(c.answers.begin(), c.answers.end());
        Run(program_command_id::Calculs, c.kind, c.steps);
        EXPECT_TRUE(view.answers.empty()) << "every scripted answer was asked for";
        // Fatal on purpose: the loop below reads one pair of slots per expected point, which means
        // nothing if the counts differ.
        ASSERT_EQ(PropInt(calculs.handle, kResultCount), static_cast<int>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            const double x = PropFloat(calculs.handle, kFirstResultX + 2 * static_cast<int>(i));
            const double y = PropFloat(calculs.handle, kFirstResultX + 2 * static_cast<int>(i) + 1);
            // Two points come in either order.
            const bool matches = std::any_of(c.points.begin(), c.points.end(), [&](const auto& p) {
                // The tolerance grows with the expected value: 3e-5 at 30, but 1e15 at 1e21, where
                // a fixed 1e-6 would be finer than a double can hold. Below 1 it stays at 1e-6, so
                // an expected 0 is not compared exactly.
                const auto near = [](double a, double b) {
                    return std::abs(a - b) < 1e-6 * std::max(1.0, std::abs(a));
                };
                return near(p.first, x) && near(p.second, y);
            });
            EXPECT_TRUE(matches) << i << ": " << x << ", " << y;
        }
    }
    EXPECT_TRUE(Entities(modelSpace).empty()) << "computing creates nothing";
}

TEST_F(SurveyComputationsTest, ShowsBearingsInGradesClockwiseFromNorth)
{
    // All four ends are seen from 10,10. A full turn is 400 grades, so east is 100, south 200 and
    // west 300; 10,30 is due north, 20 away, and reads 0.
    const struct {
        double x, y;
        std::u16string shown;
    } ends[] = {
        {20, 10, u"GIS-DIST Gisement : 100,0000    Distance : 10,000        Cliquez pour continuer"},
        {0, 10, u"Gisement : 300,0000"},
        {10, 0, u"Gisement : 200,0000"},
        {10, 30, u"Gisement : 0,0000    Distance : 20,000"},
    };
    for (const auto& end : ends) {
        Run(program_command_id::Calculs, ccSegment::BearingDistance, {At(10, 10), At(end.x, end.y)});
        EXPECT_NE(History().find(end.shown), std::u16string::npos) << History().size();
    }
    EXPECT_NE(History().find(u"GISEMENT DISTANCE Premier point (A)bandon"), std::u16string::npos);
    EXPECT_NE(History().find(u"GISEMENT DISTANCE Extrémité"), std::u16string::npos);

    // A kind out of range has no step program: the previous run's first prompt shows again and a
    // click asks for nothing more.
    auto& calculs = static_cast<ccSegment&>(Command(program_command_id::Calculs));
    // The same prompt is already in the history from the four runs above, so the search has to
    // start where this run's text begins.
    const size_t before = History().size();
    Run(program_command_id::Calculs, 9, {At(10, 10)});
    EXPECT_NE(History().find(u"GISEMENT DISTANCE Premier point (A)bandon", before), std::u16string::npos);
    EXPECT_EQ(calculs.state, 2) << "the run began at step 0";
    EXPECT_TRUE(calculs.titles[0].empty());
}

TEST_F(SurveyComputationsTest, SnapsClicksToNodesAndEndsThenGivesTheUserSnapBack)
{
    // A fresh view: snapping off, no modes. Clicks half a unit (two pixels) inside the corners.
    const KxHandle layer = PropHandle(drawing, kxPropDrawingCurrentLayer);
    // The nodes to snap to: the corners of a closed 40 by 20 rectangle, and the two ends of an
    // open line that goes 30 east and 40 north.
    Polyline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true, layer);
    Polyline({{50, 10}, {80, 50}}, false, layer);
    const KxHandle record = PropHandle(window, kxPropWindowView);
    // The polylines were added after the window was set up, so the view is regenerated to have
    // them drawn before the clicks.
    EngineApi::kxViewRegen(record, nullptr);
    // Each text is true only of the snapped points: the first pair of clicks is 39 apart, its
    // corners 40. The oblique line is 50 long, and its bearing, the arc tangent of 30/40, is 36.87
    // degrees or 40.9666 grades; taken from the other end it gains 200.
    const struct {
        std::pair<double, double> from, to;
        std::u16string shown;
    } runs[] = {
        {{0.5, 0.5}, {39.5, 0.5}, u"Gisement : 100,0000    Distance : 40,000"},
        {{50.5, 10.4}, {79.6, 49.5}, u"Gisement : 40,9666    Distance : 50,000"},
        {{79.6, 49.5}, {50.5, 10.4}, u"Gisement : 240,9666    Distance : 50,000"},
    };
    for (const auto& run : runs) {
        // Distances repeat between runs, so only text written from here on counts.
        const size_t before = History().size();
        Run(program_command_id::Calculs, ccSegment::BearingDistance,
            {At(run.from.first, run.from.second), At(run.to.first, run.to.second)});
        EXPECT_NE(History().find(run.shown, before), std::u16string::npos)
            << platform::Utf16ToUtf8(History().substr(before));
        // Read after the run has ended: the snapping proved by the text above was in force only
        // while the command ran.
        EXPECT_FALSE(PropBool(record, kxPropViewObjectSnap)) << "the user's switch stays off";
        EXPECT_EQ(PropInt(record, kxPropViewObjectSnapMode), 0) << "the user's modes stay";
    }

    // The user's own modes and switch come back after the run too.
    PutInt(record, kxPropViewObjectSnapMode, 5);
    // With both settings away from their defaults, a command that merely switched snapping off and
    // cleared the modes at its end would fail here.
    PutBool(record, kxPropViewObjectSnap, true);
    Run(program_command_id::Calculs, ccSegment::BearingDistance, {At(0.5, 0.5), At(39.5, 0.5)});
    EXPECT_TRUE(PropBool(record, kxPropViewObjectSnap));
    EXPECT_EQ(PropInt(record, kxPropViewObjectSnapMode), 5);
}

TEST_F(SurveyComputationsTest, RefusesABearingOutOfRangeAndCancelsBackToTheFirstPoint)
{
    auto& calculs = static_cast<ccSegment&>(Command(program_command_id::Calculs));
    // 450 lies above the 400 grades of a full turn, so the confirmed value has to be refused.
    view.answers = {{true, 450}};
    Run(program_command_id::Calculs, ccSegment::TwoLines, {At(10, 20), Typed(u"G")});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], u"Le gisement est compris entre 0 et 400 grades");
    // The step and the points remain readable once Escape has ended the run; the first point is
    // kept, so only the bearing has to be given again.
    EXPECT_EQ(calculs.state, 1) << "the bearing step stays";
    EXPECT_EQ(calculs.pointCount, 1);

    // This time the dialog is cancelled, which goes back further than a refused value does: to the
    // first point instead of the bearing.
    view.answers = {{false, 0}};
    Run(program_command_id::Calculs, ccSegment::TwoLines, {At(10, 20), Typed(u"")});
    EXPECT_EQ(view.asked.back(), u"GISEMENT DROITE 1") << "an empty entry opens the bearing dialog";
    EXPECT_EQ(calculs.state, 0) << "a cancel asks for the first point again";

    // Without a pair the view reports the panel as cancelled.
    view.panel.reset();
    Run(program_command_id::Calculs, ccSegment::Aligned, {At(10, 20), At(60, 20), Typed(u""), At(50, 50)});
    EXPECT_EQ(calculs.state, 0) << "cancelling the panel ends the run";
    EXPECT_EQ(view.asked.back(), u"POINT ALIGNE");
}

TEST_F(SurveyComputationsTest, OnlyACapitalAAbandons)
{
    auto& calculs = static_cast<ccSegment&>(Command(program_command_id::Calculs));
    // The last click would have raised the count to 2 had the command still been running.
    Run(program_command_id::Calculs, ccSegment::TwoLines, {At(10, 20), Typed(u"A"), At(60, 20)});
    EXPECT_EQ(calculs.pointCount, 1) << "the click after A reached no command";

    Run(program_command_id::Calculs, ccSegment::TwoLines, {At(10, 20), kRight});
    // Handed straight to the command list, because the drawing window turns typed letters into
    // capitals and Typed could not deliver this one.
    commands.String(calculs.handle, u"a");
    EXPECT_EQ(calculs.state, 2) << "a lower-case a changes nothing";
}

TEST_F(SurveyComputationsTest, ThePreviewMarksTheComputedPointOverTheConstruction)
{
    // Reads the window's picture at a drawing point shifted by a number of pixels, so a mark of
    // fixed pixel size can be probed whatever the zoom. Pixel rows count downwards, so a dy of -10
    // looks above the point. Without a picture it gives -1, which is no colour.
    const auto colourAround = [this](double x, double y, int dx, int dy) {
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, x, y, &px, &py);
        const auto picture = platform::GetWindowCanvas(hwnd);
        return picture ? static_cast<int>(picture->GetPixel({px + dx, py + dy})) : -1;
    };
    // Colours hold red in the low byte, then green, then blue: a half-strength green and a full
    // blue.
    constexpr int kGreen = 128 << 8, kBlue = 255 << 16;
    int markTop = 0, markBottom = 0, lineColour = 0, far = 0;
    // The samples are taken by a step inside the run, once the move has been handled and while the
    // preview is still up; the Escape that follows would end it. The foot of the perpendicular
    // from 30,45 is 30,20.
    Run(program_command_id::Calculs, ccSegment::Perpendicular,
        {At(10, 20), At(60, 20), Typed(u""), MoveTo(30, 45), Checked([&] {
             markTop = colourAround(30, 20, 0, -10);
             markBottom = colourAround(30, 20, 0, 10);
             // At 4 pixels to the unit this point is 60 pixels left of the foot, on the first line
             // but well outside the ring.
             lineColour = colourAround(15, 20, 0, 0);
             far = colourAround(80, 80, 0, 0);
         })});
    EXPECT_EQ(markTop, kGreen) << "a ring of 10 pixels around the foot";
    EXPECT_EQ(markBottom, kGreen);
    EXPECT_EQ(lineColour, kBlue) << "the first line";
    // A point far from the construction must show neither colour, so the matches above cannot come
    // from a window filled with one of them.
    EXPECT_NE(far, kGreen);
    EXPECT_NE(far, kBlue);
}

} // namespace survey_computations_command_test
