#include "database/entity_factory.h"

#include "database/entity.h"

#include <algorithm>
#include <iterator>

namespace kx {

namespace entity_factory_detail {

struct EntityKind {
    uint16_t code;
    KxEntityCreator create; // null while the kind's class is not registered: its records cannot be read
};

struct Registry {
    // Every type code the format knows, ascending.
    EntityKind kinds[30] = {
        {kEntLine, nullptr},     {kEntPolyline, nullptr}, {kEntCircle, nullptr},   {kEntArc, nullptr},
        {kEntBlockRef, nullptr}, {kEntPoint, nullptr},    {kEntXline, nullptr},    {kEntEllipse, nullptr},
        {kEntText, nullptr},     {kEntTextWin, nullptr},  {kEntImageRef, nullptr}, {kEntViewport, nullptr},
        {kEntRect, nullptr},     {kEntAttrib, nullptr},   {kEntEcw, nullptr},      {kEntMText, nullptr},
        {kEntArcText, nullptr},  {kEntHatch, nullptr},    {kEntBezier, nullptr},   {kEntFace, nullptr},
        {kEntMline, nullptr},    {kEntDimRot, nullptr},   {kEntDimAli, nullptr},   {kEntDimOrd, nullptr},
        {kEntDimRad, nullptr},   {kEntDimDia, nullptr},   {kEntDimAng, nullptr},   {kEntLeader, nullptr},
        {kEntRPlan, nullptr},    {kEntTin, nullptr},
    };
    KxCustomEntityCreator createCustom = nullptr;

    EntityKind* Find(uint16_t code)
    {
        EntityKind* kind = std::lower_bound(std::begin(kinds), std::end(kinds), code,
                                            [](const EntityKind& k, uint16_t c) { return k.code < c; });
        return kind != std::end(kinds) && kind->code == code ? kind : nullptr;
    }
};

// Filled by the static registrations of the entity kinds, which may run before any other static of
// this file is built.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace entity_factory_detail

void RegisterEntityKind(uint16_t code, KxEntityCreator create)
{
    if (auto* kind = entity_factory_detail::TheRegistry().Find(code))
        kind->create = create;
}

void RegisterCustomEntityKind(KxCustomEntityCreator create)
{
    entity_factory_detail::TheRegistry().createCustom = create;
}

KxDbEntity* CreateEntityForCode(KxDbBlock& block, uint16_t code)
{
    auto& registry = entity_factory_detail::TheRegistry();
    if (const auto* kind = registry.Find(code))
        return kind->create ? kind->create(block) : nullptr;
    return registry.createCustom ? registry.createCustom(block, code) : nullptr;
}

} // namespace kx
