// The polyline's own record fields, after the common entity record.
#include "entities/polyline.h"

#include "foundation/vy_stream.h"

#include <cmath>

namespace kx {

namespace polyline_record_detail {

// Files before this version hold three reals after the fit type, not used any more.
constexpr int kFirstVersionWithoutLeadingReals = 41;
// Files before this version hold the elevation in the record and no vertex heights.
constexpr int kFirstVersionWithVertexZ = 54;
// Files before this version may hold a closed fit spline whose last point is not its first.
constexpr int kFirstVersionWithClosedSplineEnds = 62;
// Smaller bulges and radii read from a file are straight segments and sharp corners.
constexpr double kSmallestValue = 0.001;

bool HasStartVector(const KxDbPolyline& p)
{
    return p.fitType == kPlineFitSpline && (p.plineFlags & kPlineStartVector);
}

bool HasEndVector(const KxDbPolyline& p)
{
    return p.fitType == kPlineFitSpline && (p.plineFlags & kPlineEndVector);
}

bool HasConstRadius(const KxDbPolyline& p)
{
    return p.fitType == kPlineFitRound && (p.plineFlags & kPlineConstRadius);
}

bool HasVertexWidths(const KxDbPolyline& p)
{
    return (p.plineFlags & (kPlineWidths | kPlineConstWidth)) == kPlineWidths;
}

} // namespace polyline_record_detail

bool KxDbPolyline::Write(CVyStream& stream)
{
    using namespace polyline_record_detail;
    // What the record carries follows the vertices, not the last refresh.
    const KxPolylineCounts counts = DerivedCounts();
    uint32_t flags = plineFlags & ~(kPlineHasValues | kPlineMultiPath);
    if (counts.values)
        flags |= kPlineHasValues;
    if (counts.paths > 1)
        flags |= kPlineMultiPath;
    stream.WriteInt4(int32_t(flags), "Flags");
    stream.WriteInt1(uint8_t(fitType), "Fit type, KX_PLFIT_...");
    if (plineFlags & kPlineConstWidth)
        stream.WriteFloat8(constWidth, "Const width");
    if (HasStartVector(*this))
        stream.WriteFloat8(startAngle, "Start tangent angle");
    if (HasEndVector(*this))
        stream.WriteFloat8(endAngle, "End tangent angle");
    if (HasConstRadius(*this))
        stream.WriteFloat8(constRadius, "Const radius");
    stream.WriteInt4(vertexCount_, "Number of vertices");
    for (const KxVertex* vertex = FirstVertex(); vertex && !stream.Failed(); vertex = vertex->NextVertex()) {
        stream.WriteFloat8(vertex->point.x, "X");
        stream.WriteFloat8(vertex->point.y, "Y");
        stream.WriteFloat8(vertex->z, "Z");
        if (flags & kPlineHasValues)
            stream.WriteFloat8(vertex->bulge, "Bulge/Weight/Radius/Fix");
        if (HasVertexWidths(*this)) {
            stream.WriteFloat8(vertex->startWidth, "Start Width");
            stream.WriteFloat8(vertex->endWidth, "End Width");
        }
        if (flags & kPlineMultiPath)
            stream.WriteInt1(vertex->IsPathEnd() ? 1 : 0, "End of a path");
    }
    return !stream.Failed();
}

bool KxDbPolyline::Read(CVyStream& stream)
{
    using namespace polyline_record_detail;
    const int version = stream.FileVersion();
    ClearVertices();
    plineFlags = uint32_t(stream.ReadInt4());
    fitType = stream.ReadInt1();
    if (version < kFirstVersionWithoutLeadingReals)
        for (int i = 0; i < 3; ++i)
            stream.ReadFloat8();
    if (version < kFirstVersionWithVertexZ)
        SetZ(stream.ReadFloat8());

    constWidth = 0;
    startAngle = 0;
    endAngle = 0;
    constRadius = 0;
    valueCount = 0;
    pathCount = 1;
    if (plineFlags & kPlineConstWidth)
        constWidth = stream.ReadFloat8();
    if (HasStartVector(*this))
        startAngle = stream.ReadFloat8();
    if (HasEndVector(*this))
        endAngle = stream.ReadFloat8();
    if (HasConstRadius(*this))
        constRadius = stream.ReadFloat8();

    const int32_t count = stream.ReadInt4();
    const bool valuesRead = (plineFlags & kPlineHasValues) != 0;
    const bool dropsSmallValues = fitType == kPlineFitBulge || fitType == kPlineFitRound;
    // A damaged count stops at the end of the bytes: no vertex is made from a failed read.
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        CGePoint point;
        point.x = stream.ReadFloat8();
        point.y = stream.ReadFloat8();
        const double z = version >= kFirstVersionWithVertexZ ? stream.ReadFloat8() : 0;
        double value = valuesRead ? stream.ReadFloat8() : 0;
        if (dropsSmallValues && std::fabs(value) < kSmallestValue)
            value = 0;
        double startWidth = 0, endWidth = 0;
        if (HasVertexWidths(*this)) {
            startWidth = stream.ReadFloat8();
            endWidth = stream.ReadFloat8();
        } else if (plineFlags & kPlineConstWidth) {
            startWidth = endWidth = constWidth;
        }
        if (stream.Failed())
            break;
        if (value != 0)
            ++valueCount;
        KxVertex* vertex = AddVertex(point, value, startWidth, endWidth);
        vertex->SetZ(z);
        if (plineFlags & kPlineMultiPath) {
            const bool pathEnd = stream.ReadInt1() != 0;
            vertex->SetPathEnd(pathEnd);
            if (pathEnd)
                ++pathCount;
        }
    }
    if (HasConstRadius(*this))
        SetConstRadius(constRadius);
    if (vertexCount_ != count) {
        stream.SetError();
        return false;
    }
    if (version < kFirstVersionWithClosedSplineEnds && fitType == kPlineFitSpline && IsClosed()) {
        // Reclosing repeats the first point at the end; the fill that opening drops is the file's.
        const bool filled = HasFlag(kEntFlagFilled);
        SetClosed(false);
        SetClosed(true);
        SetFlagBits(kEntFlagFilled, filled);
    }
    if (fitType == kPlineFitBulge && IsClosed() && vertexCount_ == 2 && !valuesRead)
        SetClosed(false);
    SetFlagBits(kEntFlagRefresh, true);
    return !stream.Failed();
}

} // namespace kx
