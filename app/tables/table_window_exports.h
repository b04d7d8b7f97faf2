#pragma once
// The table window's files and checks: the grid saved as CSV, workbook, RTF, text or HTML file, the
// layer's table exported as MIF/MID or shapefile, the update of the table from a sheet edited
// outside the program, and the checks whose findings (duplicate, empty and multiple values) are
// marked in the grid and listed in the report "Controle.TXT". Their buttons are
// TableWindowControls.
#include "app/tables/table_window_controls.h"

#include <string>

// Where the checks report is written and how it is shown; the shell installs its temporary folder
// and the desktop's viewer in the program's context. Without a folder the checks mark the grid and
// write no report.
using TableReportFolder = std::u16string (*)();
using TableReportViewer = void (*)(const std::u16string& file);
void SetTableReportPlace(TableReportFolder folder, TableReportViewer viewer);

// The save dialog's entries, in order: each names the extension its files get.
inline constexpr char16_t kTableSaveFilter[] =
    u"Fichiers CSV (*.CSV)|*.CSV|Fichier EXCEL (*.XLSX)|*.XLSX|Fichier WORD (*.DOC)|*.DOC|Fichier Texte "
    u"(*.TXT)|*.TXT|Fichier HTML (*.HTM)|*.HTM|MAPINFO MIF-MID (*.MIF)|*.MIF|Shape File (*.SHP)|*.SHP";
