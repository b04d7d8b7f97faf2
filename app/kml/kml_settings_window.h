#pragma once
// The KML export settings window "Paramétrage Export KML": one style-table row per row of the
// current take-off, where the user decides how each group of drawn objects becomes KML, the style
// files that keep those settings from one transfer to the next, and the two transfer buttons that
// start the export run. The window edits the take-off rows' KML style in place; the run reads it
// through KmlExportSource.
#include "app/kml/kml_export_source.h"
#include "app/kml/kml_settings_controls.h"
#include "app/kml/kml_style_file.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class cMetre;
class cUnMetre;
namespace GeoConversion {
class CConversion;
}

// What the window uses of the program around it.
struct KmlWindowServices {
    std::function<KxHandle()> drawing;               // the current view's drawing
    std::function<void()> redraw;                    // the current view
    GeoConversion::CConversion* converter = nullptr; // the current view's own
    std::function<std::u16string()> generalFolder;   // holds the style files
    std::function<void()> loadCloudFolder;           // the shared folder from the settings
    // Shows the layer's attribute-table window when hidden, hides it when shown.
    std::function<void(KxHandle layer)> toggleLayerTable;
    // The distinct values of an attribute column (from 1) of the layer's table.
    std::function<std::vector<std::u16string>(KxHandle layer, int column)> layerColumnValues;
    std::function<void(cMetre&)> showTakeoff; // the take-off window ("Metre")
    // The export run, for every object or for the selection only; false when nothing was written.
    std::function<bool(KmlExportSource&, bool selectionOnly)> runExport;
    CommandView* view = nullptr; // what the export run works in
    std::function<std::u16string()> cloudFolder;
    // The user's choice of another shared folder, which answers the folder then current.
    std::function<std::u16string(platform::Window* owner)> chooseCloudFolder;
};

// The default style file of the general folder.
inline constexpr char16_t kDefaultStyleFile[] = u"KML.Kni";
// The file's name without its folder.
std::u16string FileTitle(const std::u16string& path);
// The path with its extension, if any, replaced by ".KNI"; one that is ".KNI" in any case stays.
std::u16string WithKniExtension(const std::u16string& path);

// A table column's title and width.
struct KmlColumnTitle {
    const char16_t* header;
    int width;
};
// The view's grid emptied to that many rows, the first one the columns' titles.
void ResetKmlGrid(platform::forms::StringGridView& view, std::span<const KmlColumnTitle> titles, int rows);

// The texts of the label and attribute columns of a row.
std::u16string KmlLabelCellText(const KmlRowStyle& style);
std::u16string KmlAttributeCellText(const KmlRowStyle& style);
// The text shown for a row's kind cell: what it is, how it is transferred and how many objects.
std::u16string KmlRowSummary(const cUnMetre& row);

// The window's controls are its own (KmlSettingsControls); what they run is here.
class TFKML : public KmlExportSource, public KmlSettingsControls {
public:
    TFKML(platform::Window* owner, cMetre& takeoff, KmlWindowServices services);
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
    void ShowRow(int row);
    // The row shown again after an edit, with the rows that share its kind code.
    void RowChanged(int row);
    void ShowAllRows();
    void cbTypeChange();
    cUnMetre* RowTakeoff(int row) const;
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

    // ---- The row dialogs (kml_settings_window_dialogs.cpp) ----
    void FillAttributeList(int row);
    void AddMeasureItems(int row);
    void FillLabelList(int row);
    void cbAttChange();
    void cbLibChange();
    void ckToutClick();
    void aeLibFixeChange();
    void EditAttributes(int row);
    void EditLabel(int row);
    void EditSupplements(int row);
    void bColorierClick();
    void inpColorierDialogCreated();
    void cbAttColorierChange();
    void ShowColouringRow(int row);
    void StoreColouring();
    void TableColorierClickCell(int column, int row);
    void TableColorierGridHint(int column, int row);
    void aeColColSelect();

    // ---- Style files (kml_settings_window_files.cpp) ----
    void fOuvrirClick();
    void fSaveAsClick();
    void fSauveClick();
    void fAffichageClick();
    void lbKNIClick();
    void SaveStyleFile(const std::u16string& fileName);
    void RecomputeTakeoff();
    const KmlStyleFile& StyleFile() const { return *styleFile; }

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
    std::u16string ChooseCloudFolder() override
    {
        return services_.chooseCloudFolder ? services_.chooseCloudFolder(OwnerWindow()) : CloudFolder();
    }

    std::unique_ptr<KmlStyleFile> styleFile;
    std::u16string currentFile;
    cSelect shownSelection;
    cMetre& takeoff;
    int editColumn = 0, editRow = 0; // the cell whose colour selector is open

private:
    // What each control runs.
    void ConnectControls();
    KxHandle Drawing() const;
    KxHandle ModelSpace() const;
    void SelectRowObjects(int row);
    void SetSwatch(platform::forms::StringGrid& grid, int column, int row, int colour);
    // Opens the colour selector over a cell of the view, on the cell's colour; its choice goes to
    // that cell (editColumn, editRow).
    void OpenColourSelector(ColourSelector& selector, platform::forms::StringGridView& view, int column, int row);
    // Lists the block's attribute tags, or nothing for none.
    static void ListTags(KxHandle block, std::vector<std::u16string>& tags);
    void FillNameList(int row, bool nearby, const std::u16string& block, std::vector<std::u16string>& names) const;
    // The names a row dialog lists (FillNameList); its nearby-block controls show only for a row
    // whose layer has no table.
    std::vector<std::u16string> DialogNames(int row, platform::forms::Control& nearbyBox, platform::forms::Control& blocks,
                                            bool nearby, const std::u16string& block) const;
    // The block chosen in the list, "<aucun>" when it lists none; the block's tags are listed
    // (listTags) when the row takes them from a nearby block.
    void SelectNearbyBlock(platform::forms::ComboBox& blocks, const std::u16string& block, bool nearby,
                           void (TFKML::*listTags)());
    // The attribute tags of the block chosen in a block list.
    std::vector<std::u16string> TagsOfChosenBlock(const platform::forms::ComboBox& blocks) const;
    void FillKniList();
    void CloseForLackOfDrawing();
    void RunExport(bool selectionOnly);

    KmlWindowServices services_;
    TaggedLines attributeBlocks_; // "<aucun>", then the blocks that carry attributes
    bool closed_ = false;
    int colouringRow_ = 0; // the style-table row whose colouring the dialog edits
};
