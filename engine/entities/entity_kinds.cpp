// The entity kinds built so far, registered with the block reader's type-code factory as the engine's
// objects load. One kind a line; a kind whose class is not built stays unregistered. The image
// reference also tells the drawing which image it shows.
#include "database/entity.h"
#include "database/entity_factory.h"
#include "database/image.h"
#include "database/shown_image.h"
#include "entities/arc.h"
#include "entities/arc_text.h"
#include "entities/attrib.h"
#include "entities/bezier.h"
#include "entities/block_ref.h"
#include "entities/circle.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/dim_radial.h"
#include "entities/ecw_image.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/face.h"
#include "entities/hatch.h"
#include "entities/image_ref.h"
#include "entities/leader.h"
#include "entities/line.h"
#include "entities/mline.h"
#include "entities/mtext.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/text.h"
#include "entities/viewport.h"
#include "entities/window_text.h"
#include "entities/xline.h"

namespace kx {

namespace entity_kinds_detail {

// Turns a creation function that returns its own class into the one function type the factory
// takes. A pointer to a function returning KxDbLine* does not convert to one returning
// KxDbEntity*, although the objects' pointers do, so the conversion has to happen inside a call.
// The creator is a template argument, which makes each pairing a plain function with no state.
template <class Entity, Entity* (*create)(KxDbBlock&)>
KxDbEntity* Make(KxDbBlock& block)
{
    // The derived pointer becomes a base pointer here; a null from the creator stays null.
    return create(block);
}

// The type code is tested before the cast because static_cast checks nothing at run time. This
// holds as long as kEntImageRef is registered with the creator of KxDbImageRef, as below; entities
// of other kinds answer null.
KxDbTableRecord* ShownImage(const KxDbEntity& entity)
{
    return entity.TypeCode() == kEntImageRef ? static_cast<const KxDbImageRef&>(entity).Image() : nullptr;
}

// Answers true only so that the call can initialise a constant.
bool RegisterBuiltEntityKinds()
{
    RegisterEntityKind(kEntLine, Make<KxDbLine, NewLine>);
    RegisterEntityKind(kEntPolyline, Make<KxDbPolyline, NewPolyline>);
    RegisterEntityKind(kEntMline, Make<KxDbMline, NewMline>);
    RegisterEntityKind(kEntCircle, Make<KxDbCircle, NewCircle>);
    RegisterEntityKind(kEntArc, Make<KxDbArc, NewArc>);
    RegisterEntityKind(kEntArcText, Make<KxDbArcText, NewArcText>);
    RegisterEntityKind(kEntEllipse, Make<KxDbEllipse, NewEllipse>);
    RegisterEntityKind(kEntBezier, Make<KxDbBezier2, NewBezier>);
    RegisterEntityKind(kEntFace, Make<KxDbFace, NewFace>);
    RegisterEntityKind(kEntEcw, Make<KxDbECW, NewEcw>);
    RegisterEntityKind(kEntHatch, Make<KxDbHatch, NewHatch>);
    RegisterEntityKind(kEntImageRef, Make<KxDbImageRef, NewImageRef>);
    RegisterEntityKind(kEntPoint, Make<KxDbPoint, NewPoint>);
    RegisterEntityKind(kEntRect, Make<KxDbRect, NewRect>);
    RegisterEntityKind(kEntText, Make<KxDbText, NewText>);
    RegisterEntityKind(kEntXline, Make<KxDbXline, NewXline>);
    RegisterEntityKind(kEntTextWin, Make<KxDbTextWin, NewTextWin>);
    RegisterEntityKind(kEntMText, Make<KxDbMText, NewMText>);
    RegisterEntityKind(kEntLeader, Make<KxDbLeader, NewLeader>);
    RegisterEntityKind(kEntDimRot, Make<KxDbDimRot, NewDimRot>);
    RegisterEntityKind(kEntDimAli, Make<KxDbDimAli, NewDimAli>);
    RegisterEntityKind(kEntDimRad, Make<KxDbDimRad, NewDimRad>);
    RegisterEntityKind(kEntDimDia, Make<KxDbDimDia, NewDimDia>);
    RegisterEntityKind(kEntDimOrd, Make<KxDbDimOrd, NewDimOrd>);
    RegisterEntityKind(kEntDimAng, Make<KxDbDimAng, NewDimAng>);
    RegisterEntityKind(kEntBlockRef, Make<KxDbBlockRef, NewBlockRef>);
    RegisterEntityKind(kEntAttrib, Make<KxDbAttrib, NewAttDef>);
    RegisterEntityKind(kEntViewport, Make<KxDbViewport, JoinViewport>);
    // Custom entities have a creator of their own, handed over without a type code and without
    // Make.
    RegisterCustomEntityKind(NewCustom);
    RegisterShownImageQuery(ShownImage);
    return true;
}

// Initialising this constant is what runs the registration, once, as the program loads. The order
// against other source files' globals is not fixed, so the registries must not depend on a global
// of another file being built first. A linker may also leave an unreferenced object out of a
// static library, and these registrations with it.
const bool kEntityKindsRegistered = RegisterBuiltEntityKinds();

} // namespace entity_kinds_detail

} // namespace kx
