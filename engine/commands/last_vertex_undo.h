#pragma once
// What follows when a drawing command takes back the last vertex of the polyline or multiline it is
// growing: the commands that build vertex chains share it.
namespace kx {

class KxCommand;
class KxDbEntity;
class KxVertex;

// The new last vertex starts no segment; every view shows the shorter entity; the view's last
// segment, the rubber band and the window follow the new end.
void FollowNewLastVertex(KxCommand& command, KxDbEntity& entity, KxVertex& last);

} // namespace kx
