#pragma once
// A whole drawing moved from one coordinate system to another, point by point.
#include "app/gis/coordinate_converter.h"
#include "app/desktop/long_work.h"
#include "engine/api/Kadrix.h"

#include <vector>

namespace GeoConversion {

struct DrawingConversionResult {
    int converted = 0;
    // Type codes of the entities left as they were: no wrapper for their kind, or their points
    // could not be converted.
    std::vector<int> leftTypes;
    // The layers of those entities, once each: their coordinates are still in the source system.
    std::vector<KxHandle> layersLeft;
    // The work was cancelled: the drawing is as it was, nothing counted.
    bool cancelled = false;
};

// Converts every entity of the block (heights kept) through the converter's source and destination,
// a step of the work for each, as one undo step of the block. Cancelled, or failing part way (the
// exception goes on), it leaves the block and the drawing's modified mark as they were before it began.
DrawingConversionResult ConvertBlockEntities(KxHandle block, const CConversion& converter, LongWork& work);

} // namespace GeoConversion
