/*
 * Opens a georeferenced raster through the ECW reader and derives from its description the
 * rectangle that frame, grips and hit tests share. OpenImage replaces the held view first and
 * commits description, path and place only once the file has been described, so a failure leaves
 * those three as they were. The entity owns its view and closes it on replacement and destruction.
 */
#include "entities/ecw_image.h"

#include "database/grip.h"
#include "foundation/ge_rect.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>

namespace kx {

KxDbECW::KxDbECW(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntEcw, objectId) {}

KxDbECW::~KxDbECW()
{
    CloseEcwView(view_);
}

void KxDbECW::KeepView(EcwView view)
{
    // Being handed the view already held must not close it.
    if (view_ != view)
        CloseEcwView(view_);
    view_ = view;
}

// A view passed in becomes the entity's own, except when the path is too long: it is then not
// taken over.
bool KxDbECW::OpenImage(EcwView view, std::u16string_view path)
{
    // A longer path would be saved in a record that cannot be read back.
    if (path.size() >= kPathCapacity)
        return false;
    // The path may be the entity's own.
    const std::u16string newPath(path);
    KeepView(view ? view : OpenEcwView(newPath));
    if (!view_)
        return false;
    EcwImageInfo info;
    if (!GetEcwViewInfo(view_, info))
        return false;
    info_ = info;
    path_ = newPath;
    // The usual north-up file has its origin at its upper-left corner and a negative cell height.
    const double spanX = info_.cellSizeX * info_.columns;
    const double spanY = info_.cellSizeY * info_.rows;
    width_ = std::fabs(spanX);
    height_ = std::fabs(spanY);
    // The position is the lower-left corner whatever the cell signs. With originY 500, cell height
    // -2 and 50 rows, spanY is -100, so y is 400 and the height 100.
    position_.x = info_.cellSizeX > 0 ? info_.originX : info_.originX + spanX;
    position_.y = info_.cellSizeY > 0 ? info_.originY : info_.originY + spanY;
    if (GetDrawing())
        NotifyChanged(false, 0);
    return true;
}

void KxDbECW::SetBorderLine(bool on)
{
    borderLine_ = on;
    Changed(kxPropEcwBorder);
}

std::array<CGePoint, 5> KxDbECW::FramePoints() const
{
    return {position_, CGePoint(position_.x, position_.y + height_),
            CGePoint(position_.x + width_, position_.y + height_), CGePoint(position_.x + width_, position_.y),
            position_};
}

void KxDbECW::GetOutline(CGeVertexList& outline) const
{
    // The fifth frame point only repeats the first; the closed flag stands in for it.
    outline.SetPoints(FramePoints().data(), 4, true);
}

bool KxDbECW::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index > 3)
        return false;
    grip.SetPoint(kGripPoint, FramePoints()[size_t(index)]);
    return true;
}

bool KxDbECW::SelfCrossesRect(const CGeRect& rect) const
{
    CGeVertexList outline;
    GetOutline(outline);
    return outline.CrossesRect(rect);
}

bool KxDbECW::SelfContainsPoint(const CGePoint& point) const
{
    // Taking the minimum and maximum keeps the test valid for a negative width or height.
    const double left = std::min(position_.x, position_.x + width_);
    const double right = std::max(position_.x, position_.x + width_);
    const double bottom = std::min(position_.y, position_.y + height_);
    const double top = std::max(position_.y, position_.y + height_);
    return point.x > left && point.x < right && point.y > bottom && point.y < top;
}

} // namespace kx
