/*
 * Builds the settings window once and gives the classes above it one way to reach its table rows,
 * dialogs and colour cells. The constructor creates each control under its parent, then places the
 * bars and after them the dialog bodies, in that order, since the bodies use the tooltip window
 * the bars' step makes. Afterwards RunPanel lends a hidden body to an input dialog, and the caller
 * fills its fields before and reads them after. Style-table rows lead back to take-off rows
 * through a pointer kept in a cell, and the last cell whose colour selector opened is remembered
 * in editColumn and editRow.
 */
#include "app/kml/kml_settings_controls.h"

#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <algorithm>

using platform::forms::Align;

namespace kml_settings_controls_detail {

// The widths the table's name and the progress bar have when the window leaves them room.
constexpr int kLabelWidth = 300, kGaugeWidth = 200;

// A caption beside a field, and a one-line edit.
platform::Window* Label(platform::Window* parent, std::u16string_view text, int x, int y, int width)
{
    // The caption is a child window, so it goes when its parent does and the destructor has
    // nothing to do for it.
    return platform::CreateWindow({platform::control_class::Static, text,
                                   platform::style::Child | platform::style::Visible, 0, x, y, width, 20, parent, 0});
}

// There is no wrapper object behind such an edit: callers keep the raw window and read or set its
// text through the platform functions. It takes part in the tab order, which a caption does not.
platform::Window* EditField(platform::Window* parent, int x, int y, int width)
{
    return platform::CreateWindow(
        {platform::control_class::Edit, u"",
         platform::style::Child | platform::style::Visible | platform::style::TabStop | platform::style::Border, 0, x,
         y, width, 22, parent, 0});
}

} // namespace kml_settings_controls_detail

using namespace kml_settings_controls_detail;

// Members are built in the order the header declares them, whatever this list says. Each parent
// must therefore stay declared before its children, and each grid before the view that is given
// it: Form, then panBottom, then Jauge.
KmlSettingsControls::KmlSettingsControls(platform::Window* owner)
    : Form(u"FKML", u"Paramétrage Export KML", 954, 684, owner),
      panTop(u"panTop", Form.Handle()),
      tbTable(u"tbTable", panTop.Handle(), u"Table"),
      fOuvrir({.name = u"fOuvrir", .caption = u"Ouvrir", .hint = u"Ouvrir une table"}),
      fSauve({.name = u"fSauve", .caption = u"Enregistrer", .hint = u"Enregistrer la table en cours"}),
      fSaveAs({.name = u"fSaveAs", .caption = u"Enregistrer sous", .hint = u"Enregistrer sous "}),
      fAffichage({.name = u"fAffichage", .caption = u"Affichage"}),
      cbSysSource(u"cbSysSource", panTop.Handle()),
      cbType(u"cbType", panTop.Handle()),
      panBottom(u"panBottom", Form.Handle()),
      Jauge(u"Jauge", panBottom.Handle()),
      Button3(u"Button3", panBottom.Handle(), u"Metre"),
      BitBtn2(u"BitBtn2", panBottom.Handle(), u"Transfert sélection"),
      BitBtn3(u"BitBtn3", panBottom.Handle(), u"Transfert"),
      bFermer(u"bFermer", panBottom.Handle(), u"Fermer"),
      stBar(u"stBar", Form.Handle()),
      TableView(u"Table", Form.Handle(), Table),
      aeColor(u"aeColor", TableView.Handle()),
      panAtt(u"panAtt", Form.Handle()),
      ckTout(u"ckTout", panAtt.Handle(), u"Tout/Aucun"),
      cklAtt(u"cklAtt", panAtt.Handle()),
      ckProche(u"ckProche", panAtt.Handle(), u"Attribut proche"),
      cbAtt(u"cbAtt", panAtt.Handle()),
      panLib(u"panLib", Form.Handle()),
      lbLib(u"lbLib", panLib.Handle()),
      ckLibProche(u"ckLibProche", panLib.Handle(), u"Attribut proche"),
      cbLib(u"cbLib", panLib.Handle()),
      panPlus(u"panPlus", Form.Handle()),
      ck3D(u"ck3D", panPlus.Handle(), u"mode 3D"),
      ckSol(u"ckSol", panPlus.Handle(), u"Etendre au Sol"),
      ckModePlus(u"ckModePlus", panPlus.Handle(), u"Mode +"),
      bColorier(u"bColorier", panPlus.Handle(), u"Colorier suivant valeur d'un champ"),
      panColorier(u"panColorier", Form.Handle()),
      cbAttColorier(u"cbAttColorier", panColorier.Handle()),
      TableColorierView(u"TableColorier", panColorier.Handle(), TableColorier),
      aeColCol(u"aeColCol", TableColorierView.Handle()),
      panKNI(u"panKNI", Form.Handle()),
      lbKNI(u"lbKNI", panKNI.Handle()),
      panAffiche(u"panAffiche", Form.Handle()),
      ckLigne(u"ckLigne", panAffiche.Handle(), u"Par type de ligne"),
      ckEpaisseur(u"ckEpaisseur", panAffiche.Handle(), u"Par épaisseur de trait"),
      ckCouleur(u"ckCouleur", panAffiche.Handle(), u"Par couleur de trait")
{
    // Must come before LayOutDialogPanels, which adds hints to the tooltip window created here.
    LayOutBars();
    LayOutDialogPanels();
}

KmlSettingsControls::~KmlSettingsControls()
{
    // Runs before the members are destroyed, so the tooltip goes while the form it was created for
    // still exists.
    platform::DestroyWindow(hints);
}

int KmlSettingsControls::RunPanel(platform::forms::Panel& panel, const std::u16string& title,
                                  const std::u16string& instruction, std::vector<platform::forms::TaskButton> buttons)
{
    // The dialog borrows the panel by address for the length of the run. What the user entered is
    // then read from the panel's own fields, as the answer alone says only which button ended the
    // dialog.
    platform::forms::InputDialog dialog{title, instruction, u""};
    dialog.custom = &panel;
    dialog.buttons = std::move(buttons);
    return dialog.Run(Form.Handle());
}

void KmlSettingsControls::AddHint(platform::Window* control, std::u16string_view hint)
{
    // The hint covers the size the control has at this moment, so give a control its bounds before
    // its hint. The bottom buttons may still move afterwards: the area is counted from the
    // control's own corner and their size stays the same.
    const platform::Rect box = platform::GetClientRect(control);
    platform::ToolTipAddTool(hints, control, 0, {0, 0, box.right, box.bottom}, hint, false);
}

void KmlSettingsControls::LayOutBars()
{
    panTop.SetBounds(0, 0, 954, 30);
    panTop.SetAlign(Align::Top);
    tbTable.SetBounds(0, 2, 330, platform::forms::ToolBar::kHeight);
    tbTable.AddButton(fOuvrir);
    tbTable.AddButton(fSauve);
    tbTable.AddButton(fSaveAs);
    tbTable.AddSeparator();
    tbTable.AddButton(fAffichage);
    Label(panTop.Handle(), u"Système de Coordonnées ", 372, 6, 148);
    cbSysSource.SetBounds(520, 4, 245, 300);
    Label(panTop.Handle(), u"Types  ", 772, 6, 45);
    cbType.SetBounds(817, 4, 130, 200);
    for (const char16_t* filter : kKmlTypeFilters)
        cbType.Add(filter, 0);
    // Items were added in the order of kKmlTypeFilters, so index 0 is "Tous" and the window opens
    // on that filter.
    cbType.SetItemIndex(0);

    stBar.SetPanels({{.width = 954}});
    // The heights add up to the form's 684: the status bar runs from 664 for 20, and the bottom
    // bar from 624 for 40 ends where it begins.
    stBar.SetBounds(0, 664, 954, 20);
    stBar.SetAlign(Align::Bottom);
    panBottom.SetBounds(0, 624, 954, 40);
    panBottom.SetAlign(Align::Bottom);
    Label1 = Label(panBottom.Handle(), u"Table ...", 8, 10, kLabelWidth);
    platform::FontSpec bold;
    bold.height = -14;
    bold.weight = 700;
    platform::SetWindowFont(Label1, platform::Font(bold));
    Jauge.SetBounds(8 + kLabelWidth + 12, 12, kGaugeWidth, 16);
    Jauge.Show(false);
    // The left of 0 is only provisional here and for the next three buttons; PlaceBottomControls
    // sets it from their widths. Hidden or not, this button keeps its place in the row.
    Button3.SetBounds(0, 8, 60, 24);
    Button3.Show(false);
    BitBtn2.SetBounds(0, 8, 130, 24);
    BitBtn3.SetBounds(0, 8, 100, 24);
    bFermer.SetBounds(0, 8, 90, 24);
    bFermer.OnClick = [this] { Form.Close(); };
    hints = platform::CreateToolTip(Form.Handle());
    AddHint(BitBtn2.Handle(), u"Transfert de la sélection en cours");
    AddHint(BitBtn3.Handle(), u"Transfert du dessin dans fichier KML");
    // Set once the label, the gauge and the buttons exist, since the handler moves them all. The
    // bar already had its bounds by then, hence the direct call that follows.
    panBottom.OnResize = [this] { PlaceBottomControls(); };
    PlaceBottomControls();

    // The table takes the room the aligned bars leave, which Realign works out at the end, when
    // every bar has its side.
    TableView.SetAlign(Align::Client);
    // Sorting is refused because rows are addressed by number, editRow for one: a sort would leave
    // such a number pointing at another row.
    TableView.OnCanSort = [](int) { return false; };
    TableView.options.checkBoxesDrawn = true;
    aeColor.Show(false);
    Form.Realign();
}

void KmlSettingsControls::PlaceBottomControls()
{
    // The buttons keep to the right edge, whatever the window's width.
    int right = panBottom.ClientWidth() - 8;
    // Placed from right to left, so the first in this list sits at the edge. To add a button,
    // insert it here; the name and the gauge give way by themselves.
    for (platform::forms::Button* button : {&bFermer, &BitBtn3, &BitBtn2, &Button3}) {
        // At a client width of 954, right starts at 946: bFermer goes to 856, BitBtn3 to 746,
        // BitBtn2 to 606 and Button3 to 536, which leaves right at 526.
        right -= button->Width();
        button->SetLeft(right);
        right -= 10;
    }
    // The table's name and the progress bar take what room is left of them, never covering one.
    const int labelWidth = std::clamp(right - 8, 0, kLabelWidth);
    // With right at 526 the name has its full 300 and the gauge starts at 320 with its full 200.
    // At a client width of 500, right ends at 72: the name shrinks to 64, the gauge would start at
    // 84 and its width, 72 - 84, is clamped to 0.
    platform::MoveWindow(Label1, 8, 10, labelWidth, 20);
    const int gaugeLeft = 8 + labelWidth + 12;
    platform::MoveWindow(Jauge.Handle(), gaugeLeft, 12, std::clamp(right - gaugeLeft, 0, kGaugeWidth), 16);
}

void KmlSettingsControls::LayOutDialogPanels()
{
    // The list's type is spelled out because panLib is a KmlDialogPanel: with mixed pointer types
    // the compiler could not deduce one.
    for (platform::forms::Panel* panel :
         std::initializer_list<platform::forms::Panel*>{&panAtt, &panLib, &panPlus, &panColorier, &panKNI, &panAffiche})
        panel->Show(false);

    panAtt.SetBounds(0, 0, 320, 300);
    ckTout.SetBounds(4, 4, 150, 20);
    cklAtt.SetBounds(4, 28, 310, 210);
    ckProche.SetBounds(4, 244, 150, 20);
    cbAtt.SetBounds(160, 242, 150, 200);

    panLib.SetBounds(0, 0, 320, 300);
    lbLib.SetBounds(4, 4, 310, 200);
    ckLibProche.SetBounds(4, 210, 150, 20);
    cbLib.SetBounds(160, 208, 150, 200);
    aeLibFixe = EditField(panLib.Handle(), 4, 240, 310);
    platform::SetEditEmptyHint(aeLibFixe, u"Libellé fixe");

    panPlus.SetBounds(0, 0, 340, 190);
    ck3D.SetBounds(4, 4, 150, 20);
    ckSol.SetBounds(4, 28, 150, 20);
    Label(panPlus.Handle(), u"Relatif /Sol ", 4, 56, 100);
    aeRelatif = EditField(panPlus.Handle(), 110, 54, 100);
    ckModePlus.SetBounds(220, 56, 100, 20);
    Label(panPlus.Handle(), u"Nom du calque", 4, 88, 100);
    aeNomCalque = EditField(panPlus.Handle(), 110, 86, 220);
    bColorier.SetBounds(4, 124, 326, 26);
    const std::pair<platform::Window*, const char16_t*> plusHints[] = {
        {ck3D.Handle(), u"Tracé des altitudes suivant mode, relatif=0 Z absolu"},
        {ckSol.Handle(), u"Trace des ligne de rappel de chaque vers le sol"},
        {aeRelatif, u"donnez l'altitude au dessus du sol, ou 0 pour Z absolu"},
        {ckModePlus.Handle(), u"Cochez la case pour ajouter le Z du point a l'élévation "},
        {aeNomCalque, u"Change le nom du layer dans le fichier de sortie"},
        {bColorier.Handle(), u"Table des couleurs /icone suivant les valeurs d'un champ"},
    };
    // Runs after the bounds above are set, since AddHint measures each control.
    for (const auto& [control, hint] : plusHints)
        AddHint(control, hint);

    panColorier.SetBounds(0, 0, 400, 320);
    Label(panColorier.Handle(), u"Champ", 4, 6, 60);
    cbAttColorier.SetBounds(70, 4, 200, 200);
    AddHint(cbAttColorier.Handle(), u"Sélectionnez un champ");
    TableColorierView.SetBounds(4, 32, 390, 280);
    TableColorierView.OnCanSort = [](int) { return false; };
    TableColorierView.options.checkBoxesDrawn = true;
    // The two colour columns are painted with the colour SetSwatch keeps as the cell's object. The
    // title row and the other columns answer -1, so their objects are never taken for a colour.
    TableColorierView.OnGetCellFill = [this](int column, int row) {
        return (column == kcLineColour || column == kcFill) && row > 0
            ? static_cast<int>(TableColorier.Object(column, row))
            : -1;
    };
    TableColorier.OnGetEditorType = [](int column, int) {
        using platform::forms::CellEditor;
        return column == kcChecked                     ? CellEditor::CheckBox
            : column == kcWidth || column == kcOpacity ? CellEditor::PositiveNumeric
                                                       : CellEditor::Normal;
    };
    aeColCol.Show(false);

    panKNI.SetBounds(0, 0, 320, 260);
    Label2 = Label(panKNI.Handle(), u"", 4, 4, 310);
    lbKNI.SetBounds(4, 28, 310, 200);
    aeKNI = EditField(panKNI.Handle(), 4, 230, 310);

    panAffiche.SetBounds(0, 0, 260, 80);
    ckLigne.SetBounds(4, 4, 250, 20);
    // Only the line type is ticked to begin with. Opening a style file replaces all three ticks
    // with the grouping read from it.
    ckLigne.SetChecked(true);
    ckEpaisseur.SetBounds(4, 28, 250, 20);
    ckCouleur.SetBounds(4, 52, 250, 20);
}

void KmlDialogPanel::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // For a command message lparam carries the window of the control that sent it, which lets one
    // handler tell several edits apart. The callback is tested first because calling an empty
    // std::function throws.
    if (kind == platform::Message::Command && platform::CommandCode(wparam) == platform::notify::EditChange &&
        OnEditChange)
        OnEditChange(reinterpret_cast<platform::Window*>(lparam));
}

void KmlSettingsControls::OpenColourSelector(ColourSelector& selector, platform::forms::StringGridView& view,
                                             int column, int row)
{
    // Recorded before the selector opens, so that whoever handles its choice knows which cell to
    // change. Both tables share this pair, and the next opening overwrites it.
    editColumn = column;
    editRow = row;
    selector.SetColour(static_cast<int>(view.Grid().Object(column, row)));
    // The left edge is the sum of the widths before the column: with columns of 60 and 90, column
    // 2 starts at 150.
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += view.ColumnWidth(c);
    // Slot 0 is the title row, so the first row in view lies in slot 1. With TopRow at 5, row 7
    // gives slot 3; row 3, scrolled out above, would give -1 and is held at 0.
    const int top = std::max(0, row - view.TopRow() + 1) * platform::forms::StringGridView::kRowHeight;
    selector.SetBounds(left, top, 120, 300);
    selector.Show(true);
    // Its palette comes down at once; closed, with a colour chosen or not, it leaves the cells free.
    selector.OnCloseUp = [&selector] { selector.Show(false); };
    // Comes last, when the selector is placed, visible and has its closing handler.
    selector.DropDown();
}

cUnMetre* KmlSettingsControls::RowTakeoff(int row) const
{
    // The pointer is stored as an integer in the kind cell's object, and an object of 0 reads as
    // no take-off row. The table does not own what it points to, so do not keep the result across
    // a recomputation of the take-off.
    return row >= 1 ? reinterpret_cast<cUnMetre*>(Table.Object(kKind, row)) : nullptr;
}

int KmlSettingsControls::ShownRowCount() const
{
    // Starts from the last row, the title left out, and steps back over rows without a take-off
    // row. With 6 rows and take-offs in 1 to 3 it goes 5, 4, 3; with none it ends at 0. An empty
    // row between filled ones still counts.
    int count = Table.RowCount() - 1;
    while (count > 0 && !RowTakeoff(count))
        --count;
    return count;
}

bool KmlSettingsControls::RowTicked(int row) const
{
    // The tick lives in the cell's text, so writing any other text there unticks the row.
    return Table.Cell(kOk, row) == platform::forms::StringGrid::kChecked;
}

void KmlSettingsControls::SetSwatch(platform::forms::StringGrid& grid, int column, int row, int colour)
{
    grid.SetObject(column, row, colour);
    grid.SetCell(column, row, u"");
}

void KmlSettingsControls::ShowStatusText(std::u16string_view text)
{
    // LayOutBars gives the bar a single panel, number 0.
    stBar.SetPanelText(0, text);
    stBar.Repaint();
}

void ResetKmlGrid(platform::forms::StringGridView& view, std::span<const KmlColumnTitle> titles, int rows)
{
    // The row count includes the title row, so it must be at least 1, and 1 leaves the titles
    // alone. The column count is taken from the titles, which keeps the loop's index within them.
    platform::forms::StringGrid& grid = view.Grid();
    grid.Clear();
    grid.SetColumnCount(static_cast<int>(titles.size()));
    grid.SetRowCount(rows);
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        grid.SetCell(column, 0, titles[column].header);
        view.SetColumnWidth(column, titles[column].width);
    }
}
