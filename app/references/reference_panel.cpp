/*
 * Builds a panel and a pop-up menu that run the external references of the drawing shown in the
 * view. Each list row carries a pointer to an entry owned by the shared reference list, and a
 * command works on the entry of the selected or ticked row, then has the view redrawn where
 * needed. The rows are a copy of that list's state, so they are rebuilt after entries are removed.
 * Buttons and menu items end in the same entry operations, which change layers in the host
 * drawing.
 */
#include "app/references/reference_panel.h"

#include "app/model/entity.h"
#include "app/view/working_view.h"

#include "platform/ui/colour_dialog.h"
#include "platform/ui/input.h"

#include <filesystem>

namespace forms = platform::forms;

namespace reference_panel_detail {

constexpr int kLockedImage = 63, kUnlockedImage = 64;
constexpr int kMenuGrey = 10526880; // 160, 160, 160
constexpr int kRowHeight = 26;

forms::ActionSpec Item(const char16_t* name, const char16_t* caption, bool checkItem = false)
{
    return {.name = name, .caption = caption, .autoCheck = checkItem};
}

} // namespace reference_panel_detail

using namespace reference_panel_detail;

TReferencePanel::TReferencePanel(platform::Window* parent, ProgramContext& program, WorkingView& view,
                                 cXRef& references,
                                 std::function<platform::FileDialogRequest()> fileRequest)
    : Panel(u"panRef", parent),
      cklRef(u"cklRef", Handle()),
      Button2(u"Button2", Handle(), u"+"),
      Button3(u"Button3", Handle(), u"-"),
      Button4(u"Button4", Handle(), u"RAZ"),
      bRefLock(u"bRefLock", Handle(), u"Verrou"),
      ckRefGrise(u"ckRefGrise", Handle(), u"Griser"),
      fColRef(u"fColRef", Handle(), u"Couleur"),
      Ajouter1(Item(u"Ajouter1", u"Ajouter")),
      Charger1(Item(u"Charger1", u"Charger")),
      Decharger1(Item(u"Decharger1", u"Décharger")),
      Griser1(Item(u"Griser1", u"Griser", true)),
      Visible1(Item(u"Visible1", u"Visible", true)),
      Lock1(Item(u"Lock1", u"Verrouiller", true)),
      Recharge1(Item(u"Recharge1", u"Recharge")),
      Slectionnable1(Item(u"Slectionnable1", u"Sélectionnable", true)),
      program_(program),
      view_(view),
      references_(references),
      fileRequest_(std::move(fileRequest))
{
    SetBounds(0, 0, 320, 180);
    int left = 0;
    for (forms::Button* button : {&Button2, &Button3, &Button4, &bRefLock}) {
        button->SetBounds(left, 0, 40, kRowHeight - 2);
        left += 42;
    }
    // The four buttons start at 0, 42, 84 and 126, so left is 168 here: the check box starts at
    // 172 and the colour button at 246, ending at 316 within the width of 320.
    ckRefGrise.SetBounds(left + 4, 0, 70, kRowHeight - 2);
    fColRef.SetBounds(left + 78, 0, 70, kRowHeight - 2);
    cklRef.SetBounds(0, kRowHeight, 320, 180 - kRowHeight);
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button4.OnClick = [this] { Button4Click(); };
    bRefLock.OnClick = [this] { bRefLockClick(); };
    ckRefGrise.OnClick = [this] { ckRefGriseClick(); };
    fColRef.OnClick = [this] { ChooseColour(); };
    cklRef.OnClick = [this] { cklRefClick(); };
    cklRef.OnClickCheck = [this](int index) { cklRefClickCheck(index); };
    cklRef.OnRightClick = [this](platform::Point screen) { popFDP.Popup(screen, Handle()); };

    // One table ties each action to its handler and gives the menu its order; "Ajouter" shares the
    // handler of the "+" button.
    const std::pair<forms::Action*, void (TReferencePanel::*)()> items[] = {
        {&Ajouter1, &TReferencePanel::Button2Click},      {&Charger1, &TReferencePanel::Charger1Click},
        {&Decharger1, &TReferencePanel::Decharger1Click}, {&Griser1, &TReferencePanel::Griser1Click},
        {&Visible1, &TReferencePanel::Visible1Click},     {&Lock1, &TReferencePanel::Lock1Click},
        {&Recharge1, &TReferencePanel::Recharge1Click},   {&Slectionnable1, &TReferencePanel::Slectionnable1Click}};
    for (const auto& item : items) {
        // A lambda takes the handler by copy: structured bindings are not captured by every compiler.
        const auto handler = item.second;
        item.first->OnExecute = [this, handler](forms::Action&) { (this->*handler)(); };
        popFDP.Add({.name = item.first->Name(), .action = item.first});
    }
}

// The pointer is borrowed from the reference list and dies with the entry, so it must not be kept
// across a removal. Callers take null as nothing selected.
cUnXRef* TReferencePanel::Selected() const
{
    return static_cast<cUnXRef*>(cklRef.Object(cklRef.ItemIndex()));
}

void TReferencePanel::OnSelected(const std::function<void(cUnXRef&)>& operation)
{
    if (cUnXRef* entry = Selected()) {
        operation(*entry);
        view_.Redraw();
    }
}

// Rows are cleared before the view is checked, so the list stays empty without one. Entries of
// other drawings are skipped, so a row number is not an index into references_: with drawings A,
// B, A, rows 0 and 1 stand for entries 0 and 2.
void TReferencePanel::ddXRefDropDown()
{
    cklRef.Clear();
    if (!view_.View())
        return;
    for (int index = 0; index < references_.Count(); ++index) {
        cUnXRef* entry = references_.Get(index);
        if (entry->hostDrawing != view_.Drawing())
            continue;
        cklRef.SetChecked(cklRef.Add(entry->path, entry), entry->visible != 0);
    }
}

void TReferencePanel::Button2Click()
{
    if (!view_.View())
        return;
    const auto chosen = platform::ShowOpenFileDialog(fileRequest_());
    if (!chosen)
        return;
    const std::u16string name = std::filesystem::path(chosen->path).stem().u16string();
    // The entry is only registered here, with the name as its label; the file is read when the
    // reference is first loaded.
    cUnXRef* entry = references_.Add(view_.Drawing(), chosen->path, name, u"");
    cklRef.Add(name, entry);
}

void TReferencePanel::Button3Click()
{
    if (cUnXRef* entry = Selected()) {
        // Removal unloads the layers and destroys the entry, leaving its row with a dead pointer
        // until the list is rebuilt.
        references_.Remove(entry);
        ddXRefDropDown();
    }
}

void TReferencePanel::Button4Click()
{
    if (!view_.View())
        return;
    // RemoveAll takes a null drawing to mean the references of every drawing.
    references_.RemoveAll(view_.Drawing());
    ddXRefDropDown();
    view_.Redraw();
}

void TReferencePanel::ShowLock(bool locked)
{
    lockImage_ = locked ? kLockedImage : kUnlockedImage;
}

void TReferencePanel::bRefLockClick()
{
    cUnXRef* entry = Selected();
    if (!entry)
        return;
    // The new state is the opposite of the entry's own flag, not of the image the button shows.
    const bool lock = entry->locked == 0;
    entry->SetLocked(lock);
    ShowLock(lock);
}

void TReferencePanel::cklRefClick()
{
    const cUnXRef* entry = Selected();
    if (!entry)
        return;
    ShowLock(entry->locked != 0);
    ckRefGrise.SetChecked(entry->greyColour != 0);
    // An entry that is not greyed keeps the selector's grey for the next "Griser".
    if (entry->greyColour != 0)
        greyColour_ = entry->greyColour;
}

// Works on the ticked row, which need not be the selected one. Ticking loads a reference that is
// not loaded yet; unticking only hides its member layers, and the copy stays in the host drawing.
void TReferencePanel::cklRefClickCheck(int index)
{
    auto* entry = static_cast<cUnXRef*>(cklRef.Object(index));
    if (!entry)
        return;
    entry->SetVisible(cklRef.Checked(index));
    view_.Regen(nullptr);
    view_.Redraw();
}

void TReferencePanel::ckRefGriseClick()
{
    OnSelected([this](cUnXRef& entry) {
        if (ckRefGrise.Checked()) {
            entry.SetGrey(greyColour_);
        } else {
            // SetGrey(0) reloads only when greyColour is not 0, and an entry taken up from a saved
            // drawing starts at 0 even if its entities were greyed. The 1 is just a non-zero mark,
            // which SetGrey clears again.
            entry.greyColour = 1; // brings the reference's own colours back, shown or not
            entry.SetGrey(0);
        }
    });
}

// The colour is remembered even with no row selected or the box unticked, ready for the next
// greying.
void TReferencePanel::fColRefSelectColor(int colour)
{
    greyColour_ = colour;
    if (ckRefGrise.Checked())
        OnSelected([colour](cUnXRef& entry) { entry.SetGrey(colour); });
}

void TReferencePanel::ChooseColour()
{
    platform::ColourDialogRequest request;
    request.owner = Handle();
    request.colour = static_cast<platform::Color>(greyColour_);
    if (const auto chosen = platform::ShowColourDialog(request))
        fColRefSelectColor(static_cast<int>(*chosen));
}

void TReferencePanel::Charger1Click()
{
    if (cUnXRef* entry = Selected()) {
        // Load does nothing for a reference already loaded, but the view still zooms to the whole
        // drawing.
        entry->Load();
        view_.ZoomAll();
        view_.Redraw();
    }
}

void TReferencePanel::Decharger1Click()
{
    // The entry keeps its row and the drawing its file was read into, so a later load need not
    // read the file again.
    OnSelected([](cUnXRef& entry) { entry.Unload(); });
}

void TReferencePanel::Griser1Click()
{
    // The menu applies its fixed grey, whatever colour the selector holds.
    OnSelected([this](cUnXRef& entry) { entry.SetGrey(Griser1.Checked() ? kMenuGrey : 0); });
}

void TReferencePanel::Visible1Click()
{
    OnSelected([this](cUnXRef& entry) { entry.SetVisible(Visible1.Checked()); });
}

void TReferencePanel::Lock1Click()
{
    OnSelected([this](cUnXRef& entry) { entry.SetLocked(Lock1.Checked()); });
}

void TReferencePanel::Recharge1Click()
{
    // The fresh copy comes from the drawing read earlier, if there is one, so later changes to the
    // file do not show. The copy has its own colours and locked layers.
    OnSelected([](cUnXRef& entry) { entry.Reload(); });
}

void TReferencePanel::Slectionnable1Click()
{
    // Only sets a flag, which KeepOutOfSelection reads when the selection is next checked; what is
    // selected now stays as it is.
    OnSelected([this](cUnXRef& entry) { entry.SetSelectable(Slectionnable1.Checked()); });
}
