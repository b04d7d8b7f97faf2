/*
 * Shows the two dialogs around a KML export: one asks for the title and description, the other
 * offers to view or publish the finished file. Both build their controls on a DialogPanel, which
 * they lend to an InputDialog as its custom part. Clicks on a control of the panel arrive through
 * OnButton while the dialog stays open; the dialog's own buttons end Run and come back as its
 * result. The panel is a local of each function, so its controls can still be read after Run
 * returns.
 */
#include "app/kml/kml_export_dialogs.h"

#include "app/desktop/info_message.h"
#include "app/reports/html_report.h"
#include "platform/core/default_program.h"
#include "platform/core/file_system.h"
#include "platform/core/message_box.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <functional>
#include <initializer_list>

namespace kml_export_dialogs_detail {

using namespace kml_export_dialog;

// A form that is never shown: it holds a dialog's panel while no dialog has it.
struct PanelHolder {
    // The holder is the first base of DialogPanel, so its form exists before the Panel base needs
    // a parent window and is destroyed after it.
    explicit PanelHolder(platform::Window* owner) : form(u"FKMLExport", u"", 400, 100, owner) {}
    platform::forms::Form form;
};

// A panel lent to a task dialog, which hears the clicks of its own buttons.
class DialogPanel : private PanelHolder, public platform::forms::Panel {
public:
    // The panel starts hidden, since its parent form is never shown and a dialog takes it over
    // later.
    DialogPanel(platform::Window* owner, int width, int height)
        : PanelHolder(owner), Panel(u"panKML", PanelHolder::form.Handle())
    {
        Show(false);
        SetBounds(0, 0, width, height);
    }
    // Child and Visible are added here, so callers pass only the styles special to the control.
    // Controls that are never looked up or clicked can leave the id at 0.
    platform::Window* Add(std::u16string_view className, std::u16string_view text, std::uint32_t style, int x, int y,
                          int width, int height, int id = 0)
    {
        return platform::CreateWindow({className, text, platform::style::Child | platform::style::Visible | style, 0, x,
                                       y, width, height, Handle(), id});
    }

    ~DialogPanel() override
    {
        // The tip is not one of the controls made by Add; the panel keeps its handle and ends it
        // here, if AddTip ever made one.
        if (tip_)
            platform::DestroyWindow(tip_);
    }
    // One tip text over the controls.
    void AddTip(std::initializer_list<platform::Window*> tools, std::u16string_view text)
    {
        // Later calls add their tools to the same tip window.
        if (!tip_)
            tip_ = platform::CreateToolTip(Handle());
        // The area is the tool's size at this moment, so a control should have its final size
        // before it is added.
        for (platform::Window* tool : tools)
            platform::ToolTipAddTool(tip_, tool, 0, platform::GetClientRect(tool), text, false);
    }

    std::function<void(int id)> OnButton;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (kind == platform::Message::Command && OnButton &&
            platform::CommandCode(wparam) == platform::notify::Clicked)
            OnButton(platform::CommandId(wparam));
        // The base class gets every message, including clicks already passed to OnButton.
        Panel::Notified(kind, wparam, lparam);
    }

private:
    platform::Window* tip_ = nullptr;
};

// Any answer other than Yes counts as a refusal.
bool Ask(const std::u16string& question)
{
    return platform::ShowMessageBox({nullptr, question, kProgramTitle, platform::MessageIcon::Question,
                                     platform::MessageButtons::YesNo}) == platform::MessageAnswer::Yes;
}

// Copies the file into the cloud folder current now, asking before it replaces a file there.
void Publish(KmlExportSource& source, const std::u16string& file)
{
    // The folder is read once, so the check, the question and the copy all concern the same
    // destination even if the source's folder changes later.
    const std::u16string folder = source.CloudFolder();
    if (folder.empty()) {
        ShowInfoMessage(u"Aucun répertoire partagé n'est choisi", u"");
        return;
    }
    // Only the file name is carried over: "out/plan.kml" with the folder "cloud" becomes
    // "cloud/plan.kml".
    const std::u16string destination = folder + u"/" + PathFileName(file);
    // The question is asked only when the file exists; a refusal ends the publication without a
    // message.
    if (platform::FileExists(destination) &&
        !Ask(u"Le fichier " + destination + u" existe déjà, On Remplace ?"))
        return;
    if (!platform::CopyFile(file, destination, true))
        ShowInfoMessage(u"Le fichier " + file + u" n'a pas pu être copié dans " + destination, u"");
}

} // namespace kml_export_dialogs_detail

using namespace kml_export_dialogs_detail;

// Both texts are input and output: they fill the fields at the start and are replaced only when
// the user accepts. Any other answer returns false and leaves them untouched.
bool AskDocumentTitle(platform::Window* owner, std::u16string& title, std::u16string& description)
{
    DialogPanel panel(owner, 330, 64);
    const std::uint32_t field = platform::style::TabStop | platform::style::Border;
    panel.Add(platform::control_class::Static, u"Titre ", 0, 4, 6, 60, 20);
    platform::Window* aeTitre = panel.Add(platform::control_class::Edit, title, field, 70, 4, 250, 22, kTitleEdit);
    panel.Add(platform::control_class::Static, u"Info", 0, 4, 36, 60, 20);
    platform::Window* aeInfo = panel.Add(platform::control_class::Edit, description, field, 70, 34, 250, 22, kInfoEdit);
    platform::SetEditEmptyHint(aeTitre, u"Titre du lot de données");
    platform::SetEditEmptyHint(aeInfo, u"Info sur le fichier créé");
    platform::forms::InputDialog inpTitre{u"Information sur les données transférées", u"", u""};
    inpTitre.custom = &panel;
    if (inpTitre.Run(owner) != 1)
        return false;
    title = platform::GetWindowText(aeTitre);
    description = platform::GetWindowText(aeInfo);
    return true;
}

void ShowEndOfTransfer(KmlExportSource& source, const std::u16string& file)
{
    platform::Window* owner = source.OwnerWindow();
    // Built once, outside the loop, so the same controls, with the folder last shown, serve every
    // reopening of the dialog.
    DialogPanel panel(owner, 360, 84);
    panel.Add(platform::control_class::Static, u"On publie le fichier", 0, 4, 4, 350, 18);
    panel.Add(platform::control_class::Static, PathFileName(file), 0, 4, 22, 350, 18, kFileLabel);
    panel.Add(platform::control_class::Static, u"dans le répertoire partagé ", 0, 4, 40, 350, 18);
    // The field is read-only and serves as display: Publish asks the source for the folder and
    // never reads this text.
    platform::Window* aeFolder =
        panel.Add(platform::control_class::Edit, source.CloudFolder(),
                  platform::style::Border | platform::edit_style::ReadOnly, 4, 58, 316, 22, kFolderEdit);
    platform::Window* choose =
        panel.Add(platform::control_class::Button, u"...", platform::style::TabStop, 324, 58, 30, 22, kFolderButton);
    panel.AddTip({aeFolder, choose}, u"Nom du répertoire partagé sur le Cloud");
    // The handler refers to locals of this function, which is sound because the panel holding it
    // is a local too and is gone with them.
    panel.OnButton = [&](int id) {
        if (id == kFolderButton)
            platform::SetWindowText(aeFolder, source.ChooseCloudFolder());
    };
    platform::forms::InputDialog inpCloud{u"Fin de transfert", u"", u""};
    inpCloud.custom = &panel;
    inpCloud.buttons = {{u"Visualiser", kView}, {u"Publier", kPublish}, {u"Fermer", kClose}};
    // Viewing and publishing end Run, so the loop opens the dialog again; the user can publish,
    // change the folder and publish once more.
    for (;;) {
        switch (inpCloud.Run(owner)) {
        case kView:
            platform::OpenWithDefaultProgram(file);
            break;
        case kPublish:
            Publish(source, file);
            break;
        default:
            // "Fermer", and the dialog closed any other way: a dialog that only one button ends
            // would trap the user (and never end where no one answers it).
            return;
        }
    }
}
