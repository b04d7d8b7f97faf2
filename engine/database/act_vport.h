#pragma once
// An active-viewport record: a viewport of a layout whose model window the user edits directly in
// model space. Model space keeps one record per activated viewport; the record holds the outline of
// the viewport's model window and six grips: the centre pans the view, the rotation handle turns it and
// the four corners zoom it. All points are in model coordinates.
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_object.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kx {

class KxDbViewportBase;

// The record's points; a drag preview receives the points the drag would give in the same form.
struct KxActVportPoints {
    static constexpr int kGripCount = 6;

    // Grip 0 the centre, 1 the rotation handle, 2 to 5 the corners.
    CGePoint& Grip(int index) { return index == 0 ? centre : index == 1 ? rotationHandle : corners[size_t(index - 2)]; }
    const CGePoint& Grip(int index) const { return const_cast<KxActVportPoints&>(*this).Grip(index); }

    CGePoint centre;
    CGePoint rotationHandle;
    std::array<CGePoint, 4> corners{}; // in the outline's vertex order
    CGePoint scaleMark;                // on the outline's own y axis
};

class KxActVport : public CVyObject {
public:
    // Linked to the viewport (not owned), identifier 0, every point at the origin, no grip dragged.
    explicit KxActVport(KxDbViewportBase* active) : viewport(active) {}

    KxActVport* NextRecord() const { return static_cast<KxActVport*>(Next()); }

    // The outline and grips computed again from the viewport's frame and view.
    void Update();
    // Strictly inside the outline (a point on it is not).
    bool ContainsPoint(const CGePoint& point) const;

    // The three drags. With a preview the moved points go there and neither the record nor the
    // viewport changes.
    // Every point follows the centre to the point; the view centre becomes the point.
    void MoveTo(const CGePoint& point, KxActVportPoints* preview);
    // The points turn about the centre so that the rotation handle points at the point; the view turns
    // the other way.
    void RotateTo(const CGePoint& point, KxActVportPoints* preview);
    // The points move away from or towards the centre so that the first corner lies as far as the
    // point; the view scale follows. Nothing for a point on the centre.
    void ScaleTo(const CGePoint& point, KxActVportPoints* preview);

    KxDbViewportBase* viewport;
    KxActVportPoints points;
    int32_t draggedGrip = -1; // 0 to 5 while a grip is dragged
    CGeRect box;              // the outline's extents

private:
    // Takes the moved points (and their extents), or writes them to the preview.
    void Apply(const KxActVportPoints& moved, KxActVportPoints* preview);
};

} // namespace kx
