#pragma once
// The polyline entity (type code 102): a chain of vertices, open or closed, drawn as lines and arcs,
// as a smooth curve through or along its vertices, or with rounded corners, optionally with constant
// or per-vertex widths and split into several paths. It owns its vertices (KxVertex) in order.
//
// The derived state (flags kPlineHasValues and kPlineMultiPath, value and path counts, cached length
// and area, orientation) is recomputed only by the geometry refresh; vertex-list changes reset the
// cached length and area and set the entity's refresh bit. The record writer counts values and path
// ends from the vertices themselves, so a polyline saves whole whether or not it was refreshed.
#include "database/entity.h"
#include "database/vertex.h"
#include "entities/vertex_snapshot.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <memory>

namespace kx {

class CGeVertexList;

// Polyline flag bits. Other bits read from a file are kept and written back as they are.
enum : uint32_t {
    kPlineClosed = 0x1,
    kPlineConstWidth = 0x4,
    kPlineConstRadius = 0x8,  // fit kPlineFitRound
    kPlineChamfer = 0x10,     // fit kPlineFitRound: chamfered corners instead of round ones
    kPlineStartVector = 0x20, // fit kPlineFitSpline
    kPlineEndVector = 0x40,   // fit kPlineFitSpline
    kPlineHasValues = 0x80,   // some vertex value is not 0: the record carries them
    kPlineMultiPath = 0x100,  // more than one path: the record carries the path ends
    kPlineWidths = 0x400,     // segment widths are stored
};

// Fit types: what the vertices describe and how the vertex value is read.
enum : int {
    kPlineFitBulge = 0,     // lines and arcs; value = bulge
    kPlineFitQuad = 5,      // quadratic B-spline
    kPlineFitCubic = 6,     // cubic B-spline
    kPlineFitSpline = 99,   // fit spline with start and end vectors
    kPlineFitRound = 101,   // round (or chamfered) corners; value = corner radius
    kPlineFitLinQuad = 102, // linear-quadratic curve; value = fixed mark
};

// How many segments carry a vertex value, and how many paths the path ends make.
struct KxPolylineCounts {
    int values = 0;
    int paths = 1;
};

class KxDbPolyline : public KxDbEntity {
public:
    // Bulges outside this range from a dragged arc midpoint make the segment straight (a
    // multiline's too).
    static constexpr double kSmallestDraggedBulge = 0.001;
    static constexpr double kLargestDraggedBulge = 1000;

    // No vertices, fit type 0, one path; not yet in the block.
    explicit KxDbPolyline(KxDbBlock* block, uint64_t objectId = 0);
    ~KxDbPolyline() override;

    // Polylines come from a pool of their own, in huge pages: an import makes a million, whose heap
    // pages would each fault in apart.
    static void* operator new(size_t size);
    static void operator delete(void* polyline, size_t size);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The property rows: eleven general ones, then the fit type's (polyline_properties.cpp); none for
    // an unknown fit type. Vertex and segment rows work on the current vertex and its successor.
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    std::u16string_view TypeName() const override { return u"Polyline"; }
    // One record per vertex (point, Z, value, widths, flags), in order. A snapshot larger than the
    // caller's buffer goes to a buffer of the polyline's own, which the restore then takes and frees.
    // The restore writes at most as many records as there are vertices.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // The transforms work on the vertex points; values, widths and Z stay.
    void Move(const CGePoint& displacement) override;
    // For fit kPlineFitBulge a mirroring scale (negative product of the factors) turns every bulge.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // Bulges change sign (the last vertex of an open polyline keeps 0); the orientation inverts.
    void Mirror(const CGeLine& axis) override;
    // Fit 0: the vertex nearest the cursor, segment midpoints, the nearest point of the lines and
    // arcs, the perpendicular foot on the first segment in the pick square. Other fits: the open ends
    // and the drawn path.
    bool HitTest(KxSnapQuery& query) override;
    // One shape of the drawn path (a path per run with several runs), or wide segments with
    // per-vertex widths.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // Vertices first, then the arc midpoints (fit 0) or the start and end vectors (fit 99).
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool final) override;
    // Fit 0: segment by segment, joined where the offset segments meet; other fits: the control
    // points along their corners' bisectors. Positive distances go to the right of the travel.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // Moves only the vertices strictly inside a stretch window of the block's selection.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    // Several paths: a polyline per path, with the source's fit type and polyline flags. One path: a
    // fitted curve gives a straight polyline through its drawn path, lines and arcs give a line or arc
    // entity per segment. Every piece takes the source's properties; the source stays.
    bool Explode(int* count, KxDbEntity** made) override;
    // Lines and arcs path by path (a path ends at a vertex marked so; a closed polyline closes each
    // path), the arcs as the copy's chain lets them stay; fitted curves give the lines of their drawn
    // path.
    void AddExplodedPieces(KxExplodedCopy& copy) const override;
    bool ClosesVertexList() const override { return IsClosed(); }
    // Recomputes the stored-value and multi-path flags, the counts, length, area and orientation;
    // the vertices stay as they are. Each path of a closed polyline is a ring of its own, and a ring
    // lying inside an odd number of the others is a hole whose area is taken off.
    void UpdateGeometry() override;

    // ---- Segments. ----
    // The vertex the segment starting at the vertex ends on: the next one, or the first one after the
    // last vertex of a closed polyline; null for an open end.
    const KxVertex* SegmentEnd(const KxVertex& vertex) const;
    // The vertex whose segment ends on this one: the previous one, or the last one before the first
    // vertex of a closed polyline; null for an open start.
    const KxVertex* CornerBefore(const KxVertex& vertex) const;
    // The middle of a fit-0 segment's arc; false for a straight segment or an open end.
    bool GetArcMidpoint(const KxVertex& vertex, CGePoint& midpoint) const;
    // The segment's arc passes through the point: the bulge of the arc through its ends and the
    // point (0 when they are in line or the bulge is below 0.001 or above 1000).
    bool MoveArcMidpoint(KxVertex& vertex, const CGePoint& point);
    // The drawn path with the engine's segment count as a geometry list; false when empty.
    bool GetGePath(CGeVertexList& list) const;
    // The vertex at the position, null past the end; walking on from the last one asked costs
    // nothing extra.
    KxVertex* VertexAt(int index) const;

    // ---- Measures. ----
    // Counted from the vertices as they stand: values on segments that exist, path ends on inner
    // vertices.
    KxPolylineCounts DerivedCounts() const;
    // Lines and arcs, or round corners; 0 for the fitted curves (the refresh measures their path).
    double GetLength() const;
    // The vertex ring's area corrected by its arcs or rounded corners, and whether the ring runs
    // clockwise (1) into the orientation; 0 below two vertices, the orientation then untouched.
    double GetArea(uint8_t& ringOrientation) const;

    // ---- Vertices. ----
    KxVertex* FirstVertex() const { return static_cast<KxVertex*>(vertices_.Head()); }
    KxVertex* LastVertex() const { return static_cast<KxVertex*>(vertices_.Tail()); }
    int VertexCount() const { return vertexCount_; }
    // The vertex last appended: the one the vertex property rows and commands work on.
    KxVertex* CurrentVertex() const { return current_; }
    // A vertex of this polyline.
    void SetCurrentVertex(KxVertex* vertex) { current_ = vertex; }
    int SimplifiedCount() const { return simplifiedCount_; }
    KxVertex* FirstSimplifiedVertex() const { return static_cast<KxVertex*>(simplified_.Head()); }
    KxVertex* LastSimplifiedVertex() const { return static_cast<KxVertex*>(simplified_.Tail()); }
    // Appends a vertex (Z 0, flags 0) and makes it current. A width above 0 marks widths as stored
    // and drops the constant-width flag when it differs from the constant width; with a constant
    // radius a round-corner polyline's new vertex takes that radius.
    KxVertex* AddVertex(const CGePoint& point, double value, double startWidth, double endWidth);
    // Appends a copy of the source (point, Z, value, flags, widths) and makes it current; the
    // polyline's flags stay.
    KxVertex* AppendVertexCopy(const KxVertex& source);
    // Inserts before the given vertex (appends without one) and makes it current; flags stay.
    KxVertex* InsertVertex(const CGePoint& point, double value, double startWidth, double endWidth, KxVertex* before);
    KxVertex* InsertVertexCopy(KxVertex* before, const KxVertex& source);
    // A new vertex 50 pixels on from the vertex (at most halfway to the next one), or on past the
    // end of an open polyline.
    KxVertex* InsertVertexAfter(KxVertex& vertex, double pixelSize);
    // False for a vertex not in the list and for the only vertex when it is current. A polyline left
    // with one vertex is opened.
    bool DeleteVertex(KxVertex* vertex);
    // The first vertex whose x and y both lie strictly within the tolerance of the point.
    KxVertex* FindVertexAt(const CGePoint& point, double tolerance) const;
    // One vertex per point and the list's closed flag; false, nothing changed, for an empty list.
    bool SetFromPointList(const CGeVertexList& points);
    // Three to 100 sides counter-clockwise from the start angle, radius to the corners (inscribed) or
    // to the sides' middles; false, nothing changed, otherwise.
    bool MakeRegularPolygon(const CGePoint& centre, bool inscribed, double radius, double firstAngle, int sides);
    // The same shape travelled the other way: bulges, widths and path ends move with their segments,
    // radii and fixed marks stay with their vertices.
    void Reverse();
    // Closed, four vertices with equal corner angles: the centre, the sides from the first vertex
    // (to the last: width, to the second: height), the direction of the width, and sharp corners
    // (radius 0, style 0).
    bool IsRectangle(CGePoint& centre, double& width, double& height, double& rotation, double& cornerRadius,
                     int& cornerStyle) const;
    // The vertex starting the first segment of the drawn path that crosses the square of half size
    // tolerance about the point; null when none does.
    KxVertex* GetSegment(const CGePoint& point, double tolerance) const;
    // The drawn path as a ring: kGeOutside, kGeInside or kGeOnBoundary.
    int ContainsPoint(const CGePoint& point) const;
    // The point's distance from the drawn path, positive on the right of the travel; false when it is
    // 0 or no segment spans the point.
    bool GetSignedDistance(const CGePoint& point, double& distance) const;
    // Rebuilds the simplified vertex list from the drawn path (steps per arc outside 1 to 1000: the
    // engine's count); false, the list left empty, when the path has no more points than the
    // polyline has vertices. Without the enable flag the list is only emptied.
    bool Simplify(bool enable, int stepsPerArc);
    // Round-corner polylines: the tangent points and bulge of the vertex's corner; false (both points
    // at the vertex, bulge 0) when the corner cannot be rounded.
    bool GetRoundParams(const KxVertex& vertex, CGePoint& t1, double& bulge, CGePoint& t2) const;
    // Both segments at the vertex exist and are straight.
    bool CanFilletCorner(const KxVertex& vertex) const;
    // Replaces the corner by an arc of the radius: a vertex at the arc's start carries its bulge and
    // the corner vertex moves to its end. False, nothing changed, for a radius not above 0, a corner
    // that cannot be filleted or legs too short for the arc.
    bool FilletCorner(KxVertex& vertex, double radius);
    // Deletes every vertex and simplified vertex; the values are no longer stored. No event.
    void ClearVertices();

    // ---- Setters: each marks the drawing modified, fires 599 and its property, sets the refresh bit. ----
    bool IsClosed() const { return (plineFlags & kPlineClosed) != 0; }
    // Nothing for the state it has. Opening clears the filled flag and straightens the segment from
    // the last vertex; closing a fit spline repeats the first point at the end when the ends differ.
    void SetClosed(bool closed);
    // Takes only the fit types above; false, nothing changed, for any other. The vertex values that
    // the new type does not read become 0.
    bool SetFitType(int type);
    // Only for fit kPlineFitRound (false, nothing done, otherwise): every corner takes the radius (an
    // open polyline's ends keep 0).
    bool SetConstRadius(double radius);
    // Every vertex takes the width (not above 0: 0, which drops the constant and vertex widths);
    // a width above 0 also clears the filled flag.
    void SetConstWidth(double width);
    void SetHasConstRadius(bool on);
    void SetChamfer(bool on);
    void SetHasStartAngle(bool on);
    // A closed fit spline starts and ends in the same direction.
    void SetStartAngle(double angle);
    void SetHasEndAngle(bool on);
    void SetEndAngle(double angle);
    // A width above 0 marks widths as stored and clears the filled flag; not above 0 stores 0. The
    // constant width no longer holds once it differs from the vertex's.
    void SetVertexStartWidth(KxVertex& vertex, double width);
    void SetVertexEndWidth(KxVertex& vertex, double width);
    // Every vertex takes the elevation as its Z (no vertex events), then the polyline.
    void SetElevation(double z);
    // Whether every vertex's Z equals the polyline's elevation.
    bool IsElevationUniform() const;

    // The typed property get and put (3301 to 3320).
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (polyline_properties.cpp).
    static std::span<const KxPropSpec<KxDbPolyline>> PropTable();

    uint32_t plineFlags = 0;
    int fitType = kPlineFitBulge; // a byte in files: a value read is kept as it is
    double constWidth = 0;
    double startAngle = 0; // start vector angle, radians
    double endAngle = 0;   // end vector angle, radians
    double constRadius = 0;
    int valueCount = 0; // segments whose vertex value is not 0
    int pathCount = 1;
    double cachedLength = 0;
    double cachedArea = 0;
    uint8_t orientation = 0; // 1 when the ring runs clockwise (y up)

private:
    KxVertex* Append(std::unique_ptr<KxVertex> vertex);
    // What every vertex-list change ends with.
    void VertexListChanged();
    template <class Apply>
    void ForEachPoint(Apply apply)
    {
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            apply(vertex->point);
    }
    KxVertex* NthBulgedVertex(int k) const;
    bool OffsetControlPoints(double distance, int* count, KxDbEntity** made);
    KxVertex* PlaceBefore(std::unique_ptr<KxVertex> made, KxVertex* before);
    // Move, Scale, Rotate and Mirror announce only that the drawing changed.
    void GeometryChanged() const { NotifyChanged(false, 0); }
    void SetterDone(int propertyId);
    void SetFlag(uint32_t bit, bool on, int propertyId);
    // A vertex width just set: stored widths and no fill for a width above 0; the constant width no
    // longer holds when it differs.
    void VertexWidthChanged(double width);

    CVyList vertices_;
    int vertexCount_ = 0;
    // The last vertex VertexAt found and its position; forgotten by every vertex-list change.
    mutable KxVertex* cursorVertex_ = nullptr;
    mutable int cursorIndex_ = 0;
    KxVertex* current_ = nullptr;
    CVyList simplified_;
    int simplifiedCount_ = 0;
    // A snapshot too large for the caller's buffer, and its number of vertex records.
    mutable KxVertexSnapshot snapshot_;
};

} // namespace kx
