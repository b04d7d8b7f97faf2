#pragma once
// The multiline entity (type code 127): a path of vertices drawn as the parallel element lines of its
// multiline style, each at its offset from the path times the multiline's scale, shifted by the
// justification, with the style's end caps and joints. It owns its vertices (KxVertex) in order.
//
// The length and area of the centre path are kept by the geometry refresh; every vertex-list change
// and every typed vertex or segment edit resets them and asks for that refresh.
#include "database/entity.h"
#include "database/vertex.h"
#include "entities/vertex_snapshot.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <memory>

namespace kx {

class KxDbMlineStyle;

// Multiline flag bits. Other bits read from a file are kept and written back as they are.
enum : uint32_t {
    kMlineClosed = 0x1,
    kMlineConstRadius = 0x8, // fit kPlineFitRound: the corner radius rows are read-only
};

// Justification: which line of the style follows the path.
enum : int {
    kMlineJustTop = 0,    // the element of the largest offset
    kMlineJustZero = 1,   // the style's zero line
    kMlineJustBottom = 2, // the element of the smallest offset
};

class KxDbMline : public KxDbEntity {
public:
    // No vertices, no style, justification zero, scale 1; not yet in the block.
    explicit KxDbMline(KxDbBlock* block, uint64_t objectId = 0);
    ~KxDbMline() override;

    // The style by identifier: a record whose style the drawing does not have fails.
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The target drawing's style of the same name, added there with the source's settings when
    // missing.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    // The property rows: nine general ones, then the fit type's (mline_properties.cpp); none for an
    // unknown fit type. Vertex and segment rows work on the current vertex and its successor.
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (mline_properties.cpp).
    static std::span<const KxPropSpec<KxDbMline>> PropTable();
    std::u16string_view TypeName() const override { return u"MLine"; }
    // One shape per element line along the centre path, then the caps and joints of the style.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // One record per vertex; a snapshot larger than the caller's buffer goes to a buffer of the
    // multiline's own, which the restore then takes and frees.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // Vertices first, then (fit 0) the midpoint of every arc segment.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool final) override;
    // The transforms work on the vertex points; the multiline's own scale stays.
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // With fit 0 the bulges change sign.
    void Mirror(const CGeLine& axis) override;
    // Makes nothing, and says so.
    bool Offset(double distance, int* count, KxDbEntity** made) override;
    // Moves only the vertices strictly inside a stretch window of the block's selection.
    void Stretch(const CGeRect& window, const CGePoint& displacement) override;
    bool ClosesVertexList() const override { return IsClosed(); }
    // Measures the centre path: its length, and the area of the ring it makes.
    void UpdateGeometry() override;

    // ---- Vertices. ----
    KxVertex* FirstVertex() const { return static_cast<KxVertex*>(vertices_.Head()); }
    KxVertex* LastVertex() const { return static_cast<KxVertex*>(vertices_.Tail()); }
    int VertexCount() const { return vertexCount_; }
    // The vertex last added or inserted: the one the vertex rows work on.
    KxVertex* CurrentVertex() const { return current_; }
    // A vertex of this multiline.
    void SetCurrentVertex(KxVertex* vertex) { current_ = vertex; }
    // The vertex at the position, null outside the list.
    KxVertex* VertexAt(int index) const;
    // Appends a vertex (Z 0, no widths) and makes it current.
    KxVertex* AddVertex(const CGePoint& point, double bulge);
    // Appends a copy of the source's data and makes it current.
    KxVertex* AppendVertexCopy(const KxVertex& source);
    // Inserts before the given vertex (appends without one) and makes it current.
    KxVertex* InsertVertex(const CGePoint& point, double bulge, KxVertex* before);
    KxVertex* InsertVertexCopy(KxVertex* before, const KxVertex& source);
    // A new straight vertex 50 pixels on from the vertex (at most halfway to the next one), or on past
    // the end of an open multiline.
    KxVertex* InsertVertexNear(KxVertex& vertex, double pixelSize);
    // False for a vertex not in the list and for the only vertex when it is current. A multiline left
    // with one vertex is opened.
    bool DeleteVertex(KxVertex* vertex);
    // The first vertex whose x and y both lie strictly within the tolerance of the point.
    KxVertex* FindVertexAt(const CGePoint& point, double tolerance) const;
    // The same path travelled the other way: with fit 0 each segment keeps its arc, run backwards
    // (the segment that closes a closed multiline becomes straight).
    void Reverse();

    // ---- Setters: each marks the drawing modified, fires 599 and its property. ----
    KxDbMlineStyle* Style() const { return style_; }
    KxDbTableRecord* StyleRecord() const override;
    bool IsClosed() const { return (mlineFlags & kMlineClosed) != 0; }
    void SetStyle(KxDbMlineStyle* style);
    // The drawing's style with that serial number or name (any case); false when there is none.
    bool SetStyleBySerial(int32_t serial);
    bool SetStyleByName(std::u16string_view name);
    // 0 to 2; stored (and announced) even when unchanged.
    bool SetJustification(uint32_t value);
    // Above 0 only.
    bool SetScale(double value);
    // Nothing for the state it has.
    void SetClosed(bool closed);
    // Only 0, 5, 6 and 101, and only a change; 0 and 101 straighten every segment (values 0).
    bool SetFitType(int type);

    uint32_t mlineFlags = 0;
    int justification = kMlineJustZero; // a byte in files: a value read is kept as it is
    double scale = 1;
    int fitType = 0; // the polyline fit types 0, 5, 6 and 101
    double constRadius = 0;
    double length = 0;
    double area = 0;

protected:
    // The element's colour for the element index the display writes as its colour selector.
    bool PartColor(int part, uint32_t& color) const override;

private:
    KxVertex* PlaceBefore(std::unique_ptr<KxVertex> made, KxVertex* before);
    // What every vertex-list change ends with.
    void VertexListChanged();
    // Measures are stale: reset them and ask for the refresh.
    void GeometryStale();
    void SetterDone(int propertyId);
    template <class Apply>
    void ForEachPoint(Apply apply)
    {
        for (KxVertex* vertex = FirstVertex(); vertex; vertex = vertex->NextVertex())
            apply(vertex->point);
    }
    // The vertex its segment ends on: the next one, or the first after the last of a closed multiline.
    const KxVertex* SegmentEnd(const KxVertex& vertex) const;
    // The vertex before: the previous one, or the last before the first of a closed multiline.
    const KxVertex* CornerBefore(const KxVertex& vertex) const;
    // The k-th vertex that starts an arc segment, for the midpoint grips.
    KxVertex* NthArcVertex(int k) const;

    KxDbMlineStyle* style_ = nullptr;
    CVyList vertices_;
    int vertexCount_ = 0;
    KxVertex* current_ = nullptr;
    // A snapshot too large for the caller's buffer, and its number of vertex records.
    mutable KxVertexSnapshot snapshot_;
};

} // namespace kx
