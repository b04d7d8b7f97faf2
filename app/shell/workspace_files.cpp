/*
 * Carries out the form's file commands on the drawing held by V: open, new, save, insert,
 * reference and print. Commands that replace the drawing first go through ConfirmDiscard, which
 * may itself save, and stop when it answers false. Saving falls through to the save dialog while
 * the drawing has no name. Most commands simply return when V is null, and engine calls report
 * failure as 0 or null.
 */
#include "app/shell/workspace_form.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/symbol_entities.h"
#include "app/shell/open_drawings.h"
#include "app/shell/tools.h"

#include "platform/core/file_system.h"
#include "platform/core/message_box.h"
#include "platform/ui/input.h"

#include <filesystem>

namespace workspace_files_detail {

namespace forms = platform::forms;

// A drawing that was never saved has no name yet: the engine calls a new drawing "Nouveau", or
// leaves its name empty (or blank, as the program stores an empty name).
bool HasNoName(const std::u16string& name)
{
    return name == u"Nouveau" || name.find_first_not_of(u' ') == std::u16string::npos;
}

// The name with its extension replaced (or added).
std::u16string WithExtension(const std::u16string& path, std::u16string_view extension)
{
    const std::size_t folder = path.find_last_of(u"/\\");
    const std::size_t dot = path.find_last_of(u'.');
    // A dot counts only after the last folder separator: "a.b/plan" gains the extension, giving
    // "a.b/plan.DWG", while "plan.old" becomes "plan.DWG".
    const bool hasExtension = dot != std::u16string::npos && (folder == std::u16string::npos || dot > folder);
    return (hasExtension ? path.substr(0, dot) : path) + std::u16string(extension);
}

constexpr int kPrintCommand = 7, kBlockRecords = 5;

// The file name without its folder and extension.
std::u16string FileTitle(const std::u16string& path)
{
    return std::filesystem::path(path).stem().u16string();
}

} // namespace workspace_files_detail

using namespace workspace_files_detail;

// True means the caller may replace the drawing. With no V or no changes, nothing is asked.
bool TFormG::ConfirmDiscard()
{
    if (!V || !V->IsModified())
        return true;
    const platform::MessageAnswer answer =
        platform::ShowMessageBox({Handle(), u"Sauvegarde du Fichier\nLe Dessin a été modifié", u"Fermeture ",
                                  platform::MessageIcon::Question, platform::MessageButtons::YesNoCancel});
    // Yes is permission only if the save succeeds; a cancelled save dialog or a failed write
    // answers false, so the unsaved drawing stays open.
    if (answer == platform::MessageAnswer::Yes)
        return SaveDrawing();
    return answer == platform::MessageAnswer::No;
}

// Answers the path loaded, or an empty text when the user backs out or the engine cannot load it.
std::u16string TFormG::OpenDrawing(const std::u16string& fileName)
{
    if (!V || !ConfirmDiscard())
        return u"";
    std::u16string name = fileName;
    // A name that is not an existing file leads to the dialog instead of an error; the open
    // command passes an empty name for this.
    if (!platform::FileExists(name)) {
        const auto chosen = platform::ShowOpenFileDialog(OpenDessin);
        if (!chosen)
            return u"";
        name = chosen->path;
    }
    if (EngineApi::kxDrwLoad(V->GetDrawing(), name.c_str(), nullptr, V->GetWindow()) == 0)
        return u"";
    return name;
}

void TFormG::fOuvrirExecute(forms::Action&)
{
    OpenDrawing(u"");
}

void TFormG::fNewExecute(forms::Action&)
{
    if (V && ConfirmDiscard())
        V->NewDrawing(u"");
}

bool TFormG::SaveDrawing()
{
    if (!V)
        return false;
    // Kept apart from the engine call because the placeholder name must not be used as a path.
    if (HasNoName(V->GetDrawingName()))
        return SaveDrawingAs();
    return EngineApi::kxDrwSave(V->GetDrawing(), V->GetDrawingName().c_str(), 1, nullptr) != 0;
}

bool TFormG::SaveDrawingAs()
{
    if (!V)
        return false;
    const std::u16string current = V->GetDrawingName();
    // The dialog starts with an empty name rather than the placeholder or blanks.
    SaveDessin.fileName = HasNoName(current) ? std::u16string() : current;
    const auto chosen = platform::ShowSaveFileDialog(SaveDessin);
    if (!chosen)
        return false;
    std::u16string name = chosen->path;
    static constexpr std::u16string_view kExtensions[] = {u".DWG", u".DXF", u".KXD"};
    // The filter index counts from 1 and decides the extension, whatever was typed: "plan.dwg"
    // with index 2 is saved as "plan.DXF". Any other index keeps the name as chosen. The array
    // order must follow the dialog's filters.
    if (chosen->filterIndex >= 1 && chosen->filterIndex <= 3)
        name = WithExtension(name, kExtensions[chosen->filterIndex - 1]);
    if (EngineApi::kxDrwSave(V->GetDrawing(), name.c_str(), 1, nullptr) == 0)
        return false;
    // Renamed only after the write succeeded, so a failed save leaves the drawing under its
    // earlier name.
    V->SetDrawingName(name);
    return true;
}

void TFormG::fSauveExecute(forms::Action&)
{
    SaveDrawing();
}

void TFormG::fSaveAsExecute(forms::Action&)
{
    SaveDrawingAs();
}

void TFormG::fRecentExecute(forms::Action&)
{
    // The marker stands where OpenDrawing passes a path, so this form shows no file dialog of its
    // own here.
    if (V && ConfirmDiscard())
        EngineApi::kxDrwLoad(V->GetDrawing(), u"<Recent>", static_cast<KxHandle>(Handle()), V->GetWindow());
}

void TFormG::fAddDrwExecute(forms::Action&)
{
    if (!V)
        return;
    // The file is added to the drawing already open, so there is nothing to discard and no
    // confirmation is needed.
    if (const auto chosen = platform::ShowOpenFileDialog(OpenDessin))
        EngineApi::kxDrwInsert(V->GetDrawing(), chosen->path.c_str(), 2, static_cast<KxHandle>(Handle()));
}

void TFormG::fFileBlocAddExecute(forms::Action&)
{
    if (!V)
        return;
    platform::FileDialogRequest request = ReferenceFileRequest();
    const auto chosen = platform::ShowOpenFileDialog(request);
    if (!chosen)
        return;
    // The title names both the layer and the block: "plans/site.dxf" gives "site" for each.
    const std::u16string name = FileTitle(chosen->path);
    const KxHandle drawing = V->GetDrawing();
    cTable layer;
    SelectOrCreateLayer(layer, drawing, name, u"1", nullptr, 0);
    layer.MakeCurrent();
    const KxHandle block = EngineApi::kxDrwAddBlockFile(drawing, name.c_str(), chosen->path.c_str(), 1, nullptr);
    if (!block)
        return; // the engine keeps the reason in its error code
    cBlockRef reference;
    // Passing on the new reference limits the regeneration to it instead of asking for the whole
    // view.
    V->Regen(reference.Create(V->GetFirstBlock(), block, 0, 0, 0, 1, 0));
}

platform::FileDialogRequest TFormG::ReferenceFileRequest() const
{
    platform::FileDialogRequest request;
    request.owner = platform::GetOwner(Handle());
    // The title is set only if the owner window belongs to a forms control; otherwise the request
    // keeps its default.
    if (forms::Control* owner = forms::Control::FromHandle(request.owner))
        request.title = owner->Caption();
    request.filter = u"Fichiers Brisca (*.kxd)|*.KXD|Format DXF (*.DXF) |*.DXF|Format DWG (*.DWG)|*.DWG|"
                     u"Format Sorvane (*.ORV)|*.ORV|Tous les formats supportés|*.KXD;*.DXF;*.DWG;*.ORV";
    // Counts from 1 and selects the fifth label and pattern pair, the one with all formats; adding
    // or moving a pair means changing this number.
    request.filterIndex = 5;
    return request;
}

void TFormG::ddXRefClick(forms::Action&)
{
    ddXRef.Popup(platform::GetPointerPosition(), Handle());
}

void TFormG::fImprimeExecute(forms::Action&)
{
    if (!V)
        return;
    // Looks through the block records until one holds an entity, so entities in any block make the
    // drawing printable, not only those in the first one. The search stops at the first hit.
    bool any = false;
    for (KxHandle block = EngineApi::kxDrwGetFirstObject(V->GetDrawing(), kBlockRecords); block && !any;
         block = EngineApi::kxDrwGetNextObject(V->GetDrawing(), block))
        any = EngineApi::kxBlockGetFirstEnt(block) != nullptr;
    if (any)
        EngineApi::kxWndExeCommand(V->GetWindow(), kPrintCommand, 0);
    else
        ShowInfoMessage(u"Dessin Vide", u"");
}
