#pragma once
// What the GIS exports write in another form than the layer's source or its drawing held: dates
// read as whole numbers, elevations and measures, multipoint records read as points. The shapefile
// import marks on the layer what came from its file (pairs "DATES" and "MULTIPOINT" of its extra
// data), so that each export of the layer can say it once.
#include "app/model/table_cursor.h"
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

struct SourceForms {
    std::vector<std::u16string> dateColumns; // columns read from dBASE dates, held as YYYYMMDD
    bool multipoints = false;                // a record of several points became points sharing its row
};

SourceForms GetLayerSourceForms(const cTable& layer);
// In place of the layer's earlier marks; empty ones leave none.
void SetLayerSourceForms(cTable& layer, const SourceForms& forms);

// Told once by an export that wrote arcs, circles or ellipses as chords.
extern const char16_t kArcsAsChordsNote[];

// What an export of these entities of the layer writes otherwise, each told once: the date columns
// still among the layer's, the entities with an elevation (the files written are plane), the
// multipoints, the arcs written as chords (circles go as their centres); empty when nothing.
std::u16string ExportLossNote(const cTable& layer, const std::vector<KxHandle>& entities);
