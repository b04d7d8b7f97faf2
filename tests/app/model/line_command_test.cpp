// LIGNE and CONTOUR run inside the real engine: the engine's command events reach the command list,
// which finds the command by its engine handle; clicks, the right button and typed letters are
// scripted into the drawing window while the engine runs the command.
#include "model_fixture.h"

#include "app/model/command_list.h"
#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"
#include "tests/engine/api/command_history.h"
#include "tests/engine/api/host_frame.h"

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <deque>
#include <functional>

namespace line_command_test {

using model_test::ModelTest;

constexpr int kViews = 7;
// SetUp reads this property from the engine window and casts it to the platform window that the
// scripted messages are posted to.
constexpr int kWindowHandle = 308;
// Read from the command's engine handle after a run: what was measured and the entity that was
// made, null when the run made nothing.
constexpr int kLength = 5130, kArea = 5131, kMadeEntity = 5140;

// The engine takes plain functions as callbacks, so they find the command list through the global
// CommandList. That pointer has to be set for as long as these callbacks are registered, because
// none of them checks it.
void OnAddCommand(KxHandle window)
{
    CommandList->RegisterAll(window);
}
void OnCmdStart(KxHandle command, int param)
{
    CommandList->Start(command, param);
}
void OnCmdFinish(KxHandle command)
{
    CommandList->Finish(command);
}
void OnCmdMouseDown(KxHandle command, int button, int keys, int px, int py, double x, double y)
{
    CommandList->MouseDown(command, button, keys, px, py, x, y);
}
void OnCmdString(KxHandle command, const KxChar* text)
{
    CommandList->String(command, text);
}

// The test's own window and drawing stand for the current view.
class TestView : public CommandView {
public:
    KxHandle Window() const override { return window; }
    KxHandle Drawing() const override { return drawing; }
    KxHandle FirstBlock() const override { return EngineApi::kxDrwGetFirstObject(drawing, 5); }
    void Redraw() override { EngineApi::kxWndRedraw(window); }
    void Regen(KxHandle) override {}
    // A null entity is recorded as well, so a run that makes nothing still leaves one entry, and
    // the tests can tell it from a run that announced nothing at all.
    void AnnounceEntity(KxHandle, KxHandle, KxHandle entity) override { announced.push_back(entity); }

    KxHandle window = nullptr;
    KxHandle drawing = nullptr;
    std::vector<KxHandle> announced;
};

// One scripted user step: a left click at a point, a right click, or a line typed and entered.
struct Step {
    // x and y matter only to the two clicks, in drawing units, and text only to Type; Play ignores
    // the rest.
    enum Kind { Click, RightClick, Type, Escape } kind;
    double x = 0, y = 0;
    std::u16string text;
};
Step At(double x, double y)
{
    return {Step::Click, x, y, {}};
}
// The place lies inside the zoomed area but never becomes a vertex: a right click ends the command
// without adding a point.
const Step kRight{Step::RightClick, 50, 50, {}};
const Step kEscape{Step::Escape, 0, 0, {}};
Step Typed(std::u16string text)
{
    return {Step::Type, 0, 0, std::move(text)};
}

// Runs one command at a time in a real engine window. Run feeds the steps to the window as
// messages, the engine turns them into command events, the callbacks above pass these to commands,
// and the results are read back from model space, from the command's properties and from
// view.announced.
class LineCommandTest : public ModelTest {
protected:
    // The order matters: the list is built, reachable through CommandList and wired to the events
    // before the window is created, because creating the first window is what registers the
    // commands.
    void SetUp() override
    {
        ModelTest::SetUp();
        commands.Build();
        commands.SetView(&view);
        CommandList = &commands;
        EngineApi::kxOnEventAddCommand(OnAddCommand);
        EngineApi::kxOnEventCmdStart(OnCmdStart);
        EngineApi::kxOnEventCmdFinish(OnCmdFinish);
        EngineApi::kxOnEventCmdMouseDown(OnCmdMouseDown);
        EngineApi::kxOnEventCmdString(OnCmdString);
        host = api_test::CreateHostFrame(640, 480);
        window = EngineApi::kxCreateWindow(host, 0, 0, 0, 640, 400);
        ASSERT_TRUE(window);
        ASSERT_EQ(EngineApi::kxWndSetCmdwin(window, EngineApi::kxCreateCmdwin(host, 0, 400, 640, 80)), 1);
        ASSERT_EQ(EngineApi::kxWndSelectView(window, EngineApi::kxDrwGetFirstObject(drawing, kViews)), 1);
        // Shows the square from 0 to 100, so all the points that the scripts click fall inside the
        // window.
        ASSERT_EQ(EngineApi::kxWndZoomRect(window, 0, 0, 100, 100), 1);
        hwnd = static_cast<platform::Window*>(EngineApi::kxPropGetHandle(window, kWindowHandle));
        view.window = window;
        view.drawing = drawing;
    }
    // Also runs after an ASSERT has cut SetUp short, hence the checks for null. The callbacks go
    // before CommandList is cleared, since they use it unchecked; the drawing window goes before
    // its host, and the base class, which unloads the engine, comes last.
    void TearDown() override
    {
        if (driverPushed)
            platform::PopIdleDriver();
        EngineApi::kxOnEventAddCommand(nullptr);
        EngineApi::kxOnEventCmdStart(nullptr);
        EngineApi::kxOnEventCmdFinish(nullptr);
        EngineApi::kxOnEventCmdMouseDown(nullptr);
        EngineApi::kxOnEventCmdString(nullptr);
        CommandList = nullptr;
        if (window)
            EngineApi::kxDeleteWindow(window);
        if (host)
            platform::DestroyWindow(host);
        ModelTest::TearDown();
    }

    // The window itself converts drawing units to pixels, so the scripts do not depend on its size
    // or zoom. The vertices still come back within 1e-6 of the points asked for.
    void Send(uint32_t message, double x, double y)
    {
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, x, y, &px, &py);
        platform::PostMessage(hwnd, message, 0, platform::PackPoint(px, py));
    }
    // Type passes characters here as if they were virtual-key codes. In the Windows numbering that
    // holds for capital letters and digits, 'A' being 0x41 in both, so scripts type capitals.
    void Key(uint32_t virtualKey) { platform::PostMessage(hwnd, platform::Message::KeyDown, virtualKey, 1); }
    void Play(const Step& step)
    {
        using platform::Message;
        switch (step.kind) {
        case Step::Click:
            Send(Message::MouseMove, step.x, step.y);
            Send(Message::LButtonDown, step.x, step.y);
            Send(Message::LButtonUp, step.x, step.y);
            break;
        case Step::RightClick:
            Send(Message::RButtonDown, step.x, step.y);
            Send(Message::RButtonUp, step.x, step.y);
            break;
        case Step::Type:
            for (char16_t c : step.text)
                Key(c);
            // Return completes the text; without it the letters would stay in the command line and
            // not reach the command as a string.
            Key(platform::key::Return);
            break;
        case Step::Escape:
            Key(platform::key::Escape);
            break;
        }
    }
    // Runs the command through the steps, each posted once the loop the engine runs is idle (the loop
    // sees the command's end only after a message); an Escape after them ends it if they left it
    // running.
    void Run(int id, std::vector<Step> steps)
    {
        steps.push_back(kEscape);
        // A std::function may be copied, and all its copies must draw from the same queue, hence
        // the shared pointer.
        auto pending = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
        platform::PushIdleDriver([this, pending] {
            if (pending->empty())
                return false;
            // Copied, not referenced: pop_front destroys the element before Play uses it.
            const Step step = pending->front();
            pending->pop_front();
            Play(step);
            return true;
        });
        driverPushed = true;
        // Does not return until the command has ended; the idle driver posts the steps from inside
        // this call. driverPushed lets TearDown remove the driver if the call is left early.
        EngineApi::kxWndExeCommand(window, id, 0);
        platform::PopIdleDriver();
        driverPushed = false;
    }
    std::u16string History() const { return api_test::CommandHistory(host); }
    // FindById gives null for an id the list does not know, so only pass ids of commands that
    // Build creates.
    ccCmd& Command(int id) { return *commands.FindById(id); }

    cLCmd commands;
    TestView view;
    platform::Window* host = nullptr;
    platform::Window* hwnd = nullptr;
    KxHandle window = nullptr;
    bool driverPushed = false;
};

struct LineCase {
    const char* what;
    int id;
    std::vector<Step> steps;
    // The vertices of the polyline made; none when nothing should be made.
    std::vector<std::pair<double, double>> vertices;
    bool closed;
    // The closing side counts for a closed polyline: the 10 x 5 contour gives 10 + 5 + 10 + 5 =
    // 30.
    double length;
    double area;
};

TEST_F(LineCommandTest, DrawsWhatTheClicksAndLettersAsk)
{
    using namespace program_command_id;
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
        // Polylines of earlier cases stay in model space, so each case is judged by what it adds.
        const std::vector<KxHandle> before = Entities(modelSpace);
        view.announced.clear();
        Run(c.id, c.steps);
        const std::vector<KxHandle> after = Entities(modelSpace);
        ccCmd& command = Command(c.id);
        ASSERT_EQ(view.announced.size(), 1u) << "every run ends by announcing its result";
        if (c.vertices.empty()) {
            EXPECT_EQ(after.size(), before.size());
            // An earlier case has already made an entity with the same command, so this also shows
            // that a run without a result clears the old handle.
            EXPECT_EQ(PropHandle(command.handle, kMadeEntity), nullptr);
            EXPECT_EQ(view.announced[0], nullptr);
            continue;
        }
        ASSERT_EQ(after.size(), before.size() + 1);
        // New entities are added at the end of the drawing order, so the last one is the one just
        // made.
        cPline made(after.back());
        EXPECT_EQ(PropHandle(command.handle, kMadeEntity), made.GetHandle());
        EXPECT_EQ(view.announced[0], made.GetHandle());
        EXPECT_EQ(made.IsClosed(), c.closed);
        ASSERT_EQ(made.GetVertexCount(), static_cast<int>(c.vertices.size()));
        for (int i = 0; i < made.GetVertexCount(); ++i) {
            EXPECT_NEAR(made.GetVertexX(i), c.vertices[i].first, 1e-6) << i;
            EXPECT_NEAR(made.GetVertexY(i), c.vertices[i].second, 1e-6) << i;
        }
        EXPECT_NEAR(PropFloat(command.handle, kLength), c.length, 1e-6);
        EXPECT_NEAR(PropFloat(command.handle, kArea), c.area, 1e-6);
    }
}

TEST_F(LineCommandTest, PromptsCarryTheLabelAndTheNextPointNumber)
{
    // Three points are clicked, so the prompt before the abandon asks for point 4.
    Run(program_command_id::Ligne, {At(10, 10), At(20, 10), At(30, 10), Typed(u"A")});
    std::u16string history = History();
    EXPECT_NE(history.find(u"\n  : Saisissez le premier point ou No (A)bandon"), std::u16string::npos)
        << "an empty label leaves two blanks before the colon";
    EXPECT_NE(history.find(u"Saisissez le point ou No 4 (A)bandon (P)récédent)"), std::u16string::npos);

    // Only the part before the bar becomes the label, so the prompt starts with "Clôture" and not
    // with "2 LIGNE".
    Command(program_command_id::Ligne).text = u"Clôture|2 LIGNE";
    Run(program_command_id::Ligne, {Typed(u"A")});
    EXPECT_NE(History().find(u"Clôture  : Saisissez le premier point"), std::u16string::npos);
}

TEST_F(LineCommandTest, APrototypePutsTheLineOnItsLayerAndAttributes)
{
    // The model entity lives in another drawing, on a layer the current drawing lacks.
    KxHandle models = EngineApi::kxCreateDrawing();
    KxHandle modelLayer = EngineApi::kxDrwAddLayer(models, u"CLOTURES", u"3", nullptr, 35);
    KxHandle prototype = EngineApi::kxBlockAddLine(EngineApi::kxDrwGetFirstObject(models, 5), 0, 0, 1, 1);
    PutHandle(prototype, 3013, modelLayer);
    // The entity's own colour 5 differs from its layer's 3, so the checks below can tell which of
    // the two was copied to the new line and which to the new layer.
    PutText(prototype, 3003, u"5");

    ccCmd& ligne = Command(program_command_id::Ligne);
    ligne.prototype = prototype;
    Run(program_command_id::Ligne, {At(10, 10), At(30, 10), kRight});
    // Cleared before the models drawing is deleted, or the command would keep a handle into a
    // drawing that no longer exists.
    ligne.prototype = nullptr;

    cTable layers;
    layers.InitLayers();
    // Looked up by name, since modelLayer belongs to the other drawing and cannot be the layer
    // used here.
    const KxHandle layer = layers.FindByName(drawing, u"CLOTURES");
    ASSERT_TRUE(layer) << "the layer is created in the current drawing";
    const cTable created = cTable::AttachLayer(layer);
    EXPECT_EQ(created.GetColorText(), u"3");
    EXPECT_EQ(PropInt(layer, 1132), 35);
    EXPECT_EQ(PropHandle(drawing, 511), layer) << "and made current";
    const cEnt made(Entities(modelSpace).back());
    EXPECT_EQ(made.GetLayer(), layer);
    EXPECT_EQ(made.GetColor(), u"5");
    EngineApi::kxDeleteDrawing(models);
}

TEST_F(LineCommandTest, TheListRegistersOnceAndIgnoresStrangeHandles)
{
    ASSERT_EQ(commands.Count(), 2);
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

    const KxHandle first = ligne->handle;
    platform::Window* secondHost = api_test::CreateHostFrame(200, 200);
    // Creating this window raises the add-command event again, so OnAddCommand calls RegisterAll a
    // second time; the handles must survive it.
    const KxHandle second = EngineApi::kxCreateWindow(secondHost, 0, 0, 0, 200, 200);
    ASSERT_TRUE(second);
    EXPECT_EQ(ligne->handle, first) << "a later window does not take the commands";
    commands.RegisterAll(window);
    EXPECT_EQ(ligne->handle, first);

    // A window's handle is not the engine handle of any command, so the lookup by handle finds
    // nothing to finish.
    commands.Finish(second);
    EXPECT_EQ(commands.current, contour) << "an event of no command changes nothing";
    EngineApi::kxDeleteWindow(second);
    platform::DestroyWindow(secondHost);
}

} // namespace line_command_test
