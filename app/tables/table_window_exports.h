#pragma once
// The table window's files and checks: the grid saved as CSV, workbook, RTF, text or HTML file, the
// layer's table exported as MIF/MID or shapefile, the update of the table from a sheet edited
// outside the program, and the checks whose findings (duplicate, empty and multiple values) are
// marked in the grid and listed in the report "Controle.TXT" of the temporary folder the table
// windows' services give (none: the checks only mark the grid). Their buttons are
// TableWindowControls.
#include "app/tables/table_window_controls.h"

#include <string>

// The save dialog's entries, in order: each names the extension its files get.
inline constexpr char16_t kTableSaveFilter[] =
    u"Fichiers CSV (*.CSV)|*.CSV|Fichier EXCEL (*.XLSX)|*.XLSX|Fichier WORD (*.DOC)|*.DOC|Fichier Texte "
    u"(*.TXT)|*.TXT|Fichier HTML (*.HTM)|*.HTM|MAPINFO MIF-MID (*.MIF)|*.MIF|Shape File (*.SHP)|*.SHP";
