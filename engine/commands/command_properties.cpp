// Command properties 5102 to 5151: what the host reads of a running command, its window and view,
// and the values a host-driven command keeps for it.
#include "commands/command.h"
#include "commands/host_command.h"
#include "commands/window.h"
#include "database/view.h"

#include <cmath>

namespace kx {

namespace command_properties_detail {

constexpr int kFirstUserInt = 5120;
constexpr int kFirstUserDouble = 5130;
constexpr int kFirstUserHandle = 5140;
constexpr int kUserText = 5150;
constexpr int kLastText = 5151;

bool IsHostValue(int id)
{
    return id >= 5119 && id <= kLastText;
}

} // namespace command_properties_detail

bool KxCommand::GetProp(int propertyId) const
{
    using namespace command_properties_detail;
    if (marker != kBuiltInTag && marker != kHostTag)
        return false;
    PropertyCells& cells = ValueCells();
    KxDbView* view = GetView();
    KxWindow* window = Window();
    if (IsHostValue(propertyId)) {
        if (!IsHostDriven())
            return false;
        const auto& host = static_cast<const KxCmd_CUSTOM&>(*this);
        if (propertyId == 5119)
            cells.intValue = host.PointCount();
        else if (propertyId < kFirstUserDouble)
            cells.intValue = host.userInts[size_t(propertyId - kFirstUserInt)];
        else if (propertyId < kFirstUserHandle)
            cells.floatValue = host.userDoubles[size_t(propertyId - kFirstUserDouble)];
        else if (propertyId < kUserText)
            cells.handle = host.userHandles[size_t(propertyId - kFirstUserHandle)];
        else
            SetTextCell(propertyId == kUserText ? host.userText : host.lastText);
        return true;
    }
    switch (propertyId) {
    case 5102:
        cells.intValue = Id();
        return true;
    case 5103:
        cells.intValue = step;
        return true;
    case 5104:
        cells.handle = window;
        return true;
    case 5105:
        cells.handle = window ? window->Hwnd() : nullptr;
        return true;
    case 5106:
        cells.handle = GetDrawing();
        return true;
    case 5107:
        cells.handle = GetBlock();
        return true;
    case 5108:
        cells.handle = view;
        return true;
    case 5109:
    case 5110: {
        const CGePoint cursor = window ? window->Cursor() : CGePoint();
        const platform::Point pixel = view ? view->State().WorldToPixel(cursor) : platform::Point{};
        cells.floatValue = propertyId == 5109 ? cursor.x : cursor.y;
        cells.intValue = propertyId == 5109 ? pixel.x : pixel.y;
        return true;
    }
    case 5111:
        cells.floatValue = view ? view->State().unitsPerPixel : 0;
        return true;
    case 5112:
        cells.floatValue = window ? window->GetPickTolerance() : 0;
        return true;
    case 5113:
    case 5114:
    case 5115:
    case 5116: {
        const CGeRect pick = window ? window->GetPickRect() : CGeRect();
        const double sides[] = {pick.x1, pick.y1, pick.x2, pick.y2};
        cells.floatValue = sides[propertyId - 5113];
        return true;
    }
    case 5117:
        cells.intValue = view ? int32_t(view->State().snap.modes) : 0;
        cells.boolValue = view && view->State().snap.IsActive();
        return true;
    case 5118:
        cells.intValue = view ? int32_t(view->State().snap.oneShot) : 0;
        return true;
    default:
        return false;
    }
}

bool KxCommand::SetProp(int propertyId, PropCellKind cellKind)
{
    using namespace command_properties_detail;
    if (marker != kBuiltInTag && marker != kHostTag)
        return false;
    const PropertyCells& cells = ValueCells();
    KxDbView* view = GetView();
    if (IsHostValue(propertyId)) {
        if (!IsHostDriven() || propertyId == 5119 || propertyId == kLastText)
            return false;
        auto& host = static_cast<KxCmd_CUSTOM&>(*this);
        if (propertyId < kFirstUserDouble)
            host.userInts[size_t(propertyId - kFirstUserInt)] = cells.intValue;
        else if (propertyId < kFirstUserHandle)
            host.userDoubles[size_t(propertyId - kFirstUserDouble)] = cells.floatValue;
        else if (propertyId < kUserText)
            host.userHandles[size_t(propertyId - kFirstUserHandle)] = cells.handle;
        else
            host.SetUserText(TextCell());
        return true;
    }
    switch (propertyId) {
    case 5103:
        step = cells.intValue;
        return true;
    case 5117:
        if (!view)
            return false;
        if (cellKind == PropCellKind::Bool)
            view->State().snap.SetOn(cells.boolValue);
        else
            view->State().snap.modes = uint32_t(cells.intValue);
        return true;
    case 5118:
        if (!view)
            return false;
        view->State().snap.oneShot = uint32_t(cells.intValue);
        return true;
    default:
        return false;
    }
}

bool KxCommand::EqualPoints(const CGePoint& a, const CGePoint& b, double n) const
{
    KxDbView* view = GetView();
    if (!view)
        return false;
    const double tolerance = n * view->State().unitsPerPixel;
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace kx
