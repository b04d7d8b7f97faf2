#pragma once
// Corner computations: fillets of a corner P → V → N (tangent lengths, gaps, radii, the fillet's
// tangent points, bulge and midpoint) and the offsets of a vertex along its corner's bisector for
// wide polylines and multilines.
// (The angle normaliser and the triangle area sit with the angles and points.)
#include "foundation/ge_point.h"

namespace kx {

// The turn at V from the direction P → V to V → N, in (−π, π], positive for a left turn.
double CornerDeflection(const CGePoint& P, const CGePoint& V, const CGePoint& N);

// Tangent length r·tan(|δ|/2) and gap from V to the arc's midpoint; false when r ≤ 0.
bool FilletDistances(const CGePoint& P, const CGePoint& V, const CGePoint& N, double r, double* tangent, double* gap);
// The radius whose fillet touches the legs at distance T from V; 0 when T ≤ 0 or the corner is straight.
double FilletRadiusForTangent(const CGePoint& P, const CGePoint& V, const CGePoint& N, double T);
// The radius whose fillet arc passes at distance g from V; 0 when g ≤ 0 or the corner is straight.
double FilletRadiusForGap(const CGePoint& P, const CGePoint& V, const CGePoint& N, double g);

// The fillet of radius r: its tangent points T1 on the incoming leg and T2 on the outgoing one, the
// bulge of the arc from T1 to T2 (positive for a left turn) and the arc's midpoint. False for r ≤ 0,
// a straight corner, or a leg shorter than the tangent length. Every output is optional.
bool FilletLines(const CGePoint& P, const CGePoint& V, const CGePoint& N, double r, double* bulge, CGePoint* midpoint,
                 CGePoint* T1, CGePoint* T2);

// The points at distance d on the right and on the left of the travel A → V → B, along the corner's
// bisector with the miter factor capped at 10 (beyond a factor of 100, or when the legs fold back, the
// perpendicular of the leg V–B). Either neighbour may be null: the perpendicular of the other leg is
// used; with neither, both points are V. Each output is optional.
void OffsetVertexBothSides(const CGePoint& V, const CGePoint* A, const CGePoint* B, double d, CGePoint* right,
                           CGePoint* left);
void OffsetVertexLeftSide(const CGePoint& V, const CGePoint* A, const CGePoint* B, double d, CGePoint& left);

} // namespace kx
