#pragma once
// The coordinate system an imported layer's coordinates are in, as its file said it: a shapefile's
// ".prj" text, a MIF's CoordSys clause. The layer keeps it in its extra data beside its table
// description (pairs "PRJ" and "COORDSYS", which drawings saved before simply lack), so that its
// exports write it back until the user labels the layer with another system or its coordinates are
// converted.
#include "app/model/table_cursor.h"

#include <string>

struct SourceSystem {
    std::string prj;         // the ".prj" bytes as they were read; empty when none
    std::u16string coordSys; // the clause after the keyword CoordSys; empty when none
    bool Empty() const { return prj.empty() && coordSys.empty(); }
};

// The code of the coordinate-system question's item that keeps the system of the imported file.
inline constexpr char16_t kSourceSystemCode[] = u"ORIGINE";

SourceSystem GetLayerSourceSystem(const cTable& layer);
// In place of the layer's earlier one, its other pairs kept; an empty one leaves none.
void SetLayerSourceSystem(cTable& layer, const SourceSystem& system);
