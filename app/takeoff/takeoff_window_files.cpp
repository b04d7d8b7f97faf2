// The take-off window's files: the grid saved through the save dialog, and the rows written one line
// each into "Metre.Txt" of a folder the user chooses.
#include "app/takeoff/takeoff_window.h"

#include "app/model/program_command.h"
#include "app/tables/grid_save_dialog.h"
#include "app/takeoff/takeoff.h"

#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/ui/file_dialog.h"

#include <fstream>

namespace takeoff_window_files_detail {

using platform::forms::GridFileFormat;

// No library writes the old binary workbook: the Excel entry writes an .xlsx workbook.
constexpr char16_t kSaveFilter[] = u"Fichier Texte (*.TXT)|*.TXT|Tableau EXCEL (*.XLSX)|*.XLSX|Document WORD "
                                   u"(*.DOC)|*.DOC|Fichier CSV (*.CSV)|*.CSV|Fichier HTML (*.HTM)|*.HTM";
// One entry for each pair of kSaveFilter, in the same order: "Document WORD" stands third in both
// and saves .DOC as Rtf. A format added to one list needs its place in the other.
constexpr GridSaveEntry kSaveEntries[] = {
    {u".TXT", GridFileFormat::Text}, {u".xlsx", GridFileFormat::Workbook}, {u".DOC", GridFileFormat::Rtf},
    {u".CSV", GridFileFormat::Csv},  {u".HTM", GridFileFormat::Html},
};
constexpr char16_t kRowsFile[] = u"Metre.Txt";

} // namespace takeoff_window_files_detail

// The window steps aside while the dialog is open, though its handle still serves as the owner.
// The grid itself is saved, as it is shown.
void TFormMetre::SpeedButton3Click()
{
    Form.Show(false);
    const GridSaveResult saved = SaveGridThroughDialog(TMetre,
                                                       {.owner = Form.Handle(),
                                                        .title = u"Sauvegarde Métré",
                                                        .filter = takeoff_window_files_detail::kSaveFilter,
                                                        .entries = takeoff_window_files_detail::kSaveEntries,
                                                        .htmlTitle = Form.Caption(),
                                                        .ownFiles = {},
                                                        .writeOwn = {}});
    // Only a failure is told; the other outcomes pass in silence.
    if (saved.outcome == GridSaveOutcome::Failed)
        view_.ShowMessage(u"Création de " + saved.path + u" impossible");
    // Reached whatever the outcome: a return above this line would leave the window hidden.
    Form.Show(true);
}

// Writes from the rows of takeoff_, not from the grid's cells, numbering them from 0: the first
// line begins with "#Ligne  : 0".
void TFormMetre::Button2Click()
{
    const auto folder = platform::BrowseForFolder(Form.Handle(), u"Dossier du fichier Metre.Txt", u"");
    if (!folder)
        return;
    const std::u16string path = *folder + u"/" + takeoff_window_files_detail::kRowsFile;
    // Binary, so that the "\r\n" written below reaches the file unchanged where text mode would
    // expand the "\n". An earlier file of that name is replaced.
    std::ofstream file(platform::Utf16ToUtf8(path), std::ios::binary | std::ios::trunc);
    // The stream is tested before each row: a failed open writes none, and a failed write ends the
    // loop.
    for (int i = 0; file && i < takeoff_.GetRowCount(); ++i) {
        const cUnMetre& row = *takeoff_.GetRow(i);
        const std::u16string line = u"#Ligne  : " + platform::FormatInteger(i) + u"/LAYER  :  " + row.GetLayerName() +
            u"/TYPE  : " + row.GetTypeLabel() + u"/BLOCK : " + row.GetBlockName() + u"/TYPE DE LIGNE : " +
            row.GetLineTypeName() + u"/COULEUR  : " + platform::FormatInteger(row.colour) + u"/EPAISSEUR  : " +
            Number(row.width) + u"/NOMBRE : " + platform::FormatInteger(row.GetCount()) + u"/LONGUEUR : " +
            Number(row.GetLength()) + u"/SURFACE : " + Number(row.GetArea());
        file << platform::Utf16ToUtf8(line) << "\r\n";
    }
    // Flushing sends out what is still buffered, so this one test covers the open, the writes and
    // a disk that fills up at the end.
    if (!file.flush())
        view_.ShowMessage(u"Création de " + path + u" impossible");
}
