/*
 * Saves a table window's grid to files, takes an edited sheet back into it and runs the checks on
 * its columns. The grid shows text while the full values sit on the rows' entities: SetCellValue
 * stores an edit on the entity, and RunChecks reads both sides to set a marker as the cell's
 * object. CheckIntoReport lends RunChecks a stream through report_; without one the same checks
 * only mark the grid. The ckControle box decides whether SetCellValue checks a column again after
 * an edit.
 */
#include "app/tables/table_window_exports.h"

#include "app/commands/program_command.h"
#include "app/desktop/drawing_folder.h"
#include "app/model/entity.h"
#include "app/model/text_fields.h"
#include "app/tables/grid_save_dialog.h"
#include "app/tables/table_window.h"
#include "app/tables/table_window_gis_export.h"
#include "app/tables/table_window_services.h"

#include "platform/core/ascii_case.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/forms/sheet_reader.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/window.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace table_window_exports_detail {

using platform::forms::GridFileFormat;

// The save dialog's entries, in order: the extension their files get and, for the grid's own
// formats (entries 1 to 5), the format; the GIS entries export the layer's table.
constexpr GridSaveEntry kSaveEntries[] = {
    {u".CSV", GridFileFormat::Csv},  {u".xlsx", GridFileFormat::Workbook}, {u".DOC", GridFileFormat::Rtf},
    {u".TXT", GridFileFormat::Text}, {u".HTM", GridFileFormat::Html},      {u".MIF", std::nullopt},
    {u".SHP", std::nullopt},
};

bool AskYes(platform::forms::Form& form, const std::u16string& text)
{
    return platform::ShowMessageBox({form.Handle(), text, u"", platform::MessageIcon::Question,
                                     platform::MessageButtons::YesNo}) == platform::MessageAnswer::Yes;
}

// The extension is compared in upper case, so ".xls" and ".Xlsx" both pass, while a path without
// an extension does not.
bool IsSheetFile(const std::u16string& path)
{
    const std::u16string extension = platform::AsciiUppered(std::filesystem::path(path).extension().u16string());
    return extension == u".XLS" || extension == u".XLSX";
}

// What one column's checks found in one row.
const char16_t* FindingText(int marker)
{
    // The default case serves kMarkerMultiple; RunChecks calls this only for a cell that got a
    // marker, so 0 does not reach it.
    switch (marker) {
    case TFSig::kMarkerDuplicate:
        return u"Doublon";
    case TFSig::kMarkerEmpty:
        return u"Val Nulle";
    default:
        return u"Val Multiples";
    }
}

// The table as its files show it: the titles, then the data rows, without the filter row between.
platform::forms::StringGrid SavedTable(const platform::forms::StringGrid& table)
{
    constexpr int kFilterRow = 1;
    platform::forms::StringGrid saved{1, 1};
    saved.SetColumnCount(table.ColumnCount());
    // One row fewer, because row 1 is skipped and the rows after it move up: a grid of 5 rows
    // gives its rows 0, 2, 3, 4 as rows 0 to 3.
    saved.SetRowCount(table.RowCount() - 1);
    for (int row = 0, to = 0; row < table.RowCount(); ++row) {
        if (row == kFilterRow)
            continue;
        for (int column = 0; column < table.ColumnCount(); ++column)
            saved.SetCell(column, to, table.Cell(column, row));
        ++to;
    }
    return saved;
}

// Does nothing on a null stream, so RunChecks can write its lines without asking whether a report
// is wanted.
void WriteLine(std::ostream* report, const std::u16string& line)
{
    if (report)
        *report << platform::Utf16ToUtf8(line) << "\r\n";
}

} // namespace table_window_exports_detail

void TFSig::bSaveClick()
{
    SaveGrid();
}

// Takes the same path as bSaveClick; the choice between a grid file and a GIS export is made in
// the save dialog.
void TFSig::bExportClick()
{
    SaveGrid();
}

void TFSig::SaveGrid()
{
    const GridSaveResult saved =
        SaveGridThroughDialog(table_window_exports_detail::SavedTable(Table),
                              {.owner = Form.Handle(),
                               .title = u"Sauvegarde de la table",
                               .filter = kTableSaveFilter,
                               .folder = InDrawingFolder({}, Drawing).folder,
                               .entries = table_window_exports_detail::kSaveEntries,
                               .htmlTitle = Form.Caption(),
                               .ownFiles = GisFilesOf,
                               .writeOwn = [this](int entry, const std::u16string& path) {
                                   // The entities are gathered in grid row order, and rows without
                                   // one are left out, so a GIS export follows the rows the grid
                                   // holds at that moment.
                                   std::vector<KxHandle> entities;
                                   for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
                                       if (const KxHandle entity = EntityOfRow(row))
                                           entities.push_back(entity);
                                   ExportTableToGis(services_, Layer, entities, entry, path,
                                                    [this](const std::u16string& text) { view_.ShowMessage(text); });
                               }});
    if (const std::u16string told = GridSaveMessage(saved); !told.empty())
        view_.ShowMessage(told);
}

void TFSig::bRecupClick()
{
    platform::FileDialogRequest request;
    request.owner = Form.Handle();
    request.title = u"Récupération d'une table modifiée";
    request.filter = u"Fichier EXCEL (*.XLS;*.XLSX)|*.XLS;*.XLSX";
    const auto chosen = platform::ShowOpenFileDialog(request);
    // A cancelled dialog and a file with another extension both end here without a message. The
    // dialog's filter alone does not guarantee the extension, since a name can be typed.
    if (!chosen || !table_window_exports_detail::IsSheetFile(chosen->path))
        return;
    std::u16string failure;
    if (!platform::forms::ReadSheet(chosen->path, TableRecup, &failure)) {
        view_.ShowMessage(u"Lecture de " + chosen->path + u" impossible : " + failure);
        return;
    }
    ImportXlsRows();
}

// Writes the cells of TableRecup that differ back into the grid and its entities, and returns the
// number of updated rows. Column count and titles are compared before the first write, so a
// refused sheet changes nothing and gives -1, whereas 0 means an accepted sheet with no
// difference.
int TFSig::ImportXlsRows()
{
    if (TableRecup.ColumnCount() != Table.ColumnCount()) {
        view_.ShowMessage(u"Mauvais nombre de colonnes !");
        return -1;
    }
    for (int column = 0; column < Table.ColumnCount(); ++column)
        if (Table.Cell(column, 0) != TableRecup.Cell(column, 0)) {
            view_.ShowMessage(u"Mauvais nom de colonne");
            return -1;
        }
    // A value number of -1 marks a column that must not be written. Column 0 holds the identifier
    // used for matching and keeps -1, as the loop starts at 1.
    std::vector<int> valueNumbers(Table.ColumnCount(), -1);
    for (int column = 1; column < Table.ColumnCount(); ++column)
        valueNumbers[column] = ColumnValueNumber(column);
    // Data rows by the identifier their column 0 shows.
    std::multimap<std::u16string, int> rowsById;
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        rowsById.emplace(Table.Cell(0, row), row);
    int changedRows = 0;
    for (int sheetRow = 0; sheetRow < TableRecup.RowCount(); ++sheetRow) {
        const std::u16string id = TrimBlanks(TableRecup.Cell(0, sheetRow));
        if (id.empty())
            continue;
        // Grid rows that share an identifier all take the sheet row's values. When the sheet
        // repeats an identifier, its later row wins, and a grid row changed by both is counted
        // twice.
        const auto [first, last] = rowsById.equal_range(id);
        for (auto match = first; match != last; ++match) {
            const int row = match->second;
            const KxHandle entity = EntityOfRow(row);
            bool changed = false;
            for (int column = 1; column < Table.ColumnCount(); ++column) {
                // With "A\B" stored, a sheet cell "A" equals the first part and is skipped, so "B"
                // survives. A sheet cell "C" differs, and just "C" is passed on as the new value.
                const std::u16string text(TableRecup.Cell(column, sheetRow));
                // A cell the sheet left as the grid shows it keeps the whole stored value, its
                // other parts included.
                if (!entity || valueNumbers[column] < 0 ||
                    text == GetField(cSIG::GetValue(entity, valueNumbers[column]), 1, u"\\"))
                    continue;
                SetCellValue(column, row, text);
                Table.SetCell(column, row, text);
                changed = true;
            }
            changedRows += changed ? 1 : 0;
        }
    }
    view_.ShowMessage(platform::FormatInteger(changedRows) + u" Lignes mises à jour");
    return changedRows;
}

// Stores a text on the row's entity, not in the grid. A row without an entity or a column without
// a value number is left alone, with no new check either.
void TFSig::SetCellValue(int column, int row, const std::u16string& text)
{
    const KxHandle entity = EntityOfRow(row);
    const int number = ColumnValueNumber(column);
    if (!entity || number < 0)
        return;
    // A cell emptied in the grid must not come back from the entity when the table is shown again.
    if (text.empty())
        cSIG::ClearValue(entity, number);
    else
        cSIG::SetValue(entity, number, text);
    cEnt(entity).Update();
    // The whole column is checked again, not just this cell, because one edit can change the state
    // of others: when one of two "A" cells becomes "B", the remaining "A" is no longer a
    // duplicate.
    if (Controls->ckControle.Checked()) {
        ClearColumnMarkers(column);
        RunChecks(column);
    }
}

// Marks the cells of one column, or of all columns from 1 onward when the column is 0. Markers
// from an earlier run are cleared first, so a corrected cell does not keep its old one.
int TFSig::RunChecks(int column)
{
    using namespace table_window_exports_detail;
    if (column == 0) {
        for (int c = 1; c < Table.ColumnCount(); ++c)
            RunChecks(c);
        return 1;
    }
    ClearColumnMarkers(column);
    const int valueNumber = ColumnValueNumber(column);
    // Counting takes a full pass of its own so that the first of two equal cells is marked as well
    // as the second. Blanks around a text do not make it different.
    std::map<std::u16string, int> counts;
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        ++counts[TrimBlanks(Table.Cell(column, row))];
    WriteLine(report_, u"Colonne " + std::u16string(Table.Cell(column, 0)));
    std::map<int, int> found;
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row) {
        const std::u16string text = TrimBlanks(Table.Cell(column, row));
        const KxHandle entity = EntityOfRow(row);
        // The grid shows a value's first part; the others are on the entity.
        const std::u16string stored =
            entity && valueNumber >= 0 ? cSIG::GetValue(entity, valueNumber) : std::u16string(Table.Cell(column, row));
        // A cell gets one marker, the first that applies: empty, then multiple, then duplicate. If
        // two rows show "A" but one stores "A\B", the count is 2, yet that row is marked multiple
        // and the other duplicate. Empty cells are counted too but are not reported as duplicates
        // of each other.
        int marker = 0;
        if (text.empty())
            marker = kMarkerEmpty;
        else if (stored.find(u'\\') != std::u16string::npos)
            marker = kMarkerMultiple;
        else if (counts[text] > 1)
            marker = kMarkerDuplicate;
        if (!marker)
            continue;
        Table.SetObject(column, row, marker);
        ++found[marker];
        WriteLine(report_,
                  u"  Objet " + std::u16string(Table.Cell(0, row)) + u" : " + FindingText(marker) +
                      (text.empty() ? u"" : u" (" + stored + u")"));
    }
    // Indexing the map for a marker that did not occur yields 0, so the summary line names the
    // three kinds even for a column with no finding.
    std::u16string summary = u" ";
    for (int marker : {kMarkerDuplicate, kMarkerEmpty, kMarkerMultiple})
        summary += u" " + platform::FormatInteger(found[marker]) + u" " + FindingText(marker);
    WriteLine(report_, summary);
    return 1;
}

void TFSig::ClearColumnMarkers(int column)
{
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row)
        Table.SetObject(column, row, 0);
}

// Runs the checks with a report when a temporary folder is available. Having no folder or failing
// to create the file costs only the report: the grid is marked in those cases too.
void TFSig::CheckIntoReport(int column)
{
    using namespace table_window_exports_detail;
    const std::u16string folder = services_ ? services_->TemporaryFolder() : u"";
    // Missing services give an empty folder as well, so past this point services_ is not null and
    // ShowReport can be called on it directly.
    if (folder.empty()) {
        RunChecks(column);
        return;
    }
    const std::u16string path = folder + u"/Controle.TXT";
    {
        // Written anew: an older, longer report leaves nothing behind.
        std::ofstream report(platform::Utf16ToUtf8(path), std::ios::binary | std::ios::trunc);
        if (!report) {
            view_.ShowMessage(u"Création de " + path + u" impossible");
            RunChecks(column);
            return;
        }
        // The stream is local to this block, so report_ must be reset before the block ends or
        // later checks would write through a dangling pointer. Leaving the block also closes the
        // file, which puts the whole text in it before ShowReport is given the path.
        report_ = &report;
        RunChecks(column);
        report_ = nullptr;
    }
    TableView.Repaint();
    if (AskYes(Form, u"On affiche le Rapport ?"))
        services_->ShowReport(path);
}

void TFSig::Colonneencours1Click()
{
    // When the current column is 0, RunChecks takes it as a request for all the value columns.
    const int column = TableView.CurrentColumn();
    CheckIntoReport(column);
    if (column != 0)
        Controls->ckControle.SetChecked(true);
}

void TFSig::outelatable1Click()
{
    CheckIntoReport(0);
    // With the box ticked, later edits are checked again by SetCellValue.
    Controls->ckControle.SetChecked(true);
}

void TFSig::Supprimerlescontrles1Click()
{
    for (int column = 1; column < Table.ColumnCount(); ++column)
        ClearColumnMarkers(column);
    // Unticking matters beyond the display: SetCellValue tests the box, and a ticked one would
    // bring markers back at the next edit.
    Controls->ckControle.SetChecked(false);
}

void TFSig::ckControleClick()
{
    // Ticking the box by hand checks all value columns without a report, as report_ is set only
    // inside CheckIntoReport.
    if (Controls->ckControle.Checked())
        RunChecks(0);
    else
        Supprimerlescontrles1Click();
    TableView.Repaint();
}

// Moves the selection to the next row holding the marker, searching from the row below the
// selected one and taking the leftmost match in a row. The search does not wrap: with no match
// further down, the selection stays where it is.
void TFSig::NextMarkedCell(int marker)
{
    for (int row = TableView.SelectedRow() + 1; row < Table.RowCount(); ++row)
        for (int column = 1; column < Table.ColumnCount(); ++column)
            if (Table.Object(column, row) == marker) {
                TableView.ScrollToMiddle(row);
                TableView.SelectCell(column, row);
                return;
            }
}
