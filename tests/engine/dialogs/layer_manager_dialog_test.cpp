// The Layer Properties Manager: the filter tree and the layers each filter shows, the status line,
// inversion, group filters (new, renamed, deleted, filled by new layers and by dragging), the tree's
// filter-wide switches, its answers, the strip that sizes the tree, and a read-only drawing refusing
// every change.
#include "dialogs/layer_manager_dialog.h"
#include "dialogs/layer_states_dialog.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_settings.h"

#include "layer_dialog_fixture.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"

namespace layer_manager_dialog_test {

using namespace kx;
using platform::DialogDriver;
using platform::MessageAnswer;
namespace id = layer_manager_id;
namespace col = layer_column;
namespace vk = platform::key;

// Runs the layer manager on a drawing with four layers and checks the filter tree, the grid and
// what is left in the drawing afterwards. Run hands the open dialog and its grid to a single step
// and returns the dialog's result code. Inside that step the tests work on the tree, the buttons
// or the pointer, and drain the message queue so that the effect can be read at once. Filters and
// layers change in the drawing while the dialog is open, so several checks look at the drawing
// itself.
class LayerManagerDialogTest : public test::LayerDialogTest {
protected:
    void SetUp() override
    {
        LayerDialogTest::SetUp();
        // One line on Bati makes it the single used layer, which is what the "All Used Layers"
        // filter is checked against.
        AddLinePts(*drawing.ModelSpace(), {0, 0}, {1, 1})->SetLayer(Layer(u"Bati"));
        // Adding the line counts as a change; the flag is cleared so that a test can tell whether
        // the dialog itself modified the drawing.
        drawing.ClearModified();
    }
    // The step has to end the dialog itself, by a button, the close box or a menu choice, since
    // the call returns the code it ended with.
    int Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        platform::ScriptDialog(kLayerManagerTemplate,
                               {[step](DialogDriver& d) { step(d, GridOf(d.Dialog(), id::Grid)); }});
        return LayerManagerDialog(nullptr, View());
    }
    static platform::Window* Tree(DialogDriver& d) { return d.Item(id::Tree); }
    // The tree's labels, depth first, each indented by its level.
    static std::vector<std::u16string> TreeLabels(DialogDriver& d)
    {
        std::vector<std::u16string> labels;
        // The loop goes along the siblings and the recursion goes down into the children. A
        // std::function is used because the lambda calls itself. The root "All" gets no indent and
        // a filter directly below it one space.
        std::function<void(platform::TreeItem*, int)> walk = [&](platform::TreeItem* item, int level) {
            for (; item; item = platform::TreeGetNextSibling(Tree(d), item)) {
                labels.push_back(std::u16string(size_t(level), u' ') + platform::TreeGetItemText(Tree(d), item));
                walk(platform::TreeGetChild(Tree(d), item), level + 1);
            }
        };
        walk(platform::TreeGetRoot(Tree(d)), 0);
        return labels;
    }
    // Finds the first item with exactly this label, depth first, and returns null if there is
    // none. The label is given without the indent that TreeLabels adds.
    static platform::TreeItem* Item(DialogDriver& d, std::u16string_view label)
    {
        std::function<platform::TreeItem*(platform::TreeItem*)> find = [&](platform::TreeItem* item) {
            for (; item; item = platform::TreeGetNextSibling(Tree(d), item)) {
                if (platform::TreeGetItemText(Tree(d), item) == label)
                    return item;
                if (platform::TreeItem* below = find(platform::TreeGetChild(Tree(d), item)))
                    return below;
            }
            // The cast keeps the lambda's return type the same in all its return statements; a
            // bare nullptr would have a type of its own and not compile.
            return static_cast<platform::TreeItem*>(nullptr);
        };
        return find(platform::TreeGetRoot(Tree(d)));
    }
    static std::u16string Status(DialogDriver& d) { return platform::GetDialogItemText(d.Dialog(), id::StatusLine); }
    // A right click on the tree item with the menu answering the id.
    void TreeMenu(DialogDriver& d, std::u16string_view label, int choice)
    {
        // The answer is queued before the click, because the menu asks for it as soon as it opens.
        platform::ScriptMenuChoice(choice);
        const platform::Rect r = platform::TreeGetItemRect(Tree(d), Item(d, label), true);
        const platform::Point at = platform::ClientToScreen(Tree(d), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Two seconds between clicks keep this one from being paired with an earlier click as a
        // double click.
        clock.Advance(std::chrono::seconds(2));
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Right, true, at);
        platform::InjectMouseButton(platform::MouseButton::Right, false, at);
        Drain();
    }
};

TEST_F(LayerManagerDialogTest, EachFilterShowsItsLayersWithTheStatusLine)
{
    EXPECT_EQ(Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
                  EXPECT_EQ(TreeLabels(d), (std::vector<std::u16string>{u"All", u" All Used Layers"}));
                  EXPECT_EQ(Names(grid), (std::vector<std::u16string>{u"0", u"Arbres", u"Bati", u"Routes"}));
                  EXPECT_EQ(Status(d), u"All : 4 layers displayed of 4 total layers");
                  EXPECT_EQ(grid.GetRowAt(0)->GetCellText(grid, col::Linetype),
                            drawing.Linetypes().FindContinuous()->GetDisplayName());

                  // Selecting an item makes its filter current, and the grid is refilled before
                  // the next line reads it.
                  platform::TreeSelectItem(Tree(d), Item(d, u"All Used Layers"));
                  EXPECT_EQ(Names(grid), std::vector<std::u16string>{u"Bati"});
                  EXPECT_EQ(Status(d), u"All Used Layers : 1 layers displayed of 4 total layers");
                  // Inversion shows what the current filter leaves out: all four layers but Bati.
                  Push(d, id::Invert);
                  EXPECT_EQ(Names(grid), (std::vector<std::u16string>{u"0", u"Arbres", u"Routes"}));

                  platform::TreeSelectItem(Tree(d), Item(d, u"All"));
                  // The inversion stays on when the filter changes, and the inverse of "All" is
                  // empty.
                  EXPECT_EQ(Names(grid), std::vector<std::u16string>{});
                  EXPECT_EQ(Status(d), u"All : 0 layers displayed of 4 total layers");
                  d.Click(platform::kIdCancel);
              }),
              platform::kIdCancel);
    // Both the inversion and the chosen filter belong to the drawing's layer table and are kept
    // even though the dialog was cancelled.
    EXPECT_TRUE(drawing.Layers().invertFilter);
    EXPECT_EQ(&drawing.Layers().CurrentFilter(), &drawing.Layers().RootFilter());
}

TEST_F(LayerManagerDialogTest, GroupFiltersGatherNewAndDraggedLayersAndLoseRemovedOnes)
{
    EXPECT_EQ(
        Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
            Push(d, id::NewGroup);
            EXPECT_EQ(TreeLabels(d), (std::vector<std::u16string>{u"All", u" All Used Layers", u" Group Filter1"}));
            EXPECT_TRUE(Names(grid).empty()) << "the new group is current";
            // A layer made while a group filter is current joins that group, so it shows up in the
            // grid at once and the total rises from 4 to 5.
            Push(d, id::NewLayer);
            EXPECT_EQ(Names(grid), std::vector<std::u16string>{u"Layer1"});
            EXPECT_EQ(Status(d), u"Group Filter1 : 1 layers displayed of 5 total layers");

            // Rows dragged from "All" onto the group join it.
            platform::TreeSelectItem(Tree(d), Item(d, u"All"));
            // The click selects the row that is to be dropped; the query sent below gives a point
            // but no layer.
            ClickCell(grid, u"Arbres", col::Name);
            const platform::Rect r = platform::TreeGetItemRect(Tree(d), Item(d, u"Group Filter1"), true);
            GridDropQuery query{375, 0, 0};
            // The point lies just inside the item's label and is turned into screen coordinates,
            // which is what the query carries.
            const platform::Point at = platform::ClientToScreen(Tree(d), {r.left + 2, r.top + 2});
            query.x = at.x;
            query.y = at.y;
            // The drop is played by sending the grid's message directly. SendMessage returns after
            // the dialog has handled it, so the answer can be read from the same struct.
            platform::SendMessage(d.Dialog(), platform::Message::User, id::Tree,
                                  reinterpret_cast<std::intptr_t>(&query));
            EXPECT_EQ(query.code, 1) << "a group filter takes rows";
            // The answer has overwritten the code, so it must be set anew before the struct is
            // sent a second time. After this message Arbres is in the group.
            query.code = 376;
            platform::SendMessage(d.Dialog(), platform::Message::User, id::Tree,
                                  reinterpret_cast<std::intptr_t>(&query));
            platform::TreeSelectItem(Tree(d), Item(d, u"Group Filter1"));
            EXPECT_EQ(Names(grid), (std::vector<std::u16string>{u"Arbres", u"Layer1"}));

            // The menu's answer is queued before the right click that opens it. Removing Arbres
            // takes it out of the group being shown.
            platform::ScriptMenuChoice(id::MenuRemove);
            ClickCell(grid, u"Arbres", col::Name, false, {}, platform::MouseButton::Right);
            EXPECT_EQ(Names(grid), std::vector<std::u16string>{u"Layer1"});
            d.Click(id::Ok);
        }),
        id::ResultOk);
    const KxLayFilter* group = drawing.Layers().RootFilter().FindByName(u"Group Filter1");
    ASSERT_NE(group, nullptr);
    // A group stores layer ids, not names. Arbres was added and removed again, which leaves the id
    // of Layer1 alone.
    EXPECT_EQ(std::vector<uint64_t>(group->LayerIds().begin(), group->LayerIds().end()),
              std::vector<uint64_t>{Layer(u"Layer1")->id});
}

TEST_F(LayerManagerDialogTest, TheTreeMenuSwitchesLocksRenamesAndDeletesFilters)
{
    // The group holds just Routes, so that locking through it can be told apart from locking all
    // layers.
    drawing.Layers().RootFilter().AddChild(KxLayFilterType::Group, u"Voirie")->AddLayer(Layer(u"Routes")->id);
    EXPECT_EQ(Run([this](DialogDriver& d, CVyCtrlGrid&) {
                  // The switch acts on the layers of the clicked filter: Routes is locked and
                  // Bati, which is outside the group, is not.
                  TreeMenu(d, u"Voirie", id::MenuLock);
                  EXPECT_FALSE(Layer(u"Routes")->IsUnlocked());
                  EXPECT_TRUE(Layer(u"Bati")->IsUnlocked());
                  // Everything off: the current layer stays on when the user says so.
                  boxes.Answer(MessageAnswer::Yes);
                  TreeMenu(d, u"All", id::MenuVisibilityOff);
                  EXPECT_FALSE(Layer(u"Bati")->IsOn());
                  EXPECT_TRUE(Layer(u"0")->IsOn());

                  // Renaming to a name the tree has, even its own, is refused with a warning.
                  for (std::u16string_view taken : {u"Voirie", u"ALL"}) {
                      boxes.Answer(MessageAnswer::Ok);
                      ASSERT_NE(platform::TreeEditLabel(Tree(d), Item(d, u"Voirie")), nullptr);
                      platform::SetWindowText(platform::TreeGetEditWindow(Tree(d)), taken);
                      // Passing false ends the edit without cancelling it, so the typed name is
                      // put to the dialog, which then refuses it.
                      platform::TreeEndEditLabel(Tree(d), false);
                      EXPECT_EQ(boxes.Shown().back().text, u"Invalid or duplicate filter name");
                  }
                  EXPECT_EQ(platform::TreeEditLabel(Tree(d), Item(d, u"All")), nullptr)
                      << "the standard filters keep their names";
                  // Enter ends the label's edit, keeping the text, and leaves the dialog open.
                  platform::TreeEditLabel(Tree(d), Item(d, u"Voirie"));
                  platform::Window* editor = platform::TreeGetEditWindow(Tree(d));
                  // The focus is put on the label's editor so that the key press is meant for the
                  // edit and not for the dialog's buttons.
                  platform::SetFocus(editor);
                  platform::SetWindowText(editor, u"Routes");
                  d.Press(vk::Return);
                  Drain();
                  EXPECT_NE(Item(d, u"Routes"), nullptr);
                  // Escape ends it, dropping the text.
                  platform::TreeEditLabel(Tree(d), Item(d, u"Routes"));
                  platform::SetFocus(platform::TreeGetEditWindow(Tree(d)));
                  platform::SetWindowText(platform::TreeGetEditWindow(Tree(d)), u"Lost");
                  d.Press(vk::Escape);
                  Drain();
                  EXPECT_NE(Item(d, u"Routes"), nullptr);

                  // The filter is made current before it is deleted, so the dialog has to pick
                  // another one.
                  platform::TreeSelectItem(Tree(d), Item(d, u"Routes"));
                  TreeMenu(d, u"Routes", id::MenuDeleteFilter);
                  EXPECT_EQ(TreeLabels(d), (std::vector<std::u16string>{u"All", u" All Used Layers"}));
                  EXPECT_TRUE(drawing.Layers().CurrentFilter().Type() == KxLayFilterType::AllUsed)
                      << "the first remaining child of its parent becomes current";
                  d.Click(platform::kIdCancel);
              }),
              platform::kIdCancel);
}

TEST_F(LayerManagerDialogTest, AddLayersAndTheCloseBoxAnswerTheirOwnResults)
{
    drawing.Layers().RootFilter().AddChild(KxLayFilterType::Group, u"Voirie");
    // No button is clicked here: the menu command ends the dialog by itself, with its own result
    // code.
    EXPECT_EQ(Run([this](DialogDriver& d, CVyCtrlGrid&) { TreeMenu(d, u"Voirie", id::MenuAddLayers); }),
              id::ResultAddLayers);
    EXPECT_EQ(Run([](DialogDriver& d, CVyCtrlGrid&) { d.Close(); }), id::ResultClosed);
}

TEST_F(LayerManagerDialogTest, OkRemovesMarkedLayersAndCancelKeepsTheMarks)
{
    // The mark is set before the dialog opens and survives the cancelled first run, so the second
    // run still finds it and OK removes the layer.
    Layer(u"Arbres")->SetTemporary(true);
    EXPECT_EQ(Run([](DialogDriver& d, CVyCtrlGrid& grid) {
                  EXPECT_EQ(Names(grid).size(), 4u) << "a layer marked before shows until OK";
                  d.Click(platform::kIdCancel);
              }),
              platform::kIdCancel);
    EXPECT_NE(Layer(u"Arbres"), nullptr);
    EXPECT_EQ(Run([](DialogDriver& d, CVyCtrlGrid&) { d.Click(id::Ok); }), id::ResultOk);
    EXPECT_EQ(Layer(u"Arbres"), nullptr);
}

TEST_F(LayerManagerDialogTest, TheStatesButtonRestoresAStateOntoTheListedLayers)
{
    // The state is saved while Routes is on and the layer is switched off afterwards; restoring
    // therefore has something to change.
    drawing.Layers().AddLayerState(u"Plan");
    Layer(u"Routes")->SetOn(false);
    // The states dialog opens from within the manager, so its script is queued before the manager
    // starts.
    platform::ScriptDialog(kLayerStatesTemplate, {[](DialogDriver& d) { Push(d, layer_states_id::Restore); }});
    Run([this](DialogDriver& d, CVyCtrlGrid&) {
        Push(d, id::States);
        EXPECT_TRUE(Layer(u"Routes")->IsOn());
        d.Click(platform::kIdCancel);
    });
}

TEST_F(LayerManagerDialogTest, AReadOnlyDrawingRefusesEveryChange)
{
    // Set after SetUp has built the drawing. The step then tries a new layer, a new group, the On
    // cell, a double click on the status cell and a rename.
    drawing.readOnly = true;
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        Push(d, id::NewLayer);
        Push(d, id::NewGroup);
        ClickCell(grid, u"Bati", col::On);
        ClickCell(grid, u"Routes", col::Status, true);
        EXPECT_FALSE(grid.GetRowAt(LineOf(grid, u"Bati"))->EditCell(grid, col::Name, u"B"));
        d.Click(platform::kIdCancel);
    });
    EXPECT_EQ(drawing.Layers().Count(), 4);
    EXPECT_TRUE(Layer(u"Bati")->IsOn());
    // The double click on the status cell of Routes must not make it the active layer.
    EXPECT_EQ(drawing.Layers().Active(), Layer(u"0"));
    // The one remaining descendant is "All Used Layers"; a new group would make it two.
    EXPECT_EQ(drawing.Layers().RootFilter().CountDescendants(), 1);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(LayerManagerDialogTest, TheStripBesideTheTreeDragsAnInvertedBarAndMovesTheTreesEdgeWithinBounds)
{
    // The reference is to the stored setting itself, so the test sees what a drag writes and can
    // reset the width between drags.
    int32_t& treeWidth = *FindDialogValue("DGLAY_FW");
    ASSERT_EQ(treeWidth, 190);
    Run([&](DialogDriver& d, CVyCtrlGrid& grid) {
        platform::Window* dialog = d.Dialog();
        const auto send = [&](std::uint32_t kind, int x) {
            platform::SendMessage(dialog, kind, 0, platform::PackPoint(x, 100));
        };
        // A whole drag that takes hold at x 197, the middle of the strip. The new width is 190
        // plus the distance moved, that is 190 + to - 197.
        const auto drag = [&](int to) {
            send(platform::Message::LButtonDown, 197);
            send(platform::Message::MouseMove, to);
            send(platform::Message::LButtonUp, to);
        };
        const auto pixel = [&](int x, int y) { return platform::GetWindowSurface(dialog)->PixelAt(x, y); };

        // The strip is x 196 to 198; the bar inverts every other pixel of its three columns.
        const platform::Color before = pixel(197, 61), beside = pixel(197, 62);
        send(platform::Message::LButtonDown, 197);
        // Inverting flips the colour bits, and the mask drops the top byte that ~ would otherwise
        // fill. The pixel one row lower belongs to the untouched half of the pattern.
        EXPECT_EQ(pixel(197, 61), ~before & 0x00FFFFFFu);
        EXPECT_EQ(pixel(197, 62), beside);
        send(platform::Message::MouseMove, 250);
        EXPECT_EQ(pixel(197, 61), before) << "the bar follows the pointer";
        send(platform::Message::LButtonUp, 250);
        // The pointer moved from 197 to 250, 53 pixels, so the tree grows from 190 to 243. The
        // grid and the button above it start 9 pixels beyond that, at 252.
        EXPECT_EQ(treeWidth, 243);
        EXPECT_EQ(platform::GetWindowRect(Tree(d)).Width(), 243);
        EXPECT_EQ(platform::ScreenToClient(dialog, {platform::GetWindowRect(grid.hwnd).left, 0}).x, 252);
        EXPECT_EQ(platform::ScreenToClient(dialog, {platform::GetWindowRect(d.Item(id::NewLayer)).left, 0}).x, 252);

        const auto refused = [&](int to, const char* why) {
            // The width goes back to 190 first, so that the press at 197 meets the strip and the
            // sum starts from a known value.
            treeWidth = 190;
            drag(to);
            EXPECT_EQ(treeWidth, 190) << why;
        };
        // 190 + 37 - 197 is exactly 30, which is still refused; the drag to 38 further down gives
        // 31 and is taken.
        refused(37, "30 pixels or less");
        // This drag would make the tree 200 pixels narrower than the dialog window, the first
        // width refused on that side.
        refused(platform::GetWindowRect(dialog).Width() - 193, "the grid keeps 200 pixels");
        send(platform::Message::LButtonDown, 150);
        send(platform::Message::LButtonUp, 250);
        EXPECT_EQ(treeWidth, 190) << "a press outside the strip";
        drag(38);
        EXPECT_EQ(treeWidth, 31);
        treeWidth = 190;
        platform::ShowWindow(Tree(d), false);
        // With the tree visible the same drag gave 243, so the unchanged 190 is due to the hidden
        // tree.
        drag(250);
        EXPECT_EQ(treeWidth, 190) << "a hidden tree has no strip";
        d.Click(platform::kIdCancel);
    });
}

} // namespace layer_manager_dialog_test
