// The road plan's own record fields, after the common entity record: the switches and the vertices
// with their curve parameters. Everything derived from them is rebuilt after the read.
#include "terrain/road_plan.h"

#include "foundation/vy_stream.h"

namespace kx {

bool KxDbRPlan::Write(CVyStream& stream)
{
    stream.WriteInt4(int32_t(planFlags), "Flags");
    stream.WriteInt1(markArcs ? 1 : 0, "Display arc markers");
    stream.WriteFloat8(markerSize, "Size of arc marker");
    stream.WriteInt4(vertexCount_, "Number of vertices");
    for (const KxRPlanRec* v = FirstVertex(); v && !stream.Failed(); v = v->NextVertex()) {
        stream.WriteFloat8(v->values.position.x, "X");
        stream.WriteFloat8(v->values.position.y, "Y");
        stream.WriteFloat8(v->values.radius, "Radius");
        stream.WriteFloat8(v->values.entryLength, "Length clotoid 1");
        stream.WriteFloat8(v->values.exitLength, "Length clotoid 2");
    }
    return !stream.Failed();
}

bool KxDbRPlan::Read(CVyStream& stream)
{
    DeleteAllVertices();
    planFlags = uint32_t(stream.ReadInt4());
    markArcs = stream.ReadInt1() != 0;
    markerSize = stream.ReadFloat8();
    const int32_t count = stream.ReadInt4();
    // A damaged count stops at the end of the bytes: no vertex is made from a failed read.
    int32_t read = 0;
    for (; read < count && !stream.Failed(); ++read) {
        CGePoint position;
        position.x = stream.ReadFloat8();
        position.y = stream.ReadFloat8();
        const double radius = stream.ReadFloat8();
        const double entryLength = stream.ReadFloat8();
        const double exitLength = stream.ReadFloat8();
        if (stream.Failed())
            break;
        Link(std::make_unique<KxRPlanRec>(this, position, radius, entryLength, exitLength), nullptr, false);
    }
    if (read != count) {
        stream.SetError();
        return false;
    }
    SetFlagBits(kEntFlagRefresh, true);
    return !stream.Failed();
}

} // namespace kx
