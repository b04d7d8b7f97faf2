#pragma once
// The table window's file and check controls: the save and export buttons (the grid as CSV,
// workbook, RTF, text or HTML file, the layer's table as MIF/MID or shapefile), the update of the table from a sheet edited outside the program,
// and the check panel, whose findings (duplicate, empty and multiple values) are marked in the grid
// and listed in the report "Controle.TXT".
#include "platform/forms/button.h"
#include "platform/forms/control.h"
#include "platform/forms/menus.h"

#include <string>

class TFSig;

// Where the checks report is written and how it is shown; the shell installs its temporary folder
// and the desktop's viewer. Without a folder the checks mark the grid and write no report.
using TableReportFolder = std::u16string (*)();
using TableReportViewer = void (*)(const std::u16string& file);
void SetTableReportPlace(TableReportFolder folder, TableReportViewer viewer);

// The save dialog's entries, in order: each names the extension its files get.
inline constexpr char16_t kTableSaveFilter[] =
    u"Fichiers CSV (*.CSV)|*.CSV|Fichier EXCEL (*.XLSX)|*.XLSX|Fichier WORD (*.DOC)|*.DOC|Fichier Texte "
    u"(*.TXT)|*.TXT|Fichier HTML (*.HTM)|*.HTM|MAPINFO MIF-MID (*.MIF)|*.MIF|Shape File (*.SHP)|*.SHP";

struct TableWindowControls {
    explicit TableWindowControls(TFSig& window);

    platform::forms::Panel panTop;
    platform::forms::Button bSave;
    platform::forms::Button bExport;
    platform::forms::Button bRecup;
    // Hidden at creation; shown while a window made by the layer manager is active.
    platform::forms::Panel panControle;
    platform::forms::CheckBox ckControle;
    platform::forms::Button bControle;
    platform::forms::PopupMenu controleMenu;
    platform::forms::Button panDoublon;
    platform::forms::Button panNul;
    platform::forms::Button panMultiple;
};
