#pragma once
// An entity that Offset or Explode makes from another.
namespace kx {

class KxDbEntity;

// The source's layer, linetype, linetype scale, lineweight, colours, alpha, Z and flags (less the
// selection and pick marks); user data 0. The new entity holds no extra data, so it does not claim
// any either.
void TakeSourceProperties(KxDbEntity& made, const KxDbEntity& source);

// The answer of an Offset or Explode that made one entity: the count and the entity, each when asked.
bool AnswerOneMade(KxDbEntity& made, int* count, KxDbEntity** out);

} // namespace kx
