// The view's property table through the engine's value cells.
#include "database/view.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/prop_table.h"
#include "foundation/property_cells.h"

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
        {{kPropViewBlock, 0, 0, nullptr},
         "kxPropViewBlock",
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
        {{kPropViewIsModel, 0, 0, nullptr},
         "kxPropViewIsModel",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = !o.layout_.paperLayout, true); }},
        {{kPropViewIsPaper, 0, 0, nullptr},
         "kxPropViewIsPaper",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.layout_.paperLayout, true); }},
        {{kPropViewLeft, 0, 0, nullptr},
         "kxPropViewLeft",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.x1, true); }},
        {{kPropViewBottom, 0, 0, nullptr},
         "kxPropViewBottom",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.y1, true); }},
        {{kPropViewRight, 0, 0, nullptr},
         "kxPropViewRight",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.x2, true); }},
        {{kPropViewTop, 0, 0, nullptr},
         "kxPropViewTop",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.y2, true); }},
        {{kPropViewWidth, 0, 0, nullptr},
         "kxPropViewWidth",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.Width(), true); }},
        {{kPropViewHeight, 0, 0, nullptr},
         "kxPropViewHeight",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.requestedWindow.Height(), true); }},
        {{kPropViewLimitsWidth, 0, 0, nullptr},
         "kxPropViewLimitsWidth",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).Width(), true); }},
        {{kPropViewLimitsHeight, 0, 0, nullptr},
         "kxPropViewLimitsHeight",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).Height(), true); }},
        {{kPropViewLimitsLeft, 0, 0, nullptr},
         "kxPropViewLimitsLeft",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).x1, true); }},
        {{kPropViewLimitsBottom, 0, 0, nullptr},
         "kxPropViewLimitsBottom",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).y1, true); }},
        {{kPropViewLimitsRight, 0, 0, nullptr},
         "kxPropViewLimitsRight",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).x2, true); }},
        {{kPropViewLimitsTop, 0, 0, nullptr},
         "kxPropViewLimitsTop",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = LimitsOrWindow(o.state_).y2, true); }},
        {{kPropViewUnitsPerPixel, 0, 0, nullptr},
         "kxPropViewUnitsPerPixel",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) { return (cells.floatValue = o.state_.unitsPerPixel, true); }},
        {{kPropViewHasLimits, 0, 0, nullptr},
         "kxPropViewHasLimits",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.useLimits, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetUseLimits(cells.boolValue), true); }},
        {{kPropViewBackground, 0, 0, nullptr},
         "kxPropViewBackground",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewBackground, false)), true);
         }},
        {{kPropViewForeground, 0, 0, nullptr},
         "kxPropViewForeground",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewForeground, false)), true);
         }},
        {{kPropViewCursor, 0, 0, nullptr},
         "kxPropViewCursor",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = int32_t(o.state_.GetColor(kViewCursor, false)), true);
         }},
        {{kPropViewGrid, 0, 0, nullptr},
         "kxPropViewGrid",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.gridOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetGridOn(cells.boolValue), true); }},
        {{kPropViewGridSnap, 0, 0, nullptr},
         "kxPropViewGridSnap",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.snapOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetSnapOn(cells.boolValue), true); }},
        {{kPropViewObjectSnap, 0, 0, nullptr},
         "kxPropViewObjectSnap",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.snap.IsOn(), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.snap.SetOn(cells.boolValue), true); }},
        {{kPropViewObjectSnapMode, 0, 0, nullptr},
         "kxPropViewObjectSnapMode",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) { return (cells.intValue = int32_t(o.state_.snap.modes), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.snap.modes = uint32_t(cells.intValue), true); }},
        {{kPropViewPolar, 0, 0, nullptr},
         "kxPropViewPolar",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.polar.IsOn(), true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.polar.SetOn(cells.boolValue), true); }},
        {{kPropViewOrtho, 0, 0, nullptr},
         "kxPropViewOrtho",
         KxPropValue::Bool,
         [](const KxDbView& o, Cells& cells) { return (cells.boolValue = o.state_.orthoOn, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.state_.SetOrthoOn(cells.boolValue), true); }},
        {{kPropViewSortOrder, 0, 0, nullptr},
         "kxPropViewSortOrder",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) { return (cells.intValue = o.sortOrder, true); },
         [](KxDbView& o, const Cells& cells, Cell) { return (o.sortOrder = cells.intValue, true); }},
        {{kPropViewPaperCode, 0, 0, nullptr},
         "kxPropViewPaperCode",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = o.layout_.paperLayout ? o.layout_.paper.code : 0, true);
         }},
        {{kPropViewPaperOrientation, 0, 0, nullptr},
         "kxPropViewPaperOrientation",
         KxPropValue::Int,
         [](const KxDbView& o, Cells& cells) {
             return (cells.intValue = o.layout_.paperLayout ? o.layout_.paper.orientation : 0, true);
         }},
        {{kPropViewPaperWidth, 0, 0, nullptr},
         "kxPropViewPaperWidth",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.paper.width : 0, true);
         }},
        {{kPropViewPaperHeight, 0, 0, nullptr},
         "kxPropViewPaperHeight",
         KxPropValue::Float,
         [](const KxDbView& o, Cells& cells) {
             return (cells.floatValue = o.layout_.paperLayout ? o.layout_.paper.height : 0, true);
         }},
        {{kPropViewPaperOriginX, 0, 0, nullptr},
         "kxPropViewPaperOriginX",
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
        {{kPropViewPaperOriginY, 0, 0, nullptr},
         "kxPropViewPaperOriginY",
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
        {{kPropViewConvertUnits, 0, 0, nullptr},
         "kxPropViewConvertUnits",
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
