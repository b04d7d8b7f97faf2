#pragma once
// The panel of the external references of the current drawing: their list, each ticked while
// shown, with buttons to attach ("+"), detach ("-") and detach them all ("RAZ"), a lock switch, the
// "Griser" box with its colour, and a pop-up menu over the list for the other operations. It opens
// as the drop-down of the file tool bar's "Ref" button.
#include "app/model/program_context.h"
#include "app/references/external_references.h"

#include "platform/forms/action.h"
#include "platform/forms/button.h"
#include "platform/forms/check_list_box.h"
#include "platform/forms/control.h"
#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"

#include <functional>

class WorkingView;

class TReferencePanel : public platform::forms::Panel {
public:
    // The dialog of "+" comes from the workspace (titled and owned by the main window), as does the
    // list of references the panel shows; the references shown are those of the view the user works in.
    TReferencePanel(platform::Window* parent, ProgramContext& program, WorkingView& view, cXRef& references,
                    std::function<platform::FileDialogRequest()> fileRequest);

    // The entry of the list's current item; none when no item is current.
    cUnXRef* Selected() const;

    // Refills the list with the current drawing's references, in list order.
    void ddXRefDropDown();
    void Button2Click(); // "+"
    void Button3Click(); // "-"
    void Button4Click(); // "RAZ"
    void bRefLockClick();
    void cklRefClick();
    void cklRefClickCheck(int index);
    void ckRefGriseClick();
    void fColRefSelectColor(int colour);
    void Charger1Click();
    void Decharger1Click();
    void Griser1Click();
    void Visible1Click();
    void Lock1Click();
    void Recharge1Click();
    void Slectionnable1Click();

    // The picture the lock button shows: 63 locked, 64 not.
    int LockImage() const { return lockImage_; }
    // The grey of the colour selector (24-bit RGB).
    int GreyColour() const { return greyColour_; }

    platform::forms::CheckListBox cklRef;
    platform::forms::Button Button2, Button3, Button4, bRefLock;
    platform::forms::CheckBox ckRefGrise;
    platform::forms::Button fColRef;
    platform::forms::Action Ajouter1, Charger1, Decharger1, Griser1, Visible1, Lock1, Recharge1, Slectionnable1;
    platform::forms::PopupMenu popFDP;

private:
    void ShowLock(bool locked);
    void ChooseColour();
    // Runs the operation on the selected entry, then redraws the current view; nothing without one.
    void OnSelected(const std::function<void(cUnXRef&)>& operation);

    ProgramContext& program_;
    WorkingView& view_;
    cXRef& references_;
    std::function<platform::FileDialogRequest()> fileRequest_;
    int lockImage_ = 64;
    int greyColour_ = 10526880;
};
