#include "app/gis/drawing_conversion.h"

#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/selection_set.h"

#include <algorithm>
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

constexpr int kPolylineType = 102, kVertexCount = 3302;

// The vertices of the drawing's polylines, converted together in one call to the library: a drawing's
// bulk lies in them. A polyline's first grips are its vertices, read and moved one call each.
struct PolylinePoints {
    std::vector<KxHandle> polylines;
    std::vector<size_t> firstVertex; // per polyline, then the end
    std::vector<double> x, y;

    void Gather(KxHandle polyline)
    {
        polylines.push_back(polyline);
        firstVertex.push_back(x.size());
        for (int i = 0, count = PropInt(polyline, kVertexCount); i < count; ++i) {
            double vx = 0, vy = 0;
            EngineApi::kxEntGetGrip(polyline, i, &vx, &vy);
            x.push_back(vx);
            y.push_back(vy);
        }
    }

    // Moves each polyline whose vertices all converted; the others stay whole where they were.
    void Convert(const CConversion& converter, DrawingConversionResult& result)
    {
        firstVertex.push_back(x.size());
        std::vector<unsigned char> converted;
        converter.ConvertPoints(x, y, converted);
        for (size_t p = 0; p < polylines.size(); ++p) {
            const size_t begin = firstVertex[p], end = firstVertex[p + 1];
            if (!std::all_of(converted.begin() + begin, converted.begin() + end, [](unsigned char c) { return c; })) {
                result.leftTypes.push_back(kPolylineType);
                continue;
            }
            for (size_t v = begin; v < end; ++v)
                EngineApi::kxEntPutGrip(polylines[p], static_cast<int>(v - begin), x[v], y[v]);
            ++result.converted;
        }
    }
};

} // namespace drawing_conversion_detail

using namespace drawing_conversion_detail;

DrawingConversionResult ConvertBlockEntities(KxHandle block, const CConversion& converter)
{
    DrawingConversionResult result;
    cSelect selection;
    selection.LoadAll(block, nullptr, false);
    active = {};
    active.converter = &converter;
    PolylinePoints polylines;
    for (int i = 0; i < selection.Count(); ++i) {
        if (EntityTypeOf(selection.Get(i)) == kPolylineType) {
            polylines.Gather(selection.Get(i));
            continue;
        }
        int typeCode = 0;
        std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(selection.Get(i), typeCode));
        if (wrapper && ConvertWholeEntity(*wrapper))
            ++result.converted;
        else
            result.leftTypes.push_back(typeCode);
    }
    active = {};
    polylines.Convert(converter, result);
    selection.SetBlock(block);
    return result;
}

} // namespace GeoConversion
