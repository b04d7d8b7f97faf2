#pragma once
// BOUNDARY traces a closed polyline over existing geometry: object snap is forced to endpoints and
// intersections, arc pieces are taken through a point on the arc, and the boundary closes itself when
// a point falls on its start. The polyline is in the block and selected from the start; it is kept,
// as one undo step, only when it closed.
#include "commands/command.h"
#include "commands/command_guards.h"
#include "database/snap_settings.h"

namespace kx {

class KxDbPolyline;
class KxVertex;

class KxCmd_BOUNDARY : public KxCommand {
public:
    static constexpr int kId = 219;

    KxCmd_BOUNDARY(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void Finish() override;
    // Typed points are not taken.
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

private:
    // Appends a vertex at the point, the previous one taking the bulge, or closes the boundary when
    // the point is its start; false when the point is too near the last vertex to count.
    bool AddBoundaryVertex(const CGePoint& point, double bulge);
    void UndoVertex();
    void SetSnapModes(uint32_t modes);
    void Regen();

    KxDbPolyline* polyline_ = nullptr;
    ModifiedMark startMark_;
    KxVertex* last_ = nullptr;
    bool closed_ = false;
    CGePoint start_;
    CGePoint arcPoint_;
    CGePoint polylinePoint_;
    KxSnap savedSnap_;
};

} // namespace kx
