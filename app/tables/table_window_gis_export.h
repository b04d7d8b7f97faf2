#pragma once
// The table window's GIS exports: the entities of its rows written as a MIF/MID pair or a
// shapefile with the layer's table.
//
// The MIF export offers the table of coordinate systems ("FormatMIF.dat") and asks for one through
// the table windows' services; without them it asks nothing and writes an undefined system.
#include "engine/api/Kadrix.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TableWindowServices;

// The files an export of that save-dialog entry writes for the path, the main one first.
std::vector<std::u16string> GisFilesOf(int entry, const std::u16string& path);

// The entities written with the layer's table as a MIF/MID pair (entry 6 of the save dialog) or a
// shapefile (entry 7), in order, then the outcome told; a cancelled coordinate-system question
// writes and tells nothing. The services (none: no question, an undefined system) give the system
// table and ask for the system. True when written.
bool ExportTableToGis(TableWindowServices* services, KxHandle layer, const std::vector<KxHandle>& entities, int entry,
                      const std::u16string& path, const std::function<void(const std::u16string&)>& tell);
