// The Layer States Manager: numbering new states, restoring one onto the layers it knows, renaming
// in place, deleting, a read-only drawing, and the states kept through a save.
#include "database/layer_states.h"
#include "dialogs/layer_states_dialog.h"

#include "layer_dialog_fixture.h"
#include "platform/ui/list_box.h"
#include "scratch_folder.h"

namespace layer_states_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = layer_states_id;

// Each test queues a script of steps for the manager, opens it, and then checks the drawing once
// the dialog has returned. Run joins the two halves: the steps act on the open dialog, and its
// answer tells a restore from a plain closing. What the dialog shows and what the drawing holds
// are read apart, through Listed and StateNames, so a change that reached only one of them is
// noticed. A state remembers the layers as they were when it was added, so the tests add it first
// and alter the layers afterwards.
class LayerStatesDialogTest : public test::LayerDialogTest {
protected:
    // The script is queued before the dialog opens, because the call returns only once the dialog
    // has closed. In these tests the answer is true after Restore and false after Close, Escape or
    // the title bar.
    bool Run(std::vector<platform::DialogScriptStep> steps)
    {
        platform::ScriptDialog(kLayerStatesTemplate, std::move(steps));
        return LayerStatesDialog(nullptr, drawing);
    }
    // Walks the drawing's own chain from the first state until Next gives null, so a drawing
    // without states yields an empty vector. The order is the chain's, which need not be the one
    // the list box shows.
    std::vector<std::u16string> StateNames() const
    {
        std::vector<std::u16string> names;
        for (const KxLayStates* s = drawing.Layers().FirstLayerState(); s;
             s = static_cast<const KxLayStates*>(s->Next()))
            names.push_back(s->Name());
        return names;
    }
    static std::vector<std::u16string> Listed(DialogDriver& d)
    {
        std::vector<std::u16string> texts;
        for (int n = 0; n < platform::ListGetCount(d.Item(id::List)); ++n)
            texts.push_back(platform::ListGetText(d.Item(id::List), n));
        return texts;
    }
};

TEST_F(LayerStatesDialogTest, NewTakesTheFirstFreeNumberWhateverTheCase)
{
    // Number 1 counts as taken although this name starts with a small l, and 3 is taken too, so
    // New must arrive at 2.
    drawing.Layers().AddLayerState(u"layer states 1");
    drawing.Layers().AddLayerState(u"Layer states 3");
    EXPECT_FALSE(Run({[](DialogDriver& d) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Layer States Manager");
        Push(d, id::New);
        // Capital L is 0x4C and small l is 0x6C, so "Layer states 3" comes before "layer states
        // 1". Sorting again after New would have put "Layer states 2" first; it is appended
        // instead.
        EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"Layer states 3", u"layer states 1", u"Layer states 2"}))
            << "sorted by code unit as opened, the new one after them";
        EXPECT_EQ(platform::ListGetCurSel(d.Item(id::List)), 2) << "the new state is selected";
        d.Click(id::Close);
    }}));
    // The dialog answered false although a state was added, so the answer cannot be used to tell
    // whether the drawing changed.
    EXPECT_EQ(StateNames().size(), 3u);
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(LayerStatesDialogTest, RestorePutsBackTheLayersItKnowsAndCloses)
{
    drawing.Layers().AddLayerState(u"Plan");
    // Added after the state was taken, so "Plan" has no record of this layer.
    KxDbLayer* later = drawing.Layers().Add(u"Later", IndexColor(5), nullptr, 25, false, true);
    Layer(u"Routes")->SetOn(false);
    Layer(u"Routes")->SetColor(IndexColor(4));
    Layer(u"Bati")->SetLineweight(100);
    Layer(u"Bati")->SetFlagBit1(true);
    later->SetOn(false);
    // The script neither chooses a row nor clicks Close: the only state is already selected on
    // opening, and Restore itself ends the dialog.
    EXPECT_TRUE(Run({[](DialogDriver& d) { Push(d, id::Restore); }}));
    EXPECT_TRUE(Layer(u"Routes")->IsOn());
    EXPECT_EQ(Layer(u"Routes")->Color(), IndexColor(2));
    EXPECT_EQ(Layer(u"Bati")->Lineweight(), 25);
    EXPECT_TRUE(Layer(u"Bati")->IsUnlocked());
    EXPECT_FALSE(later->IsOn()) << "a layer made after the state is left alone";
}

TEST_F(LayerStatesDialogTest, RenameKeepsTheTypedNameOnEnterAndDeleteSelectsTheFirstLeft)
{
    drawing.Layers().AddLayerState(u"A");
    drawing.Layers().AddLayerState(u"B");
    EXPECT_FALSE(Run({[](DialogDriver& d) {
        d.Choose(id::List, 1);
        Push(d, id::Rename);
        // The name editor is a child of the list box, not of the dialog, so it is looked up under
        // the list. Close stays disabled while it is open.
        platform::Window* editor = platform::GetDialogItem(d.Item(id::List), id::NameEditor);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Close)));
        platform::SetWindowText(editor, u"A");
        d.Press(platform::key::Return);
        Drain();
        EXPECT_EQ(Listed(d), (std::vector<std::u16string>{u"A", u"A"})) << "names need not differ";
        EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), id::Close)));

        // This second rename is given up. Escape must end only the editor, since the steps after
        // it still work on the open dialog.
        Push(d, id::Rename);
        platform::SetWindowText(platform::GetDialogItem(d.Item(id::List), id::NameEditor), u"Lost");
        d.Press(platform::key::Escape);
        Drain();
        d.Choose(id::List, 0);
        Push(d, id::Delete);
        EXPECT_EQ(platform::ListGetCount(d.Item(id::List)), 1);
        d.Close();
    }}));
    // The one name left tells the three outcomes apart: "B" would mean the first rename never
    // reached the drawing, and "Lost" that Escape had kept its text.
    EXPECT_EQ(StateNames(), std::vector<std::u16string>{u"A"});
}

// Escape closes the manager as its title bar's close button does: nothing restored, nothing changed.
TEST_F(LayerStatesDialogTest, EscapeClosesWithoutAChange)
{
    drawing.Layers().AddLayerState(u"Plan");
    Layer(u"Routes")->SetOn(false);
    EXPECT_FALSE(Run({[](DialogDriver& d) {
        d.Choose(id::List, 0);
        d.Press(platform::key::Escape);
    }}));
    // Nothing pending means the script was used up, so the dialog really opened and the checks
    // below are not passing by default.
    EXPECT_EQ(platform::PendingDialogScripts(), 0);
    // "Plan" was taken while Routes was on, so a restore would have switched it on again.
    EXPECT_FALSE(Layer(u"Routes")->IsOn());
    EXPECT_EQ(StateNames(), std::vector<std::u16string>{u"Plan"});
}

TEST_F(LayerStatesDialogTest, AReadOnlyDrawingKeepsItsStates)
{
    drawing.Layers().AddLayerState(u"Plan");
    // Set only after the state exists, so that there is something for Delete and Restore to leave
    // alone.
    drawing.readOnly = true;
    Layer(u"Routes")->SetOn(false);
    EXPECT_FALSE(Run({[](DialogDriver& d) {
        Push(d, id::New);
        Push(d, id::Delete);
        // Restore must not close the dialog here, as the Close click still has to follow.
        Push(d, id::Restore);
        d.Click(id::Close);
    }}));
    EXPECT_EQ(StateNames(), std::vector<std::u16string>{u"Plan"});
    EXPECT_FALSE(Layer(u"Routes")->IsOn());
}

TEST_F(LayerStatesDialogTest, StatesMadeHereSurviveSaveAndReopen)
{
    Run({[](DialogDriver& d) {
        Push(d, id::New);
        d.Click(id::Close);
    }});
    ScratchFolder folder;
    ASSERT_TRUE(drawing.SaveFile(folder.WidePath("plan.kxd"), nullptr, 0, nullptr));
    // A second drawing is loaded, so the name checked below comes from the file and not from
    // memory.
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(folder.WidePath("plan.kxd"), nullptr));
    ASSERT_NE(reopened.Layers().FirstLayerState(), nullptr);
    EXPECT_EQ(reopened.Layers().FirstLayerState()->Name(), u"Layer states 1");
}

} // namespace layer_states_dialog_test
