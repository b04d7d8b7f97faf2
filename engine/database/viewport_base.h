#pragma once
// The part of the viewport entity (type code 116) that the database works with: the frame on the
// sheet, the model view seen through it (centre, scale, rotation) with the model window it gives, and
// the active switch. The active-viewport records of model space read and drive it; the entity kind
// adds its record, rows, grips, transforms and display.
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/property_ids.h"
#include "foundation/vy_list.h"

namespace kx {

class KxDbLayer;

// A layer frozen in a viewport: it carries the layer's identifier as its own.
class KxFrozenLayer : public CVyObject {
public:
    explicit KxFrozenLayer(KxDbLayer* frozen);
    KxFrozenLayer* NextFrozen() const { return static_cast<KxFrozenLayer*>(Next()); }

    KxDbLayer* layer; // not owned
};

// Viewport property identifiers; 3715 and 3716 only name changes for the EntProp event.
enum : int {
    kPropVportSheet = 3715,
    kPropVportView = 3716,
};

// Entity flag: the view scale is kept (read-only row; the active corner grips pan instead).
constexpr uint32_t kVportFlagFixedScale = 0x1000000;

class KxDbViewportBase : public KxDbEntity {
public:
    // Frame (0, 0)-(10, 10), centre (0, 0), scale 1, angle 0, not active.
    KxDbViewportBase(KxDbBlock* block, uint64_t objectId);

    const CGeRect& SheetRect() const { return sheet_; }
    const CGePoint& ViewCenter() const { return viewCenter_; }
    // Model units per sheet unit.
    double ViewScale() const { return viewScale_; }
    double ViewAngle() const { return viewAngle_; }
    // The model rectangle the frame shows (its bounding box when turned); derived, not saved.
    const CGeRect& ViewWindow() const { return viewWindow_; }
    bool IsActive() const { return active_ != 0; }
    bool FixedScale() const { return HasFlag(kVportFlagFixedScale); }

    // ---- Layers frozen in the viewport; no event, the drawing is not marked modified. ----
    KxFrozenLayer* FirstFrozen() const { return static_cast<KxFrozenLayer*>(frozenLayers_.Head()); }
    int FrozenCount() const;
    // Appended also when the layer is listed already.
    void AddFrozenLayer(KxDbLayer* layer);
    bool FindFrozenLayer(const KxDbLayer* layer) const;
    // The n-th (from 0) frozen layer, or none.
    KxDbLayer* FrozenLayerAt(int n) const;
    void ClearFrozenLayers() { frozenLayers_.Clear(); }

    // Recomputes the view window; with refresh, model space's active record of this viewport follows.
    void UpdateView(bool refresh);

    // The view setters: store, recompute, then the setter convention's events with 3716 (3713 for the
    // fixed scale, which recomputes nothing).
    // A scale not above 0 keeps the current one; the angle is normalised.
    void SetView(const CGePoint& centre, double scale, double angle);
    // The active record is not refreshed: its drag calls this after moving itself.
    void SetViewCenter(const CGePoint& centre);
    void SetViewCenterX(double x);
    void SetViewCenterY(double y);
    // A scale not above 0 is refused without any event.
    void SetViewScale(bool refresh, double scale);
    // Stored as given.
    void SetViewAngle(double angle, bool refresh);
    void SetFixedScale(bool on);
    // The sheet under the frame changed (turned, another size): the frame keeps its size and the view
    // its scale, so that the plan prints as before; the frame only moves as little as it takes to
    // stay on the sheet (centred across a sheet narrower than itself).
    void MoveOntoSheet(const CGeRect& sheet);

    // Code 1: the active switch.
    bool GetVportState(int code, int& value) const override;

protected:
    // Recomputes the view and tells of the change under the identifier.
    void ViewChanged(int propertyId, bool refresh);

    CGeRect sheet_;
    CGePoint viewCenter_;
    double viewScale_ = 1.0;
    double viewAngle_ = 0;
    CGeRect viewWindow_;
    CVyList frozenLayers_;

private:
    friend class KxDbBlock; // activation sets and clears the switch
    uint8_t active_ = 0;
};

} // namespace kx
