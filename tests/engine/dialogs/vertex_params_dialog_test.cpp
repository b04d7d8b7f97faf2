// The vertex parameters dialog, driven headless: what it shows of the current vertex, what it applies
// through the road plan, and what a refusal or Cancel leave.
#include "dialogs/dialog_strings.h"
#include "dialogs/vertex_params_dialog.h"
#include "foundation/engine_icons.h"
#include "platform/ui/icon.h"

#include "database/drawing.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "terrain/road_plan.h"

using namespace kx;
using platform::DialogDriver;
namespace vid = vertex_params_id;

namespace {

class VertexParamsDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        drawing.InitDefaults();
        // A right-angle turn at (100, 0) with room for a curve of radius 20 and 10 m clothoids.
        plan = NewRoadPlan(*drawing.ModelSpace());
        ASSERT_NE(plan, nullptr);
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(100, 0), CGePoint(100, 100)})
            plan->AddVertex(0, 0, 0, p);
        plan->UpdateGeometry();
        corner = plan->GetVertex(1);
        ASSERT_TRUE(plan->SetCurve(corner, 20, 10, 10));
        plan->SetCurrentByIndex(1);
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // Opens the dialog on the plan with the fields typed, then OK or Cancel.
    bool Run(std::vector<std::pair<int, std::u16string>> typed, bool ok)
    {
        platform::ScriptDialog(kVertexParamsTemplate, {[typed, ok](DialogDriver& d) {
                                   for (const auto& [item, text] : typed)
                                       d.Type(item, text);
                                   d.Click(ok ? platform::kIdOk : platform::kIdCancel);
                               }});
        return VertexParamsDialog(nullptr, *plan);
    }

    KxDbDrawing drawing;
    KxDbRPlan* plan = nullptr;
    KxRPlanRec* corner = nullptr;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(VertexParamsDialogTest, ShowsTheCurrentVertexWithItsTexts)
{
    ASSERT_TRUE(plan->SetVertexPos(corner, CGePoint(100.1234567, 0)));
    platform::ScriptDialog(kVertexParamsTemplate, {[](DialogDriver& d) {
                               auto text = [&d](int item) { return platform::GetDialogItemText(d.Dialog(), item); };
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Vertex Parameters");
                               EXPECT_EQ(text(vid::X), u"100.12346") << "at most 5 decimals";
                               EXPECT_EQ(text(vid::Y), u"0.0");
                               EXPECT_EQ(text(vid::Radius), u"20.0");
                               EXPECT_EQ(text(vid::Length1), u"10.0");
                               EXPECT_EQ(text(vid::Length2), u"10.0");
                               EXPECT_EQ(text(vid::Length1Label), u"Length 1 :");
                               EXPECT_EQ(text(vid::CurveGroup), u"Curve Parameters");
                               EXPECT_EQ(platform::GetWindowIcon(d.Dialog(), platform::IconSize::Small),
                                         EngineIcon(platform::IconSize::Small));
                               d.Click(platform::kIdCancel);
                           }});
    EXPECT_FALSE(VertexParamsDialog(nullptr, *plan));
}

TEST_F(VertexParamsDialogTest, OkAppliesTheChangedPositionAndCurve)
{
    const double before = plan->TotalLength();
    // Only the second length changes, the two having been equal: the curve takes all three.
    EXPECT_TRUE(Run({{vid::Length2, u"15"}}, true));
    EXPECT_EQ(corner->values.radius, 20);
    EXPECT_EQ(corner->values.entryLength, 10);
    EXPECT_EQ(corner->values.exitLength, 15);
    EXPECT_NE(plan->TotalLength(), before) << "the alignment is recomputed";

    // Positions are read up to their 13th character, curve values up to their 11th.
    EXPECT_TRUE(Run({{vid::X, u"90"}, {vid::Y, u"-5.00000000001234"}, {vid::Radius, u"25.0000000009"}}, true));
    EXPECT_EQ(corner->values.position.x, 90);
    EXPECT_EQ(corner->values.position.y, -5);
    EXPECT_EQ(corner->values.radius, 25);
    EXPECT_TRUE(plan->IsValid());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(VertexParamsDialogTest, ARefusedCurveIsNamedAndTheVertexKeepsItsCurve)
{
    boxes.Answer(platform::MessageAnswer::Ok);
    // A radius whose tangents would run past both neighbours; the move before it stands.
    EXPECT_FALSE(Run({{vid::Y, u"2"}, {vid::Radius, u"500"}}, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, std::u16string(GetLangText(u"DG_RPVER_BADCURVE")));
    EXPECT_EQ(boxes.Shown()[0].caption, u"Vertex Parameters");
    EXPECT_EQ(corner->values.radius, 20);
    EXPECT_EQ(corner->values.exitLength, 10);
    EXPECT_EQ(corner->values.position.y, 2);
    EXPECT_TRUE(plan->IsValid());
}

TEST_F(VertexParamsDialogTest, CancelOrALockedDrawingChangeNothing)
{
    const KxRPlanValues before = corner->values;
    const double length = plan->TotalLength();
    for (bool locked : {false, true}) {
        drawing.readOnly = locked;
        EXPECT_FALSE(Run({{vid::X, u"80"}, {vid::Radius, u"30"}}, locked));
        EXPECT_EQ(corner->values.position.x, before.position.x) << locked;
        EXPECT_EQ(corner->values.radius, before.radius) << locked;
        EXPECT_EQ(plan->TotalLength(), length) << locked;
    }
    // Without a current vertex there is nothing to edit: no dialog opens.
    KxDbRPlan* empty = NewRoadPlan(*drawing.ModelSpace());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(VertexParamsDialog(nullptr, *empty));
}

} // namespace
