// The 3D face's own record fields, after the common entity record.
#include "entities/face.h"

#include "foundation/vy_stream.h"

namespace kx {

bool KxDbFace::Write(CVyStream& stream)
{
    stream.WriteInt1(edgeFlags, "Flags");
    for (const CGePoint3& vertex : vertices) {
        stream.WriteFloat8(vertex.x, "Vertex X");
        stream.WriteFloat8(vertex.y, "Vertex Y");
        stream.WriteFloat8(vertex.z, "Vertex Z");
    }
    return !stream.Failed();
}

bool KxDbFace::Read(CVyStream& stream)
{
    edgeFlags = stream.ReadInt1();
    for (CGePoint3& vertex : vertices) {
        vertex.x = stream.ReadFloat8();
        vertex.y = stream.ReadFloat8();
        vertex.z = stream.ReadFloat8();
    }
    // The record holds no count: a triangle is written with its fourth vertex on its third.
    const CGePoint3& third = vertices[2];
    const CGePoint3& fourth = vertices[3];
    vertexCount = fourth.x != third.x || fourth.y != third.y || fourth.z != third.z ? 4 : 3;
    return !stream.Failed();
}

} // namespace kx
