#include "database/entity_factory.h"

#include "database/block.h"
#include "database/entity.h"
#include "database/entity_creation.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/line.h"
#include "entities/point.h"
#include "entities/polyline.h"

#include <algorithm>
#include <iterator>

namespace kx {

namespace entity_factory_detail {

using Creator = KxDbEntity* (*)(KxDbBlock& block);

template <class Entity, Entity* (*create)(KxDbBlock&)>
KxDbEntity* Make(KxDbBlock& block)
{
    return create(block);
}

struct EntityKind {
    uint16_t code;
    Creator create; // null while the kind's class is not built: such records cannot be read yet
};

// Every type code the format knows, ascending.
constexpr EntityKind kKinds[] = {
    {kEntLine, Make<KxDbLine, NewLine>},
    {kEntPolyline, Make<KxDbPolyline, NewPolyline>},
    {kEntCircle, Make<KxDbCircle, NewCircle>},
    {kEntArc, Make<KxDbArc, NewArc>},
    {kEntBlockRef, nullptr},
    {kEntPoint, Make<KxDbPoint, NewPoint>},
    {kEntXline, nullptr},
    {kEntEllipse, nullptr},
    {kEntText, nullptr},
    {kEntTextWin, nullptr},
    {kEntImageRef, nullptr},
    {kEntViewport, nullptr},
    {kEntRect, nullptr},
    {kEntAttrib, nullptr},
    {kEntEcw, nullptr},
    {kEntMText, nullptr},
    {kEntArcText, nullptr},
    {kEntHatch, nullptr},
    {kEntBezier, nullptr},
    {kEntFace, nullptr},
    {kEntMline, nullptr},
    {kEntDimRot, nullptr},
    {kEntDimAli, nullptr},
    {kEntDimOrd, nullptr},
    {kEntDimRad, nullptr},
    {kEntDimDia, nullptr},
    {kEntDimAng, nullptr},
    {kEntLeader, nullptr},
    {kEntRPlan, nullptr},
    {kEntTin, nullptr},
};

} // namespace entity_factory_detail

KxDbEntity* CreateEntityForCode(KxDbBlock& block, uint16_t code)
{
    using namespace entity_factory_detail;
    const EntityKind* kind = std::lower_bound(std::begin(kKinds), std::end(kKinds), code,
                                              [](const EntityKind& k, uint16_t c) { return k.code < c; });
    if (kind != std::end(kKinds) && kind->code == code)
        return kind->create ? kind->create(block) : nullptr;
    return NewCustom(block, code);
}

} // namespace kx
