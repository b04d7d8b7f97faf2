// Undo follows the user: each command and each property-window edit is one step, undone last first
// and redone in order, and deleting a layer keeps the steps of the other entities.
#include "builtin_command_fixture.h"
#include "commands/circle_command.h"
#include "commands/displace_commands.h"
#include "commands/fixed_commands.h"
#include "commands/line_commands.h"
#include "commands/selection_edit_commands.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/undo_steps.h"
#include "entities/block_ref.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/number_text.h"
#include "platform/ui/clipboard.h"

#include <map>

namespace user_undo_steps_test {

using namespace kx;
using namespace kx::test;

class UserUndoStepsTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        platform::ResetClipboard();
    }
    void TearDown() override
    {
        platform::ResetClipboard();
        BuiltInCommandTest::TearDown();
    }
    KxDbEntity* DrawCircle(double x, double y, double radius)
    {
        Script({[&] { Click(x, y); }, [&] { Click(x + radius, y); }});
        window->ExecCommand(KxCmd_CIRCLE::kId, 1);
        return Model()->LastEntity();
    }
    void DrawLines(std::vector<CGePoint> points)
    {
        std::vector<std::function<void()>> steps;
        for (const CGePoint& p : points)
            steps.push_back([this, p] { Click(p.x, p.y); });
        RunThrough(KxCmd_LINE::kId, 0, std::move(steps));
    }
    // A property-window edit of the entity alone.
    void Edit(KxDbEntity& entity, int propertyId, std::u16string_view text)
    {
        Model()->SelectEnt(entity, true);
        drawing.SetPropText(text, *Model(), entity.TypeCode(), propertyId);
        Model()->Unselect();
    }
    // PASTE with the cursor at the point, ended by the run's last action.
    void Paste(const CGePoint& cursor, std::function<void()> end)
    {
        Send(platform::Message::MouseMove, PixelOf(cursor.x, cursor.y));
        Script({std::move(end)});
        window->ExecCommand(KxCmd_PASTE::kId, 0);
    }
    void Undo() { window->ExecCommand(kCmdUndo, 0); }
    void Redo() { window->ExecCommand(kCmdRedo, 0); }
    // Points typed on the command line, each exact.
    void TypeLines(std::vector<std::u16string> points)
    {
        std::vector<std::function<void()>> steps;
        for (const std::u16string& p : points)
            steps.push_back([this, p] { window->ExecCommandText(p); });
        RunThrough(KxCmd_LINE::kId, 0, std::move(steps));
    }
    KxDbLayer* NewLayer(std::u16string_view name)
    {
        KxDbLayer* layer = drawing.Layers().Add(name, 1, nullptr, 0, false, true);
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // The property window names a layer by its serial.
    void PutOnLayer(KxDbEntity& entity, const KxDbLayer& layer)
    {
        Edit(entity, kxPropEntLayer, platform::FormatInteger(layer.Serial()));
        ASSERT_EQ(entity.Layer(), &layer);
    }
    // As the layer panel's "Suppr." does.
    void DeleteLayer(KxDbLayer* layer)
    {
        layer->Clear(nullptr);
        ASSERT_TRUE(drawing.Layers().Remove(layer));
    }

    // ---- The walk. What the user sees: every live entity of every block, its record by its identifier.
    using Scene = std::map<uint64_t, std::vector<unsigned char>>;
    Scene Seen()
    {
        Scene scene;
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
            for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
                if (!e->IsErased())
                    scene[e->id] = EntityRecord(*e);
        return scene;
    }
    bool InDrawing(uint64_t id)
    {
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
            if (block->GetEntByID(id))
                return true;
        return false;
    }
    // Called before the first step the user takes and after each.
    void Keep() { had.push_back(Seen()); }
    // The states the user had, less the entities that are gone from the drawing for good; a step that
    // only touched those changes nothing any more, and is no state of its own.
    std::vector<Scene> StatesLeft()
    {
        std::vector<Scene> left;
        for (Scene state : had) {
            std::erase_if(state, [this](const auto& entry) { return !InDrawing(entry.first); });
            if (left.empty() || left.back() != state)
                left.push_back(std::move(state));
        }
        return left;
    }
    // The entities whose records differ between the two scenes, or that only one of them holds.
    static std::vector<uint64_t> Differing(const Scene& a, const Scene& b)
    {
        std::vector<uint64_t> ids;
        for (const auto& [id, record] : a)
            if (!b.contains(id) || b.at(id) != record)
                ids.push_back(id);
        for (const auto& [id, record] : b)
            if (!a.contains(id))
                ids.push_back(id);
        return ids;
    }
    // Each Ctrl+Z gives back the state before, down to the first, and then has nothing to undo; each
    // Ctrl+Y the state after, up to the last.
    void WalkBackAndForth()
    {
        const std::vector<Scene> states = StatesLeft();
        ASSERT_EQ(Differing(Seen(), states.back()), std::vector<uint64_t>{});
        for (size_t i = states.size() - 1; i-- > 0;) {
            ASSERT_TRUE(Model()->Undo()) << "undo back to state " << i;
            EXPECT_EQ(Differing(Seen(), states[i]), std::vector<uint64_t>{}) << "after undoing to state " << i;
        }
        EXPECT_FALSE(Model()->Undo()) << "nothing is left to undo";
        for (size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(Model()->Redo()) << "redo up to state " << i;
            EXPECT_EQ(Differing(Seen(), states[i]), std::vector<uint64_t>{}) << "after redoing to state " << i;
        }
        EXPECT_FALSE(Model()->Redo()) << "nothing is left to redo";
    }

    std::vector<Scene> had;
};

TEST_F(UserUndoStepsTest, ACommandIsOneStepWhateverItMade)
{
    DrawLines({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
    ASSERT_EQ(Live().size(), 3u);
    EXPECT_EQ(UndoSteps(), 1);
    Undo();
    EXPECT_TRUE(Live().empty());
    Redo();
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(UserUndoStepsTest, ACutOutsideACommandIsAStepOfItsOwn)
{
    KxDbEntity* circle = DrawCircle(30, 30, 5);
    DrawLines({{10, 10}, {40, 10}});
    KxDbEntity* line = Model()->LastEntity();
    Model()->SelectEnt(*line, true);
    window->ExecCommand(kCmdClipboardCut, 0);
    ASSERT_EQ(Live(), std::vector<KxDbEntity*>{circle});
    Undo();
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{circle, line}));
    Undo();
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
}

TEST_F(UserUndoStepsTest, PropertyWindowEditsAreStepsOfTheirOwnBetweenTheCommands)
{
    KxDbEntity* circle = DrawCircle(30, 30, 5);
    DrawLines({{10, 10}, {40, 10}});
    KxDbEntity* line = Model()->LastEntity();
    ASSERT_EQ(Live(), (std::vector<KxDbEntity*>{circle, line}));
    auto* round = static_cast<KxDbCircle*>(circle);
    const uint32_t colour = line->Color();
    Edit(*circle, kxPropCircleRadius, u"8");
    Edit(*line, kxPropEntColor, u"3");
    ASSERT_DOUBLE_EQ(round->GetRadius(), 8);
    ASSERT_NE(line->Color(), colour);
    // An edit that changes nothing is no step.
    Edit(*circle, kxPropCircleRadius, u"8");
    EXPECT_EQ(UndoSteps(), 4);

    Undo();
    EXPECT_EQ(line->Color(), colour);
    EXPECT_DOUBLE_EQ(round->GetRadius(), 8);
    Undo();
    EXPECT_DOUBLE_EQ(round->GetRadius(), 5);
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{circle, line}));
    Undo();
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
    Undo();
    EXPECT_TRUE(Live().empty());

    Redo();
    Redo();
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{circle, line}));
    EXPECT_DOUBLE_EQ(round->GetRadius(), 5);
    Redo();
    EXPECT_DOUBLE_EQ(round->GetRadius(), 8);
    EXPECT_EQ(line->Color(), colour);
    Redo();
    EXPECT_NE(line->Color(), colour);
}

TEST_F(UserUndoStepsTest, AnUndoneEditOfAReferenceKeepsItsBlockAndItsAttributes)
{
    KxDbBlock* post = drawing.Blocks().Add(nullptr, u"BORNE");
    AddLinePts(*post, {0, 0}, {1, 1});
    // As an attribute definition makes it: its references keep attributes.
    post->SetFlags(post->Flags() | kBlockFlagHasAttDefs);
    auto* reference = AddBlockRefAt(*Model(), {20, 20}, 1, 1, 0, post);
    ASSERT_NE(reference, nullptr);
    reference->AddAttribute(u"NUM", u"12");
    Edit(*reference, kxPropBlkRefScaleX, u"2");
    ASSERT_DOUBLE_EQ(reference->scaleX, 2);
    Undo();
    EXPECT_DOUBLE_EQ(reference->scaleX, 1);
    EXPECT_EQ(reference->InsertedBlock(), post);
    EXPECT_EQ(reference->AttributeCount(), 1);
    Redo();
    EXPECT_DOUBLE_EQ(reference->scaleX, 2);
    EXPECT_EQ(reference->InsertedBlock(), post);
    EXPECT_EQ(reference->AttributeCount(), 1);
}

TEST_F(UserUndoStepsTest, WhatTheBlockEditorChangedIsOneStepOfTheSpaceItGoesBackTo)
{
    KxDbEntity* circle = DrawCircle(30, 30, 5);
    KxDbBlock* post = drawing.Blocks().Add(nullptr, u"BORNE");
    ASSERT_NE(post, nullptr);
    AddLinePts(*post, {0, 0}, {100, 100});
    ASSERT_TRUE(window->EditBlock(post));
    DrawLines({{10, 10}, {40, 10}});
    DrawLines({{10, 20}, {40, 20}});
    ASSERT_EQ(post->CountEnts(), 3);
    ASSERT_TRUE(window->ExitBlockEdit());
    ASSERT_EQ(window->GetBlock(), Model());
    EXPECT_EQ(UndoSteps(), 2);

    Undo();
    EXPECT_EQ(post->CountEnts(), 1) << "the definition as it was made";
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
    Redo();
    EXPECT_EQ(post->CountEnts(), 3);
    Undo();
    Undo();
    EXPECT_TRUE(Live().empty());
}

TEST_F(UserUndoStepsTest, DeletingALayerKeepsTheStepsOfTheOtherLayers)
{
    KxDbEntity* circle = DrawCircle(30, 30, 5);
    KxDbLayer* parcels = drawing.Layers().Add(u"PARCELLES", 1, nullptr, 0, false, true);
    ASSERT_NE(parcels, nullptr);
    KxDbTableRecord* zero = drawing.Layers().Active();
    drawing.Layers().SetActiveRecord(parcels);
    DrawLines({{10, 10}, {40, 10}});
    drawing.Layers().SetActiveRecord(zero);
    ASSERT_EQ(Live().size(), 2u);
    ASSERT_EQ(UndoSteps(), 2);

    parcels->Clear(nullptr);
    ASSERT_TRUE(drawing.Layers().Remove(parcels));
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
    EXPECT_EQ(UndoSteps(), 1);
    Undo();
    EXPECT_TRUE(Live().empty());
    Redo();
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{circle});
}

TEST_F(UserUndoStepsTest, APasteIsTakenBackWhetherPlacedGivenUpOrLeftWhereItCame)
{
    window->ZoomRect(0, 0, 160, 120);
    KxDbEntity* circle = nullptr;
    enum : int { kExit = 3 };
    ExpectUndoWalk({
        {"circle at 40,25", [&] { circle = DrawCircle(40, 25, 5); }},
        {"Copier",
         [&] {
             Model()->SelectEnt(*circle, true);
             window->ExecCommand(kCmdClipboardCopy, 0);
         }},
        {"Coller at 110,60",
         [&] {
             Paste({90, 40}, [&] { Click(110, 60); });
         }},
        {"Coller given up by Exit",
         [&] {
             Paste({90, 90}, [&] { Choose(kExit); });
         }},
        {"Coller left by Escape where it came",
         [&] {
             Paste({130, 20}, [&] { Escape(); });
         }},
        {"line",
         [&] {
             DrawLines({{10, 100}, {60, 100}});
         }},
    });
}

TEST_F(UserUndoStepsTest, APasteFromAnotherDrawingIsTakenBack)
{
    window->ZoomRect(0, 0, 160, 120);
    KxDbDrawing other;
    other.InitDefaults();
    KxWindow otherWindow(host, 0, 0, 640, 480, 0);
    otherWindow.SelectView(other.Views().FirstView(), false);
    KxDbEntity* source = AddCircleAt(*other.ModelSpace(), {500, 500}, false, 5);
    ASSERT_NE(source, nullptr);
    other.ModelSpace()->SelectEnt(*source, true);
    ASSERT_TRUE(otherWindow.CopyToClipboard(false));
    ExpectUndoWalk({
        {"circle at 40,25", [&] { DrawCircle(40, 25, 5); }},
        {"Coller at 110,60",
         [&] {
             Paste({90, 40}, [&] { Click(110, 60); });
         }},
    });
}

// Every step keeps what it did to the entities that stay: a command that also moved an entity of the
// deleted layer still moves the others back, a run that drew one of its lines there still takes back
// the others, and an edit of both an entity that stays and one that went still gives the first its
// colour back.
TEST_F(UserUndoStepsTest, DeletingALayerLeavesEveryStepWholeForTheEntitiesThatStay)
{
    Keep();
    TypeLines({u"0,0", u"40,0", u"40,30", u"0,30"});
    Keep();
    ASSERT_EQ(Live().size(), 3u);
    KxDbEntity* top = Live()[2];
    KxDbEntity* circle = DrawCircle(40, 15, 8);
    Keep();
    Model()->SelectEnt(*circle, true);
    Model()->SelectEnt(*top, true);
    Script({[&] { window->ExecCommandText(u"0,10"); }, [&] { window->ExecCommandText(u""); }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    Keep();
    KxDbLayer* other = NewLayer(u"AUTRE");
    PutOnLayer(*top, *other);
    Keep();
    KxDbEntity* line = Live()[1];
    Edit(*circle, kxPropCircleRadius, u"5");
    Keep();
    Model()->SelectEnt(*circle, true);
    Model()->SelectEnt(*line, true);
    drawing.SetPropText(u"1", *Model(), kSelKindAll, kxPropEntColor);
    Model()->Unselect();
    Keep();
    PutOnLayer(*line, *other);
    Keep();
    ASSERT_EQ(UndoSteps(), 7);

    DeleteLayer(other);
    ASSERT_EQ(Live().size(), 2u);
    WalkBackAndForth();
}

TEST_F(UserUndoStepsTest, ABlockEditorSessionWhoseWorkWentWithALayerLeavesTheOtherSessionsAlone)
{
    KxDbBlock* post = drawing.Blocks().Add(nullptr, u"BORNE");
    ASSERT_NE(post, nullptr);
    AddLinePts(*post, {0, 0}, {100, 100});
    KxDbLayer* other = NewLayer(u"AUTRE");
    KxDbTableRecord* zero = drawing.Layers().Active();
    Keep();
    const auto session = [&](KxDbTableRecord* layer, const std::u16string& y) {
        drawing.Layers().SetActiveRecord(layer);
        ASSERT_TRUE(window->EditBlock(post));
        TypeLines({u"0," + y, u"40," + y});
        ASSERT_TRUE(window->ExitBlockEdit());
        drawing.Layers().SetActiveRecord(zero);
        Keep();
    };
    session(zero, u"10");
    session(other, u"20");
    DrawCircle(30, 30, 5);
    Keep();
    session(zero, u"30");
    ASSERT_EQ(UndoSteps(), 4);

    DeleteLayer(other);
    ASSERT_EQ(post->CountEnts(), 3);
    WalkBackAndForth();
}

// The host follows the drawing through its modified notice: the layer panel counts a line that an undo
// or redo of a property-window edit moved to another layer.
TEST_F(UserUndoStepsTest, UndoingOrRedoingAPropertyEditTellsTheHostTheDrawingChanged)
{
    KxDbEntity* circle = DrawCircle(30, 30, 5);
    KxDbTableRecord* zero = circle->Layer();
    KxDbLayer* other = NewLayer(u"AUTRE");
    PutOnLayer(*circle, *other);
    drawing.ClearModified();
    Undo();
    EXPECT_EQ(circle->Layer(), zero);
    EXPECT_TRUE(drawing.IsModified());
    drawing.ClearModified();
    Redo();
    EXPECT_EQ(circle->Layer(), other);
    EXPECT_TRUE(drawing.IsModified());
}

// "Purger" frees the erased entities: the steps that made or erased them have nothing left to do.
TEST_F(UserUndoStepsTest, PurgingLeavesTheStepsOfTheEntitiesThatStay)
{
    Keep();
    TypeLines({u"0,0", u"40,0", u"40,30"});
    Keep();
    KxDbEntity* circle = DrawCircle(40, 15, 8);
    Keep();
    Model()->SelectEnt(*Live()[0], true);
    Model()->SelectEnt(*circle, true);
    Script({[&] { window->ExecCommandText(u"0,10"); }, [&] { window->ExecCommandText(u""); }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    Keep();
    Model()->SelectEnt(*Live()[0], true);
    window->ExecCommand(KxCmd_ERASE::kId, 0);
    Keep();
    ASSERT_EQ(Live().size(), 2u);

    Model()->Purge();
    WalkBackAndForth();
}

} // namespace user_undo_steps_test
