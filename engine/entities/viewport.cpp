/*
 * Edits the viewport's frame, the rectangle sheet_ on the layout, through grips, transforms and
 * property setters. Most edits end in ViewChanged with the id of the property that changed,
 * directly or by way of SetSheetRect. Move only shifts the frame and notifies, and SetGeomSnapshot
 * writes the four values back without either call.
 */
#include "entities/viewport.h"

#include "database/grip.h"
#include "entities/entity_creation.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cstring>

namespace kx {

namespace viewport_detail {

CGeRect Ordered(double ax, double ay, double bx, double by)
{
    CGeRect rect;
    rect.Set(ax, ay, bx, by);
    return rect;
}

void Shift(CGeRect& rect, double dx, double dy)
{
    rect.x1 += dx;
    rect.y1 += dy;
    rect.x2 += dx;
    rect.y2 += dy;
}

} // namespace viewport_detail

KxDbEntity* KxDbViewport::Clone(KxDbBlock* target)
{
    KxDbViewport* copy = target ? JoinViewport(*target) : nullptr;
    if (!copy)
        return nullptr;
    // The fields are assigned directly, not through the setters, so the copy takes the view
    // exactly as it stands.
    copy->sheet_ = sheet_;
    copy->viewWindow_ = viewWindow_;
    copy->viewCenter_ = viewCenter_;
    copy->viewScale_ = viewScale_;
    copy->viewAngle_ = viewAngle_;
    return copy;
}

void KxDbViewport::GetGeomSnapshot(void* buffer) const
{
    const double values[4] = {sheet_.x1, sheet_.y1, sheet_.x2, sheet_.y2};
    std::memcpy(buffer, values, sizeof values);
}

void KxDbViewport::SetGeomSnapshot(const void* buffer)
{
    double values[4];
    std::memcpy(values, buffer, sizeof values);
    sheet_.x1 = values[0];
    sheet_.y1 = values[1];
    sheet_.x2 = values[2];
    sheet_.y2 = values[3];
}

bool KxDbViewport::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index > 4)
        return false;
    // The order is a contract with MoveGrip, which picks the sides to change from the same index.
    const CGePoint points[5] = {sheet_.GetCenter(), sheet_.GetPoint1(), sheet_.GetLeftTop(), sheet_.GetPoint2(),
                                sheet_.GetRightBottom()};
    grip.SetPoint(kGripPoint, points[index]);
    return true;
}

bool KxDbViewport::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index < 0 || index > 4)
        return false;
    // Edited as a copy, so the frame is stored and reported once, in its final form.
    CGeRect rect = sheet_;
    if (index == 0) {
        const CGePoint centre = sheet_.GetCenter();
        viewport_detail::Shift(rect, point.x - centre.x, point.y - centre.y);
    } else {
        // Corners 1 and 2 are on the left, 1 and 4 at the bottom.
        (index <= 2 ? rect.x1 : rect.x2) = point.x;
        (index == 1 || index == 4 ? rect.y1 : rect.y2) = point.y;
        // A corner may be dragged past the opposite one: with sides at 0 and 10, taking corner 1
        // to x 12 leaves x1 at 12 and x2 at 10 until this call.
        rect.Normalize();
    }
    SetSheetRect(rect);
    return true;
}

void KxDbViewport::Move(const CGePoint& displacement)
{
    viewport_detail::Shift(sheet_, displacement.x, displacement.y);
    NotifyChanged(false, 0);
}

void KxDbViewport::Scale(const CGePoint* base, double factorX, double factorY)
{
    CGePoint centre = sheet_.GetCenter();
    ScalePoint(centre, base ? *base : CGePoint(), factorX, factorY);
    // Both the centre and the size follow the factors. A 10 by 4 frame centred at (5, 5), scaled
    // by 2 about (0, 0), becomes 20 by 8 around (10, 10).
    SetSheetRect(MakePickRect(centre, factorX * sheet_.Width(), factorY * sheet_.Height()));
    NotifyChanged(false, 0);
}

void KxDbViewport::Rotate(const CGePoint* base, double angle)
{
    CGePoint centre = sheet_.GetCenter();
    RotatePoint(centre, base ? *base : CGePoint(), angle);
    // Width and height are passed on unturned. A 6 by 2 frame centred at (10, 0), turned half a
    // circle about (0, 0), is still 6 by 2 around (-10, 0).
    SetSheetRect(MakePickRect(centre, sheet_.Width(), sheet_.Height()));
    NotifyChanged(false, 0);
}

void KxDbViewport::SetSheetRect(const CGeRect& rect)
{
    sheet_ = rect;
    ViewChanged(kPropVportSheet, true);
}

void KxDbViewport::SetLeft(double x)
{
    // The width is read from the old frame before the assignment: sides at 2 and 10 with a new
    // left of 5 become 5 and 13.
    sheet_ = viewport_detail::Ordered(x, sheet_.y1, x + sheet_.Width(), sheet_.y2);
    ViewChanged(kxPropVportLeft, true);
}

void KxDbViewport::SetBottom(double y)
{
    sheet_ = viewport_detail::Ordered(sheet_.x1, y, sheet_.x2, y + sheet_.Height());
    ViewChanged(kxPropVportBottom, true);
}

void KxDbViewport::SetRight(double x)
{
    sheet_ = viewport_detail::Ordered(sheet_.x1, sheet_.y1, x, sheet_.y2);
    // Moving this side changes the width, and the change is reported under the width's id; SetTop
    // does the same with the height's.
    ViewChanged(kxPropVportWidth, true);
}

void KxDbViewport::SetTop(double y)
{
    sheet_ = viewport_detail::Ordered(sheet_.x1, sheet_.y1, sheet_.x2, y);
    ViewChanged(kxPropVportHeight, true);
}

void KxDbViewport::SetWidth(double width)
{
    if (width > 0)
        sheet_.x2 = sheet_.x1 + width;
    ViewChanged(kxPropVportWidth, true);
}

void KxDbViewport::SetHeight(double height)
{
    if (height > 0)
        sheet_.y2 = sheet_.y1 + height;
    ViewChanged(kxPropVportHeight, true);
}

} // namespace kx
