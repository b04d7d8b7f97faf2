#pragma once
// The layer manager's entries on attribute tables: a GIS layer's table window shown or hidden, a new
// table defined on a plain layer, and a table shown sorted on one of its attributes. The panel hands
// them the layer, its dialogs and its windows.
#include "app/layer_panel/layer_table_theme.h"
#include "app/layer_panel/layer_tables.h"
#include "app/layer_panel/table_new_dialog.h"

class ccOrv;

// The layer's table window shown or hidden; a layer without a table is told.
void ToggleGisLayerTable(LayerTableWindows& tables, KxHandle drawing, KxHandle layer);
// A table defined in the dialog on the plain layer, a refused definition asked again with the rows as
// the user left them; true when the table was made.
bool CreateTableOnLayer(TableNewDialog& dialog, platform::Window* owner, ccOrv& view, LayerTableWindows& tables,
                        KxHandle layer);
// The table chosen in the dialog, among the layers with a window, shown sorted on the attribute chosen.
void ShowThemeTable(TableThemeDialog& dialog, platform::Window* owner, LayerTableWindows& tables, KxHandle drawing);
