// The road plan registers its class with the block reader's type-code factory as the engine's objects
// load: terrain sits above the database.
#include "database/entity_factory.h"
#include "terrain/road_plan.h"

namespace kx {

namespace road_plan_kind_detail {

KxDbEntity* Make(KxDbBlock& block)
{
    return NewRoadPlan(block);
}

bool RegisterRoadPlanKind()
{
    RegisterEntityKind(kEntRPlan, Make);
    return true;
}

const bool kRoadPlanKindRegistered = RegisterRoadPlanKind();

} // namespace road_plan_kind_detail

} // namespace kx
