#pragma once
// The KML export settings window "Paramétrage Export KML": one style-table row per row of the
// current take-off, where the user decides how each group of drawn objects becomes KML, the style
// files that keep those settings from one transfer to the next, and the two transfer buttons that
// start the export run. The window edits the take-off rows' KML style in place; the run reads it
// through KmlExportSource.
#include "app/kml/kml_export_source.h"
#include "app/kml/kml_row_dialogs.h"
#include "app/kml/kml_settings_files.h"
#include "app/kml/kml_style_file.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"

#include <memory>
#include <string>
#include <vector>

class cMetre;
class cUnMetre;

// The texts of the label and attribute columns of a row.
std::u16string KmlLabelCellText(const KmlRowStyle& style);
std::u16string KmlAttributeCellText(const KmlRowStyle& style);
// The text shown for a row's kind cell: what it is, how it is transferred and how many objects.
std::u16string KmlRowSummary(const cUnMetre& row, char16_t decimalSeparator);

// The window's controls (KmlSettingsControls), row dialogs (KmlRowDialogs) and style files
// (KmlSettingsFiles) are its own; the style table and the transfer buttons are run here.
class TFKML : public KmlExportSource, public KmlRowDialogs, public KmlSettingsFiles {
public:
    TFKML(platform::Window* owner, cMetre& exported, KmlWindowServices services);
    ~TFKML() override = default;
    TFKML(const TFKML&) = delete;
    TFKML& operator=(const TFKML&) = delete;

    // Shows the window and runs it until it closes.
    void ShowModal();
    // Whether the window went (closed by the user or for want of anything to show).
    bool Closed() const { return closed_; }

    // What showing the window does: the selection kept, the systems listed, the style file opened.
    void FormShow();
    void SelectSystemInList(const std::u16string& name);
    void AdvComboBox1Change();
    void LoadStyleTable();
    // Also after an edit: only the row edited changes.
    void ShowRow(int row);
    void ShowAllRows();
    void cbTypeChange();
    // Only data rows with a take-off row are edited; false for the others.
    bool TableCanEditCell(int column, int row) const;
    platform::forms::CellEditor TableGetEditorType(int column, int row) const;
    // The take-off row takes what its table row shows.
    void TableCellValidate(int column, int row);
    void TableClickCell(int column, int row);
    // The colour selector's choice for the cell it was opened on.
    void aeColorSelect();
    // Font and background of a cell, RGB values or -1 for the grid's own.
    struct CellColours {
        int font = -1;
        int fill = -1;
    };
    CellColours TableGetCellColor(int column, int row) const;
    // The status bar shows what a data cell of columns 1 to 14 is for.
    void TableGridHint(int column, int row);

    // "Affichage": the take-off anew with the grouping chosen.
    void fAffichageClick();
    // The take-off anew with the grouping ticked, and its rows shown with the open file's settings.
    void RecomputeTakeoff();

    // ---- The transfer buttons ----
    void BitBtn3Click();
    void BitBtn2Click();
    void Button3Click();

    // KmlExportSource
    platform::Window* OwnerWindow() const override;
    std::u16string SourceSystemText() const override;
    int StyleRowCount() const override;
    cUnMetre* StyleRowTakeoff(int row) const override { return RowTakeoff(row); }
    bool StyleRowChecked(int row) const override;
    std::u16string StyleRowIconCell(int row) const override;
    cSelect& ShownSelection() override { return shownSelection; }
    void ShowProgress(bool shown, int position, int maximum) override;
    void ShowStatus(std::u16string_view text) override;
    void SetCurrentFile(const std::u16string& file) override { currentFile = file; }
    CommandView& View() override { return *services_.view; }
    GeoConversion::CConversion& Converter() override { return *services_.converter; }
    std::u16string CloudFolder() const override { return services_.cloudFolder ? services_.cloudFolder() : u""; }
    std::u16string IconReferenceFolder() const override;
    std::u16string ChooseCloudFolder() override
    {
        return services_.chooseCloudFolder ? services_.chooseCloudFolder(OwnerWindow()) : CloudFolder();
    }
    std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) override
    {
        return BeginLongWork(services_.longWorks, caption);
    }

    cSelect shownSelection;
    cMetre& takeoff;

private:
    // What each control runs.
    void ConnectControls();
    KxHandle ModelSpace() const;
    void SelectRowObjects(int row);
    void CloseForLackOfDrawing();
    void RunExport(bool selectionOnly);

    bool closed_ = false;
};
