/*
 * Ties each entity type code to its wrapper class through one table. CreateEntityWrapper looks up
 * a handle's code there and builds a new wrapper, while CreateStaticWrappers walks the whole table
 * to fill the shared set of entity.cpp. A new kind needs only a row in the table to be served by
 * both.
 */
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

// Gives each constructor a plain function address, which a table row can hold.
template <class Wrapper>
cEnt* Make(KxHandle handle)
{
    return new Wrapper(handle);
}

// The rows marked false, kxEntBezier and kxEntMline, keep their shared wrapper's handle when
// RebindStaticWrapper runs, so whoever reads through them must set it.
const Kind kKinds[] = {
    {kxEntLine, Make<cLine>, true},      {kxEntPolyline, Make<cPline>, true},    {kxEntCircle, Make<cCercle>, true},
    {kxEntArc, Make<cArc>, true},        {kxEntBlockRef, Make<cBlockRef>, true}, {kxEntPoint, Make<cPoint>, true},
    {kxEntXline, Make<cXline>, true},    {kxEntEllipse, Make<cEllipse>, true},   {kxEntText, Make<cText>, true},
    {kxEntTextWin, Make<cWText>, true},  {kxEntImageRef, Make<cImageRef>, true}, {kxEntViewport, Make<cViewport>, true},
    {kxEntRect, Make<cRect>, true},      {kxEntAttrib, Make<cAtt>, true},        {kxEntEcw, Make<cECW>, true},
    {kxEntMText, Make<cMText>, true},    {kxEntArcText, Make<cArcText>, true},   {kxEntHatch, Make<cHatch>, true},
    {kxEntBezier, Make<cBezier>, false}, {kxEntFace, Make<cFace>, true},         {kxEntMline, Make<cMline>, false},
    {kxEntDimRot, Make<cDimRot>, true},  {kxEntDimAli, Make<cDimAli>, true},     {kxEntDimOrd, Make<cDimOrd>, true},
    {kxEntDimRad, Make<cDimRad>, true},  {kxEntDimDia, Make<cDimDia>, true},     {kxEntDimAng, Make<cDimAng>, true},
    {kxEntLeader, Make<cLeader>, true},  {kxEntRPlan, Make<cRoadPlan>, true},    {kxEntTin, Make<cTin>, true},
};

const Kind* KindOf(int code)
{
    for (const Kind& kind : kKinds)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

} // namespace entity_factory_detail

// typeCode is written before the look-up, so a caller given null can still name the kind.
cEnt* CreateEntityWrapper(KxHandle handle, int& typeCode)
{
    typeCode = EntityTypeOf(handle);
    const auto* kind = entity_factory_detail::KindOf(typeCode);
    return kind ? kind->make(handle) : nullptr;
}

// The wrappers start on a null handle and answer for no entity until one is set.
void CreateStaticWrappers()
{
    for (const auto& kind : entity_factory_detail::kKinds)
        ShareStaticWrapper(kind.code, std::unique_ptr<cEnt>(kind.make(nullptr)), kind.rebound);
}
