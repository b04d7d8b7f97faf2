// The window properties 301 to 329 through the engine's value cells.
#include "commands/window.h"
#include "database/block.h"
#include "database/measure_text.h"
#include "database/view.h"
#include "foundation/ge_angle.h"

namespace kx {

bool KxWindow::GetProp(int id) const
{
    PropertyCells& cells = ValueCells();
    const CGeRect pick = GetPickRect();
    CGePoint base;
    const bool hasBase = GetRubberBase(base);
    switch (id) {
    case 301:
        cells.intValue = userValue;
        return true;
    case 302:
        SetObjectHandleCell(view_);
        return true;
    case 303:
        SetObjectHandleCell(GetBlock());
        return true;
    case 304:
        cells.handle = GetDrawing();
        return true;
    case 306:
        cells.intValue = width_;
        return true;
    case 307:
        cells.intValue = height_;
        return true;
    case 308:
        cells.handle = hwnd_;
        return true;
    case 309:
        cells.boolValue = hasFocus;
        return true;
    case 310:
        SetTextCell(text_);
        return true;
    case 311:
    case 312: {
        const platform::Point pixel = view_ ? view_->State().WorldToPixel(cursor_) : platform::Point{};
        cells.intValue = id == 311 ? pixel.x : pixel.y;
        cells.floatValue = id == 311 ? cursor_.x : cursor_.y;
        return true;
    }
    case 314:
        cells.boolValue = hasBase;
        return true;
    case 315:
        cells.floatValue = base.x;
        return true;
    case 316:
        cells.floatValue = base.y;
        return true;
    case 318:
        cells.floatValue = GetRubberDistance();
        return true;
    case 319:
        cells.floatValue = hasBase ? AngleFromPoints(cursor_, base) : 0;
        SetTextCell(FormatAngle(kAngleUnitOfDrawing, GetDrawing(), true, cells.floatValue));
        return true;
    case 321:
        cells.handle = userHandle;
        return true;
    case 322:
        cells.boolValue = showPickBox;
        return true;
    case 323:
        cells.intValue = running_ ? running_->Id() : 0;
        return running_ != nullptr;
    case 324:
        cells.floatValue = view_ ? view_->State().unitsPerPixel : 0;
        return true;
    case 325:
        cells.floatValue = GetPickTolerance();
        return true;
    case 326:
        cells.floatValue = pick.x1;
        return true;
    case 327:
        cells.floatValue = pick.y1;
        return true;
    case 328:
        cells.floatValue = pick.x2;
        return true;
    case 329:
        cells.floatValue = pick.y2;
        return true;
    default:
        return false;
    }
}

bool KxWindow::SetProp(int id, PropCellKind kind)
{
    const PropertyCells& cells = ValueCells();
    switch (id) {
    case 301:
        userValue = kind == PropCellKind::Float ? int32_t(cells.floatValue) : cells.intValue;
        return true;
    case 310:
        SetText(TextCell());
        Redraw();
        return true;
    case 321:
        userHandle = cells.handle;
        return true;
    case 322:
        showPickBox = kind == PropCellKind::Int ? cells.intValue != 0 : cells.boolValue;
        return true;
    default:
        return false;
    }
}

} // namespace kx
