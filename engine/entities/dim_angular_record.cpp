// The angular dimension's record fields, after the common entity record: the head, the points of
// its form, the arc point, the text position and the override. Records before version 53 hold four
// points, a direction and a radius instead, converted on reading.
#include "entities/dim_angular.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_crossing.h"
#include "foundation/ge_line.h"
#include "foundation/ge_transform.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace dim_angular_record_detail {

constexpr int kFirstVersionWithArcPoint = 53;

void WritePoint(CVyStream& stream, const CGePoint& point, const char* labelX, const char* labelY)
{
    stream.WriteFloat8(point.x, labelX);
    stream.WriteFloat8(point.y, labelY);
}

CGePoint ReadPoint(CVyStream& stream)
{
    CGePoint point;
    point.x = stream.ReadFloat8();
    point.y = stream.ReadFloat8();
    return point;
}

// The old record's points P1 to P4, direction byte and radius; the centre form's arc ran from P2 to P4
// about P1 (the other way with a non-zero direction), the four-point form's lines were P1-P2 and
// P3-P4.
struct OldLayout {
    CGePoint p[4];
    bool reversed = false;
    double radius = 0;
};

OldLayout ReadOldLayout(CVyStream& stream)
{
    OldLayout old;
    for (CGePoint& point : old.p)
        point = ReadPoint(stream);
    old.reversed = stream.ReadInt1() != 0;
    old.radius = stream.ReadFloat8();
    stream.ReadFloat8();
    stream.ReadFloat8();
    return old;
}

} // namespace dim_angular_record_detail

bool KxDbDimAng::Write(CVyStream& stream)
{
    using dim_angular_record_detail::WritePoint;
    WriteHead(stream);
    if (IsFourPoint()) {
        WritePoint(stream, defPoint1, "def.point1 X", "def.point1 Y");
        WritePoint(stream, defPoint2, "def.point2 X", "def.point2 Y");
        WritePoint(stream, defPoint3, "def.point3 X", "def.point3 Y");
        WritePoint(stream, defPoint4, "def.point4 X", "def.point4 Y");
    } else {
        WritePoint(stream, center, "Center X", "Center Y");
        WritePoint(stream, defPoint1, "def.point1 X", "def.point1 Y");
        WritePoint(stream, defPoint2, "def.point2 X", "def.point2 Y");
    }
    WritePoint(stream, arcPoint, "Arc point X", "Arc point Y");
    stream.WriteFloat8(textPosition_, "Text position");
    WriteOverride(stream);
    return !stream.Failed();
}

bool KxDbDimAng::Read(CVyStream& stream)
{
    using namespace dim_angular_record_detail;
    if (!ReadHead(stream))
        return false;
    if (stream.FileVersion() >= kFirstVersionWithArcPoint) {
        if (IsFourPoint()) {
            for (CGePoint* p : {&defPoint1, &defPoint2, &defPoint3, &defPoint4})
                *p = ReadPoint(stream);
        } else {
            for (CGePoint* p : {&center, &defPoint1, &defPoint2})
                *p = ReadPoint(stream);
        }
        arcPoint = ReadPoint(stream);
    } else {
        const OldLayout old = ReadOldLayout(stream);
        if (IsFourPoint()) {
            defPoint1 = old.p[1];
            defPoint2 = old.p[3];
            defPoint3 = old.p[0];
            defPoint4 = old.p[2];
            IntersectLines(CGeLine(old.p[0], old.p[1]), CGeLine(old.p[2], old.p[3]), 0, 1, 0, 1, &center);
            GetPolarPoint(center, 0, old.radius, arcPoint);
        } else {
            center = old.p[0];
            defPoint1 = old.p[1];
            defPoint2 = old.p[3];
            CGeArc arc;
            const CGePoint& from = old.reversed ? old.p[3] : old.p[1];
            const CGePoint& to = old.reversed ? old.p[1] : old.p[3];
            const double middle = ArcFromCenterStartEnd(center, from, to, false, arc) ? arc.startAngle + arc.sweep / 2
                                                                                      : AngleFromPoints(from, center);
            GetPolarPoint(center, middle, old.radius, arcPoint);
        }
    }
    textPosition_ = stream.ReadFloat8();
    ReadOldElevation(stream);
    return ReadOverride(stream);
}

} // namespace kx
