// LIGNE and CONTOUR driven through the engine by scripted clicks and letters: the polyline made,
// the prompts, a model entity's layer, and the command list that routes the events.
#include "app/commands/program_command_fixture.h"

#include "app/commands/transformation_commands.h"

#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"

namespace line_command_test {

using namespace program_command_fixture;

// Plays scripts of steps through the fixture's window, then reads back what each run left: the
// entities in model space, the properties on the command's handle, the prompt history and the
// handles the view was told of. A table covers how a line or contour can end. The other tests
// cover undo order, prompt wording, a prototype from another drawing, the command list, and two
// commands that draw nothing.
constexpr int kLength = kxPropCmdUserReal1, kArea = kxPropCmdUserReal1 + 1, kMadeEntity = kxPropCmdUserHandle1;

using LineCommandTest = ProgramCommandTest;

struct LineCase {
    const char* what;
    int id;
    // Played in order within a single run of the command, including the click, letter or key that
    // ends it.
    std::vector<Step> steps;
    // The vertices of the polyline made; none when nothing should be made.
    std::vector<std::pair<double, double>> vertices;
    // Compared, like length and area, only when vertices is not empty.
    bool closed;
    // A closed outline counts its closing side: the 10 x 5 contour gives 10 + 5 + 10 + 5 = 30. An
    // open line has area 0.
    double length;
    double area;
};

// The cases share one drawing, which fills up as they run, so each is judged by what it adds and
// not by totals.
TEST_F(LineCommandTest, DrawsWhatTheClicksAndLettersAsk)
{
    using namespace program_command_id;
    // The expected lengths show which points were kept. In the P case the three clicks would give
    // 10 + 30 = 40; with the last one taken back, 10 remains.
    const std::vector<LineCase> cases = {
        {"two clicks and the right button",
         Ligne,
         {At(10, 10), At(20, 10), kRight},
         {{10, 10}, {20, 10}},
         false,
         10,
         0},
        {"a 10 x 5 contour",
         Contour,
         {At(10, 10), At(20, 10), At(20, 15), At(10, 15), kRight},
         {{10, 10}, {20, 10}, {20, 15}, {10, 15}},
         true,
         30,
         50},
        {"a contour needs three points", Contour, {At(10, 10), At(20, 10), kRight}, {}, true, 0, 0},
        {"one point makes no line", Ligne, {At(10, 10), kRight}, {}, false, 0, 0},
        {"A abandons after five clicks",
         Ligne,
         {At(10, 10), At(20, 10), At(30, 10), At(40, 10), At(50, 10), Typed(u"A")},
         {},
         false,
         0,
         0},
        {"P takes back the last point",
         Ligne,
         {At(10, 10), At(20, 10), At(20, 40), Typed(u"P"), kRight},
         {{10, 10}, {20, 10}},
         false,
         10,
         0},
        {"U with nothing clicked changes nothing",
         Ligne,
         {Typed(u"U"), At(10, 10), At(10, 30), Typed(u"F")},
         {{10, 10}, {10, 30}},
         false,
         20,
         0},
        {"Escape ends like F", Ligne, {At(10, 10), At(10, 20), kEscape}, {{10, 10}, {10, 20}}, false, 10, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<KxHandle> before = Entities(modelSpace);
        // Cleared for each case, so that the single announcement expected below can only come from
        // this run.
        view.announced.clear();
        Run(c.id, c.steps);
        const std::vector<KxHandle> after = Entities(modelSpace);
        ccCmd& command = Command(c.id);
        ASSERT_EQ(view.announced.size(), 1u) << "every run ends by announcing its result";
        // A run that makes nothing must still announce, with a null handle. The made-entity
        // property must be null as well, so that a polyline from an earlier case does not pass for
        // this run's result.
        if (c.vertices.empty()) {
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(PropHandle(command.handle, kMadeEntity), nullptr);
            EXPECT_EQ(view.announced[0], nullptr);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        // The count has just been asserted to have grown by one, and the new entity is expected
        // last in the list.
        cPline made(after.back());
        EXPECT_EQ(PropHandle(command.handle, kMadeEntity), made.GetHandle());
        EXPECT_EQ(view.announced[0], made.GetHandle());
        EXPECT_EQ(made.IsClosed(), c.closed);
        // Has to stop the test on a mismatch, because the loop uses the polyline's own count to
        // index the expected vertices.
        ASSERT_EQ(made.GetVertexCount(), static_cast<int>(c.vertices.size()));
        for (int i = 0; i < made.GetVertexCount(); ++i) {
            EXPECT_NEAR(made.GetVertexX(i), c.vertices[i].first, 1e-6) << i;
            EXPECT_NEAR(made.GetVertexY(i), c.vertices[i].second, 1e-6) << i;
        }
        EXPECT_NEAR(PropFloat(command.handle, kLength), c.length, 1e-6);
        EXPECT_NEAR(PropFloat(command.handle, kArea), c.area, 1e-6);
    }
}

TEST_F(LineCommandTest, EachLineOrContourIsOneUndoStepTakenBackLastFirst)
{
    Run(program_command_id::Ligne, {At(10, 10), At(20, 10), kRight});
    const KxHandle line = Entities(modelSpace).back();
    Run(program_command_id::Contour, {At(10, 10), At(20, 10), At(20, 15), kRight});
    const KxHandle contour = Entities(modelSpace).back();
    ASSERT_NE(line, contour);
    // Undo marks an entity as erased and its handle still answers, so both can be queried
    // throughout.
    const auto erased = [](KxHandle entity) { return PropBool(entity, kxPropEntErased); };
    EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
    EXPECT_TRUE(erased(contour));
    EXPECT_FALSE(erased(line));
    EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
    EXPECT_TRUE(erased(line));
    // Redo goes the other way round: the line, made first, comes back first, and the contour stays
    // erased until the second redo.
    EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
    EXPECT_FALSE(erased(line));
    EXPECT_TRUE(erased(contour));
    EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
    EXPECT_FALSE(erased(contour));
}

TEST_F(LineCommandTest, PromptsCarryTheLabelTheNextPointNumberAndEveryAnswer)
{
    // Three points are clicked before the A, so the last prompt asks for point No 4.
    Run(program_command_id::Ligne, {At(10, 10), At(20, 10), At(30, 10), Typed(u"A")});
    std::u16string history = History();
    EXPECT_NE(history.find(u"\n  : Saisissez le premier point ou (A)bandon"), std::u16string::npos)
        << "an empty label leaves two blanks before the colon";
    EXPECT_NE(history.find(u"Saisissez le point No 4 ou (F)in (P)récédent (A)bandon"), std::u16string::npos);

    // Only the part before the bar shows up as the label in the prompt. The first run had an empty
    // label, so its text in the history cannot satisfy this search.
    Command(program_command_id::Ligne).text = u"Clôture|2 LIGNE";
    Run(program_command_id::Ligne, {Typed(u"A")});
    EXPECT_NE(History().find(u"Clôture  : Saisissez le premier point"), std::u16string::npos);
}

TEST_F(LineCommandTest, APrototypePutsTheLineOnItsLayerAndAttributes)
{
    // The model entity lives in another drawing, on a layer the current drawing lacks.
    KxHandle models = EngineApi::kxCreateDrawing();
    KxHandle modelLayer = EngineApi::kxDrwAddLayer(models, u"CLOTURES", u"3", nullptr, 35);
    KxHandle prototype = EngineApi::kxBlockAddLine(EngineApi::kxDrwGetFirstObject(models, kxRecordBlock), 0, 0, 1, 1);
    PutHandle(prototype, kxPropEntLayer, modelLayer);
    // The entity's colour 5 differs from its layer's colour 3, so the checks below can tell which
    // of the two was copied where.
    PutText(prototype, kxPropEntColor, u"5");

    ccCmd& ligne = Command(program_command_id::Ligne);
    ligne.prototype = prototype;
    Run(program_command_id::Ligne, {At(10, 10), At(30, 10), kRight});
    // Reset before the models drawing is deleted at the end, so the command does not keep a handle
    // into it.
    ligne.prototype = nullptr;

    cTable layers;
    layers.InitLayers();
    // Looked up by name, because modelLayer belongs to the other drawing and cannot be the handle
    // expected here.
    const KxHandle layer = layers.FindByName(drawing, u"CLOTURES");
    ASSERT_TRUE(layer) << "the layer is created in the current drawing";
    const cTable created = cTable::AttachLayer(layer);
    EXPECT_EQ(created.GetColorText(), u"3");
    EXPECT_EQ(PropInt(layer, kxPropLayerLineweight), 35);
    EXPECT_EQ(PropHandle(drawing, kxPropDrawingCurrentLayer), layer) << "and made current";
    const cEnt made(Entities(modelSpace).back());
    EXPECT_EQ(made.GetLayer(), layer);
    EXPECT_EQ(made.GetColor(), u"5");
    EngineApi::kxDeleteDrawing(models);
}

TEST_F(LineCommandTest, TheListRegistersOnceAndIgnoresStrangeHandles)
{
    // Ten commands before the insertion at the end of the test, which makes the eleven ids listed
    // there.
    ASSERT_EQ(commands.Count(), 10);
    EXPECT_EQ(commands.Get(-1), nullptr);
    EXPECT_EQ(commands.Get(commands.Count()), nullptr);
    EXPECT_EQ(commands.FindById(30002), nullptr);
    ccCmd* ligne = commands.FindById(program_command_id::Ligne);
    ccCmd* contour = commands.FindById(program_command_id::Contour);
    ASSERT_TRUE(ligne && contour);
    EXPECT_NE(ligne, contour);
    ASSERT_TRUE(ligne->handle && contour->handle) << "registered with the first window";

    ligne->text = u"Haie";
    EXPECT_TRUE(contour->text.empty()) << "the two commands keep their own parameters";

    // Kept to show that neither creating a second window nor an explicit second RegisterAll
    // replaces the handle from the first registration.
    const KxHandle first = ligne->handle;
    platform::Window* secondHost = api_test::CreateHostFrame(200, 200);
    const KxHandle second = EngineApi::kxCreateWindow(secondHost, 0, 0, 0, 200, 200);
    ASSERT_TRUE(second);
    EXPECT_EQ(ligne->handle, first) << "a later window does not take the commands";
    commands.RegisterAll(window);
    EXPECT_EQ(ligne->handle, first);

    commands.Finish(second);
    EXPECT_EQ(commands.current, contour) << "an event of no command changes nothing";
    // The engine's window goes before the host frame it was created in.
    EngineApi::kxDeleteWindow(second);
    platform::DestroyWindow(secondHost);

    // A command of the shell joins the list in id order.
    commands.Insert(std::make_unique<ccEmptyTransformation>(program_command_id::SysConvert, u"SYSCONVERT"));
    std::vector<int> ids;
    for (int i = 0; i < commands.Count(); ++i)
        ids.push_back(commands.Get(i)->id);
    // The inserted command takes its sorted place instead of going last, and 30002 is still
    // absent, as in the lookup above.
    EXPECT_EQ(ids, (std::vector<int>{30001, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30010, 30011, 30012}));
}

TEST_F(LineCommandTest, HelmertAndHomographieRunWithoutAPromptAndLeaveTheDrawingAsItIs)
{
    for (int id : {program_command_id::Helmert, program_command_id::Homographie}) {
        SCOPED_TRACE(id);
        // Cleared on each pass, so a non-null value afterwards proves that this run set it, not
        // the previous id.
        commands.current = nullptr;
        // Marks where this run's text starts, so that prompts from earlier runs are not searched.
        const size_t before = History().size();
        Run(id, {At(10, 10), At(20, 10), kRight, Typed(u"F")});
        ASSERT_NE(commands.current, nullptr) << "the engine ran the command";
        EXPECT_EQ(commands.current->id, id);
        EXPECT_EQ(EngineApi::kxBlockGetFirstEnt(view.FirstBlock()), nullptr);
        // The min keeps substr from throwing if the history has become shorter than it was before
        // the run.
        const std::u16string added = History().substr(std::min(before, History().size()));
        EXPECT_EQ(added.find(u"Saisissez"), std::u16string::npos) << "no prompt of its own";
    }
}

} // namespace line_command_test
