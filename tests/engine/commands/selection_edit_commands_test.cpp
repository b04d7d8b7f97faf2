// ERASE, EXPLODE and ORDER on a selection made before the command or picked during it.
#include "builtin_command_fixture.h"
#include "commands/selection_edit_commands.h"
#include "entities/arc.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <numbers>

namespace kx::test {
namespace {

KxDbEntity*& Refused()
{
    static KxDbEntity* entity = nullptr;
    return entity;
}

class SelectionEditTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        a = AddLinePts(*Model(), {10, 10}, {40, 10});
        b = AddLinePts(*Model(), {10, 30}, {40, 30});
        c = AddLinePts(*Model(), {10, 50}, {40, 50});
        View()->Regen(nullptr);
    }
    void Select(std::initializer_list<KxDbEntity*> entities)
    {
        for (KxDbEntity* e : entities)
            Model()->SelectEnt(*e, true);
    }
    std::vector<KxDbEntity*> Order()
    {
        std::vector<KxDbEntity*> order;
        for (KxDbEntity* e = Model()->FirstEntity(); e; e = e->NextEntity())
            order.push_back(e);
        return order;
    }

    KxDbEntity* a = nullptr;
    KxDbEntity* b = nullptr;
    KxDbEntity* c = nullptr;
};

TEST_F(SelectionEditTest, EraseActsAtOnceOnAPreselectionAndUndoBringsItBack)
{
    CurrentOptions().pickFirst = true;
    Select({a, b});
    // No script: a command loop would find no input and throw.
    EXPECT_TRUE(window->ExecCommand(KxCmd_ERASE::kId, 0));
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{c}));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    Model()->Undo();
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(SelectionEditTest, TheHostsVetoKeepsItsEntityAndTheOthersGo)
{
    Refused() = b;
    RegisterHostEvent<HostEvent::EntErase>([](void* entity) {
        if (entity == Refused())
            SetEventReturnCode(1);
    });
    Select({a, b, c});
    window->ExecCommand(KxCmd_ERASE::kId, 0);
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{b}));
    // Refusing every entity erases nothing.
    RegisterHostEvent<HostEvent::EntErase>([](void*) { SetEventReturnCode(1); });
    Select({b});
    window->ExecCommand(KxCmd_ERASE::kId, 0);
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{b}));
}

TEST_F(SelectionEditTest, WithoutASelectionThePickedEntitiesGoWhenPickingEnds)
{
    struct Case {
        bool pickFirst;
        KxDbEntity* picked; // at x 25
        double y;
        bool escape; // instead of Enter
        size_t left;
    };
    // With PICKFIRST off the selection made before is dropped: only the picked line goes. Escape
    // erases nothing.
    for (const Case& k : {Case{false, b, 30, false, 2}, Case{true, c, 50, true, 2}}) {
        CurrentOptions().pickFirst = k.pickFirst;
        if (!k.pickFirst)
            Select({a});
        Script({[&] {
                    EXPECT_EQ(cmdWindow->Prompt(), u"Select objects:");
                    Click(25, k.y);
                },
                [&] {
                    EXPECT_TRUE(k.picked->IsSelected());
                    PressKey(k.escape ? platform::key::Escape : u'\r');
                }});
        window->ExecCommand(KxCmd_ERASE::kId, 0);
        EXPECT_EQ(Live().size(), k.left) << k.escape;
        EXPECT_EQ(k.picked->IsErased(), !k.escape);
        EXPECT_FALSE(a->IsErased());
        EXPECT_EQ(Model()->Selection().Count(), 0);
    }
    // Ending the picking with nothing picked ends the command.
    Script({[&] { Choose(0); }});
    window->ExecCommand(KxCmd_ERASE::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(SelectionEditTest, ExplodeReplacesAPolylineByItsSegmentsInOneUndoStep)
{
    KxDbPolyline* polyline = NewPolyline(*Model());
    for (CGePoint p : {CGePoint(60, 10), CGePoint(90, 10), CGePoint(90, 40)})
        polyline->AddVertex(p, 0, 0, 0);
    View()->Regen(nullptr);
    Select({polyline, a});
    window->ExecCommand(KxCmd_EXPLODE::kId, 0);
    const auto live = Live();
    ASSERT_EQ(live.size(), 5u); // the single line stays as it is
    EXPECT_TRUE(polyline->IsErased());
    EXPECT_EQ(live[3]->GetType(), kEntLine);
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_FALSE(polyline->IsErased());
    EXPECT_EQ(Live().size(), 4u);
}

TEST_F(SelectionEditTest, OrderMovesTheSelectionToTheBackFrontOrNextToAReference)
{
    Select({c});
    window->ExecCommand(KxCmd_ORDER::kId, KxCmd_ORDER::kBack);
    EXPECT_EQ(Order(), (std::vector<KxDbEntity*>{c, a, b}));
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_NE(View()->commandHistory.find(u"Current order mode:  Bring to back"), std::u16string::npos);
    // Started again without a mode it keeps the last one.
    Select({b});
    window->ExecCommand(KxCmd_ORDER::kId, 0);
    EXPECT_EQ(Order(), (std::vector<KxDbEntity*>{b, c, a}));

    // Above a picked reference; a click on nothing first changes nothing.
    Select({b});
    Script({[&] { Click(80, 80); },
            [&] {
                EXPECT_EQ(window->Running()->step, 1);
                Click(25, 10);
            }});
    window->ExecCommand(KxCmd_ORDER::kId, KxCmd_ORDER::kAbove);
    EXPECT_EQ(Order(), (std::vector<KxDbEntity*>{c, a, b}));
    // A right click at the reference step ends the run unchanged, the selection emptied.
    Select({b});
    Script({[&] { Choose(0); }});
    window->ExecCommand(KxCmd_ORDER::kId, KxCmd_ORDER::kUnder);
    EXPECT_EQ(Order(), (std::vector<KxDbEntity*>{c, a, b}));
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(CurrentOptions().cursorCross, false);
}

TEST_F(SelectionEditTest, JoinMakesOnePolylineOfTouchingLinesAndArcsInOneUndoStep)
{
    // a, a riser, a half circle and c, end to end; b is not selected.
    KxDbEntity* riser = AddLinePts(*Model(), {40, 10}, {40, 30});
    KxDbEntity* arc = AddArcCenter(*Model(), {40, 40}, 10, -std::numbers::pi / 2, std::numbers::pi);
    View()->Regen(nullptr);
    Select({a, riser, arc, c});
    window->ExecCommand(KxCmd_JOIN::kId, 0);
    const auto polylines = LiveOfType<KxDbPolyline>(kEntPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->VertexCount(), 5);
    EXPECT_EQ(Live().size(), 2u); // b and the polyline
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{a, b, c, riser, arc}));
}

TEST_F(SelectionEditTest, JoinOfALoneLineSaysSoAndPickingThenEscapeJoinsNothing)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    // One joinable piece and no rectangle: nothing to join.
    Script({[&] { Click(20, 10); },
            [&] {
                EXPECT_EQ(Model()->Selection().Count(), 1);
                PressKey(u'\r');
            }});
    window->ExecCommand(KxCmd_JOIN::kId, 0);
    EXPECT_EQ(Live().size(), 3u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Can not join objects");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(Live().size(), 3u);
    EXPECT_EQ(UndoSteps(), 0);

    Model()->Unselect();
    Script({[&] { Click(20, 10); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_JOIN::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(Live().size(), 3u);
    EXPECT_EQ(UndoSteps(), 0);
}

} // namespace
} // namespace kx::test
