#pragma once
// The road plan entity (type code 141): the horizontal alignment of a road as a chain of vertices,
// each the intersection point of the straights before and after it. An interior vertex may carry a
// radius and two clothoid lengths; the alignment then leaves the incoming straight through an entry
// clothoid, a circular arc and an exit clothoid. Only the vertex positions and curve parameters are
// stored; the curve elements, chainages, validity and total length are rebuilt by UpdateGeometry.
// The plan never moves as a whole: only its vertices move, one by one.
#include "database/entity.h"
#include "database/prop_table_fwd.h"
#include "foundation/ge_clothoid.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kx {

class KxDbRPlan;

constexpr uint16_t kRPlanVertexMarker = 1411;

// What a vertex holds besides its links: a plain value, so that snapshots and undo steps copy it.
struct KxRPlanValues {
    CGePoint position;
    double radius = 0;
    double entryLength = 0; // clothoid 1
    double exitLength = 0;  // clothoid 2
    double startChainage = 0;
    double endChainage = 0;
    KxRPlanCurve curve;
    uint8_t error = 0; // this vertex's curve, or a straight next to it, does not fit
};

class KxRPlanRec : public CVyObject {
public:
    KxRPlanRec(KxDbRPlan* owner, const CGePoint& position, double radius, double entryLength, double exitLength);
    // Position, curve parameters, chainages and curve element of the source; error cleared.
    KxRPlanRec(KxDbRPlan* owner, const KxRPlanRec& source);
    // No owner and every value 0 (the undo steps embed one).
    KxRPlanRec();

    KxDbRPlan* Owner() const { return owner_; }
    KxRPlanRec* NextVertex() const { return static_cast<KxRPlanRec*>(Next()); }
    KxRPlanRec* PrevVertex() const { return static_cast<KxRPlanRec*>(Prev()); }
    // The curve parameters; the error is cleared and the element reset until the next update.
    void SetCurveParams(double radius, double entryLength, double exitLength);

    KxRPlanValues values;

private:
    KxDbRPlan* owner_;
};

class KxDbRPlan : public KxDbEntity {
public:
    static constexpr double kDefaultMarkerSize = 15.0;

    explicit KxDbRPlan(KxDbBlock* block, uint64_t objectId = 0);
    ~KxDbRPlan() override;

    // ---- Entity slots. ----
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbRPlan>> PropTable();
    std::u16string_view TypeName() const override { return u"Road Plan"; }
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // The vertex values in list order, in the caller's buffer when they fit, else in one of the plan's
    // own that the next SetGeomSnapshot reads and frees. The vertex list must not change in between.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // One point grip a vertex.
    bool GetGrip(int index, KxGrip& grip) override;
    // SetVertexPos of the vertex; true whenever the vertex exists, also when the move was undone.
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    // The plan as a whole does not move, scale, rotate, mirror or stretch.
    void Scale(const CGePoint* /*base*/, double /*factorX*/, double /*factorY*/) override {}
    void Rotate(const CGePoint* /*base*/, double /*angle*/) override {}
    void Mirror(const CGeLine& /*axis*/) override {}
    void Stretch(const CGeRect& /*window*/, const CGePoint& /*displacement*/) override {}
    void UpdateGeometry() override;

    // ---- Vertex list. Additions make the new vertex current, zero the length, announce the change
    // and ask for a geometry refresh; nothing checks that the curve fits. ----
    KxRPlanRec* AddVertex(double radius, double entryLength, double exitLength, const CGePoint& position);
    KxRPlanRec* AddVertexCopy(const KxRPlanRec& source);
    // At the pending insertion point (SetRoadPlanInsertPoint), before the vertex or appended.
    KxRPlanRec* InsertVertex(KxRPlanRec* before, double radius, double entryLength, double exitLength);
    KxRPlanRec* InsertVertexCopy(KxRPlanRec* before, const KxRPlanRec& source);
    // False for the only vertex or a vertex of another plan. Failing curves left by the removal lose
    // their curve.
    bool DeleteVertex(KxRPlanRec* vertex);
    // Every vertex with an error loses its curve.
    void ResetFailedCurves();
    // No event.
    void DeleteAllVertices();

    // ---- Geometry. ----
    // False for an end vertex, a curve that does not fit its deflection or does not leave room on
    // either straight; nothing changes then.
    bool SetCurve(KxRPlanRec* vertex, double radius, double entryLength, double exitLength);
    // False, with the vertex put back, when the alignment no longer fits.
    bool SetVertexPos(KxRPlanRec* vertex, const CGePoint& position);
    // The point, direction and side code (1 left curve, -1 otherwise on a curve, 0 on a straight) at
    // the chainage; false outside the alignment.
    bool GetPoint(double chainage, CGePoint* point, double* direction, int* side) const;
    // The nearest point of the sampled alignment, its chainage along the samples and its distance;
    // false for fewer than two samples.
    bool GetDist(const CGePoint& point, CGePoint* nearest, double* chainage, double* offset) const;
    // The alignment sampled at pointsPerDegree points a degree of turning (at least 3 a part).
    std::vector<CGePoint> SamplePath(int pointsPerDegree) const;
    // The path of distance queries; false when it holds fewer than two points.
    bool BuildPath(std::vector<CGePoint>& path) const;
    KxRPlanRec* FindVertexNear(const CGePoint& point, double tolerance) const;
    // The straight (named by the vertex that starts it) passing within the tolerance, with the foot.
    bool FindSegmentNear(const CGePoint& point, double tolerance, KxRPlanRec*& start, CGePoint& foot) const;
    // The direction from the vertex's predecessor to it; 0 for the first vertex.
    double IncomingDirection(const KxRPlanRec& vertex) const;

    // ---- Lookup. ----
    KxRPlanRec* FirstVertex() const { return static_cast<KxRPlanRec*>(vertices_.Head()); }
    KxRPlanRec* LastVertex() const { return static_cast<KxRPlanRec*>(vertices_.Tail()); }
    KxRPlanRec* GetVertex(int index) const;
    // -1 when the vertex is not in the list.
    int IndexOf(const KxRPlanRec* vertex) const;
    bool SetCurrentByIndex(int index);
    int CurrentIndex() const { return IndexOf(current_); }
    KxRPlanRec* Current() const { return current_; }
    int32_t VertexCount() const { return vertexCount_; }
    bool IsValid() const { return valid_ != 0; }
    double TotalLength() const { return totalLength_; }
    bool Owns(const KxRPlanRec* vertex) const { return vertex && vertex->Owner() == this; }

    uint32_t planFlags = 0; // kept and copied, read by nothing
    bool markArcs = true;
    double markerSize = kDefaultMarkerSize;

private:
    // Links the vertex and makes it current; announce marks the drawing modified (reads do not).
    KxRPlanRec* Link(std::unique_ptr<KxRPlanRec> vertex, KxRPlanRec* before, bool announce = true);
    void VertexMoved() const;

    CVyList vertices_;
    int32_t vertexCount_ = 0;
    KxRPlanRec* current_ = nullptr;
    mutable std::unique_ptr<KxRPlanValues[]> snapshot_;
    uint8_t valid_ = 0;
    double totalLength_ = 0;
};

// The process-wide vertex and point at which the drawing window's insert-vertex command inserts.
void SetRoadPlanInsertPoint(KxRPlanRec* vertex, const CGePoint& point);
KxRPlanRec* RoadPlanInsertVertex();
CGePoint RoadPlanInsertPoint();

// An empty road plan joined to the block; null when the block refuses it.
KxDbRPlan* NewRoadPlan(KxDbBlock& block);

} // namespace kx
