#include "app/workspace/workspace_form.h"

#include "app/desktop/drawing_folder.h"
#include "app/desktop/tools.h"
#include "app/layer_panel/layer_manager.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/symbol_entities.h"
#include "app/view/bulk_work.h"
#include "app/view/open_drawings.h"

#include "platform/core/ascii_case.h"
#include "platform/core/file_system.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/print/printer_context.h"
#include "platform/ui/input.h"

#include <cstdint>
#include <filesystem>

namespace workspace_files_detail {

namespace forms = platform::forms;

// The drawing formats the engine writes and reads without a plug-in.
bool IsEngineFormat(const std::u16string& path)
{
    const std::u16string extension = platform::AsciiLowered(std::filesystem::path(path).extension().u16string());
    return extension == u".kxd" || extension == u".kxt";
}

// A file the engine could not read or write, told once: made before the engine's work begins, it
// tells what failed, the file and (for the calls that keep them) the engine's code and text, unless
// the engine has told the failure already in an error box of its own, as it does for a file whose
// signature it refuses. Another format than the engine's own needs a plug-in, which the user learns.
class FileFailureReport {
public:
    FileFailureReport() : errorBoxesBefore_(platform::ErrorBoxesShown()) {}
    // An empty path: the engine chose the file and keeps its name to itself.
    void Tell(const std::u16string& what, const std::u16string& path, bool withEngineError = true) const
    {
        if (platform::ErrorBoxesShown() != errorBoxesBefore_)
            return;
        std::u16string text = path.empty() ? what : what + u"\n" + path;
        if (withEngineError)
            text += u"\n\nErreur " + platform::FormatInteger(EngineApi::kxGetErrorCode()) + u" : " +
                EngineApi::kxGetErrorStr();
        if (!path.empty() && !IsEngineFormat(path))
            text += u"\n\nCe type de fichier ne se lit et ne s'écrit qu'avec un module d'extension qui le prend "
                    u"en charge ; le format Korrin (.kxd) est toujours disponible.";
        ShowInfoMessage(text, u"");
    }

private:
    std::uint64_t errorBoxesBefore_;
};

// A drawing not opened is told, and the layer panel shows the drawing the engine kept.
void TellNotOpened(const FileFailureReport& report, const std::u16string& path, TTFLayer* layerPanel)
{
    report.Tell(path.empty() ? u"Le dessin choisi n'a pas pu être ouvert." : u"Le dessin n'a pas pu être ouvert :",
                path);
    if (layerPanel)
        layerPanel->RefreshLayers(1);
}

// The file name without its folder and extension.
std::u16string FileStem(const std::u16string& path)
{
    return std::filesystem::path(path).stem().u16string();
}

// The file name without its folder, for the progress window.
std::u16string FileNameOf(const std::u16string& path)
{
    return std::filesystem::path(path).filename().u16string();
}

} // namespace workspace_files_detail

using namespace workspace_files_detail;

bool TFormG::ConfirmDiscard()
{
    if (!view_ || !view_->IsModified())
        return true;
    const platform::MessageAnswer answer =
        platform::ShowMessageBox({Handle(), u"Sauvegarde du Fichier\nLe Dessin a été modifié", u"Fermeture ",
                                  platform::MessageIcon::Question, platform::MessageButtons::YesNoCancel});
    if (answer == platform::MessageAnswer::Yes)
        return SaveDrawing();
    return answer == platform::MessageAnswer::No;
}

std::u16string TFormG::OpenDrawing(const std::u16string& fileName)
{
    if (!view_ || !ConfirmDiscard())
        return u"";
    std::u16string name = fileName;
    if (!platform::FileExists(name)) {
        const auto chosen = platform::ShowOpenFileDialog(InDrawingFolder(OpenDessin));
        if (!chosen)
            return u"";
        name = chosen->path;
    }
    const FileFailureReport report;
    bool loaded = false;
    {
        BulkWork work(RunningWork(), platform::GetOwner(Handle()), u"Ouverture de " + FileNameOf(name));
        loaded = EngineApi::kxDrwLoad(view_->GetDrawing(), name.c_str(), nullptr, view_->GetWindow()) != 0;
        if (!loaded && work.Cancelled()) {
            // The engine put the drawing back as it was: nothing failed.
            SetStatusText(view_.get(), 2, u"Ouverture annulée");
            return u"";
        }
    }
    if (!loaded)
        TellNotOpened(report, name, layerManager_.get());
    ShowDrawingName();
    return loaded ? name : u"";
}

void TFormG::ShowDrawingName()
{
    if (!view_ || !view_->ownerForm)
        return;
    const std::u16string name = view_->GetDrawingName();
    view_->ownerForm->SetCaption(u"   " + (HasNoName(name) ? std::u16string(kUnnamedDrawing) : name) + u"  ");
}

void TFormG::fOuvrirExecute(forms::Action&)
{
    OpenDrawing(u"");
}

void TFormG::fNewExecute(forms::Action&)
{
    if (view_ && ConfirmDiscard()) {
        view_->NewDrawing(u"");
        ShowDrawingName();
    }
}

bool TFormG::SaveDrawing()
{
    if (!view_)
        return false;
    if (HasNoName(view_->GetDrawingName()))
        return SaveDrawingAs();
    return SaveDrawingUnder(view_->GetDrawingName());
}

bool TFormG::SaveDrawingUnder(const std::u16string& name)
{
    // A failed save leaves the drawing marked modified.
    const FileFailureReport report;
    if (EngineApi::kxDrwSave(view_->GetDrawing(), name.c_str(), 1, nullptr) == 0) {
        report.Tell(u"Le dessin n'a pas été enregistré sous :", name);
        return false;
    }
    view_->SetDrawingName(name);
    ShowDrawingName();
    return true;
}

bool TFormG::SaveDrawingAs()
{
    if (!view_)
        return false;
    const std::u16string current = view_->GetDrawingName();
    SaveDessin.fileName = HasNoName(current) ? std::u16string() : current;
    // The chosen type's extension replaces another typed; one the engine writes stays as typed. The
    // dialog asks about the name so written.
    SaveDessin.nameWritten = [](const std::u16string& typed, int filterIndex) {
        static constexpr std::u16string_view kEntryExtensions[] = {u"dwg", u"dxf", u"kxd", u"kxt"};
        const int entry = filterIndex - 1;
        const bool listed = entry >= 0 && entry < static_cast<int>(std::size(kEntryExtensions));
        return listed ? platform::WithEntryExtension(typed, kEntryExtensions[entry], {u"kxd", u"kxt"}) : typed;
    };
    const auto chosen = platform::ShowSaveFileDialog(InDrawingFolder(SaveDessin));
    return chosen && SaveDrawingUnder(chosen->path);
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
    if (!view_ || !ConfirmDiscard())
        return;
    const FileFailureReport report;
    if (!EngineApi::kxDrwLoad(view_->GetDrawing(), u"<Recent>", static_cast<KxHandle>(Handle()), view_->GetWindow()) &&
        EngineApi::kxGetErrorCode() != kxErrorUserCancelled)
        TellNotOpened(report, u"", layerManager_.get());
    ShowDrawingName();
}

void TFormG::fAddDrwExecute(forms::Action&)
{
    if (!view_)
        return;
    const auto chosen = platform::ShowOpenFileDialog(InDrawingFolder(OpenDessin));
    if (!chosen)
        return;
    const FileFailureReport report;
    bool inserted = false, cancelled = false;
    {
        BulkWork work(RunningWork(), platform::GetOwner(Handle()), u"Ajout de " + FileNameOf(chosen->path));
        inserted =
            EngineApi::kxDrwInsert(view_->GetDrawing(), chosen->path.c_str(), 2, static_cast<KxHandle>(Handle())) != 0;
        cancelled = !inserted && work.Cancelled();
    }
    if (cancelled)
        SetStatusText(view_.get(), 2, u"Ajout annulé");
    else if (!inserted)
        report.Tell(u"Le dessin n'a pas pu être ajouté :", chosen->path);
    else
        layerManager_->RefreshLayers(1); // the layers and counts the insert brought, heard of once
}

void TFormG::fFileBlocAddExecute(forms::Action&)
{
    if (!view_)
        return;
    platform::FileDialogRequest request = ReferenceFileRequest();
    const auto chosen = platform::ShowOpenFileDialog(request);
    if (!chosen)
        return;
    const std::u16string name = FileStem(chosen->path);
    const KxHandle drawing = view_->GetDrawing();
    // The file is read before its layer is made, so that a file that cannot be attached leaves
    // nothing behind. The engine keeps no code or text of why.
    const FileFailureReport report;
    const KxHandle block = EngineApi::kxDrwAddBlockFile(drawing, name.c_str(), chosen->path.c_str(), 1, nullptr);
    if (!block) {
        report.Tell(u"Le fichier n'a pas pu être ajouté en référence :", chosen->path, false);
        return;
    }
    cTable layer;
    SelectOrCreateLayer(layer, drawing, name, u"1", nullptr, 0);
    layer.MakeCurrent();
    cBlockRef reference;
    view_->Regen(reference.Create(view_->GetFirstBlock(), block, 0, 0, 0, 1, 0));
}

platform::FileDialogRequest TFormG::ReferenceFileRequest() const
{
    platform::FileDialogRequest request;
    request.owner = platform::GetOwner(Handle());
    if (forms::Control* owner = forms::Control::FromHandle(request.owner))
        request.title = owner->Caption();
    request.filter = u"Fichiers Brisca (*.kxd)|*.KXD|Format DXF (*.DXF) |*.DXF|Format DWG (*.DWG)|*.DWG|"
                     u"Format Sorvane (*.ORV)|*.ORV|Tous les formats supportés|*.KXD;*.DXF;*.DWG;*.ORV";
    request.filterIndex = 5;
    return InDrawingFolder(request);
}

platform::FileDialogRequest TFormG::InDrawingFolder(platform::FileDialogRequest request) const
{
    return ::InDrawingFolder(std::move(request), view_ ? view_->GetDrawing() : nullptr);
}

void TFormG::ddXRefClick(forms::Action&)
{
    ddXRef.Popup(platform::GetPointerPosition(), Handle());
}

void TFormG::fImprimeExecute(forms::Action&)
{
    if (!view_)
        return;
    bool any = false;
    for (KxHandle block = EngineApi::kxDrwGetFirstObject(view_->GetDrawing(), kxRecordBlock); block && !any;
         block = EngineApi::kxDrwGetNextObject(view_->GetDrawing(), block))
        any = EngineApi::kxBlockGetFirstEnt(block) != nullptr;
    if (!any) {
        ShowInfoMessage(u"Dessin Vide", u"");
        return;
    }
    platform::TakeLastPrintedFile(); // a file printed before is not this print's
    EngineApi::kxWndExeCommand(view_->GetWindow(), kxCmdPrint, 0);
    const std::u16string printed = platform::TakeLastPrintedFile();
    if (!printed.empty())
        ShowInfoMessage(u"Le dessin a été imprimé dans le fichier :\n" + printed, u"");
}
