#pragma once
// An entity that Offset or Explode makes from another.
namespace kx {

class CGePoint;
class KxDbEntity;

// The most steps per quarter turn an exploded curve takes, whatever the setting says.
constexpr int kMaxExplodeStepsPerQuarter = 50;

// The source's layer, linetype, linetype scale, lineweight, colours, alpha, Z and flags (less the
// selection and pick marks); user data 0. The new entity holds no extra data, so it does not claim
// any either.
void TakeSourceProperties(KxDbEntity& made, const KxDbEntity& source);

// The answer of an Offset or Explode that made one entity: the count and the entity, each when asked.
bool AnswerOneMade(KxDbEntity& made, int* count, KxDbEntity** out);

// Steps per quarter turn of a curve exploded into straight segments: the SPLINESEGS setting, kept
// within 2 to kMaxExplodeStepsPerQuarter.
int ExplodeStepsPerQuarter();

// A circle, arc or ellipse exploded: a polyline of straight segments through the points, in the
// source's block, with the source's properties (its filled flag included). False when the source
// has no block or the block refuses the polyline.
bool ExplodeToPolyline(const KxDbEntity& source, bool closed, const CGePoint* points, int pointCount, int* count,
                       KxDbEntity** out);

} // namespace kx
