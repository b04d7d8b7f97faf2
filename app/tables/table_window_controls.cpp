/*
 * Builds the file buttons and the check panel of a table window and wires them to a
 * TableWindowCommands. Clicks and grid edits are handed straight to a command, the legend buttons
 * adding the marker they stand for. The one thing handled here is opening the check menu from its
 * button.
 */
#include "app/tables/table_window_controls.h"

#include "platform/ui/window.h"

// The buttons take their panel's handle while they are constructed, so each panel must stay
// declared ahead of its children in the struct.
TableWindowControls::TableWindowControls(platform::Window* form, platform::forms::StringGrid& table,
                                         TableWindowCommands& commands)
    : panTop(u"panTop", form),
      bSave(u"bSave", panTop.Handle(), u"Sauvegarde"),
      bExport(u"bExport", panTop.Handle(), u"Export"),
      bRecup(u"bRecup", panTop.Handle(), u"Recup XLS"),
      panControle(u"panControle", form),
      ckControle(u"ckControle", panControle.Handle(), u"Contrôles actifs"),
      bControle(u"bControle", panControle.Handle(), u"Contrôles"),
      panDoublon(u"panDoublon", panControle.Handle(), u"Doublon"),
      panNul(u"panNul", panControle.Handle(), u"Val Nulle "),
      panMultiple(u"panMultiple", panControle.Handle(), u"Val Multiples")
{
    panTop.SetAlign(platform::forms::Align::Top);
    panTop.SetHeight(41);
    panControle.SetAlign(platform::forms::Align::Bottom);
    panControle.SetHeight(41);
    panControle.Show(false);
    // The save, export and update buttons take their places in the window's top row.
    int left = 8;
    // The cast gives the list a single element type; a CheckBox pointer beside Button pointers
    // would not deduce.
    for (platform::forms::Button* button :
         {static_cast<platform::forms::Button*>(&ckControle), &bControle, &panDoublon, &panNul, &panMultiple}) {
        // The lefts run 8, 124, 240, 356, 472: 110 wide plus a gap of 6. Top 8 and height 25 leave
        // 8 below in the 41-high panel.
        button->SetBounds(left, 8, 110, 25);
        left += 116;
    }
    // The handlers hold commands by reference, so it must outlive these controls and the grid's
    // edit handler.
    bSave.OnClick = [&commands] { commands.bSaveClick(); };
    bExport.OnClick = [&commands] { commands.bExportClick(); };
    bRecup.OnClick = [&commands] { commands.bRecupClick(); };
    ckControle.OnClick = [&commands] { commands.ckControleClick(); };
    // "Supprimer les contrôles" is reached by unticking the box.
    controleMenu.Add(
        {u"Colonneencours1", u"Colonne en cours", nullptr, [&commands] { commands.Colonneencours1Click(); }});
    controleMenu.Add({u"outelatable1", u"Toutes les colonnes", nullptr, [&commands] { commands.outelatable1Click(); }});
    // Captures this, so the struct must stay at its address once built.
    bControle.OnClick = [this] {
        // Under the button, in screen coordinates.
        const platform::Rect bounds = bControle.Bounds();
        controleMenu.Popup(platform::ClientToScreen(panControle.Handle(), {bounds.left, bounds.bottom}),
                           bControle.Handle());
    };
    panDoublon.OnClick = [&commands] { commands.NextMarkedCell(kTableMarkerDuplicate); };
    panNul.OnClick = [&commands] { commands.NextMarkedCell(kTableMarkerEmpty); };
    panMultiple.OnClick = [&commands] { commands.NextMarkedCell(kTableMarkerMultiple); };
    table.OnCellEdited = [&commands](int column, int row, const std::u16string& text) {
        commands.SetCellValue(column, row, text);
    };
}
