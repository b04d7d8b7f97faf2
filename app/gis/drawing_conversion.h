#pragma once
// A whole drawing moved from one coordinate system to another, point by point.
#include "app/gis/coordinate_converter.h"
#include "engine/api/Kadrix.h"

#include <vector>

namespace GeoConversion {

struct DrawingConversionResult {
    int converted = 0;
    // Type codes of the entities left as they were: no wrapper for their kind, or their points
    // could not be converted.
    std::vector<int> leftTypes;
};

// Converts every entity of the block (heights kept) through the converter's source and destination.
DrawingConversionResult ConvertBlockEntities(KxHandle block, const CConversion& converter);

} // namespace GeoConversion
