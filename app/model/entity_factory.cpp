#include "app/model/entity_factory.h"

#include "app/model/curve_entities.h"
#include "app/model/dimension_entities.h"
#include "app/model/line_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/terrain_entities.h"
#include "app/model/text_entities.h"

#include <memory>

namespace entity_factory_detail {

struct Kind {
    int code;
    cEnt* (*make)(KxHandle);
    // The shared wrapper of the kind follows every rebinding.
    bool rebound;
};

template <class Wrapper>
cEnt* Make(KxHandle handle)
{
    return new Wrapper(handle);
}

const Kind kKinds[] = {
    {101, Make<cLine>, true},    {102, Make<cPline>, true},    {103, Make<cCercle>, true},
    {104, Make<cArc>, true},     {105, Make<cBlockRef>, true}, {107, Make<cPoint>, true},
    {108, Make<cXline>, true},   {109, Make<cEllipse>, true},  {110, Make<cText>, true},
    {111, Make<cWText>, true},   {115, Make<cImageRef>, true}, {116, Make<cViewport>, true},
    {118, Make<cRect>, true},    {120, Make<cAtt>, true},      {121, Make<cECW>, true},
    {122, Make<cMText>, true},   {123, Make<cArcText>, true},  {124, Make<cHatch>, true},
    {125, Make<cBezier>, false}, {126, Make<cFace>, true},     {127, Make<cMline>, false},
    {131, Make<cDimRot>, true},  {132, Make<cDimAli>, true},   {133, Make<cDimOrd>, true},
    {134, Make<cDimRad>, true},  {135, Make<cDimDia>, true},   {136, Make<cDimAng>, true},
    {137, Make<cLeader>, true},  {141, Make<cRoadPlan>, true}, {142, Make<cTin>, true},
};

const Kind* KindOf(int code)
{
    for (const Kind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

} // namespace entity_factory_detail

cEnt* CreateEntityWrapper(KxHandle handle, int& typeCode)
{
    typeCode = EntityTypeOf(handle);
    const auto* kind = entity_factory_detail::KindOf(typeCode);
    return kind ? kind->make(handle) : nullptr;
}

void CreateStaticWrappers()
{
    for (const auto& kind : entity_factory_detail::kKinds)
        ShareStaticWrapper(kind.code, std::unique_ptr<cEnt>(kind.make(nullptr)), kind.rebound);
}
