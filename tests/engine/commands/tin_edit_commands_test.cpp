// SWAPTINTR and DELTINTR on a small surface: the picked diagonal swapped (and swapped back), border
// edges, holes and misses left alone, each change one undo step that restores the triangles exactly,
// and the user's grips, cross-hair and snaps back after the run.
#include "builtin_command_fixture.h"
#include "commands/tin_edit_commands.h"
#include "database/drawing.h"
#include "terrain/tin_entity.h"

#include <array>
#include <functional>
#include <vector>

namespace kx::test {
namespace tin_edit_commands_test {

// A triangle as the model lists it: its identifier and corners.
struct Trian {
    int32_t id;
    std::array<const CTinPoint*, 3> corners;
    bool operator==(const Trian&) const = default;
};

class TinEditTest : public BuiltInCommandTest {
public:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        // Two squares side by side, (20, 20)-(40, 40) split along A-C, (40, 20)-(60, 40) along B-F.
        tin = NewTin(*Model());
        CVyTIN& model = tin->model;
        a = model.AddPoint(u"A", 20, 20, 1);
        b = model.AddPoint(u"B", 40, 20, 2);
        c = model.AddPoint(u"C", 40, 40, 3);
        d = model.AddPoint(u"D", 20, 40, 4);
        e = model.AddPoint(u"E", 60, 20, 5);
        f = model.AddPoint(u"F", 60, 40, 6);
        model.AddTrian(a, b, c);
        model.AddTrian(a, c, d);
        model.AddTrian(b, e, f);
        model.AddTrian(b, f, c);
        model.Normalize();
        model.UpdateExtents();
        View()->Regen(nullptr);
        Model()->UndoStack().Clear();
        drawing.ClearModified();
    }
    std::vector<Trian> Triangles() const
    {
        std::vector<Trian> list;
        for (CVyObject* m = tin->model.triangles.Head(); m; m = m->Next()) {
            const auto* t = static_cast<const CTinTrian*>(m);
            list.push_back({t->TrianId(), {t->corner[0], t->corner[1], t->corner[2]}});
        }
        return list;
    }
    bool HasEdge(const CTinPoint* p, const CTinPoint* q) const
    {
        for (const Trian& t : Triangles()) {
            int found = 0;
            for (const CTinPoint* corner : t.corners)
                found += corner == p || corner == q;
            if (found == 2)
                return true;
        }
        return false;
    }
    // Runs the command over the clicks, then ends it with a right click.
    void Run(int id, const std::vector<CGePoint>& clicks)
    {
        std::vector<std::function<void()>> steps;
        for (const CGePoint& p : clicks)
            steps.push_back([this, p] { Click(p.x, p.y); });
        steps.push_back([this] { RightClick(90, 90); });
        EXPECT_FALSE(RunThrough(id, 0, steps)) << "a right click ends the run";
    }

    KxDbTIN* tin = nullptr;
    CTinPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *f = nullptr;
};

TEST_F(TinEditTest, EachEditIsOneUndoStepThatRestoresTheTriangles)
{
    struct Case {
        const char* what;
        int command;
        std::vector<CGePoint> clicks;
        int steps;
        std::function<void(TinEditTest&)> check;
    };
    const Case cases[] = {
        {"swap of the shared diagonal",
         KxCmd_TINSWAPTR::kId,
         {{30, 30}},
         1,
         [](TinEditTest& t) {
             EXPECT_FALSE(t.HasEdge(t.a, t.c));
             EXPECT_TRUE(t.HasEdge(t.b, t.d));
             EXPECT_EQ(t.tin->model.TrianCount(), 4);
         }},
        // The two swaps of the run are its one step.
        {"the new diagonal swapped back",
         KxCmd_TINSWAPTR::kId,
         {{30, 30}, {30, 30}},
         1,
         [](TinEditTest& t) {
             EXPECT_TRUE(t.HasEdge(t.a, t.c));
             EXPECT_FALSE(t.HasEdge(t.b, t.d));
         }},
        {"a deleted triangle, then a click in its hole",
         KxCmd_TINDELTR::kId,
         {{37, 25}, {37, 25}},
         1,
         [](TinEditTest& t) {
             EXPECT_EQ(t.tin->model.TrianCount(), 3);
             EXPECT_EQ(t.tin->model.TrianAtPoint(37, 25), nullptr);
             EXPECT_NE(t.tin->model.TrianAtPoint(25, 37), nullptr);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const std::vector<Trian> before = Triangles();
        const int32_t nextId = tin->model.nextTrianId;
        Run(testCase.command, testCase.clicks);
        testCase.check(*this);
        EXPECT_EQ(UndoSteps(), testCase.steps);
        EXPECT_TRUE(drawing.IsModified());
        for (int i = 0; i < testCase.steps; ++i)
            Model()->Undo();
        EXPECT_EQ(Triangles(), before);
        EXPECT_EQ(tin->model.nextTrianId, nextId);
        for (int i = 0; i < testCase.steps; ++i)
            Model()->Redo();
        testCase.check(*this);
        for (int i = 0; i < testCase.steps; ++i)
            Model()->Undo();
        EXPECT_EQ(Triangles(), before);
        Model()->UndoStack().Clear();
        drawing.ClearModified();
    }
}

TEST_F(TinEditTest, BorderEdgesMissesAndEscapeChangeNothingAndTheSettingsComeBack)
{
    struct Case {
        const char* what;
        int command;
        std::vector<CGePoint> clicks;
        bool keepsCrossHair;
    };
    const Case cases[] = {
        {"an outer border edge", KxCmd_TINSWAPTR::kId, {{30, 20}}, false},
        {"no surface under the cursor", KxCmd_TINSWAPTR::kId, {{80, 80}}, false},
        {"outside every triangle", KxCmd_TINDELTR::kId, {{80, 80}}, true},
        {"Escape at once", KxCmd_TINDELTR::kId, {}, true},
    };
    EngineOptions& options = CurrentOptions();
    KxViewState& state = View()->State();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        options.grips = true;
        options.cursorCross = true;
        state.snap.SetOn(true);
        state.SetSnapOn(true);
        Model()->SelectEnt(*tin, true);
        const std::vector<Trian> before = Triangles();
        std::vector<std::function<void()>> steps;
        steps.push_back([&] {
            EXPECT_FALSE(options.grips);
            EXPECT_EQ(options.cursorCross, testCase.keepsCrossHair);
            EXPECT_FALSE(state.snap.IsOn());
            EXPECT_FALSE(state.snapOn);
            EXPECT_EQ(Model()->Selection().Count(), 0);
            for (const CGePoint& p : testCase.clicks)
                Click(p.x, p.y);
        });
        EXPECT_TRUE(RunThrough(testCase.command, 0, steps));
        EXPECT_EQ(Triangles(), before);
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_FALSE(drawing.IsModified());
        EXPECT_TRUE(options.grips);
        EXPECT_TRUE(options.cursorCross);
        EXPECT_TRUE(state.snap.IsOn());
        EXPECT_TRUE(state.snapOn);
        EXPECT_EQ(Model()->Selection().Count(), 0);
    }
}

} // namespace tin_edit_commands_test
} // namespace kx::test
