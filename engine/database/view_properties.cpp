// The view's property table through the engine's value cells.
#include "database/view.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/prop_table.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

namespace kx {

namespace view_properties_detail {

// The limits when all four are 0 fall back to the visible window.
CGeRect LimitsOrWindow(const KxViewState& state)
{
    return state.limits.IsNonZero() ? state.limits : state.visibleWindow;
}

} // namespace view_properties_detail

std::span<const KxPropSpec<KxDbView>> KxDbView::PropTable()
{
    using namespace view_properties_detail;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The paper rows read 0 in a model view; its paper origin takes no value.
    static constexpr KxPropSpec<KxDbView> kProps[] = {
        {{kxPropViewBlock, 0, 0, nullptr},
         KxPropValue::Handle,
         [](const KxDbView& o, Cells&) {
             SetObjectHandleCell(o.block_);
             SetTextCell(o.block_ ? std::u16string_view(o.block_->Name()) : std::u16string_view());
             return true;
         },
         [](KxDbView& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Text)
                 return o.BindBlockByName(TextCell());
             KxDbTableRecord* record = RecordOfKind(cells.handle, KxObjectType::Block);
             if (cell != Cell::Handle || !record || record->Drawing() != o.Drawing())
                 return false;
             return o.SetBlock(static_cast<KxDbBlock*>(record), false);
         }},
        {{kxPropViewIsModel, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = !o.layout_.paperLayout, true); }},
        {{kxPropViewIsPaper, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.layout_.paperLayout, true); }},
        {{kxPropViewLeft, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.x1, true); }},
        {{kxPropViewBottom, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.y1, true); }},
        {{kxPropViewRight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.x2, true); }},
        {{kxPropViewTop, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.y2, true); }},
        {{kxPropViewWidth, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.Width(), true); }},
        {{kxPropViewHeight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.Height(), true); }},
        {{kxPropViewLimitsWidth, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).Width(), true); }},
        {{kxPropViewLimitsHeight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).Height(), true); }},
        {{kxPropViewLimitsLeft, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).x1, true); }},
        {{kxPropViewLimitsBottom, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).y1, true); }},
        {{kxPropViewLimitsRight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).x2, true); }},
        {{kxPropViewLimitsTop, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).y2, true); }},
        {{kxPropViewUnitsPerPixel, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.unitsPerPixel, true); }},
        {{kxPropViewHasLimits, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.useLimits, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetUseLimits(cells.boolValue), true); }},
        {{kxPropViewBackground, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewBackground, false)), true);
         }},
        {{kxPropViewForeground, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewForeground, false)), true);
         }},
        {{kxPropViewCursor, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewCursor, false)), true);
         }},
        {{kxPropViewGrid, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.gridOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetGridOn(cells.boolValue), true); }},
        {{kxPropViewGridSnap, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.snapOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetSnapOn(cells.boolValue), true); }},
        {{kxPropViewObjectSnap, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.snap.IsOn(), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.snap.SetOn(cells.boolValue), true); }},
        {{kxPropViewObjectSnapMode, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) { return (cells.intValue = int32_t(o.state_.snap.modes), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.snap.modes = uint32_t(cells.intValue), true); }},
        {{kxPropViewPolar, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.polar.IsOn(), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.polar.SetOn(cells.boolValue), true); }},
        {{kxPropViewOrtho, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.orthoOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetOrthoOn(cells.boolValue), true); }},
        {{kxPropViewSortOrder, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) { return (cells.intValue = o.sortOrder, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.sortOrder = cells.intValue, true); }},
        {{kxPropViewPaperCode, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = o.layout_.paperLayout ? o.layout_.paper.code : 0, true);
         }},
        {{kxPropViewPaperOrientation, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = o.layout_.paperLayout ? o.layout_.paper.orientation : 0, true);
         }},
        {{kxPropViewPaperWidth, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.paper.width : 0, true);
         }},
        {{kxPropViewPaperHeight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.paper.height : 0, true);
         }},
        {{kxPropViewPaperOriginX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.originX : 0, true);
         },
         [](KxDbView& o, const Cells& cells, Cell) {
             if (!o.layout_.paperLayout)
                 return false;
             o.layout_.originX = cells.floatValue;
             return true;
         }},
        {{kxPropViewPaperOriginY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.originY : 0, true);
         },
         [](KxDbView& o, const Cells& cells, Cell) {
             if (!o.layout_.paperLayout)
                 return false;
             o.layout_.originY = cells.floatValue;
             return true;
         }},
        {{kxPropViewConvertUnits, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.convertUnits, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.convertUnits = cells.boolValue, true); }},
    };
    return kProps;
}

bool KxDbView::GetKindProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
}

bool KxDbView::PutKindProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

bool KxDbView::BindBlockByName(std::u16string_view name)
{
    KxDbDrawing* drawing = Drawing();
    auto* block = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindByName(name)) : nullptr;
    return block && SetBlock(block, false);
}

} // namespace kx
