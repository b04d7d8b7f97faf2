#pragma once
// What a drawing's conversion changed, kept so that a conversion the user cancels, or one that fails
// part way, leaves the drawing as it was. Before each entity is converted its defining points and
// the values its conversion turns with them (text rotations and sizes, directions) are kept; the
// entities a conversion makes in the place of others (polylines for circles, arcs and rectangles)
// are all those after the block's last entity at the start.
#include "app/model/entity.h"
#include "app/model/terrain_entities.h"

#include <cstddef>
#include <vector>

namespace GeoConversion {

class ConversionRollback {
public:
    // Before anything of the block changes.
    explicit ConversionRollback(KxHandle block);

    // Before the entity's conversion.
    void Keep(cEnt& entity);
    // The entity kept last and whatever its conversion made go back: its conversion stopped half way.
    void PutBackLast();
    // Every entity kept, in the reverse order, the entities made since the start erased and the
    // drawing's modified mark as it was.
    void PutBackAll();

private:
    struct Point {
        int index, pathEnd;
        double x, y, z;
    };
    struct Value {
        int property;
        double value;
    };
    struct Kept {
        KxHandle entity;
        bool erased;
        KxHandle lastBefore; // the block's last entity before the conversion of this one
        std::size_t firstPoint, firstValue;
    };
    void PutBack(std::size_t k);
    // Every entity of the block after that one (from the first when null) is erased.
    void EraseAfter(KxHandle last);

    KxHandle block_;
    KxHandle drawing_ = nullptr;
    bool wasModified_ = false;
    std::vector<Kept> kept_;
    std::vector<Point> points_;
    std::vector<Value> values_;
    struct KeptRoadPlan {
        std::size_t kept; // its index among kept_
        std::vector<RoadPlanVertex> vertices;
    };
    std::vector<KeptRoadPlan> roadPlans_;
};

} // namespace GeoConversion
