#include "app/gis/drawing_conversion.h"

#include "app/model/entity.h"
#include "app/model/selection_set.h"

#include <memory>
#include <utility>

namespace GeoConversion {

namespace drawing_conversion_detail {

// The point function the entity wrappers call takes no context: the conversion under way is held
// here for its length (one thread).
struct ActiveConversion {
    const CConversion* converter = nullptr;
    bool failed = false;
    // The walk of a closed polyline ends on its first vertex again, already converted: that
    // point is passed over.
    bool hasFirst = false;
    double firstX = 0, firstY = 0;
};
ActiveConversion active;

int ConvertPointCallback(double x, double y, double /*z*/, double* newX, double* newY, double* /*newZ*/,
                         int /*reserved*/)
{
    if (active.hasFirst && x == active.firstX && y == active.firstY)
        return 0;
    const int answer = active.converter ? active.converter->ConvertPoint(x, y, *newX, *newY) : 0;
    if (answer == 0)
        active.failed = true;
    else if (!active.hasFirst) {
        active.hasFirst = true;
        active.firstX = *newX;
        active.firstY = *newY;
    }
    return answer;
}

// The corners of the entity's extents all convert: its points lie where both systems are defined.
// An entity without extents is checked only point by point as it is converted.
bool ExtentsConvert(cEnt& entity)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0, x = 0, y = 0;
    if (!entity.GetExtents(xmin, ymin, xmax, ymax))
        return true;
    for (auto [cornerX, cornerY] : {std::pair{xmin, ymin}, {xmin, ymax}, {xmax, ymin}, {xmax, ymax}})
        if (active.converter->ConvertPoint(cornerX, cornerY, x, y) == 0)
            return false;
    return true;
}

// Converts the entity unless its points reach outside the systems, so that no entity is left half
// moved; false when it is left as it was.
bool ConvertWholeEntity(cEnt& entity)
{
    if (!ExtentsConvert(entity))
        return false;
    active.failed = active.hasFirst = false;
    return entity.TransformPoints(ConvertPointCallback) != 0 && !active.failed;
}

} // namespace drawing_conversion_detail

using namespace drawing_conversion_detail;

DrawingConversionResult ConvertBlockEntities(KxHandle block, const CConversion& converter)
{
    DrawingConversionResult result;
    cSelect selection;
    selection.LoadAll(block, nullptr, false);
    active = {};
    active.converter = &converter;
    for (int i = 0; i < selection.Count(); ++i) {
        int typeCode = 0;
        std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(selection.Get(i), typeCode));
        if (wrapper && ConvertWholeEntity(*wrapper))
            ++result.converted;
        else
            result.leftTypes.push_back(typeCode);
    }
    active = {};
    selection.SetBlock(block);
    return result;
}

} // namespace GeoConversion
