// POLYGON driven by its dialog (scripted answers, and once the real dialog through its controls),
// clicks, typed values, the right click that reopens the dialog, Cancel and Escape.
#include "builtin_command_fixture.h"
#include "commands/polygon_command.h"
#include "dialogs/polygon_dialog.h"
#include "entities/polyline.h"
#include "platform/ui/dialog.h"

#include <cmath>
#include <deque>
#include <functional>

namespace kx::test::polygon_command_test {

// The dialog's answers in order: each edits the settings and confirms (true) or cancels (false).
// What each opening was shown is kept.
struct PolygonDialogScript {
    std::deque<std::function<bool(KxPolygonSettings&)>> answers;
    std::vector<KxPolygonSettings> shown;
};

PolygonDialogScript& Answers()
{
    static PolygonDialogScript script;
    return script;
}

// Settings as the dialog confirms them.
std::function<bool(KxPolygonSettings&)> Confirm(KxPolygonSettings settings)
{
    return [settings](KxPolygonSettings& s) {
        s = settings;
        return true;
    };
}

KxPolygonSettings Settings(int sides, bool inscribed, CGePoint centre, double radius, double rotationDegrees,
                           bool centreOnScreen, bool radiusOnScreen, bool rotationOnScreen)
{
    KxPolygonSettings s;
    s.sides = sides;
    s.inscribed = inscribed;
    s.centre = centre;
    s.radius = radius;
    s.rotation = rotationDegrees * M_PI / 180;
    s.centreOnScreen = centreOnScreen;
    s.radiusOnScreen = radiusOnScreen;
    s.rotationOnScreen = rotationOnScreen;
    return s;
}

class PolygonCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        Answers() = PolygonDialogScript();
        KxDialogSlot<KxPolygonDialog>::Register([](KxPolygonSettings& settings, platform::Window*) {
            PolygonDialogScript& recorded = Answers();
            recorded.shown.push_back(settings);
            if (recorded.answers.empty())
                return false;
            const auto answer = recorded.answers.front();
            recorded.answers.pop_front();
            return answer(settings);
        });
    }
    void TearDown() override
    {
        KxDialogSlot<KxPolygonDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    KxCmd_POLYGON* Command() { return static_cast<KxCmd_POLYGON*>(window->FindCommandById(KxCmd_POLYGON::kId)); }
    std::vector<KxDbPolyline*> Polylines() { return LiveOfType<KxDbPolyline>(kEntPolyline); }
    void MoveTo(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    // Runs POLYGON through the steps (Escape once they are used up).
    void Run(std::vector<std::function<void()>> steps)
    {
        steps.push_back([&] { Escape(); });
        Script(steps);
        window->ExecCommand(KxCmd_POLYGON::kId, 0);
    }
    void ExpectNothingMade()
    {
        EXPECT_TRUE(Live().empty());
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_EQ(AddEntityEvents(), 0);
        EXPECT_FALSE(drawing.IsModified());
        EXPECT_EQ(window->Running(), nullptr);
    }
};

// The polygon's corners: as many as the sides, all as far from the centre as the first one expected,
// counter-clockwise an equal angle apart, and closed.
void ExpectPolygon(const KxDbPolyline& polygon, int sides, CGePoint centre, CGePoint first, double tolerance)
{
    ASSERT_EQ(polygon.VertexCount(), sides);
    EXPECT_TRUE(polygon.IsClosed());
    const double reach = centre.DistanceTo(first);
    const double start = std::atan2(first.y - centre.y, first.x - centre.x);
    int k = 0;
    for (const KxVertex* v = polygon.FirstVertex(); v; v = v->NextVertex(), ++k) {
        const double angle = start + k * 2 * M_PI / sides;
        EXPECT_NEAR(v->point.x, centre.x + reach * std::cos(angle), tolerance) << "corner " << k;
        EXPECT_NEAR(v->point.y, centre.y + reach * std::sin(angle), tolerance) << "corner " << k;
    }
}

TEST_F(PolygonCommandTest, EveryWayOfGivingTheParametersMakesThePolygon)
{
    const double diagonal = 10 / std::cos(M_PI / 4); // a circumscribed square's corner from its centre
    struct Case {
        const char* name;
        KxPolygonSettings settings;
        std::vector<std::function<void()>> steps;
        int sides;
        CGePoint centre;
        CGePoint first;
        double tolerance = 1e-9;
    };
    const Case cases[] = {
        // Nothing left to the screen: made at once, without a click.
        {"all typed, inscribed", Settings(4, true, {50, 50}, 10, 0, false, false, false), {}, 4, {50, 50}, {60, 50}},
        // The middle of the first side lies in the rotation's direction at the radius.
        {"all typed, circumscribed",
         Settings(4, false, {50, 50}, 10, 0, false, false, false),
         {},
         4,
         {50, 50},
         {50 + diagonal * std::cos(M_PI / 4), 50 + diagonal * std::sin(M_PI / 4)}},
        {"all typed, 60 sides", Settings(60, true, {50, 50}, 20, 90, false, false, false), {}, 60, {50, 50}, {50, 70}},
        {"centre clicked",
         Settings(6, true, {0, 0}, 5, 0, true, false, false),
         {[&] { Click(30, 40); }},
         6,
         {30, 40},
         {35, 40},
         0.5},
        {"centre typed",
         Settings(6, false, {0, 0}, 5, 30, true, false, false),
         {[&] { Type(u"30,40"); }},
         6,
         {30, 40},
         {30 + 5 / std::cos(M_PI / 6) * std::cos(M_PI / 3), 40 + 5 / std::cos(M_PI / 6) * std::sin(M_PI / 3)}},
        // One click after the centre fixes both radius and direction.
        {"radius and rotation from one click",
         Settings(5, true, {50, 50}, 1, 0, false, true, true),
         {[&] { Click(50, 70); }},
         5,
         {50, 50},
         {50, 70},
         0.5},
        {"centre, then radius and rotation clicked",
         Settings(3, true, {0, 0}, 1, 0, true, true, true),
         {[&] { Click(20, 20); }, [&] { Click(20, 35); }},
         3,
         {20, 20},
         {20, 35},
         0.5},
        {"radius and rotation typed",
         Settings(8, true, {50, 50}, 1, 0, false, true, true),
         {[&] { Type(u"12"); }, [&] { Type(u"90"); }},
         8,
         {50, 50},
         {50, 62}},
        // The rotation left to the screen keeps the dialog's radius; a typed point is no angle.
        {"rotation clicked",
         Settings(4, false, {50, 50}, 10, 0, false, false, true),
         {[&] { Type(u"60,60"); }, [&] { Click(40, 50); }},
         4,
         {50, 50},
         {50 + diagonal * std::cos(5 * M_PI / 4), 50 + diagonal * std::sin(5 * M_PI / 4)},
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t count = Polylines().size();
        Answers().answers = {Confirm(c.settings)};
        Run(c.steps);
        const auto made = Polylines();
        ASSERT_EQ(made.size(), count + 1);
        ExpectPolygon(*made.back(), c.sides, c.centre, c.first, c.tolerance);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        EXPECT_EQ(window->Running(), nullptr);
    }
    EXPECT_EQ(HistoryCount(u"Invalid value."), 1u) << "only the typed point at the rotation step is refused";
}

TEST_F(PolygonCommandTest, RefusedTypedValuesAreNamedAndAskedAgain)
{
    Answers().answers = {Confirm(Settings(5, true, {50, 50}, 1, 0, false, true, true))};
    Run({[&] { Type(u"abc"); },
         [&] {
             EXPECT_EQ(View()->lastPrompt, u"Specify radius:");
             Type(u"-2");
         },
         [&] { Type(u"0"); },
         [&] {
             EXPECT_EQ(View()->lastPrompt, u"Specify radius:");
             Type(u"10");
         },
         [&] {
             EXPECT_EQ(View()->lastPrompt, u"Specify rotation angle:");
             Type(u"north");
         },
         [&] { Type(u"180"); }});
    // Each said on the command line, the step's prompt after it.
    EXPECT_EQ(HistoryCount(u"Invalid value. \r\nSpecify radius:"), 3u);
    EXPECT_EQ(HistoryCount(u"Invalid value. \r\nSpecify rotation angle:"), 1u);
    ASSERT_EQ(Polylines().size(), 1u);
    ExpectPolygon(*Polylines()[0], 5, {50, 50}, {40, 50}, 1e-9);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PolygonCommandTest, CancelAndEscapeLeaveNothing)
{
    drawing.ClearModified();
    const auto fromScreen = Confirm(Settings(5, true, {50, 50}, 10, 0, true, true, true));
    // Cancel in the opening dialog.
    Answers().answers = {[](KxPolygonSettings&) { return false; }};
    Run({});
    ExpectNothingMade();
    // Escape at the centre step, after the preview has shaped the polygon.
    Answers().answers = {fromScreen};
    Run({[&] { MoveTo(30, 30); }, [&] { Click(30, 30); }, [&] { MoveTo(40, 40); }, [&] { Escape(); }});
    ExpectNothingMade();
    // Cancel in the dialog a right click reopens.
    Answers().answers = {fromScreen, [](KxPolygonSettings&) { return false; }};
    Run({[&] { Click(30, 30); }, [&] { RightClick(); }});
    ExpectNothingMade();
}

TEST_F(PolygonCommandTest, ARightClickReopensTheDialogOnWhatIsStillAsked)
{
    Answers().answers = {Confirm(Settings(4, true, {0, 0}, 1, 0, true, true, true)), [](KxPolygonSettings& s) {
                             s.radiusOnScreen = false;
                             s.radius = 5;
                             s.inscribed = false;
                             return true;
                         }};
    Run({[&] { Click(20, 20); }, [&] { RightClick(); }, [&] { Click(30, 20); }});
    ASSERT_EQ(Answers().shown.size(), 2u);
    const KxPolygonSettings& reopened = Answers().shown[1];
    EXPECT_FALSE(reopened.centreOnScreen);
    EXPECT_TRUE(reopened.radiusOnScreen);
    EXPECT_TRUE(reopened.rotationOnScreen);
    EXPECT_EQ(reopened.centre.x, 20);
    ASSERT_EQ(Polylines().size(), 1u);
    // Radius 5 from the dialog, the rotation from the click: the first side's middle at (25, 20).
    const double corner = 5 / std::cos(M_PI / 4);
    ExpectPolygon(*Polylines()[0], 4, {20, 20}, {20 + corner * std::cos(M_PI / 4), 20 + corner * std::sin(M_PI / 4)},
                  0.5);
    // What the run took on screen stays for the next run's dialog.
    EXPECT_FALSE(Command()->settings.radiusOnScreen);
    EXPECT_EQ(Command()->settings.centre.x, 20);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(AddEntityEvents(), 1);
}

TEST_F(PolygonCommandTest, TheDialogsControlsReachTheDrawing)
{
    KxDialogSlot<KxPolygonDialog>::Register(PolygonDialog);
    platform::ScriptDialog(kPolygonTemplate,
                           {[](platform::DialogDriver& d) {
                                d.Type(polygon_id::Sides, u"6");
                                d.Click(polygon_id::Circumscribed);
                                d.Check(polygon_id::CentreOnScreen, false);
                                d.Check(polygon_id::RadiusOnScreen, false);
                            },
                            [](platform::DialogDriver& d) {
                                d.Type(polygon_id::CentreX, u"20");
                                d.Type(polygon_id::CentreY, u"30");
                                d.Type(polygon_id::Radius, u"5");
                                d.Click(platform::kIdOk);
                            }});
    // Only the rotation is left to the screen.
    Run({[&] { Click(20, 40); }});
    ASSERT_EQ(Polylines().size(), 1u);
    const double corner = 5 / std::cos(M_PI / 6);
    ExpectPolygon(*Polylines()[0], 6, {20, 30},
                  {20 + corner * std::cos(M_PI / 2 + M_PI / 6), 30 + corner * std::sin(M_PI / 2 + M_PI / 6)}, 0.5);
    EXPECT_EQ(Command()->settings.sides, 6);
    EXPECT_NEAR(Command()->settings.rotation, M_PI / 2, 0.05);
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
}

} // namespace kx::test::polygon_command_test
