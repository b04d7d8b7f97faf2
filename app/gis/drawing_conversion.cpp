#include "app/gis/drawing_conversion.h"

#include "app/gis/conversion_rollback.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/selection_set.h"
#include "app/model/undo_step.h"

#include "platform/core/huge_page_memory.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace GeoConversion {

namespace drawing_conversion_detail {

// The conversion of one entity's points, as its wrapper walks them.
struct EntityPointsConversion {
    const CConversion& converter;
    bool failed = false;
    // The walk of a closed polyline ends on its first vertex again, already converted: that
    // point is passed over.
    bool hasFirst = false;
    double firstX = 0, firstY = 0;

    int ConvertPoint(double x, double y, double* newX, double* newY)
    {
        if (hasFirst && x == firstX && y == firstY)
            return 0;
        // In full precision: a direction taken over a metre from a point, as a text's or a circle's
        // scale, would turn with the tenth of a millimetre the library's texts keep.
        double px[] = {x}, py[] = {y};
        unsigned char moved[] = {0};
        converter.ConvertPoints(px, py, moved);
        const int answer = moved[0];
        if (answer == 0) {
            failed = true;
            return 0;
        }
        *newX = px[0], *newY = py[0];
        if (!hasFirst) {
            hasFirst = true;
            firstX = *newX;
            firstY = *newY;
        }
        return answer;
    }
};

// The corners of the entity's extents all convert: its points lie where both systems are defined.
// An entity without extents is checked only point by point as it is converted.
bool ExtentsConvert(cEnt& entity, const CConversion& converter)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0, x = 0, y = 0;
    if (!entity.GetExtents(xmin, ymin, xmax, ymax))
        return true;
    for (auto [cornerX, cornerY] : {std::pair{xmin, ymin}, {xmin, ymax}, {xmax, ymin}, {xmax, ymax}})
        if (converter.ConvertPoint(cornerX, cornerY, x, y) == 0)
            return false;
    return true;
}

// Converts the entity's points; false when its kind cannot move or one of its points did not convert.
bool ConvertEveryPoint(cEnt& entity, const CConversion& converter)
{
    EntityPointsConversion conversion{converter};
    const int answer =
        entity.TransformPoints([&conversion](double x, double y, double, double* newX, double* newY, double*, int) {
            return conversion.ConvertPoint(x, y, newX, newY);
        });
    return answer != 0 && !conversion.failed;
}

// The entity stays where it was, in the source system, and so do the coordinates of its layer.
void Leave(KxHandle entity, int typeCode, DrawingConversionResult& result)
{
    result.leftTypes.push_back(typeCode);
    const KxHandle layer = cEnt(entity).GetLayer();
    if (std::find(result.layersLeft.begin(), result.layersLeft.end(), layer) == result.layersLeft.end())
        result.layersLeft.push_back(layer);
}

// The vertices handed to the library in one call: few enough for the work to look at its cancel
// between calls, many enough for the library's batch to pay.
constexpr size_t kVerticesPerCall = 1 << 16;

// The vertices of the drawing's polylines, converted together a batch at a time: a drawing's bulk
// lies in them. A polyline's first grips are its vertices, read and moved one call each. The vertices
// are read once into arrays sized for them all, which keep them as they were for a conversion that
// does not complete; each batch is converted in a copy of its own. The arrays are fresh memory of a
// million vertices' size: in huge pages, their first touch costs a fraction of what it does in small ones.
struct PolylinePoints {
    std::vector<KxHandle> polylines;
    std::vector<size_t> firstVertex; // per polyline, then the end
    std::vector<double, platform::HugePageAllocator<double>> x, y;
    size_t moved = 0; // the polylines before this one may have moved

    // Reads the selection's polylines' vertices, before anything moves.
    void Gather(const cSelect& selection)
    {
        for (int i = 0; i < selection.Count(); ++i)
            if (EntityTypeOf(selection.Get(i)) == kxEntPolyline)
                polylines.push_back(selection.Get(i));
        firstVertex.resize(polylines.size() + 1);
        firstVertex[0] = 0;
        for (size_t p = 0; p < polylines.size(); ++p)
            firstVertex[p + 1] = firstVertex[p] + std::max(PropInt(polylines[p], kxPropPlineVertexCount), 0);
        x.resize(firstVertex.back());
        y.resize(firstVertex.back());
        for (size_t p = 0; p < polylines.size(); ++p)
            for (size_t v = firstVertex[p]; v < firstVertex[p + 1]; ++v)
                EngineApi::kxEntGetGrip(polylines[p], static_cast<int>(v - firstVertex[p]), &x[v], &y[v]);
    }

    // Moves each polyline whose vertices all converted, one step of the work each; the others stay
    // whole where they were. False once the work is cancelled.
    bool Convert(const CConversion& converter, DrawingConversionResult& result, LongWork& work, int& done, int total)
    {
        std::vector<double> batchX, batchY;
        std::vector<unsigned char> converted;
        for (size_t begin = 0, end = 0; begin < polylines.size(); begin = end) {
            end = begin + 1;
            while (end < polylines.size() && firstVertex[end + 1] - firstVertex[begin] <= kVerticesPerCall)
                ++end;
            const size_t from = firstVertex[begin], count = firstVertex[end] - from;
            batchX.assign(x.begin() + from, x.begin() + from + count);
            batchY.assign(y.begin() + from, y.begin() + from + count);
            converted.resize(count);
            converter.ConvertPoints(batchX, batchY, converted);
            for (size_t p = begin; p < end; ++p) {
                if (!work.Step(done++, total))
                    return false;
                const size_t first = firstVertex[p] - from, last = firstVertex[p + 1] - from;
                if (!std::all_of(converted.begin() + first, converted.begin() + last,
                                 [](unsigned char c) { return c; })) {
                    Leave(polylines[p], kxEntPolyline, result);
                    continue;
                }
                moved = p + 1;
                EngineApi::kxEntUndoKeep(polylines[p]);
                PutVertices(p, batchX.data() + first, batchY.data() + first);
                // Its length and area follow its new vertices.
                EngineApi::kxEntUpdate(polylines[p]);
                ++result.converted;
            }
        }
        return true;
    }

    void PutBack()
    {
        for (size_t p = 0; p < moved; ++p)
            PutVertices(p, x.data() + firstVertex[p], y.data() + firstVertex[p]);
    }

    // The polyline's vertices from the arrays' points on.
    void PutVertices(size_t p, const double* xs, const double* ys)
    {
        for (int v = 0, count = static_cast<int>(firstVertex[p + 1] - firstVertex[p]); v < count; ++v)
            EngineApi::kxEntPutGrip(polylines[p], v, xs[v], ys[v]);
    }
};

// Every entity but the polylines converted through its wrapper; one step of the work each. False once
// the work is cancelled.
bool ConvertOthers(const cSelect& selection, const CConversion& converter, LongWork& work, ConversionRollback& rollback,
                   DrawingConversionResult& result, int& done)
{
    for (int i = 0; i < selection.Count(); ++i) {
        const KxHandle entity = selection.Get(i);
        if (EntityTypeOf(entity) == kxEntPolyline)
            continue;
        if (!work.Step(done++, selection.Count()))
            return false;
        int typeCode = 0;
        std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(entity, typeCode));
        if (!wrapper) {
            Leave(entity, typeCode, result);
            continue;
        }
        // An entity whose points reach outside the systems is left untouched; one that stops half way
        // is put back whole.
        if (ExtentsConvert(*wrapper, converter)) {
            EngineApi::kxEntUndoKeep(entity);
            rollback.Keep(*wrapper);
            if (ConvertEveryPoint(*wrapper, converter)) {
                ++result.converted;
                continue;
            }
            rollback.PutBackLast();
        }
        Leave(entity, typeCode, result);
    }
    return true;
}

} // namespace drawing_conversion_detail

using namespace drawing_conversion_detail;

DrawingConversionResult ConvertBlockEntities(KxHandle block, const CConversion& converter, LongWork& work)
{
    DrawingConversionResult result;
    // The conversion is one step of the block's undo history, whichever way it ends.
    const UndoStep undoStep(block);
    cSelect selection;
    selection.LoadAll(block, nullptr, false);
    // A hatch follows its boundary, which may be converted before it: its record is kept first.
    for (int i = 0; i < selection.Count(); ++i)
        if (EntityTypeOf(selection.Get(i)) == kxEntHatch)
            EngineApi::kxEntUndoKeep(selection.Get(i));
    ConversionRollback rollback(block);
    PolylinePoints polylines;
    bool completed = false;
    try {
        int done = 0;
        polylines.Gather(selection);
        completed = ConvertOthers(selection, converter, work, rollback, result, done);
        completed = completed && polylines.Convert(converter, result, work, done, selection.Count());
    } catch (...) {
        polylines.PutBack();
        rollback.PutBackAll();
        throw;
    }
    if (!completed) {
        polylines.PutBack();
        rollback.PutBackAll();
        DrawingConversionResult cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    selection.SetBlock(block);
    return result;
}

} // namespace GeoConversion
