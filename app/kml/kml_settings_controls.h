#pragma once
// The controls of the KML settings window "Paramétrage Export KML", made and laid out once: its tool
// bar and system and type lists along the top, the style table, the bottom bar with its transfer
// buttons, and the bodies of its dialogs, hidden between runs. What they run is the window's to
// wire (kml_settings_window.h).
#include "app/tables/colour_selector.h"

#include "platform/forms/action.h"
#include "platform/forms/button.h"
#include "platform/forms/check_list_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"
#include "platform/forms/tool_bar.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class cUnMetre;

// A dialog body that tells when one of its plain edits changes.
class KmlDialogPanel : public platform::forms::Panel {
public:
    using Panel::Panel;
    std::function<void(platform::Window* edit)> OnEditChange;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
};

// Label of the type filter items; "Tous" shows every row.
inline constexpr const char16_t* kKmlTypeFilters[] = {u"Tous", u"Contours", u"Lignes", u"Textes", u"Symboles/Points"};

// A table column's title and width.
struct KmlColumnTitle {
    const char16_t* header;
    int width;
};
// The view's grid emptied to that many rows, the first one the columns' titles.
void ResetKmlGrid(platform::forms::StringGridView& view, std::span<const KmlColumnTitle> titles, int rows);

struct KmlSettingsControls {
    // Style-table columns.
    enum Column {
        kKind,
        kLayer,
        kStyle,
        kKeyWidth,
        kKeyColour,
        kOk,
        kVisible,
        kLabel,
        kLineColour,
        kLineWidth,
        kFill,
        kOpacity,
        kMore,
        kAttributes,
        kIcon,
        kColumnCount
    };
    // Colouring-table columns.
    enum ColouringTableColumn { kcValue, kcChecked, kcLineColour, kcWidth, kcFill, kcOpacity, kcIcon, kcColumnCount };

    // The form is owned by the owner window.
    explicit KmlSettingsControls(platform::Window* owner);
    ~KmlSettingsControls();
    KmlSettingsControls(const KmlSettingsControls&) = delete;
    KmlSettingsControls& operator=(const KmlSettingsControls&) = delete;

    // Runs an input dialog with the panel as its body: 1 confirmed, 2 cancelled, or a button's own.
    int RunPanel(platform::forms::Panel& panel, const std::u16string& title, const std::u16string& instruction,
                 std::vector<platform::forms::TaskButton> buttons = {});

    // The take-off row a style-table row shows; none for the title row or a row without one.
    cUnMetre* RowTakeoff(int row) const;
    // The style-table rows down to the last one that shows a take-off row.
    int ShownRowCount() const;
    // Whether the row's "Ok" box is ticked: its objects are transferred.
    bool RowTicked(int row) const;
    // A colour cell: the colour kept as the cell's object, the text empty.
    static void SetSwatch(platform::forms::StringGrid& grid, int column, int row, int colour);
    // Opens the colour selector over a cell of the view, on the cell's colour; its choice goes to
    // that cell (editColumn, editRow).
    void OpenColourSelector(ColourSelector& selector, platform::forms::StringGridView& view, int column, int row);
    void ShowStatusText(std::u16string_view text);

    int editColumn = 0, editRow = 0; // the cell whose colour selector is open

    platform::forms::Form Form;
    platform::forms::Panel panTop;
    platform::forms::ToolBar tbTable;
    platform::forms::Action fOuvrir, fSauve, fSaveAs, fAffichage;
    platform::forms::ComboBox cbSysSource;
    platform::forms::ComboBox cbType;
    platform::forms::Panel panBottom;
    platform::Window* Label1 = nullptr;
    platform::forms::ProgressBar Jauge;
    platform::forms::Button Button3, BitBtn2, BitBtn3, bFermer;
    platform::forms::StatusBar stBar;
    // The tooltip that tells each control's purpose.
    platform::Window* hints = nullptr;
    platform::forms::StringGrid Table{1, 5};
    platform::forms::StringGridView TableView;
    ColourSelector aeColor;

    // Bodies of the input dialogs, hidden between runs.
    platform::forms::Panel panAtt;
    platform::forms::CheckBox ckTout;
    platform::forms::CheckListBox cklAtt;
    platform::forms::CheckBox ckProche;
    platform::forms::ComboBox cbAtt;
    KmlDialogPanel panLib;
    platform::forms::ComboBox lbLib;
    platform::forms::CheckBox ckLibProche;
    platform::forms::ComboBox cbLib;
    platform::Window* aeLibFixe = nullptr;
    platform::forms::Panel panPlus;
    platform::forms::CheckBox ck3D, ckSol, ckModePlus;
    platform::Window* aeRelatif = nullptr;
    platform::Window* aeNomCalque = nullptr;
    platform::forms::Button bColorier;
    platform::forms::Panel panColorier;
    platform::forms::ComboBox cbAttColorier;
    platform::forms::StringGrid TableColorier{1, 1};
    platform::forms::StringGridView TableColorierView;
    ColourSelector aeColCol;
    platform::forms::Panel panKNI;
    platform::Window* Label2 = nullptr;
    platform::forms::ComboBox lbKNI;
    platform::Window* aeKNI = nullptr;
    platform::forms::Panel panAffiche;
    platform::forms::CheckBox ckLigne, ckEpaisseur, ckCouleur;

private:
    void LayOutBars();
    void LayOutDialogPanels();
    void AddHint(platform::Window* control, std::u16string_view hint);
    // The bottom bar's buttons at its right edge, its name and progress bar in the room left.
    void PlaceBottomControls();
};
