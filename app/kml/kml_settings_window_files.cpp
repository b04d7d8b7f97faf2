// The style files of the KML settings window: opened and saved in the general folder, with the
// take-off's grouping options, which recompute the take-off and so the rows.
#include "app/kml/kml_settings_window.h"

#include "app/model/decimal_text.h"
#include "app/model/engine_api.h"
#include "app/model/info_message.h"
#include "app/model/table_cursor.h"
#include "app/takeoff/takeoff.h"

#include "platform/core/file_system.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kml_settings_window_files_detail {

// The answer of a panel's extra button. It must differ from 1, the one answer on which both panels
// take the file named.
constexpr int kOtherButton = 3;

} // namespace kml_settings_window_files_detail

using namespace kml_settings_window_files_detail;

// The attributes must equal the archive flag exactly, so a folder, or a file that is also
// read-only or hidden, is not listed.
void TFKML::FillKniList()
{
    lbKNI.Clear();
    for (const platform::FileEntry& entry : platform::FindFiles(services_.generalFolder() + u"/*.KNI"))
        if (entry.attributes == platform::kAttributeArchive)
            lbKNI.Add(entry.name, 0);
}

// Copies the picked name into the edit box, which is where opening and saving read it from.
void TFKML::lbKNIClick()
{
    platform::SetWindowText(aeKNI, lbKNI.Text());
}

namespace kml_settings_window_files_detail {

// The general folder's style file of the name typed: only its last part counts, so that a name
// never reaches outside the folder; none for an empty name.
std::u16string StyleFileIn(const std::u16string& folder, const std::u16string& typed)
{
    const std::u16string name = FileTitle(typed);
    // The empty result tells the callers apart from a real path: opening then takes the default
    // file, and saving does nothing.
    return name.empty() ? u"" : WithKniExtension(folder + u"/" + name);
}

} // namespace kml_settings_window_files_detail

// Leaves styleFile set whatever the answer, which fSauveClick and LoadStyleTable depend on. Any
// answer but 1, or an empty name, opens the default file.
void TFKML::fOuvrirClick()
{
    FillKniList();
    // The name can only be picked from the list here, while fSaveAsClick unlocks the box so that a
    // new one can be typed.
    platform::SetEditReadOnly(aeKNI, true);
    const int answer =
        RunPanel(panKNI, u"Ouverture dune table de définition", u"", {{u"Nouvelle Table", kOtherButton}});
    const std::u16string folder = services_.generalFolder();
    std::u16string file = answer == 1 ? StyleFileIn(folder, platform::GetWindowText(aeKNI)) : u"";
    if (file.empty())
        file = folder + u"/" + kDefaultStyleFile;
    styleFile = std::make_unique<KmlStyleFile>(file);
    const KmlGrouping grouping = styleFile->ReadGrouping();
    // The boxes carry the file's grouping to RecomputeTakeoff, which reads them and not the file,
    // so they are set before the call.
    ckLigne.SetChecked(grouping.byLineType);
    ckEpaisseur.SetChecked(grouping.byWidth);
    ckCouleur.SetChecked(grouping.byColour);
    RecomputeTakeoff();
}

void TFKML::fSaveAsClick()
{
    FillKniList();
    platform::SetEditReadOnly(aeKNI, false);
    if (RunPanel(panKNI, u"Sauvearge d'une table de définition", u"", {{u"Annuler", kOtherButton}}) != 1)
        return;
    const std::u16string file = StyleFileIn(services_.generalFolder(), platform::GetWindowText(aeKNI));
    if (!file.empty())
        SaveStyleFile(file);
}

// Needs the file that fOuvrirClick opened when the window was shown.
void TFKML::fSauveClick()
{
    SaveStyleFile(styleFile->FileName());
}

void TFKML::SaveStyleFile(const std::u16string& fileName)
{
    // The name given may belong to the file being replaced. The new object is built before the old
    // one goes, and after this line the name is read from styleFile only.
    styleFile = std::make_unique<KmlStyleFile>(WithKniExtension(fileName));
    platform::SetWindowText(Label1, FileTitle(styleFile->FileName()));
    currentFile = styleFile->FileName();
    bool written = styleFile->WriteGrouping({takeoff.byLineType != 0, takeoff.byWidth != 0, takeoff.byColour != 0});
    for (int r = 1; r <= StyleRowCount(); ++r) {
        const cUnMetre* row = RowTakeoff(r);
        // What the table shows, as the user left it, beside the row's other settings.
        KmlRowStyle style = *row;
        style.transfer = StyleRowChecked(r);
        style.labelCellText = Table.Cell(kLabel, r);
        style.lineColour = static_cast<int>(Table.Object(kLineColour, r));
        style.fillColour = static_cast<int>(Table.Object(kFill, r));
        style.lineWidth = TextToFloat(Table.Cell(kLineWidth, r), 1);
        style.fillOpacity = static_cast<int>(TextToFloat(Table.Cell(kOpacity, r), 0));
        style.icon = Table.Cell(kIcon, r);
        style.visible = static_cast<int>(Table.Object(kVisible, r));
        // A failed write does not stop the loop. The results are gathered, so the remaining rows
        // are still tried and the user gets one message at the end.
        written &= styleFile->WriteRowStyle(row->GetKindCode(), Table.Cell(kLayer, r), style);
    }
    if (!written)
        ShowInfoMessage(u"Impossible d'écrire la table " + styleFile->FileName(), u"");
}

void TFKML::fAffichageClick()
{
    if (RunPanel(panAffiche, u"Filtre d'affichage", u"Affichage par ...") == 1)
        RecomputeTakeoff();
}

// Reached from RecomputeTakeoff, possibly while the window is still opening, hence the flag set
// ahead of the closing.
void TFKML::CloseForLackOfDrawing()
{
    ShowInfoMessage(u"Aucun dessin !", u"");
    closed_ = true;
    Form.Close();
}

void TFKML::RecomputeTakeoff()
{
    const KxHandle modelSpace = ModelSpace();
    if (!modelSpace || cTable::AttachBlock(modelSpace).GetEntityCount() == 0) {
        CloseForLackOfDrawing();
        return;
    }
    // These flags decide how Compute splits objects into rows. With the colour box clear, for
    // instance, objects differing only in colour are not separated by it.
    takeoff.byLayer = 1;
    takeoff.byLineType = ckLigne.Checked() ? 1 : 0;
    takeoff.byColour = ckCouleur.Checked() ? 1 : 0;
    takeoff.byBlock = 1;
    takeoff.byWidth = ckEpaisseur.Checked() ? 1 : 0;
    // The rows the table points at are about to go.
    Table.SetRowCount(1);
    if (takeoff.Compute(modelSpace, nullptr) == 0) {
        CloseForLackOfDrawing();
        return;
    }
    LoadStyleTable();
}
