#pragma once
// The polyline entity (type code 102): a chain of vertices, open or closed, drawn as lines and arcs,
// as a smooth curve through or along its vertices, or with rounded corners, optionally with constant
// or per-vertex widths and split into several paths. It owns its vertices (KxVertex) in order.
//
// The derived state (flags kPlineHasValues and kPlineMultiPath, value and path counts, cached length
// and area, orientation) is recomputed only by the geometry refresh; vertex-list changes reset the
// cached length and area and set the entity's refresh bit. The record writer uses the flags as they
// stand, so what it writes as vertex values and path ends follows the last refresh.
#include "database/entity.h"
#include "database/vertex.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <memory>

namespace kx {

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

// Polyline property identifiers.
enum : int {
    kPropPlineFit = 3301,
    kPropPlineVertexCount = 3302,
    kPropPlinePathCount = 3303,
    kPropPlineConstWidth = 3305,
    kPropPlineConstRadius = 3306,
    kPropPlineChamfer = 3307,
    kPropPlineLength = 3308,
    kPropPlineArea = 3309,
    kPropPlineClosed = 3310,
    kPropPlineFilled = 3311,
    kPropPlineBorder = 3312,
    kPropPlineHasStartAngle = 3313,
    kPropPlineStartAngle = 3314,
    kPropPlineHasEndAngle = 3315,
    kPropPlineEndAngle = 3316,
    kPropPlineCounterClockwise = 3317,
    kPropPlineClockwise = 3318,
    kPropPlineElevation = 3319,
    kPropPlineUniformZ = 3320,
};

class KxDbPolyline : public KxDbEntity {
public:
    // No vertices, fit type 0, one path; not yet in the block.
    explicit KxDbPolyline(KxDbBlock* block, uint64_t id = 0);
    ~KxDbPolyline() override;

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
    // Lines and arcs path by path (a path ends at a vertex marked so; a closed polyline closes each
    // path). Fitted curves have no path builder yet and give nothing.
    void AddExplodedPieces(KxDbBlock& target, std::vector<KxDbEntity*>& pieces) const override;
    bool ClosesVertexList() const override { return IsClosed(); }

    // ---- Vertices. ----
    KxVertex* FirstVertex() const { return static_cast<KxVertex*>(vertices_.Head()); }
    KxVertex* LastVertex() const { return static_cast<KxVertex*>(vertices_.Tail()); }
    int VertexCount() const { return vertexCount_; }
    // The vertex last appended: the one the vertex property rows and commands work on.
    KxVertex* CurrentVertex() const { return current_; }
    int SimplifiedCount() const { return simplifiedCount_; }
    // Appends a vertex (Z 0, flags 0) and makes it current. A width above 0 marks widths as stored
    // and drops the constant-width flag when it differs from the constant width; with a constant
    // radius a round-corner polyline's new vertex takes that radius.
    KxVertex* AddVertex(const CGePoint& point, double value, double startWidth, double endWidth);
    // Appends a copy of the source (point, Z, value, flags, widths) and makes it current; the
    // polyline's flags stay.
    KxVertex* AppendVertexCopy(const KxVertex& source);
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
    // Move, Scale, Rotate and Mirror announce only that the drawing changed.
    void GeometryChanged() const { NotifyChanged(false, 0); }
    void SetterDone(int propertyId);
    void SetFlag(uint32_t bit, bool on, int propertyId);
    // A vertex width just set: stored widths and no fill for a width above 0; the constant width no
    // longer holds when it differs.
    void VertexWidthChanged(double width);

    CVyList vertices_;
    int vertexCount_ = 0;
    KxVertex* current_ = nullptr;
    CVyList simplified_;
    int simplifiedCount_ = 0;
    // A snapshot too large for the caller's buffer, and its number of vertex records.
    mutable std::unique_ptr<uint8_t[]> snapshot_;
    mutable int snapshotRecords_ = 0;
};

} // namespace kx
