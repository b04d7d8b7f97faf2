// External references on the real engine: a drawing file copied into a host drawing as a locked
// group of layers, shown, greyed, locked, reloaded and detached, the host's own entities and the
// reference's file left as they were.
#include "app/commands/program_command_fixture.h"
#include "app/model/model_fixture.h"
#include "app/shell_fixture.h"

#include "app/main_window/main_form.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/model/symbol_entities.h"
#include "app/references/external_references.h"
#include "app/view/open_drawings.h"
#include "app/workspace/workspace_form.h"

#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/forms/sticky_menu.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace external_references_test {

using model_test::ModelTest;
using model_test::ScratchFile;

// Holds the content and the last write time together, so a file rewritten with the very same bytes
// still compares as changed.
struct FileState {
    std::string bytes;
    std::filesystem::file_time_type time;
    bool operator==(const FileState&) const = default;
};

// Reads the file in binary so that no line ending is translated. The file must exist:
// last_write_time throws when it does not.
FileState StateOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), {}), std::filesystem::last_write_time(file)};
}

// A drawing file with one line on the layer "Limites".
void WriteOneLine(const std::filesystem::path& file)
{
    const KxHandle plan = EngineApi::kxCreateDrawing();
    const KxHandle line = EngineApi::kxBlockAddLine(EngineApi::kxDrwGetFirstObject(plan, kxRecordBlock), 0, 0, 10, 10);
    cEnt(line).SetLayer(EngineApi::kxDrwAddLayer(plan, u"Limites", u"2", nullptr, 0));
    // A failed save is only noted, not fatal, so that the drawing is still deleted below.
    EXPECT_NE(EngineApi::kxDrwSave(plan, file.u16string().c_str(), 0, nullptr), 0);
    EngineApi::kxDeleteDrawing(plan);
}

// Gives each test a host drawing with two entities of its own. WriteReference makes three by
// default, so the tests expect 5 live entities while one such reference is loaded and 2 once it is
// gone.
class ExternalReferenceTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The host has a layer named like the reference's label, holding its own line.
        ownLayer = EngineApi::kxDrwAddLayer(drawing, u"Plan", u"5", nullptr, 0);
        // The line is added before the circle, and the detach check compares the remaining
        // entities in that order.
        ownLine = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 10, 0);
        cEnt(ownLine).SetLayer(ownLayer);
        ownCircle = EngineApi::kxBlockAddCircle(modelSpace, 5, 5, 2, 0);
        current = EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer);
    }
    // A null drawing empties the list for all host drawings at once. This has to come before the
    // base class's own clean-up.
    void TearDown() override
    {
        list.RemoveAll(nullptr); // the references' drawings go while the engine is there
        ModelTest::TearDown();
    }

    // A reference file: two lines on "Bati", a circle on "Voirie" and extraLines more lines on "Bati".
    std::filesystem::path WriteReference(const std::string& fileName, int extraLines = 0)
    {
        // Writing again under the same name replaces the file on disk, which the reload test uses
        // to change a reference behind the program's back.
        const KxHandle plan = EngineApi::kxCreateDrawing();
        const KxHandle model = EngineApi::kxDrwGetFirstObject(plan, kxRecordBlock);
        const KxHandle bati = EngineApi::kxDrwAddLayer(plan, u"Bati", u"3", nullptr, 0);
        const KxHandle voirie = EngineApi::kxDrwAddLayer(plan, u"Voirie", u"1", nullptr, 0);
        // Each line has its own y. With extraLines 3 the loop runs five times, for y 0 to 4, so
        // "Bati" holds five lines instead of two.
        for (int i = 0; i < 2 + extraLines; ++i)
            cEnt(EngineApi::kxBlockAddLine(model, 100, i, 110, i)).SetLayer(bati);
        cEnt(EngineApi::kxBlockAddCircle(model, 150, 0, 3, 0)).SetLayer(voirie);
        const std::filesystem::path file = ScratchFile(fileName);
        EXPECT_NE(EngineApi::kxDrwSave(plan, file.u16string().c_str(), 0, nullptr), 0);
        EngineApi::kxDeleteDrawing(plan);
        return file;
    }

    // Erased entities are skipped, so the count tells what a reload or a detach really left. The
    // walk's order is kept, which lets the tests take element 0 as a sample.
    std::vector<KxHandle> EntitiesOn(KxHandle layer) const
    {
        std::vector<KxHandle> on;
        for (KxHandle e : Entities(modelSpace))
            if (!cEnt(e).IsErased() && EngineApi::kxPropGetHandle(e, kxPropEntLayer) == layer)
                on.push_back(e);
        return on;
    }

    // Counts over all layers, so a copy left behind on an unexpected layer shows up here even when
    // EntitiesOn for the known layers looks right.
    std::vector<KxHandle> LiveEntities() const
    {
        std::vector<KxHandle> live;
        for (KxHandle e : Entities(modelSpace))
            if (!cEnt(e).IsErased())
                live.push_back(e);
        return live;
    }

    // Gives null when the drawing has no layer of that name; the tests use this to prove a layer
    // was removed.
    KxHandle Layer(const std::u16string& name) const { return FindNamedObject(drawing, name, cTable::kLayer); }

    // Compares with the handles noted in SetUp, so a layer deleted and made again under the same
    // name would fail too. Colours are not covered here; the greying steps check them on their
    // own.
    void ExpectHostUntouched() const
    {
        EXPECT_FALSE(cEnt(ownLine).IsErased());
        EXPECT_FALSE(cEnt(ownCircle).IsErased());
        EXPECT_EQ(EngineApi::kxPropGetHandle(ownLine, kxPropEntLayer), ownLayer);
        EXPECT_EQ(Layer(u"Plan"), ownLayer);
        EXPECT_EQ(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer), current)
            << "the current layer stays the host's";
    }

    // The references are shown in a view of the host drawing without a window.
    program_command_fixture::TestView shownIn;
    // Must stay below shownIn: members are built in the order declared and destroyed in reverse,
    // so the view the list is built on outlives it.
    cXRef list{shownIn};
    KxHandle ownLayer = nullptr, ownLine = nullptr, ownCircle = nullptr, current = nullptr;
};

// One long run in which each step starts from the state the step before it left: hidden stays
// hidden through un-greying, and the reload starts from a locked, un-greyed group. Moving a step
// changes what the later ones expect.
TEST_F(ExternalReferenceTest, AttachShowGreyLockReloadAndDetachLeaveTheHostAndTheFileAlone)
{
    const std::filesystem::path file = WriteReference("Plan.kxd");
    // With an empty last argument the label comes from the third one, "Plan". A text given there
    // takes its place, as "Fond" does in later tests.
    cUnXRef* ref = list.Add(drawing, file.u16string(), u"Plan", u"");
    ASSERT_NE(ref, nullptr);
    // The second call asks for another label, but the entry already there is returned and keeps
    // its own.
    EXPECT_EQ(list.Add(drawing, file.u16string(), u"Plan", u"Autre"), ref) << "one entry per file and drawing";
    EXPECT_EQ(ref->label, u"Plan");
    EXPECT_FALSE(ref->IsLoaded()) << "adding loads nothing";

    // Shown: the copy on locked layers of its own; the host's layer of the label's name is not its head.
    EXPECT_EQ(ref->SetVisible(true), 2);
    // Showing a reference that is not loaded loads it first. The 2 returned above matches the
    // member layers Bati and Voirie; the head is not counted.
    ASSERT_TRUE(ref->IsLoaded());
    // The host already owns a layer "Plan", so the head takes the next free name, while the member
    // layers are still prefixed with the plain label, as in "Plan_Bati".
    const KxHandle head = Layer(u"Plan (2)");
    const KxHandle bati = Layer(u"Plan_Bati");
    const KxHandle voirie = Layer(u"Plan_Voirie");
    ASSERT_TRUE(head && bati && voirie);
    EXPECT_EQ(ref->GroupLayers(), (std::vector<KxHandle>{head, bati, voirie}));
    // The group is tied together by numbers, not names: the key is the head layer's own record id,
    // and the head carries it negated in its second user integer. A head with id 12 would give key
    // 12 and hold -12.
    EXPECT_EQ(EngineApi::kxPropGetInt(head, kxPropRecordUserInt1 + 1), -ref->groupKey);
    EXPECT_EQ(EngineApi::kxPropGetInt(head, kxPropRecordId), ref->groupKey);
    EXPECT_EQ(EngineApi::kxPropGetInt(head, kxPropRecordUserInt1), 7);
    EXPECT_EQ(cTable::AttachLayer(head).GetComment(), u"REF :" + file.u16string());
    for (KxHandle layer : {head, bati, voirie})
        EXPECT_TRUE(cTable::AttachLayer(layer).IsLocked());
    EXPECT_EQ(cTable::AttachLayer(bati).GetColorText(), u"3");
    EXPECT_EQ(EntitiesOn(bati).size(), 2u);
    EXPECT_EQ(EntitiesOn(voirie).size(), 1u);
    // Two lines and one circle from the file, plus the host's line and circle.
    EXPECT_EQ(LiveEntities().size(), 5u);
    EXPECT_EQ(Layer(u"Bati"), nullptr) << "no layer left over from the copy";
    ExpectHostUntouched();

    // Greyed, hidden, then un-greyed: the reference's own colours come back and it stays hidden.
    const int ownColour = cEnt(EntitiesOn(bati)[0]).GetColorValue();
    // Noted before greying, so that the check below can tell whether the colour change spilled
    // over to the host's entities.
    const int hostColour = cEnt(ownLine).GetColorValue();
    EXPECT_EQ(ref->SetGrey(10526880), 10526880);
    for (KxHandle layer : {bati, voirie})
        for (KxHandle e : EntitiesOn(layer))
            EXPECT_EQ(cEnt(e).GetColorValue(), 10526880);
    EXPECT_EQ(cEnt(ownLine).GetColorValue(), hostColour);
    EXPECT_EQ(ref->SetVisible(false), 2);
    EXPECT_FALSE(cTable::AttachLayer(bati).IsVisible());
    EXPECT_TRUE(cTable::AttachLayer(head).IsVisible()) << "hiding touches the member layers only";
    EXPECT_EQ(ref->SetGrey(0), 0);
    EXPECT_EQ(ref->greyColour, 0);
    // The layer is looked up again by name rather than through the earlier handle, so the test
    // does not depend on un-greying keeping the same layer record.
    const KxHandle batiAgain = Layer(u"Plan_Bati");
    ASSERT_NE(batiAgain, nullptr);
    ASSERT_EQ(EntitiesOn(batiAgain).size(), 2u);
    EXPECT_EQ(cEnt(EntitiesOn(batiAgain)[0]).GetColorValue(), ownColour);
    // Visibility and lock were set before un-greying and must both survive it, or a hidden
    // reference would reappear when its colours come back.
    EXPECT_FALSE(cTable::AttachLayer(batiAgain).IsVisible());
    EXPECT_TRUE(cTable::AttachLayer(batiAgain).IsLocked());

    // Unlocked and locked again.
    EXPECT_EQ(ref->SetLocked(false), 2);
    EXPECT_FALSE(cTable::AttachLayer(batiAgain).IsLocked());
    EXPECT_EQ(ref->locked, 0);
    EXPECT_EQ(ref->SetLocked(true), 2);
    EXPECT_TRUE(cTable::AttachLayer(batiAgain).IsLocked());

    // The file changes on disk: a reload shows the reference as it was first read.
    WriteReference("Plan.kxd", 3);
    // Taken after the rewrite, so the comparison at the end covers the reload and the detach but
    // not the test's own change.
    const FileState changed = StateOf(file);
    // The file now has 2 + 3 = 5 lines on "Bati". Finding 2 after the reload proves that the copy
    // came from the drawing first read and not from the disk.
    ref->Reload();
    EXPECT_EQ(EntitiesOn(Layer(u"Plan_Bati")).size(), 2u);
    EXPECT_EQ(LiveEntities().size(), 5u);
    ExpectHostUntouched();

    // Detached: only the host's own entities and layers remain.
    EXPECT_EQ(list.Remove(ref), 0);
    EXPECT_EQ(list.Count(), 0);
    // Vector equality checks the order and the number as well, so one leftover copy is enough to
    // fail.
    EXPECT_EQ(LiveEntities(), (std::vector<KxHandle>{ownLine, ownCircle}));
    // The names are narrowed one character at a time for the message, which works because they are
    // plain ASCII.
    for (const char16_t* name : {u"Plan (2)", u"Plan_Bati", u"Plan_Voirie"})
        EXPECT_EQ(Layer(name), nullptr) << "left: "
                                        << std::string(name, name + std::char_traits<char16_t>::length(name));
    ExpectHostUntouched();
    EXPECT_TRUE(StateOf(file) == changed) << "the reference's file is never written";
}

TEST_F(ExternalReferenceTest, UnloadAndLoadAgainMakeANewGroupWithoutReadingTheFile)
{
    const std::filesystem::path file = WriteReference("Parcelle.kxd");
    // The label "Fond" replaces the file's name in all layer names: the head is "Fond" and the
    // members are "Fond_Bati" and "Fond_Voirie".
    cUnXRef* ref = list.Add(drawing, file.u16string(), u"Parcelle", u"Fond");
    ref->Load();
    // A second copy would come with a new head layer and so a new key, which makes the key a good
    // witness that nothing was loaded twice.
    const int firstKey = ref->groupKey;
    ref->Load();
    EXPECT_EQ(ref->groupKey, firstKey) << "loading a loaded reference makes no second copy";
    EXPECT_EQ(LiveEntities().size(), 5u);

    // A host layer becomes current on a member layer: unloading still removes every group layer.
    EngineApi::kxPropPutHandle(drawing, kxPropDrawingCurrentLayer, Layer(u"Fond_Voirie"));
    // The return value tells whether there was anything to unload: 1 the first time, 0 when the
    // reference is already unloaded.
    EXPECT_EQ(ref->Unload(), 1);
    EXPECT_EQ(ref->Unload(), 0);
    EXPECT_EQ(Layer(u"Fond_Voirie"), nullptr);
    EXPECT_EQ(Layer(u"Fond"), nullptr);
    EXPECT_EQ(LiveEntities().size(), 2u);
    EXPECT_EQ(ref->SetLocked(true), 0) << "the group walks touch nothing while unloaded";

    // With the file gone, the load below can only succeed from the drawing kept in memory since
    // the first one. Unloading therefore drops the layers in the host but not that source drawing.
    std::filesystem::remove(file);
    ref->Load();
    EXPECT_NE(ref->groupKey, 0);
    // The old head was removed with its group, so the new one is another record with another key.
    // A key must not be kept across an unload.
    EXPECT_NE(ref->groupKey, firstKey);
    EXPECT_EQ(EntitiesOn(Layer(u"Fond_Bati")).size(), 2u) << "the drawing read the first time is copied again";
}

// A file no longer where the reference says (moved or deleted) is told, and loads nothing: no empty
// group of layers stands for it.
TEST_F(ExternalReferenceTest, AFileNoLongerThereIsToldAndLoadsNothing)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService use(boxes);
    // The answer has to be queued before Load, which puts up the message while it runs.
    boxes.Answer(platform::MessageAnswer::Ok);
    // Only the path is made here; nothing is written under it.
    const std::u16string absent = ScratchFile("absent.kxd").u16string();
    cUnXRef* ref = list.Add(drawing, absent, u"absent", u"");
    ref->Load();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(absent), std::u16string::npos);
    EXPECT_FALSE(ref->IsLoaded());
    EXPECT_EQ(Layer(u"absent"), nullptr);
    EXPECT_EQ(LiveEntities().size(), 2u);
    EXPECT_EQ(ref->SetGrey(0), 0) << "un-greying what was never greyed paints nothing";
    EXPECT_EQ(cEnt(ownLine).GetColorValue(), cEnt(ownCircle).GetColorValue());
}

// An entry is told apart by its file and its host drawing together, so the same path may be listed
// once for each drawing.
TEST_F(ExternalReferenceTest, TheListKeepsOneEntryPerFileAndDrawing)
{
    const KxHandle other = EngineApi::kxCreateDrawing();
    const std::filesystem::path file = WriteReference("Plan.kxd");
    cUnXRef* here = list.Add(drawing, file.u16string(), u"Plan", u"");
    cUnXRef* there = list.Add(other, file.u16string(), u"Plan", u"");
    // Adding does not look for the file, so a path that leads nowhere still gets an entry.
    cUnXRef* second = list.Add(drawing, u"/nulle/part.kxd", u"part", u"");
    EXPECT_NE(here, there);
    EXPECT_EQ(list.Count(), 3);
    // Two entries have this path; the one added first is found.
    EXPECT_EQ(list.FindByPath(file.u16string()), here);
    EXPECT_EQ(list.FindByPath(u"/ailleurs.kxd"), nullptr);
    // Valid positions are 0 to 2 here. One below and one past the end both give null.
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.IndexOf(second), 2);

    here->Load();
    // Takes out the first and third entries, whose host is this drawing. The entry of the other
    // drawing stays and moves from position 1 to 0.
    list.RemoveAll(drawing);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), there);
    EXPECT_EQ(LiveEntities().size(), 2u) << "removing a loaded entry unloads it";
    // The entry has already left the list, so there is nothing to remove and -1 comes back.
    EXPECT_EQ(list.Remove(here), -1);
    list.RemoveAll(nullptr);
    EXPECT_EQ(list.Count(), 0);
    // Deleted only after the list is empty, because an entry holds the handle of its host drawing.
    EngineApi::kxDeleteDrawing(other);
}

TEST_F(ExternalReferenceTest, AReferenceStaysOutOfSelectionsUntilMadeSelectable)
{
    cUnXRef* ref = list.Add(drawing, WriteReference("Plan.kxd").u16string(), u"Plan", u"");
    ref->Load();
    const KxHandle copy = EntitiesOn(Layer(u"Plan_Bati"))[0];
    // Both entities are selected straight through the engine, one from the reference and one from
    // the host, so that the call below has to tell them apart.
    for (KxHandle e : {copy, ownCircle})
        EngineApi::kxBlockSelectEnt(modelSpace, e, 1);
    // Called by hand here, where no main form is built. In the program test below the selecting
    // alone is enough.
    list.OnSelection(drawing);
    EXPECT_FALSE(cEnt(copy).IsSelected());
    EXPECT_TRUE(cEnt(ownCircle).IsSelected());

    ref->SetSelectable(true);
    // The copy has to be selected again, since the first OnSelection took it out of the selection.
    EngineApi::kxBlockSelectEnt(modelSpace, copy, 1);
    list.OnSelection(drawing);
    EXPECT_TRUE(cEnt(copy).IsSelected());
}

// Runs the references inside the whole program: each test builds its own main form and reaches the
// list, the panel and the actions through Workspace().
class ReferenceProgramTest : public shell_test::ShellTest {};

TEST_F(ReferenceProgramTest, TheMenuAttachesAFileAsABlockOnItsOwnLayerAndANewDrawingDropsTheReferences)
{
    using namespace platform;
    // Held by pointer so that the program can be ended before the test is, for the checks that
    // follow form.reset().
    auto form = std::make_unique<TMainForm>();
    ASSERT_TRUE(EngineApi::IsLoaded());
    const std::filesystem::path file = ScratchFile("Parcelle.kxd");
    WriteOneLine(file);
    const FileState before = StateOf(file);
    const KxHandle drawing = CurrentView()->GetDrawing();

    // The script must be queued before the action runs, as the dialog opens and closes within
    // Execute.
    ScriptDialog(kOpenFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    Workspace()->FindAction(u"fFileBlocAdd").Execute();
    EXPECT_EQ(FindNamedObject(drawing, u"Parcelle", cTable::kLayer), nullptr) << "a cancelled dialog changes nothing";

    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file.u16string()); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    Workspace()->FindAction(u"fFileBlocAdd").Execute();
    // No script left over means that the dialog did open and that both steps, typing the name and
    // pressing OK, were played.
    EXPECT_EQ(PendingDialogScripts(), 0);
    // The file's name without its extension names both the layer and the block; the tables are
    // searched separately, so the two do not clash.
    const KxHandle layer = FindNamedObject(drawing, u"Parcelle", cTable::kLayer);
    const KxHandle block = FindNamedObject(drawing, u"Parcelle", cTable::kBlock);
    ASSERT_TRUE(layer && block);
    EXPECT_EQ(EngineApi::kxPropGetHandle(drawing, kxPropDrawingCurrentLayer), layer);
    EXPECT_EQ(cTable::AttachLayer(layer).GetColorText(), u"1");
    const KxHandle inserted = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
    ASSERT_EQ(EntityTypeOf(inserted), kxEntBlockRef);
    EXPECT_EQ(cBlockRef(inserted).GetRefBlock(), block);
    EXPECT_EQ(EngineApi::kxPropGetFloat(inserted, kxPropBlkRefX), 0.0);
    EXPECT_EQ(EngineApi::kxPropGetFloat(inserted, kxPropBlkRefY), 0.0);
    EXPECT_EQ(EngineApi::kxPropGetHandle(inserted, kxPropEntLayer), layer);
    EXPECT_NE(EngineApi::kxBlockGetFirstEnt(block), nullptr) << "the block holds the file's line";

    // A loaded reference goes with the drawing when a new one starts.
    cUnXRef* reference = Workspace()->References()->Add(drawing, file.u16string(), u"Parcelle", u"Fond");
    reference->Load();
    const KxHandle members = FindNamedObject(drawing, u"Fond_Limites", cTable::kLayer);
    ASSERT_NE(members, nullptr);
    // The loop also stops on the first match, through the !copy in its condition, and leaves copy
    // null when no entity is on the layer.
    KxHandle copy = nullptr;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e && !copy;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        if (EngineApi::kxPropGetHandle(e, kxPropEntLayer) == members)
            copy = e;
    ASSERT_NE(copy, nullptr);
    // OnSelection is not called here: the program itself must react to the engine's selection and
    // drop the copy again.
    EngineApi::kxBlockSelectEnt(CurrentView()->GetFirstBlock(), copy, 1);
    EXPECT_FALSE(cEnt(copy).IsSelected()) << "the drawing's selection event keeps the reference out";
    CurrentView()->NewDrawing(u"");
    EXPECT_EQ(Workspace()->References()->Count(), 0);
    EXPECT_EQ(FindNamedObject(drawing, u"Fond", cTable::kLayer), nullptr);
    form.reset();
    EXPECT_EQ(FindProgram(), nullptr) << "the reference list went with the program";
    EXPECT_TRUE(StateOf(file) == before) << "attaching and referencing only read the file";
}

// Gives the first entity on the layer that is not erased, or null when there is none. The layer is
// compared by handle, so it has to be a current one.
KxHandle FirstEntityOn(KxHandle block, KxHandle layer)
{
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        if (!cEnt(e).IsErased() && EngineApi::kxPropGetHandle(e, kxPropEntLayer) == layer)
            return e;
    return nullptr;
}

TEST_F(ReferenceProgramTest, ThePanelAttachesShowsLocksGreysAndDetachesTheCurrentDrawingsReferences)
{
    using namespace platform;
    auto form = std::make_unique<TMainForm>();
    const KxHandle drawing = CurrentView()->GetDrawing();
    const KxHandle model = CurrentView()->GetFirstBlock();
    const std::filesystem::path file = ScratchFile("Parcelle.kxd");
    WriteOneLine(file);
    const FileState before = StateOf(file);
    TReferencePanel& panel = Workspace()->panRef;
    // Looked up anew at each call, because unloading and loading replaces the layers; null while
    // the reference is not loaded.
    const auto members = [&] { return FindNamedObject(drawing, u"Parcelle_Limites", cTable::kLayer); };

    // "+": a cancelled dialog adds nothing; a chosen file is listed by its name, not loaded.
    ScriptDialog(kOpenFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    panel.Button2.Click();
    EXPECT_EQ(Workspace()->References()->Count(), 0);
    ScriptDialog(kOpenFileTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, file.u16string()); },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    panel.Button2.Click();
    ASSERT_EQ(Workspace()->References()->Count(), 1);
    cUnXRef* ref = Workspace()->References()->Get(0);
    EXPECT_EQ(ref->label, u"Parcelle");
    EXPECT_FALSE(ref->IsLoaded());
    // A newly added entry is shown by its label. After the drop-down has refilled the list the
    // same entry is shown by its path.
    ASSERT_EQ(panel.cklRef.Count(), 1);
    EXPECT_EQ(panel.cklRef.ItemText(0), u"Parcelle");

    // Without a current item the handlers do nothing.
    panel.bRefLock.Click();
    panel.Button3.Click();
    panel.Charger1.Execute();
    EXPECT_EQ(Workspace()->References()->Count(), 1);
    EXPECT_FALSE(ref->IsLoaded());

    // The drop-down lists the current drawing's references only, by path.
    const KxHandle other = EngineApi::kxCreateDrawing();
    // The list now has two entries for the same file, and the panel must still show one.
    Workspace()->References()->Add(other, file.u16string(), u"Parcelle", u"");
    // The menu stays open until it is dismissed, so a key press and release of Escape is queued
    // before the action that opens it.
    forms::ScriptStickyMenu({[](forms::StickyMenu&) {
        InjectKey(key::Escape, true);
        InjectKey(key::Escape, false);
    }});
    Workspace()->FindAction(u"ddXRef").Execute();
    ASSERT_EQ(panel.cklRef.Count(), 1);
    EXPECT_EQ(panel.cklRef.ItemText(0), file.u16string());
    EXPECT_FALSE(panel.cklRef.Checked(0));

    // Ticking the item loads and shows the reference.
    ListViewSetItemState(panel.cklRef.Handle(), 0, list_view_state::Checked, list_view_state::Checked);
    ASSERT_TRUE(ref->IsLoaded());
    ASSERT_NE(members(), nullptr);
    EXPECT_TRUE(cTable::AttachLayer(members()).IsVisible());

    // The lock button switches the lock each time, its picture following.
    panel.cklRef.SetItemIndex(0);
    panel.cklRefClick();
    // Picture 64 goes with unlocked layers and 63 with locked ones, as the pairs of checks after
    // each click show.
    EXPECT_EQ(panel.LockImage(), 64);
    panel.bRefLock.Click();
    EXPECT_EQ(panel.LockImage(), 63);
    EXPECT_TRUE(cTable::AttachLayer(members()).IsLocked());
    panel.bRefLock.Click();
    EXPECT_EQ(panel.LockImage(), 64);
    EXPECT_FALSE(cTable::AttachLayer(members()).IsLocked());

    // "Griser" gives the copy the selector's grey; clearing it brings the copy's own colour back.
    const int ownColour = cEnt(FirstEntityOn(model, members())).GetColorValue();
    panel.ckRefGrise.Click();
    EXPECT_EQ(cEnt(FirstEntityOn(model, members())).GetColorValue(), panel.GreyColour());
    // Without this difference the check above would pass even if greying did nothing.
    EXPECT_NE(panel.GreyColour(), ownColour);
    panel.ckRefGrise.Click();
    // Stops the test before a null entity is wrapped below, in case un-greying lost the copy.
    ASSERT_NE(FirstEntityOn(model, members()), nullptr);
    EXPECT_EQ(cEnt(FirstEntityOn(model, members())).GetColorValue(), ownColour);

    // The menu unloads and loads again.
    panel.Decharger1.Execute();
    EXPECT_EQ(members(), nullptr);
    panel.Charger1.Execute();
    EXPECT_NE(members(), nullptr);

    // "-" detaches the selected reference; "RAZ" only the current drawing's.
    panel.Button3.Click();
    EXPECT_EQ(members(), nullptr);
    EXPECT_EQ(panel.cklRef.Count(), 0);
    ASSERT_EQ(Workspace()->References()->Count(), 1);
    // Gives the current drawing an entry again, as the only one left belongs to the other drawing
    // and "RAZ" would have nothing to take out.
    Workspace()->References()->Add(drawing, u"/nulle/part.kxd", u"part", u"");
    panel.Button4.Click();
    ASSERT_EQ(Workspace()->References()->Count(), 1);
    EXPECT_EQ(Workspace()->References()->Get(0)->hostDrawing, other);
    // The surviving entry refers to the other drawing, so it is removed before that drawing is
    // deleted.
    Workspace()->References()->RemoveAll(nullptr);
    EngineApi::kxDeleteDrawing(other);
    EXPECT_TRUE(StateOf(file) == before) << "the panel only reads the reference's file";
}

// A reference saved with its host drawing is listed again when the drawing is opened in a later run of
// the program, so that it can be reloaded and detached; a reference whose file was moved is told, and
// a reload then keeps the copy the drawing holds.
TEST_F(ReferenceProgramTest, AReopenedDrawingListsItsReferencesAgainAndAMovedFileIsTold)
{
    const std::filesystem::path file = ScratchFile("Parcelle.kxd");
    const std::u16string host = ScratchFile("Hote.kxd").u16string();
    // Each run of the program loads the engine afresh, in windows of its own.
    const auto newRun = [] {
        // The reset comes before the new form, so each run starts with none of the windows of the
        // one before.
        platform::ResetWindowSystem();
        return std::make_unique<TMainForm>();
    };
    {
        // The block ends the first run: the form is destroyed at its closing brace, before the
        // next run resets the window system.
        auto form = newRun();
        WriteOneLine(file);
        const KxHandle drawing = CurrentView()->GetDrawing();
        Workspace()->References()->Add(drawing, file.u16string(), u"Parcelle", u"Fond")->Load();
        ASSERT_NE(FindNamedObject(drawing, u"Fond_Limites", cTable::kLayer), nullptr);
        // Saved while the reference is loaded, so the host file holds the copied layers and
        // entities that the later runs find.
        ASSERT_NE(EngineApi::kxDrwSave(drawing, host.c_str(), 0, nullptr), 0);
    }
    // Asks for the current view's drawing at each call, so the same helper serves every run
    // although each has its own drawing.
    const auto members = [] { return FindNamedObject(CurrentView()->GetDrawing(), u"Fond_Limites", cTable::kLayer); };
    {
        auto form = newRun();
        ASSERT_EQ(Workspace()->OpenDrawing(host), host);
        const KxHandle drawing = CurrentView()->GetDrawing();
        ASSERT_EQ(Workspace()->References()->Count(), 1);
        cUnXRef* ref = Workspace()->References()->Get(0);
        EXPECT_EQ(ref->path, file.u16string());
        EXPECT_EQ(ref->label, u"Fond");
        EXPECT_EQ(ref->hostDrawing, drawing);
        // Counts as loaded without a call to Load, because the opened drawing already holds the
        // group.
        EXPECT_TRUE(ref->IsLoaded());
        EXPECT_EQ(ref->MemberLayers(), std::vector<KxHandle>{members()});
        Workspace()->panRef.ddXRefDropDown();
        ASSERT_EQ(Workspace()->panRef.cklRef.Count(), 1);
        EXPECT_EQ(Workspace()->panRef.cklRef.ItemText(0), file.u16string());

        ref->Reload();
        ASSERT_NE(members(), nullptr);
        EXPECT_NE(FirstEntityOn(CurrentView()->GetFirstBlock(), members()), nullptr) << "read again from the file";
        EXPECT_EQ(ref->MemberLayers(), std::vector<KxHandle>{members()});
        Workspace()->References()->Remove(ref);
        EXPECT_EQ(FindNamedObject(drawing, u"Fond", cTable::kLayer), nullptr);
        EXPECT_EQ(members(), nullptr);
    }
    // While the file was in its place, neither opening nor reloading had anything to tell. This
    // also makes the count of 1 below start from zero.
    EXPECT_TRUE(boxes.Shown().empty());

    std::filesystem::rename(file, ScratchFile("Ailleurs.kxd"));
    auto form = newRun();
    boxes.Answer(platform::MessageAnswer::Ok);
    ASSERT_EQ(Workspace()->OpenDrawing(host), host);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "the moved file is told as the drawing opens";
    EXPECT_NE(boxes.Shown()[0].text.find(file.u16string()), std::u16string::npos);
    ASSERT_EQ(Workspace()->References()->Count(), 1);
    // One answer serves one message, so the reload needs its own.
    boxes.Answer(platform::MessageAnswer::Ok);
    Workspace()->References()->Get(0)->Reload();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[1].text.find(file.u16string()), std::u16string::npos);
    // A reload that cannot read its file must not remove the old group first, or the user would
    // lose the only copy left.
    ASSERT_NE(members(), nullptr) << "the copy the drawing holds stays";
    EXPECT_NE(FirstEntityOn(CurrentView()->GetFirstBlock(), members()), nullptr);
}

} // namespace external_references_test
