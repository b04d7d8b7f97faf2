/*
 * Computes a block's take-off with grouping by layer and block switched on, then loads each row's
 * style from the style file by the kind code the computed take-off gives it.
 */
#include "app/kml/kml_takeoff_styles.h"

#include "app/model/engine_properties.h"
#include "app/takeoff/takeoff.h"

int RecomputeKmlTakeoff(cMetre& takeoff, KxHandle block, const KmlGrouping& grouping, const KmlStyleFile& styles)
{
    // An empty block leaves the take-off's flags as they were.
    if (PropInt(block, kxPropBlockEntityCount) == 0)
        return 0;
    takeoff.byLayer = 1;
    takeoff.byLineType = grouping.byLineType ? 1 : 0;
    takeoff.byColour = grouping.byColour ? 1 : 0;
    takeoff.byBlock = 1;
    takeoff.byWidth = grouping.byWidth ? 1 : 0;
    const int rows = takeoff.Compute(block, nullptr);
    for (int i = 0; i < rows; ++i) {
        cUnMetre& row = *takeoff.GetRow(i);
        styles.ReadRowStyle(row.GetKindCode(takeoff), row.GetLayerName(), row);
    }
    return rows;
}
