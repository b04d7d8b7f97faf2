#pragma once
// A terrain model (triangulated irregular network): named 3D points, triangles whose corners are
// those points, the extents and z range, the display settings of the TIN entity and a few persisted
// fields. The model does not triangulate: whoever builds the surface adds points and triangles. Every
// lookup walks the lists in order and answers with the first match, so list order breaks ties.
#include "foundation/ge_rect.h"
#include "foundation/vy_list.h"
#include "terrain/tin_arena.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CVyStream;

// One crossing of a plan segment with a TIN edge.
class CInterPnt : public CVyObject {
public:
    CTinPoint* edgeStart = nullptr;
    CTinPoint* edgeEnd = nullptr;
    double x = 0;
    double y = 0;
    double z = 0;
    double distance = 0; // plan distance from the start of the intersected segment
};

// The display switches, in their persisted order.
enum TinFlag : int {
    kTinShowPoints,
    kTinShowPointType,
    kTinReservedFlag1,
    kTinShowPointNumbers,
    kTinShowPointZ,
    kTinShowTriangles,
    kTinShowTriangleNumbers,
    kTinFillTriangles,
    kTinShowTriangleVectors,
    kTinShowContours,
    kTinReservedFlag2,
    kTinFlagCount
};

// The colours, in their persisted order.
enum TinColor : int {
    kTinTriangleColor,
    kTinReservedColor1,
    kTinTriangleNumberColor,
    kTinTriangleVectorColor,
    kTinContourColor,
    kTinReservedColor2,
    kTinReservedColor3,
    kTinColorCount
};

class CVyTIN {
public:
    // Room of the point reference list.
    static constexpr size_t kMaxReferences = 3003;

    CVyTIN() = default;
    CVyTIN(const CVyTIN&) = delete;
    CVyTIN& operator=(const CVyTIN&) = delete;
    // The members go before the arenas that may hold them.
    ~CVyTIN();

    // A copy of the text; an empty text leaves none.
    void SetName(std::u16string_view text) { name_.assign(text); }
    void SetDescription(std::u16string_view text) { description_.assign(text); }
    const std::u16string& Name() const { return name_; }
    const std::u16string& Description() const { return description_; }

    // Deletes every point and triangle (their storage comes back), zeroes the extents, z range and
    // counters and empties the point reference list; name, description, settings and crossings stay.
    void Clear();
    // Appended with the next point number; the extents are not updated.
    CTinPoint* AddPoint(std::u16string_view pointName, double x, double y, double z);
    // Null when a corner is null or two corners are the same point.
    CTinTrian* AddTrian(CTinPoint* p1, CTinPoint* p2, CTinPoint* p3);
    // Turns every counter-clockwise triangle clockwise, so neighbours run their shared edge in
    // opposite directions.
    void Normalize();
    // Deletes the triangles that have the point as a corner and answers how many; the point stays.
    int DeletePoint(CTinPoint* point);
    // DeletePoint, then the point itself (references to it become unmatched); false when the point
    // is not one of this model's.
    bool ErasePoint(CTinPoint* point);
    // Extents and z range from the points (the z range is left alone when there are none).
    void UpdateExtents();

    // The first point strictly inside the rectangle.
    CTinPoint* PointInRect(const CGeRect& rect) const;
    CTinPoint* GetPointByPos(double x, double y, double tolerance) const;
    CTinTrian* TrianAtPoint(double x, double y) const;
    // False when no triangle holds the point; z is 0 on a vertical plane.
    bool GetZ(double x, double y, double* z) const;

    // The first triangle edge meeting the rectangle and the triangle on its other side (null on the
    // border of the surface); false, outputs untouched, when no edge meets it.
    bool FindEdgeTrians(const CGeRect& rect, CTinPoint** edgePoint1, CTinPoint** edgePoint2, CTinTrian** trian1,
                        CTinTrian** trian2) const;
    // Exchanges the shared edge of two consistently oriented neighbours for the other diagonal of
    // their quadrilateral; false, nothing changed, when they are not such neighbours or the
    // quadrilateral is not safely convex.
    bool SwapDiagonal(CTinTrian* t1, CTinTrian* t2);

    // Records the crossings of the segment with the triangle edges, each edge once, sorted by their
    // distance from the segment's start; answers their number.
    int InterLine(double x1, double y1, double x2, double y2);
    // The crossing at that position; false and zeros past the count.
    bool GetInterPoint(int index, double* x, double* y, double* z) const;

    // False, and no change, unless step > 0.
    bool SetContourStep(double step);
    double ContourStep() const { return contourStep_; }

    int PointCount() const;
    int TrianCount() const;

    // The TIN record (tin_record.cpp).
    bool Write(CVyStream& stream);
    bool Read(CVyStream& stream);

    // Files by extension: "tin" (the record alone) and "pnt" (a text line per point) (tin_file.cpp).
    bool LoadFile(std::u16string_view path);
    bool SaveFile(std::u16string_view path);
    bool LoadTinFile(std::u16string_view path);
    bool SaveTinFile(std::u16string_view path);
    bool LoadPntFile(std::u16string_view path);
    bool SavePntFile(std::u16string_view path);

    CVyList points;    // CTinPoint
    CVyList triangles; // CTinTrian
    CGeRect extents;
    double zMin = 0;
    double zMax = 0;
    int32_t nextPointNumber = 0;
    int32_t nextTrianId = 0;

    // Persisted, not interpreted.
    double reservedReal = 0.0;
    int32_t reservedCount = 5;
    CGeRect reservedRect;

    bool flags[kTinFlagCount] = {true, true, false, true, true, true, true, false, false, true, true};
    int32_t vectorMinLength = 10; // pixels
    double vectorScale = 30.0;
    int32_t colors[kTinColorCount] = {0xFF0000, 0x646464, 0xFF0000, 0xFF0000, 0x009B00, 0x00FF00, 0x00FFFF};

    // Filled by the record reader only, written back by the writer; a null entry matched no point.
    std::vector<CTinPoint*> references;
    bool referencesPresent = false;
    double referenceValue = 0;

    CVyList intersections; // CInterPnt, the result of the last InterLine
    int32_t interCount = 0;

private:
    void AddEdgeCrossing(const CGeLine& segment, CTinPoint* edgeStart, CTinPoint* edgeEnd);

    // The parts of the record in the order Read takes them (tin_record.cpp). The header answers the
    // record's version, 0 when the record is none of the known ones; the points answer how many of
    // them the record held.
    int ReadHeader(CVyStream& stream);
    void ReadSettings(CVyStream& stream, int version);
    uint32_t ReadPoints(CVyStream& stream, int version);
    void ReadTriangles(CVyStream& stream, size_t firstRecordPoint, uint32_t recordPointCount);
    void ReadReferences(CVyStream& stream, int version);

    std::u16string name_;
    std::u16string description_;
    double contourStep_ = 1.0;
    // Where the points and triangles the model adds or reads are kept.
    TinArena<CTinPoint> pointArena_;
    TinArena<CTinTrian> trianArena_;
};

// Whether the diagonal a–b may give way to c–d: the two lines cross well inside both segments.
bool CanSwapDiagonal(const CTinPoint& a, const CTinPoint& b, const CTinPoint& c, const CTinPoint& d);
// −1, 0 or +1 by the crossings' distances.
int CompareInterPnt(const CVyObject* p, const CVyObject* q);

} // namespace kx
