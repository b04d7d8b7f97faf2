#include "app/gis/conversion_rollback.h"

#include "app/model/curve_entities.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/entity_factory.h"
#include "app/model/terrain_entities.h"

#include <memory>
#include <span>
#include <vector>

namespace GeoConversion {

namespace conversion_rollback_detail {

// The values each kind's conversion turns besides its points: the rotation of an infinite line, of a
// dimension, of a block reference and of a text; the width factor and height of texts, the radius of
// a circle and the rotation and radii of an ellipse, which the conversion's scale reaches. An
// ellipse's second radius comes back once its first is: the engine keeps the first the larger.
std::span<const int> TurnedValues(int typeCode)
{
    static constexpr int kXline[] = {kxPropXlineAngle}, kText[] = {kxPropTextAngle},
                         kWindowText[] = {kxPropWinTextAngle, kxPropWinTextWidthFactor, kxPropWinTextHeight},
                         kMText[] = {kxPropMTextAngle, kxPropMTextWidthFactor, kxPropMTextHeight},
                         kRotatedDimension[] = {kxPropDimRotAngle}, kBlockReference[] = {kxPropBlkRefAngle},
                         kCircle[] = {kxPropCircleRadius},
                         kEllipse[] = {kxPropEllipseRotation, kxPropEllipseRadius2, kxPropEllipseRadius1,
                                       kxPropEllipseRadius2};
    switch (typeCode) {
    case kxEntBlockRef:
        return kBlockReference;
    case kxEntCircle:
        return kCircle;
    case kxEntEllipse:
        return kEllipse;
    case kxEntXline:
        return kXline;
    case kxEntText:
        return kText;
    case kxEntTextWin:
        return kWindowText;
    case kxEntMText:
        return kMText;
    case kxEntDimRot:
        return kRotatedDimension;
    default:
        return {};
    }
}

} // namespace conversion_rollback_detail

using namespace conversion_rollback_detail;

ConversionRollback::ConversionRollback(KxHandle block) : block_(block)
{
    if (const KxHandle first = EngineApi::kxBlockGetFirstEnt(block)) {
        drawing_ = cEnt(first).GetDrawing();
        wasModified_ = PropBool(drawing_, kxPropDrawingModified);
    }
}

void ConversionRollback::Keep(cEnt& entity)
{
    const KxHandle handle = entity.GetHandle();
    kept_.push_back({handle, entity.IsErased(), EngineApi::kxBlockGetLastEnt(block_), points_.size(), values_.size()});
    Point p{};
    for (int i = 0, next = entity.GetVertex(0, p.x, p.y, &p.z, p.pathEnd); next != -1;
         i = next, next = entity.GetVertex(i, p.x, p.y, &p.z, p.pathEnd)) {
        p.index = i;
        points_.push_back(p);
    }
    for (int property : TurnedValues(entity.GetType()))
        values_.push_back({property, PropFloat(handle, property)});
    if (const auto* plan = dynamic_cast<const cRoadPlan*>(&entity))
        roadPlans_.push_back({kept_.size() - 1, plan->GetVertices()});
}

void ConversionRollback::PutBack(std::size_t k)
{
    const Kept& kept = kept_[k];
    int typeCode = 0;
    const std::unique_ptr<cEnt> entity(CreateEntityWrapper(kept.entity, typeCode));
    if (!entity)
        return;
    if (entity->IsErased() != kept.erased)
        entity->Erase(kept.erased ? 1 : 0);
    const bool last = k + 1 == kept_.size();
    const std::size_t pointsEnd = last ? points_.size() : kept_[k + 1].firstPoint;
    const std::size_t valuesEnd = last ? values_.size() : kept_[k + 1].firstValue;
    if (auto* hatch = dynamic_cast<cHatch*>(entity.get())) {
        // A hatch's boundary is put back whole: it has no point of its own to set.
        std::vector<double> xs, ys;
        for (std::size_t i = kept.firstPoint; i < pointsEnd; ++i) {
            xs.push_back(points_[i].x);
            ys.push_back(points_[i].y);
        }
        hatch->PutBoundaryPoints(xs, ys);
    } else {
        for (std::size_t i = kept.firstPoint; i < pointsEnd; ++i)
            entity->SetVertex(points_[i].index, points_[i].pathEnd, points_[i].x, points_[i].y, points_[i].z);
    }
    for (std::size_t i = kept.firstValue; i < valuesEnd; ++i)
        PutFloat(kept.entity, values_[i].property, values_[i].value);
    // A road plan is laid again whole: its vertices, moved one by one, could leave no room for its curves.
    if (auto* plan = dynamic_cast<cRoadPlan*>(entity.get());
        plan && !roadPlans_.empty() && roadPlans_.back().kept == k) {
        plan->PutVertices(roadPlans_.back().vertices);
        roadPlans_.pop_back();
    }
}

void ConversionRollback::EraseAfter(KxHandle last)
{
    for (KxHandle e = last ? EngineApi::kxBlockGetNextEnt(block_, last) : EngineApi::kxBlockGetFirstEnt(block_); e;
         e = EngineApi::kxBlockGetNextEnt(block_, e))
        EngineApi::kxEntErase(e, 1);
}

void ConversionRollback::PutBackLast()
{
    if (kept_.empty())
        return;
    EraseAfter(kept_.back().lastBefore);
    PutBack(kept_.size() - 1);
    points_.resize(kept_.back().firstPoint);
    values_.resize(kept_.back().firstValue);
    kept_.pop_back();
}

void ConversionRollback::PutBackAll()
{
    if (!kept_.empty())
        EraseAfter(kept_.front().lastBefore);
    for (std::size_t k = kept_.size(); k-- > 0;)
        PutBack(k);
    kept_.clear();
    points_.clear();
    values_.clear();
    roadPlans_.clear();
    if (drawing_)
        PutBool(drawing_, kxPropDrawingModified, wasModified_);
}

} // namespace GeoConversion
