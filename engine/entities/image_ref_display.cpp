// How the image reference shows itself: its picture stretched over its frame, as carried through
// the enclosing insertions, with the frame outline over it when the border is on.
#include "database/image.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "entities/image_ref.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_transform.h"

#include <numbers>

namespace kx {

namespace image_ref_display_detail {

constexpr int kFramePoints = 5;

void AddFrame(CDispList& list, KxDbEntity& entity, const CGePoint& corner, double width, double height, double angle)
{
    CGePoint frame[kFramePoints];
    frame[0] = corner;
    GetPolarPoint(corner, angle + std::numbers::pi / 2, height, frame[1]);
    GetPolarPoint(frame[1], angle, width, frame[2]);
    GetPolarPoint(corner, angle, width, frame[3]);
    frame[4] = corner;
    if (CDispShape* shape = DispAddShape(list, &entity, kFramePoints, 1, false, 1, nullptr, false))
        shape->SetVertices(frame, std::span<const int>(&kFramePoints, 1));
}

} // namespace image_ref_display_detail

void KxDbImageRef::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    using namespace image_ref_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const std::array<CGePoint, kGripCount> grips = GetGripPoints();
    const CGePoint corner = TransformByInsertChain(position, chain);
    CGePoint upperLeft = grips[2], lowerRight = grips[6];
    TransformByInsertChainInPlace(chain, upperLeft);
    TransformByInsertChainInPlace(chain, lowerRight);
    const double drawnWidth = corner.DistanceTo(lowerRight);
    const double drawnHeight = corner.DistanceTo(upperLeft);
    const double drawnAngle = AngleFromPoints(lowerRight, corner);
    if (const CVyDib* picture = image_ ? image_->Picture() : nullptr) {
        // A move, rotation or scaling preview drags the frame only.
        DispAddImage(*list, this, corner, drawnWidth, drawnHeight, mode == 1 ? nullptr : picture, drawnAngle);
        if (border)
            AddFrame(*list, *this, corner, drawnWidth, drawnHeight, drawnAngle);
    } else if (width > 0 && height > 0) {
        AddFrame(*list, *this, corner, drawnWidth, drawnHeight, drawnAngle);
    } else {
        DispAddPoint(*list, this, corner, -1, 0);
    }
}

} // namespace kx
