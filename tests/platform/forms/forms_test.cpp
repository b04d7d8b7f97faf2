/*
 * Drives the form controls as a user would: the tests build windows, inject mouse and key input,
 * and read back bounds, texts, check states and what the callbacks recorded. Menus, dialogs and
 * sticky menus do not return until they are answered, so a test first scripts the user's steps and
 * then makes the call that opens them. Counters in the callbacks tell a change made by the user
 * from one made by code. The fixture resets the window system and the scripts, so that no window
 * or unused script reaches the next test.
 */
#include "platform/forms/action.h"
#include "platform/forms/button.h"
#include "platform/forms/check_list_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/sticky_menu.h"
#include "platform/forms/tool_bar.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::forms;

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowSystem(); }
    void TearDown() override
    {
        // Menus and scripts are process-wide, like the windows: a script left over here could
        // answer a dialog of a later test.
        ResetMenus();
        ResetStickyMenuScripts();
        ResetDialogScripts();
        ResetWindowSystem();
    }
    // Input is injected in screen coordinates, hence the conversion; callers give a point relative
    // to the window they mean to hit.
    static void ClickAt(Window* window, Point client, MouseButton button = MouseButton::Left)
    {
        const Point screen = ClientToScreen(window, client);
        InjectMouseButton(button, true, screen);
        InjectMouseButton(button, false, screen);
        // The injected press and release only wait in the queue, and handlers run as this loop
        // dispatches them. Draining it here lets callers check results as soon as ClickAt returns.
        // A menu opened by the click runs inside DispatchMessage, so its choice must be scripted
        // before.
        Message m;
        while (PeekMessage(m))
            DispatchMessage(m);
    }
};

TEST_F(FormsTest, AlignedChildrenShareTheClientAreaAndMoveWithTheirParent)
{
    Form form(u"form", u"Essai", 400, 300);
    Panel top(u"top", form.Handle()), bottom(u"bottom", form.Handle()), left(u"left", form.Handle()),
        right(u"right", form.Handle()), client(u"client", form.Handle());
    // Of these sizes only the thickness across the docked edge survives: the top bar keeps its
    // height of 30, while its width of 10 becomes the form's 400.
    top.SetBounds(0, 0, 10, 30);
    bottom.SetBounds(0, 0, 10, 20);
    left.SetBounds(0, 0, 50, 10);
    right.SetBounds(0, 0, 60, 10);
    top.SetAlign(Align::Top);
    bottom.SetAlign(Align::Bottom);
    left.SetAlign(Align::Left);
    right.SetAlign(Align::Right);
    client.SetAlign(Align::Client);
    // Top and bottom take the full width first, the sides share the height left between them (30
    // to 280), and the client panel gets the rest: 50 to 400 - 60 = 340.
    EXPECT_EQ(top.Bounds(), (Rect{0, 0, 400, 30}));
    EXPECT_EQ(bottom.Bounds(), (Rect{0, 280, 400, 300}));
    EXPECT_EQ(left.Bounds(), (Rect{0, 30, 50, 280}));
    EXPECT_EQ(right.Bounds(), (Rect{340, 30, 400, 280}));
    EXPECT_EQ(client.Bounds(), (Rect{50, 30, 340, 280}));

    right.Show(false);
    EXPECT_EQ(client.Bounds(), (Rect{50, 30, 400, 280})) << "a hidden control takes no room";
    int clientWidthSeen = 0;
    client.OnResize = [&] { clientWidthSeen = client.Width(); };
    form.SetClientSize(500, 300);
    EXPECT_EQ(client.Bounds(), (Rect{50, 30, 500, 280})) << "resizing lays the children out again";
    // The form is now 500 wide and the right panel is hidden, so the client panel has 500 - 50 =
    // 450.
    EXPECT_EQ(clientWidthSeen, 450) << "the panel hears its new size";

    // Two bars on one edge keep their order; moving a control out gives its room back.
    Panel second(u"second", form.Handle());
    second.SetBounds(0, 100, 10, 10);
    second.SetAlign(Align::Top);
    // Ten rows directly under the first bar, which ends at 30; the y of 100 given above is not
    // kept.
    EXPECT_EQ(second.Bounds(), (Rect{0, 30, 500, 40}));
    second.SetParent(left);
    EXPECT_EQ(second.Parent(), &left);
    // Its alignment goes with it: it now docks to the top of the left panel, in that panel's
    // coordinates and at its width of 50. The left panel itself moves back up from 40 to 30.
    EXPECT_EQ(second.Bounds(), (Rect{0, 0, 50, 10}));
    EXPECT_EQ(left.Bounds(), (Rect{0, 30, 50, 280}));
    EXPECT_EQ(form.Controls().size(), 5u);
}

TEST_F(FormsTest, DockPanelFitsItsToolBarsAndButtonsRunTheirActions)
{
    Form form(u"form", u"Essai", 400, 300);
    Panel dock(u"dock", form.Handle());
    dock.SetAlign(Align::Top);
    ToolBar bar(u"bar", form.Handle(), u"Fichier");
    ActionList actions;
    int runs = 0;
    Action& open = actions.Add({.name = u"fOuvrir", .caption = u"&Ouvrir", .tag = 60001});
    // Adding the tag shows both which action ran and how often: one run gives 60001, two would
    // give 120002.
    open.OnExecute = [&](Action& a) { runs += a.Tag(); };
    Action& grid = actions.Add(
        {.name = u"Grille", .caption = u"Grille active", .tag = 1011, .shortcut = {key::F1 + 6, 0}, .autoCheck = true});
    bool checkedInHandler = false;
    grid.OnExecute = [&](Action& a) { checkedInHandler = a.Checked(); };
    Window* openButton = bar.AddButton(open);
    bar.AddSeparator();
    Window* gridButton = bar.AddButton(grid);
    bar.SetParent(dock);
    bar.SetBounds(0, 1, bar.Width(), bar.Height());
    dock.FitToChildren();
    // The bar sits at y 1 in the dock, so the fitted height is the bar's own plus that one pixel.
    EXPECT_EQ(dock.Height(), ToolBar::kHeight + 1);
    EXPECT_EQ(GetWindowText(openButton), u"Ouvrir") << "the key mark is not shown";
    EXPECT_EQ(bar.ButtonAction(gridButton), &grid);
    EXPECT_EQ(GetWindowRect(gridButton).top, GetWindowRect(openButton).top);
    bar.SetVertical(true);
    EXPECT_GT(GetWindowRect(gridButton).top, GetWindowRect(openButton).bottom) << "a side bar stacks its buttons";
    EXPECT_EQ(GetWindowRect(gridButton).left, GetWindowRect(openButton).left);
    EXPECT_GE(bar.Height(), 2 * (ToolBar::kHeight - 2));
    bar.SetVertical(false);

    // Clicked with the mouse, a button runs its action and leaves the focus where it was.
    form.Show(true);
    // Something that can hold the focus, placed below the dock, so that a tool button taking the
    // focus would show.
    Window* edit = CreateWindow({.className = control_class::Edit,
                                 .style = style::Child | style::Visible,
                                 .x = 0,
                                 .y = 100,
                                 .width = 80,
                                 .height = 20,
                                 .parent = form.Handle()});
    SetFocus(edit);
    ClickAt(openButton, {3, 3});
    EXPECT_EQ(runs, 60001);
    EXPECT_EQ(GetFocus(), edit);
    ClickButton(gridButton);
    EXPECT_TRUE(checkedInHandler) << "an auto-check action flips before its handler runs";
    EXPECT_EQ(GetButtonCheck(gridButton), 1);
    // Here the state changes from code, without a click, and the button must still be updated.
    grid.SetChecked(false);
    EXPECT_EQ(GetButtonCheck(gridButton), 0) << "the button follows the action";

    open.SetEnabled(false);
    // Execute is called directly, so the action itself must refuse to run, not just its grayed
    // button.
    open.Execute();
    EXPECT_EQ(runs, 60001) << "a disabled action does not run";
    EXPECT_FALSE(IsEnabled(openButton));

    // The form's shortcut handler reaches the action list (F7 flips the grid).
    form.OnShortcut = [&](std::uint32_t k, std::uint32_t m) { return actions.RunShortcut(k, m); };
    form.Show(true);
    // The edit had the focus until now; the key has to reach the form for its shortcut handler to
    // see it.
    SetFocus(form.Handle());
    InjectKey(key::F1 + 6, true);
    InjectKey(key::F1 + 6, false);
    Message m;
    while (PeekMessage(m))
        DispatchMessage(m);
    // The grid was unchecked above, so a single F7 leaves it checked; a second run from the key
    // release would clear it again.
    EXPECT_TRUE(grid.Checked());
    // No action has F3, and the false answer tells the caller that the key was not used.
    EXPECT_FALSE(actions.RunShortcut(key::F1 + 2, 0));
}

TEST_F(FormsTest, MenuItemsShowTheirActionsAndRunTheChosenOne)
{
    Form form(u"form", u"Essai", 400, 300);
    form.Show(true);
    MainMenu menu(u"menu", form.Handle());
    ActionList actions;
    int newRuns = 0, quitRuns = 0;
    Action& fNew = actions.Add({.name = u"fNew", .caption = u"Nouveau"});
    fNew.OnExecute = [&](Action&) { ++newRuns; };
    Action& fSave = actions.Add({.name = u"fSauve", .caption = u"&Sauvegarder"});
    fSave.SetEnabled(false);
    const int file = menu.AddMenu(u"Fichier");
    menu.AddItem(file, {.name = u"Nouveau1", .action = &fNew});
    menu.AddItem(file, {.name = u"Sauvegarder1", .action = &fSave});
    menu.AddItem(file, {.separator = true});
    // This item has a caption and handler of its own instead of an action, so both kinds go
    // through the same menu.
    menu.AddItem(file, {.name = u"Quitter1", .caption = u"Quitter", .onClick = [&] { ++quitRuns; }});
    menu.AddMenu(u"Aide");
    EXPECT_EQ(menu.Bounds().top, 0);
    EXPECT_EQ(menu.Width(), form.ClientWidth());

    // The choice is scripted before the click, because the click opens the menu and the menu takes
    // its answer from the script.
    ScriptMenuChoice(MenuEntryId(0));
    ClickAt(menu.Handle(), {menu.TitleRect(file).left + 3, 5});
    EXPECT_EQ(newRuns, 1);
    // Separators count in the index: Nouveau is 0, Sauvegarder 1, the separator 2 and Quitter 3.
    // Open answers that same index.
    ScriptMenuChoice(MenuEntryId(3));
    EXPECT_EQ(menu.Open(file), 3);
    EXPECT_EQ(quitRuns, 1);
    // A bare 0 means that nothing was chosen. It must differ from MenuEntryId(0), which picked the
    // first item above.
    ScriptMenuChoice(0);
    EXPECT_EQ(menu.Open(file), -1) << "dismissed";
    EXPECT_EQ(menu.MenuAt(menu.TitleRect(1).left + 1), 1);
    // The item's text keeps the key mark, unlike the tool bar button, which drops it.
    EXPECT_EQ(menu.Items(file)[1].Text(), u"&Sauvegarder");
}

TEST_F(FormsTest, StatusBarPanelsReportClicksByIndex)
{
    Form form(u"form", u"Essai", 600, 300);
    form.Show(true);
    StatusBar bar(u"stBar", form.Handle());
    // The first two panels end at 200 and 500, and the others have the default width. So x 520 and
    // 510 fall in panel 2, x 10 in panel 0, and 560 in panel 3 in the last check.
    bar.SetPanels({{.width = 200}, {.width = 300}, {.text = u"PROP", .dark = true}, {.text = u"GRILLE"}});
    // The bar docks to the bottom edge at the form's full width without being told to.
    EXPECT_EQ(bar.Bounds(), (Rect{0, 300 - bar.Height(), 600, 300}));
    std::vector<int> clicks, rightClicks;
    bar.OnPanelClick = [&](int i) { clicks.push_back(i); };
    bar.OnPanelRightClick = [&](int i) { rightClicks.push_back(i); };
    ClickAt(bar.Handle(), {520, 5});
    ClickAt(bar.Handle(), {10, 5});
    ClickAt(bar.Handle(), {510, 5}, MouseButton::Right);
    EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
    // The right click is reported here alone; the left-click list above has no trace of it.
    EXPECT_EQ(rightClicks, std::vector<int>{2});
    bar.SetPanelText(1, u"Chargement ...");
    // There is no panel 9, and setting its text must do nothing rather than fail.
    bar.SetPanelText(9, u"ignored");
    bar.SetPanelDark(2, false);
    EXPECT_EQ(bar.Panel(1).text, u"Chargement ...");
    EXPECT_FALSE(bar.Panel(2).dark);
    EXPECT_EQ(bar.PanelAt({560, 3}), 3);
}

TEST_F(FormsTest, InputDialogAnswersOneWithTheTypedTextOrTwoWhenCancelled)
{
    InputDialog dialog{u"Titre", u"Entrez une valeur", u"1.50"};
    std::u16string shown;
    // Each function in the list is one step of the user's, run in order while the dialog is open.
    // The first reads the initial text before typing replaces it; the second presses OK.
    ScriptDialog(kInputDialogTemplate,
                 {[&](DialogDriver& d) {
                      shown = GetDialogItemText(d.Dialog(), kInputDialogEditId);
                      d.Type(kInputDialogEditId, u"abc");
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    EXPECT_EQ(dialog.Run(nullptr), 1);
    EXPECT_EQ(shown, u"1.50");
    EXPECT_EQ(dialog.text, u"abc");
    ScriptDialog(kInputDialogTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(dialog.Run(nullptr), 2);
    // The text confirmed by the first run is still there, as a cancelled run writes nothing back.
    EXPECT_EQ(dialog.text, u"abc");
}

TEST_F(FormsTest, StickyMenuStaysOpenWhileItsControlsAreUsedAndLendsThemBack)
{
    Form form(u"form", u"Essai", 400, 300);
    form.Show(true);
    Panel holder(u"holder", form.Handle());
    holder.SetBounds(10, 20, 200, 40);
    ComboBox combo(u"combo", holder.Handle());
    // The second argument is a code kept with the item, apart from its index: WGS84 is item 0 with
    // code -2.
    combo.Add(u"WGS84", -2);
    combo.Add(u"LAMB93", 0);
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.SetItemIndex(1);
    EXPECT_EQ(changes, 0) << "a selection from code is no choice";
    EXPECT_EQ(combo.Text(), u"LAMB93");
    // No item has code 7, so the call answers false and also clears the selection. The choice of
    // item 0 made later in the menu is therefore a real change.
    EXPECT_FALSE(combo.SelectCode(7));
    EXPECT_EQ(combo.ItemIndex(), -1);

    StickyMenu menu;
    std::vector<std::string> runs;
    menu.AddItem(u"Annuler", [&] { runs.push_back("annuler"); });
    menu.AddControl(holder);
    menu.AddItem(u"Transforme", [&] {
        EXPECT_FALSE(menu.IsOpen()) << "the item runs once the menu is closed";
        EXPECT_EQ(holder.Parent(), &form);
        runs.push_back("transforme");
    });
    int shows = 0;
    menu.OnShow = [&] { ++shows; };
    Window* lentTo = nullptr;
    // The menu lends itself the holder panel while it is open, so the first step sees a parent
    // other than the form. ComboChooseItem acts as the user and so runs OnChange, which
    // SetItemIndex did not.
    ScriptStickyMenu({[&](StickyMenu& open) {
                          lentTo = GetParent(holder.Handle());
                          ComboChooseItem(combo.Handle(), 0);
                          EXPECT_TRUE(open.IsOpen()) << "a choice in a control keeps the menu open";
                      },
                      [](StickyMenu& open) { open.ClickItem(2); }});
    EXPECT_EQ(menu.Popup({50, 60}, form.Handle()), 2);
    EXPECT_EQ(shows, 1);
    EXPECT_NE(lentTo, form.Handle());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.ItemCode(combo.ItemIndex()), -2);
    EXPECT_EQ(runs, std::vector<std::string>{"transforme"});
    // The same bounds as at the start: left 10 plus width 200 is 210, top 20 plus height 40 is 60.
    EXPECT_EQ(holder.Bounds(), (Rect{10, 20, 210, 60})) << "the control is back where it was";

    ScriptStickyMenu({[](StickyMenu&) {
        InjectKey(key::Escape, true);
        InjectKey(key::Escape, false);
    }});
    EXPECT_EQ(menu.Popup({50, 60}, form.Handle()), -1) << "Escape dismisses";
    EXPECT_EQ(runs.size(), 1u);
    // The only step neither chooses nor dismisses, so the menu is left waiting with no input to
    // come. It throws instead of waiting for ever.
    ScriptStickyMenu({[](StickyMenu&) {}});
    EXPECT_THROW(menu.Popup({50, 60}, form.Handle()), NoInputError) << "a script that runs dry fails";
    // The panel must go back on this path too, when Popup ends by an exception.
    EXPECT_EQ(holder.Parent(), &form);

    // A control lent from a window that no Control wraps goes back there too.
    WindowSpec spec;
    spec.className = control_class::Static;
    spec.style = style::Child | style::Visible;
    spec.parent = form.Handle();
    spec.width = 100;
    spec.height = 30;
    Window* plain = CreateWindow(spec);
    ComboBox lone(u"lone", plain);
    StickyMenu other;
    other.AddControl(lone);
    ScriptStickyMenu({[](StickyMenu&) {
        InjectKey(key::Escape, true);
        InjectKey(key::Escape, false);
    }});
    EXPECT_EQ(other.Popup({0, 0}, form.Handle()), -1);
    EXPECT_TRUE(IsWindow(lone.Handle()));
    // The parent is compared as a Window, since there is no Control around it to ask.
    EXPECT_EQ(GetParent(lone.Handle()), plain);
}

// A dialog opened from the menu (its "+" asking for a file) takes Escape for itself: the menu stays
// open, and Escape closes the menu once the dialog has gone.
TEST_F(FormsTest, EscapeInADialogOpenedFromAStickyMenuClosesTheDialogOnly)
{
    Form form(u"form", u"Essai", 400, 300);
    form.Show(true);
    StickyMenu menu;
    menu.AddItem(u"Fermer", [] {});
    // Starts as true, so that false can come only from the file dialog's empty answer.
    bool asked = false, answered = true;
    // Set before the menu opens, because the dialog runs inside the menu's first step and needs
    // its script by then.
    ScriptDialog(kOpenFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    ScriptStickyMenu({[&](StickyMenu&) {
                          asked = true;
                          // This call nests one wait in another: it returns to the step only when
                          // the dialog has closed, and the menu goes on to its second step after
                          // that.
                          answered = ShowOpenFileDialog({}).has_value();
                      },
                      [](StickyMenu& open) {
                          EXPECT_TRUE(open.IsOpen());
                          InjectKey(key::Escape, true);
                          InjectKey(key::Escape, false);
                      }});
    // The result comes from the second Escape; the first was used up by the dialog, whose script
    // is also spent.
    EXPECT_EQ(menu.Popup({50, 60}, form.Handle()), -1);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(answered) << "Escape cancelled the file dialog";
    EXPECT_EQ(PendingDialogScripts(), 0);
}

TEST_F(FormsTest, ChoiceDialogAnswersTheChosenItemOrKeepsItsIndexWhenCancelled)
{
    ChoiceDialog dialog{
        u"Système", u"Choisissez", {u"        Non défini", u"LAMB93  Lambert 93", u"LAMBE   Lambert II"}, 1};
    int shown = -1;
    ScriptDialog(kChoiceDialogTemplate,
                 {[&](DialogDriver& d) {
                      shown = ComboGetCurSel(d.Item(kChoiceDialogListId));
                      d.Choose(kChoiceDialogListId, 2);
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    EXPECT_EQ(dialog.Run(nullptr), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog.index, 2);
    // Item 0 is picked before Escape, so an index still at 2 shows that the pick in the list is
    // copied to the dialog only when confirmed.
    ScriptDialog(
        kChoiceDialogTemplate,
        {[](DialogDriver& d) { d.Choose(kChoiceDialogListId, 0); }, [](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(dialog.Run(nullptr), 2);
    EXPECT_EQ(dialog.index, 2);

    // A button of the dialog's own ends it with its result and confirms nothing.
    dialog.buttons = {{u"Rafraichir", 100}, {u"Aucun", 101}};
    // Button ids run on from kTaskButtonFirstId, so adding 1 clicks the second button, whose
    // result 101 becomes the answer of Run. Item 0 is picked first to show that such a button
    // leaves the index alone.
    ScriptDialog(kChoiceDialogTemplate,
                 {[](DialogDriver& d) { d.Choose(kChoiceDialogListId, 0); },
                  [](DialogDriver& d) { d.Click(kTaskButtonFirstId + 1); }});
    EXPECT_EQ(dialog.Run(nullptr), 101);
    EXPECT_EQ(dialog.index, 2);
}

TEST_F(FormsTest, InputDialogShowsACustomControlAndGivesItBackHoweverItEnds)
{
    Form home(u"Home", u"Home", 300, 200);
    Panel panel(u"Fields", home.Handle());
    panel.SetBounds(5, 6, 240, 40);
    // Hidden to begin with, so the test can see that Run shows the panel in the dialog and hides
    // it again afterwards.
    panel.Show(false);
    Window* field = CreateWindow({control_class::Edit, u"", style::Child | style::Visible | style::TabStop, 0, 4, 4,
                                  120, 20, panel.Handle(), 7});
    InputDialog dialog{u"Titre", u"Contenu", u""};
    // The dialog only borrows the panel: parent, visibility and bounds must all be as before once
    // Run returns. With a custom control the dialog uses another template, so the script names
    // that one.
    dialog.custom = &panel;
    bool shownInside = false;
    ScriptDialog(kCustomInputDialogTemplate,
                 {[&](DialogDriver& d) {
                      shownInside = GetParent(panel.Handle()) == d.Dialog() && panel.Visible();
                      SetWindowText(field, u"12.5");
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    EXPECT_EQ(dialog.Run(home.Handle()), 1);
    EXPECT_TRUE(shownInside);
    EXPECT_EQ(GetWindowText(field), u"12.5") << "the control keeps what was typed in it";
    EXPECT_EQ(GetParent(panel.Handle()), home.Handle());
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.Bounds(), (Rect{5, 6, 245, 46}));

    // Closing the window counts as cancelling. The panel has to leave the dialog before the dialog
    // is destroyed, since a window's children are destroyed with it.
    ScriptDialog(kCustomInputDialogTemplate, {[](DialogDriver& d) { d.Close(); }});
    EXPECT_EQ(dialog.Run(home.Handle()), 2);
    EXPECT_TRUE(IsWindow(field)) << "closing the dialog does not take the control with it";
    EXPECT_EQ(GetParent(panel.Handle()), home.Handle());
}

TEST_F(FormsTest, CheckListAndButtonsReportTheUsersChangesOnly)
{
    Form form(u"F", u"F", 300, 200);
    CheckListBox list(u"cklRef", form.Handle());
    form.Show(true);
    std::vector<int> checks;
    int clicks = 0;
    list.OnClickCheck = [&](int index) { checks.push_back(index); };
    list.OnClick = [&] { ++clicks; };
    // Only the addresses matter: the list keeps them as the objects attached to its items and
    // hands them back.
    int first = 1, second = 2;
    EXPECT_EQ(list.Add(u"un", &first), 0);
    EXPECT_EQ(list.Add(u"deux", &second), 1);
    list.SetChecked(1, true);
    list.SetItemIndex(0);
    EXPECT_TRUE(checks.empty() && clicks == 0) << "changes from code run nothing";
    EXPECT_TRUE(list.Checked(1));
    EXPECT_FALSE(list.Checked(0));
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.Object(1), &second);
    EXPECT_EQ(list.ItemText(1), u"deux");
    // An index outside the list, on either side, gives null.
    EXPECT_EQ(list.Object(2), nullptr);
    EXPECT_EQ(list.Object(-1), nullptr);

    // The user ticks the first box, then selects the second item.
    const Rect firstRow = ListViewCellRect(list.Handle(), 0, -1);
    const Rect secondRow = ListViewCellRect(list.Handle(), 1, -1);
    // An x of 5 hits the check box of the row, while 60 in the next click lies beyond it and
    // selects the item. Each row is hit at half its height.
    ClickAt(list.Handle(), {5, firstRow.top + firstRow.Height() / 2});
    ClickAt(list.Handle(), {60, secondRow.top + secondRow.Height() / 2});
    // Only the first click is a tick, and the two clicks together run OnClick once. Item 0 was
    // already selected from code, so only the second click moves the selection.
    EXPECT_EQ(checks, std::vector<int>{0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    Button push(u"b", form.Handle(), u"+");
    CheckBox box(u"c", form.Handle(), u"Griser");
    std::vector<std::string> runs;
    push.OnClick = [&] { runs.push_back("push"); };
    box.OnClick = [&] { runs.push_back(box.Checked() ? "ticked" : "cleared"); };
    // Ticked from code without running the handler, so the first click below clears the box and
    // the second ticks it. The handler reads the state after the change, hence "cleared" before
    // "ticked".
    box.SetChecked(true);
    EXPECT_TRUE(runs.empty());
    push.Click();
    box.Click();
    box.Click();
    EXPECT_EQ(runs, (std::vector<std::string>{"push", "cleared", "ticked"}));
}

} // namespace
