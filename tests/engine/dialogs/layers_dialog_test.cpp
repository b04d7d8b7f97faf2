// The plain Layers dialog and the layer grid it shares with the Layer Properties Manager: what it
// lists, the picture columns and the marked rows they carry to, renaming in place, deleting on OK,
// making a layer current, new layers, and that every edit reaches the saved drawing.
#include "dialogs/colour_dialog.h"
#include "dialogs/layer_lineweight_dialog.h"
#include "dialogs/layers_dialog.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

#include "layer_dialog_fixture.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "scratch_folder.h"

namespace layers_dialog_test {

using namespace kx;
using platform::DialogDriver;
using platform::MessageAnswer;
namespace id = layers_dialog_id;
namespace col = layer_column;
namespace vk = platform::key;

// Each test opens the dialog on the fixture's drawing, works the grid by clicks and keys, and
// checks the layer objects directly, often while the dialog is still open. Edits land on the
// layers at once and Cancel takes none back; deletion alone is delayed, since it marks a layer as
// temporary and OK removes the marked ones. Marked rows carry over from click to click: a plain
// click on a name starts afresh, Control adds a row and Shift extends to one. Answers to message
// boxes, menu choices and scripts for nested dialogs have to be queued before the click that calls
// for them. Each step must close the dialog itself.
class LayersDialogTest : public test::LayerDialogTest {
protected:
    // Opens the dialog with one step; false is its only answer.
    void Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        // The grid is looked up when the step runs, not when the script is queued, because it
        // exists only while the dialog is open.
        platform::ScriptDialog(kLayersDialogTemplate,
                               {[step](DialogDriver& d) { step(d, GridOf(d.Dialog(), id::Grid)); }});
        EXPECT_FALSE(LayersDialog(nullptr, View()));
    }
};

TEST_F(LayersDialogTest, ListsTheLayersNotHiddenByNameWithTheCurrentOneSelected)
{
    // The flag is added with an or, so that the layer's other flags stay as they were.
    Layer(u"Bati")->SetFlags(Layer(u"Bati")->Flags() | kLayerHiddenFromList);
    drawing.Layers().SetActiveRecord(Layer(u"Routes"));
    Layer(u"Routes")->SetDescription(u"Voirie");
    // Comes after the preparations, which alter the drawing themselves; otherwise the last check
    // could not show that Apply and Cancel leave it unmodified.
    drawing.ClearModified();
    Run([](DialogDriver& d, CVyCtrlGrid& grid) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Layer Properties Manager");
        EXPECT_EQ(Names(grid), (std::vector<std::u16string>{u"0", u"Arbres", u"Routes"}));
        EXPECT_EQ(static_cast<CLayRow*>(grid.currentRow)->layer->Name(), u"Routes");
        // The description follows the name after a second " : ". Without one the line ends at the
        // name, as the test on making a layer current shows.
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::CurrentLine), u"Current Layer : Routes : Voirie");
        EXPECT_EQ(grid.GetRowAt(0)->GetCellText(grid, col::Linetype), u"Continuous")
            << "the stored name, not the language text";
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Apply), u"Apply");
        // Apply leaves the dialog open, so it still takes a Cancel click to end it.
        Push(d, id::Apply);
        d.Click(platform::kIdCancel);
    });
    EXPECT_FALSE(drawing.IsModified()) << "Apply changes nothing";
}

TEST_F(LayersDialogTest, PictureColumnsSwitchTheLayerAndEveryOtherMarkedRow)
{
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        // No other row is marked yet, so this click concerns Arbres alone.
        ClickCell(grid, u"Arbres", col::Lock);
        EXPECT_FALSE(Layer(u"Arbres")->IsUnlocked());
        EXPECT_TRUE(drawing.IsModified());
        // The plain click marks Bati and drops the earlier mark on Arbres; the Control click then
        // adds Routes. The two picture clicks that follow rely on exactly this pair.
        ClickCell(grid, u"Bati", col::Name);
        ClickCell(grid, u"Routes", col::Name, false, {vk::Control});
        ClickCell(grid, u"Routes", col::Print);
        EXPECT_FALSE(Layer(u"Routes")->IsPrintable());
        EXPECT_FALSE(Layer(u"Bati")->IsPrintable()) << "a marked row takes the clicked layer's value";
        EXPECT_TRUE(Layer(u"Arbres")->IsPrintable()) << "unmarked by the plain click on Bati";
        // The click on Print has not cleared the marks, so Bati follows Routes again without being
        // marked anew.
        ClickCell(grid, u"Routes", col::On);
        EXPECT_FALSE(Layer(u"Routes")->IsOn());
        EXPECT_FALSE(Layer(u"Bati")->IsOn());

        // The current layer is only switched off when the user does not keep it on.
        boxes.Answer(MessageAnswer::Yes);
        ClickCell(grid, u"0", col::On);
        EXPECT_TRUE(Layer(u"0")->IsOn());
        EXPECT_EQ(boxes.Shown().back().text, u"The current layer will be turned OFF.\nKeep the current layer ON?");
        // The question comes up at each attempt, so it needs a fresh answer. It asks whether to
        // keep the layer on, which makes No the answer that switches it off.
        boxes.Answer(MessageAnswer::No);
        ClickCell(grid, u"0", col::On);
        EXPECT_FALSE(Layer(u"0")->IsOn());
        EXPECT_EQ(drawing.Layers().Active(), Layer(u"0")) << "it stays current";
        d.Click(platform::kIdCancel);
    });
}

TEST_F(LayersDialogTest, ColourAndLineweightAreAskedAndCarriedToMarkedRows)
{
    // The nested dialogs are scripted before the grid opens. The two colour scripts are used in
    // the order they were queued: the first chooses colour 1, the last one cancels.
    platform::ScriptDialog(kColourDialogTemplate, {[](DialogDriver& d) {
                               d.Type(colour_dialog_id::New, u"1");
                               d.Click(platform::kIdOk);
                           }});
    platform::ScriptDialog(kLayerLineweightTemplate, {[](DialogDriver& d) {
                               // Arbres stores its lineweight as 25, in hundredths of a
                               // millimetre, which is shown as 0.25 mm.
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), layer_lineweight_id::Original),
                                         u"0.25 mm");
                               // The first entry of the list is "Default", which is stored as -3
                               // and not as a width.
                               d.Choose(layer_lineweight_id::List, 0);
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), layer_lineweight_id::New), u"Default");
                               d.Click(platform::kIdOk);
                           }});
    // A cancelled choice changes nothing.
    platform::ScriptDialog(kColourDialogTemplate, {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        ClickCell(grid, u"Arbres", col::Name);
        // Shift marks the run from Arbres to Bati. Routes comes after it in the list and so keeps
        // its colour 2.
        ClickCell(grid, u"Bati", col::Name, false, {vk::Shift});
        // The colour is asked once for both rows. Asking again for the second row would use up the
        // cancelling script, and the colour click on Arbres further down would have none left.
        ClickCell(grid, u"Bati", col::Color);
        EXPECT_EQ(Layer(u"Bati")->Color(), IndexColor(1));
        EXPECT_EQ(Layer(u"Arbres")->Color(), IndexColor(1));
        EXPECT_EQ(Layer(u"Routes")->Color(), IndexColor(2));
        ClickCell(grid, u"Arbres", col::Lineweight);
        EXPECT_EQ(Layer(u"Arbres")->Lineweight(), -3);
        EXPECT_EQ(Layer(u"Bati")->Lineweight(), -3);
        // The cancelling script answers here, so Arbres keeps the 1 it was given before.
        ClickCell(grid, u"Arbres", col::Color);
        EXPECT_EQ(Layer(u"Arbres")->Color(), IndexColor(1));
        d.Click(id::Ok);
    });
}

TEST_F(LayersDialogTest, RenamesInPlaceOnASecondClickAndRefusesBadNames)
{
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        // Renaming takes two separate clicks on the same name: the first selects the row and the
        // second opens the editor, which is why grid.edit is checked after each.
        ClickCell(grid, u"Bati", col::Name);
        EXPECT_EQ(grid.edit, nullptr) << "the first click only selects";
        ClickCell(grid, u"Bati", col::Name);
        ASSERT_NE(grid.edit, nullptr);
        platform::SetWindowText(grid.edit, u"Batiments");
        platform::InjectKey(vk::Return, true);
        platform::InjectKey(vk::Return, false);
        Drain();
        EXPECT_NE(Layer(u"Batiments"), nullptr);

        struct Case {
            const char* why;
            std::u16string_view layer;
            std::u16string_view text;
        };
        // These go straight to EditCell without the editor. A false answer is the refusal, and the
        // layer must still be found under its old name afterwards.
        for (const Case& c :
             {Case{"empty", u"Routes", u""}, Case{"another layer's name in any case", u"Routes", u"ARBRES"},
              Case{"layer 0 keeps its name", u"0", u"Zero"}}) {
            SCOPED_TRACE(c.why);
            CVyTRow* row = grid.GetRowAt(LineOf(grid, c.layer));
            EXPECT_FALSE(row->EditCell(grid, col::Name, c.text));
            EXPECT_NE(Layer(c.layer), nullptr);
        }
        CVyTRow* routes = grid.GetRowAt(LineOf(grid, u"Routes"));
        // The search for a clash has to leave out the layer being renamed, as "ROUTES" and
        // "Routes" are equal when case is ignored.
        EXPECT_TRUE(routes->EditCell(grid, col::Name, u"ROUTES")) << "its own name in another case";
        EXPECT_TRUE(routes->EditCell(grid, col::Description, u"Voirie"));
        // Looking up "Routes" still finds the layer now called "ROUTES", because the lookup
        // ignores case as well.
        EXPECT_EQ(Layer(u"Routes")->Description(), u"Voirie");
        d.Click(platform::kIdCancel);
    });
    EXPECT_EQ(Layer(u"Routes")->Name(), u"ROUTES") << "Cancel takes nothing back";
}

TEST_F(LayersDialogTest, DeletionMarksTheLayersOkRemovesThemAndRefusalsAreExplained)
{
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        // The plain click starts the selection with layer 0 and the Control clicks add the other
        // three, giving the four rows the message counts.
        ClickCell(grid, u"0", col::Name);
        for (const char16_t* name : {u"Arbres", u"Bati", u"Routes"})
            ClickCell(grid, name, col::Name, false, {vk::Control});
        boxes.Answer(MessageAnswer::Ok);
        Push(d, id::Delete);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // Only layer 0 is refused, hence 1 of 4; the other three are marked all the same. The
        // message lists every reason for a refusal, not just the one that applied.
        EXPECT_EQ(boxes.Shown().back().text,
                  u"1 of the 4 selected layers was not deleted.\n\nThe following layers cannot be deleted:\n\tLayer "
                  u"0\n\tThe current layer\n\tLayers containing objects");
        EXPECT_TRUE(Layer(u"Arbres")->IsTemporary());
        EXPECT_FALSE(Layer(u"0")->IsTemporary());
        EXPECT_EQ(Names(grid).size(), 4u) << "marked layers stay listed until OK";

        // Deleting a marked layer again undeletes it.
        ClickCell(grid, u"Routes", col::Name);
        Push(d, id::Delete);
        EXPECT_FALSE(Layer(u"Routes")->IsTemporary());
        d.Click(platform::kIdCancel);
    });
    EXPECT_TRUE(Layer(u"Arbres")->IsTemporary()) << "marks survive Cancel";

    // A new opening that does nothing but click OK removes the layers marked in the earlier one.
    // The mark therefore belongs to the layer and not to the dialog.
    Run([](DialogDriver& d, CVyCtrlGrid&) { d.Click(id::Ok); });
    EXPECT_EQ(Layer(u"Arbres"), nullptr);
    EXPECT_EQ(Layer(u"Bati"), nullptr);
    EXPECT_NE(Layer(u"Routes"), nullptr);
}

TEST_F(LayersDialogTest, ALayerHoldingObjectsOrTheCurrentOneIsNotDeleted)
{
    // The two layers are refused for different reasons: Bati holds this line, and Routes is the
    // current layer.
    AddLinePts(*drawing.ModelSpace(), {0, 0}, {1, 1})->SetLayer(Layer(u"Bati"));
    drawing.Layers().SetActiveRecord(Layer(u"Routes"));
    for (const char16_t* name : {u"Bati", u"Routes"}) {
        // Copies the first four characters into a narrow string for the trace, giving "Bati" and
        // "Rout". A name with fewer than four would be read past its end.
        SCOPED_TRACE(std::string(name, name + 4));
        Run([&](DialogDriver& d, CVyCtrlGrid& grid) {
            EXPECT_EQ(grid.GetRowAt(LineOf(grid, u"Bati"))->GetCellText(grid, col::Objects), u"1");
            ClickCell(grid, name, col::Name);
            boxes.Answer(MessageAnswer::Ok);
            Push(d, id::Delete);
            ASSERT_FALSE(boxes.Shown().empty());
            // The sentence is 35 characters long; the reasons listed after it are not compared
            // here.
            EXPECT_EQ(boxes.Shown().back().text.substr(0, 35), u"The selected layer was not deleted.");
            // OK and not Cancel, because OK removes marked layers: had the refusal still left a
            // mark, the layer would be gone at the check below.
            d.Click(id::Ok);
        });
        EXPECT_NE(Layer(name), nullptr);
    }
}

TEST_F(LayersDialogTest, MakingCurrentRefusesDeletedLayersAndOffersToSwitchAnOffOneOn)
{
    // Puts the layer in the state Delete leaves it in, without going through the dialog.
    Layer(u"Bati")->SetTemporary(true);
    Layer(u"Routes")->SetOn(false);
    drawing.ClearModified();
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        boxes.Answer(MessageAnswer::Ok);
        // The click on Status goes the same way as the Set Current button. The refusal leaves
        // layer 0 current.
        ClickCell(grid, u"Bati", col::Status, true);
        EXPECT_EQ(boxes.Shown().back().text,
                  u"Selected layer cannot be made current.\n\nThe following layers cannot be made "
                  u"current:\n\tDeleted layers");
        EXPECT_EQ(drawing.Layers().Active(), Layer(u"0"));

        // Routes is off, so making it current brings up an offer to switch it on. No declines just
        // that offer: the layer becomes current and stays off.
        boxes.Answer(MessageAnswer::No);
        ClickCell(grid, u"Routes", col::Name);
        Push(d, id::SetCurrent);
        EXPECT_EQ(drawing.Layers().Active(), Layer(u"Routes")) << "current whatever the answer";
        EXPECT_FALSE(Layer(u"Routes")->IsOn());
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::CurrentLine), u"Current Layer : Routes");
        // The flag was cleared before the dialog opened and no layer property has been altered
        // since, so changing the current layer is enough to set it.
        EXPECT_TRUE(drawing.IsModified());

        boxes.Answer(MessageAnswer::Yes);
        // Routes is already current, yet because it is still off the offer is made again, and Yes
        // now switches it on.
        ClickCell(grid, u"Routes", col::Status, true);
        EXPECT_TRUE(Layer(u"Routes")->IsOn());
        d.Click(id::Ok);
    });
}

TEST_F(LayersDialogTest, NewLayersAreNumberedSelectedAndStandard)
{
    // Takes number 1, so the next new layer is "Layer2". Its colour 3 and lineweight 50 differ
    // from the standard values, which shows that the new layer does not copy them.
    drawing.Layers().Add(u"Layer1", IndexColor(3), nullptr, 50, true, true);
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        Push(d, id::NewLayer);
        KxDbLayer* made = Layer(u"Layer2");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(static_cast<CLayRow*>(grid.currentRow)->layer, made);
        EXPECT_EQ(made->Color(), IndexColor(7));
        // -3 is the stored form of the default lineweight.
        EXPECT_EQ(made->Lineweight(), -3);
        EXPECT_TRUE(made->IsOn() && made->IsUnlocked());
        EXPECT_EQ(made->Linetype(), drawing.Linetypes().FindContinuous());

        // The context menu offers the same on a row.
        platform::ScriptMenuChoice(id::MenuNewLayer);
        ClickCell(grid, u"Routes", col::Name, false, {}, platform::MouseButton::Right);
        EXPECT_NE(Layer(u"Layer3"), nullptr);
        platform::ScriptMenuChoice(id::MenuSetCurrent);
        // The menu acts on the row under the click: Routes becomes current, although "Layer3" was
        // the last layer made.
        ClickCell(grid, u"Routes", col::Name, false, {}, platform::MouseButton::Right);
        EXPECT_EQ(drawing.Layers().Active(), Layer(u"Routes"));
        d.Click(platform::kIdCancel);
    });
}

// Unlike the Layer States Manager, which changes nothing on a read-only drawing, the grid applies
// its edits there.
TEST_F(LayersDialogTest, EditsOnAReadOnlyDrawingStillLand)
{
    drawing.readOnly = true;
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        ClickCell(grid, u"Bati", col::On);
        EXPECT_TRUE(grid.GetRowAt(LineOf(grid, u"Bati"))->EditCell(grid, col::Name, u"Bat"));
        d.Click(platform::kIdCancel);
    });
    // Finding the layer as "Bat" proves the rename, and its being off proves the click, so one
    // line checks both edits.
    EXPECT_FALSE(Layer(u"Bat")->IsOn());
}

TEST_F(LayersDialogTest, TheDialogsEditsSurviveSaveAndReopen)
{
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        Push(d, id::NewLayer);
        ClickCell(grid, u"Layer1", col::Lock);
        ClickCell(grid, u"Layer1", col::Print);
        // Comes before the click on Arbres, because the button works on the selected row, which
        // here is still the new layer.
        Push(d, id::SetCurrent);
        ClickCell(grid, u"Arbres", col::Name);
        Push(d, id::Delete);
        // OK is needed for the deletion: Cancel would leave Arbres merely marked.
        d.Click(id::Ok);
    });
    ScratchFolder folder;
    ASSERT_TRUE(drawing.SaveFile(folder.WidePath("plan.kxd"), nullptr, 0, nullptr));
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(folder.WidePath("plan.kxd"), nullptr));
    auto* layer = static_cast<KxDbLayer*>(reopened.Layers().FindByName(u"Layer1"));
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->IsUnlocked());
    EXPECT_FALSE(layer->IsPrintable());
    // Both pointers come from the reopened drawing, so comparing them shows that the file kept
    // which layer is current.
    EXPECT_EQ(reopened.Layers().Active(), layer);
    EXPECT_EQ(reopened.Layers().FindByName(u"Arbres"), nullptr);
}

} // namespace layers_dialog_test
