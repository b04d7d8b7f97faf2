#pragma once
// Offsetting one entity by a signed distance, and turning a picked side into that distance.
namespace kx {

class CGePoint;
class KxDbBlock;
class KxDbEntity;

// The entity's own offset: the count and the first entity it made in the block (0 and none first),
// one undo step for what it made while the block gathers undo data;
// false when the entity refuses.
bool OffsetEntity(KxDbEntity& entity, double distance, int* count, KxDbEntity** made, KxDbBlock& block);
// The kinds whose offset slot makes something: polylines, circles, arcs, construction lines, ellipses
// and rectangles (a line is offered apart).
bool CanOffsetKind(int typeCode);
// The signed distance an offset of the entity needs to pass through the point; false when the point
// lies on the entity or the kind cannot tell.
bool GetOffsetDistance(const CGePoint& point, const KxDbEntity& entity, double& distance);

} // namespace kx
