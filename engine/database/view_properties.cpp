// The view's properties through the engine's value cells.
#include "database/view.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "foundation/property_cells.h"

namespace kx {

namespace view_properties_detail {

// The limits when all four are 0 fall back to the visible window.
CGeRect LimitsOrWindow(const KxViewState& state)
{
    return state.limits.IsNonZero() ? state.limits : state.visibleWindow;
}

} // namespace view_properties_detail

bool KxDbView::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    const KxViewState& s = state_;
    const bool paper = layout_.paperLayout;
    switch (propertyId) {
    case kPropViewBlock:
        SetObjectHandleCell(block_);
        SetTextCell(block_ ? std::u16string_view(block_->Name()) : std::u16string_view());
        return true;
    case kPropViewIsModel:
        cells.boolValue = !paper;
        return true;
    case kPropViewIsPaper:
        cells.boolValue = paper;
        return true;
    case kPropViewLeft:
        cells.floatValue = s.requestedWindow.x1;
        return true;
    case kPropViewBottom:
        cells.floatValue = s.requestedWindow.y1;
        return true;
    case kPropViewRight:
        cells.floatValue = s.requestedWindow.x2;
        return true;
    case kPropViewTop:
        cells.floatValue = s.requestedWindow.y2;
        return true;
    case kPropViewWidth:
        cells.floatValue = s.requestedWindow.Width();
        return true;
    case kPropViewHeight:
        cells.floatValue = s.requestedWindow.Height();
        return true;
    case kPropViewLimitsWidth:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).Width();
        return true;
    case kPropViewLimitsHeight:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).Height();
        return true;
    case kPropViewLimitsLeft:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).x1;
        return true;
    case kPropViewLimitsBottom:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).y1;
        return true;
    case kPropViewLimitsRight:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).x2;
        return true;
    case kPropViewLimitsTop:
        cells.floatValue = view_properties_detail::LimitsOrWindow(s).y2;
        return true;
    case kPropViewUnitsPerPixel:
        cells.floatValue = s.unitsPerPixel;
        return true;
    case kPropViewHasLimits:
        cells.boolValue = s.useLimits;
        return true;
    case kPropViewBackground:
        cells.intValue = int32_t(s.GetColor(kViewBackground, false));
        return true;
    case kPropViewForeground:
        cells.intValue = int32_t(s.GetColor(kViewForeground, false));
        return true;
    case kPropViewCursor:
        cells.intValue = int32_t(s.GetColor(kViewCursor, false));
        return true;
    case kPropViewGrid:
        cells.boolValue = s.gridOn;
        return true;
    case kPropViewGridSnap:
        cells.boolValue = s.snapOn;
        return true;
    case kPropViewObjectSnap:
        cells.boolValue = s.snap.IsOn();
        return true;
    case kPropViewObjectSnapMode:
        cells.intValue = int32_t(s.snap.modes);
        return true;
    case kPropViewPolar:
        cells.boolValue = s.polar.IsOn();
        return true;
    case kPropViewOrtho:
        cells.boolValue = s.orthoOn;
        return true;
    case kPropViewSortOrder:
        cells.intValue = sortOrder;
        return true;
    case kPropViewPaperCode:
        cells.intValue = paper ? layout_.paper.code : 0;
        return true;
    case kPropViewPaperOrientation:
        cells.intValue = paper ? layout_.paper.orientation : 0;
        return true;
    case kPropViewPaperWidth:
        cells.floatValue = paper ? layout_.paper.width : 0;
        return true;
    case kPropViewPaperHeight:
        cells.floatValue = paper ? layout_.paper.height : 0;
        return true;
    case kPropViewPaperOriginX:
        cells.floatValue = paper ? layout_.originX : 0;
        return true;
    case kPropViewPaperOriginY:
        cells.floatValue = paper ? layout_.originY : 0;
        return true;
    case kPropViewConvertUnits:
        cells.boolValue = convertUnits;
        return true;
    default:
        return false;
    }
}

bool KxDbView::PutProp(int propertyId, PropCellKind kind)
{
    const PropertyCells& cells = ValueCells();
    const bool on = cells.boolValue;
    KxViewState& s = state_;
    if (propertyId == kPropViewBlock) {
        if (kind == PropCellKind::Text)
            return BindBlockByName(TextCell());
        KxDbTableRecord* record = RecordOfKind(cells.handle, KxObjectType::Block);
        if (kind != PropCellKind::Handle || !record || record->Drawing() != Drawing())
            return false;
        return SetBlock(static_cast<KxDbBlock*>(record), false);
    }
    switch (propertyId) {
    case kPropViewHasLimits:
        s.SetUseLimits(on);
        return true;
    case kPropViewGrid:
        s.SetGridOn(on);
        return true;
    case kPropViewGridSnap:
        s.SetSnapOn(on);
        return true;
    case kPropViewObjectSnap:
        s.snap.SetOn(on);
        return true;
    case kPropViewObjectSnapMode:
        s.snap.modes = uint32_t(cells.intValue);
        return true;
    case kPropViewPolar:
        s.polar.SetOn(on);
        return true;
    case kPropViewOrtho:
        s.SetOrthoOn(on);
        return true;
    case kPropViewSortOrder:
        sortOrder = cells.intValue;
        return true;
    case kPropViewPaperOriginX:
    case kPropViewPaperOriginY:
        if (!layout_.paperLayout)
            return false;
        (propertyId == kPropViewPaperOriginX ? layout_.originX : layout_.originY) = cells.floatValue;
        return true;
    case kPropViewConvertUnits:
        convertUnits = on;
        return true;
    default:
        return false;
    }
}

bool KxDbView::BindBlockByName(std::u16string_view name)
{
    KxDbDrawing* drawing = Drawing();
    auto* block = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindByName(name)) : nullptr;
    return block && SetBlock(block, false);
}

} // namespace kx
