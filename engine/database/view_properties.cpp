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
    // The choice is for the whole rectangle, so limits of 0, 0, 100, 50 stand as they are although
    // two sides are 0. The useLimits switch is not asked: limits that are set are reported even
    // while it is off.
    return state.limits.IsNonZero() ? state.limits : state.visibleWindow;
}

// A view colour as the host reads it: the model view's.
template <KxViewColorKind Which>
int32_t ViewColor(const KxDbView& view)
{
    // Passing false does not force the model colours: GetColor also asks whether the view is a
    // paper layout, and then answers with the paper colours.
    return int32_t(view.State().GetColor(Which, false));
}

// A paper origin: 0 in a model view, which refuses a put.
template <double KxLayoutSettings::*Origin>
constexpr KxPropSpec<KxDbView> PaperOriginRow(int32_t id)
{
    return ValueRow<KxDbView, [](const KxDbView& view) { return view.IsPaperLayout() ? view.Layout().*Origin : 0; },
                    [](KxDbView& view, double value) {
                        // The comma expression yields true once the value is stored. In a model
                        // view the && stops before the assignment, so the layout stays untouched
                        // and the put answers false.
                        return view.IsPaperLayout() && (view.Layout().*Origin = value, true);
                    }>(id);
}

} // namespace view_properties_detail

// Builds one row per property, pairing an identifier with a getter and, where the value can be
// put, a putter. Through chains steps from state_ to the member read, so a row names a path
// instead of a function of its own. GetKindProp and PutKindProp both work from this table, so a
// new property needs its identifier and one row here.
std::span<const KxPropSpec<KxDbView>> KxDbView::PropTable()
{
    using namespace view_properties_detail;
    using enum KxPropValue;
    using V = KxDbView;
    using S = KxViewState;
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    constexpr auto state = &V::state_;
    // The window rows report the window asked for, not the one shown. With 200 by 100 requested in
    // 400 by 400 pixels the view shows 200 by 200, yet the height row reads 100.
    constexpr auto window = &S::requestedWindow;
    // The paper rows read 0 in a model view; its paper origin takes no value.
    static constexpr KxPropSpec<KxDbView> kProps[] = {
        {{kxPropViewBlock, 0, 0, nullptr},
         Handle,
         [](const V& o, Cells&) {
             // One read fills two cells, the handle and the name, so the host can take the block
             // either way. Without a block the name is empty and the read still succeeds.
             SetObjectHandleCell(o.block_);
             SetTextCell(o.block_ ? std::u16string_view(o.block_->Name()) : std::u16string_view());
             return true;
         },
         [](V& o, const Cells& cells, Cell cell) {
             if (cell == Cell::Text)
                 return o.BindBlockByName(TextCell());
             KxDbTableRecord* record = RecordOfKind(cells.handle, KxObjectType::Block);
             // The block must belong to the view's own drawing, so a handle from another drawing
             // is refused, as is one that yields no block record.
             if (cell != Cell::Handle || !record || record->Drawing() != o.Drawing())
                 return false;
             return o.SetBlock(static_cast<KxDbBlock*>(record), false);
         }},
        ValueRow<V, [](const V& o) { return !o.IsPaperLayout(); }>(kxPropViewIsModel),
        ValueRow<V, &V::IsPaperLayout>(kxPropViewIsPaper),
        ValueRow<V, Through<state, window, &CGeRect::x1>{}>(kxPropViewLeft),
        ValueRow<V, Through<state, window, &CGeRect::y1>{}>(kxPropViewBottom),
        ValueRow<V, Through<state, window, &CGeRect::x2>{}>(kxPropViewRight),
        ValueRow<V, Through<state, window, &CGeRect::y2>{}>(kxPropViewTop),
        ValueRow<V, Through<state, window, &CGeRect::Width>{}>(kxPropViewWidth),
        ValueRow<V, Through<state, window, &CGeRect::Height>{}>(kxPropViewHeight),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::Width>{}>(kxPropViewLimitsWidth),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::Height>{}>(kxPropViewLimitsHeight),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::x1>{}>(kxPropViewLimitsLeft),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::y1>{}>(kxPropViewLimitsBottom),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::x2>{}>(kxPropViewLimitsRight),
        ValueRow<V, Through<state, LimitsOrWindow, &CGeRect::y2>{}>(kxPropViewLimitsTop),
        ValueRow<V, Through<state, &S::unitsPerPixel>{}>(kxPropViewUnitsPerPixel),
        ValueRow<V, Through<state, &S::useLimits>{}, Through<state, &S::SetUseLimits>{}>(kxPropViewHasLimits),
        ValueRow<V, ViewColor<kViewBackground>>(kxPropViewBackground),
        ValueRow<V, ViewColor<kViewForeground>>(kxPropViewForeground),
        ValueRow<V, ViewColor<kViewCursor>>(kxPropViewCursor),
        ValueRow<V, Through<state, &S::gridOn>{}, Through<state, &S::SetGridOn>{}>(kxPropViewGrid),
        ValueRow<V, Through<state, &S::snapOn>{}, Through<state, &S::SetSnapOn>{}>(kxPropViewGridSnap),
        ValueRow<V, Through<state, &S::snap, &KxSnap::IsOn>{}, Through<state, &S::snap, &KxSnap::SetOn>{}>(
            kxPropViewObjectSnap),
        ValueRow<V, Through<state, &S::snap, &KxSnap::modes>{}, Through<state, &S::snap, &KxSnap::modes>{}>(
            kxPropViewObjectSnapMode),
        ValueRow<V, Through<state, &S::polar, &KxPolarSnap::IsOn>{}, Through<state, &S::polar, &KxPolarSnap::SetOn>{}>(
            kxPropViewPolar),
        ValueRow<V, Through<state, &S::orthoOn>{}, Through<state, &S::SetOrthoOn>{}>(kxPropViewOrtho),
        ValueRow<V, &V::sortOrder, &V::sortOrder>(kxPropViewSortOrder),
        ValueRow<V, [](const V& o) { return o.IsPaperLayout() ? o.Layout().paper.code : 0; }>(kxPropViewPaperCode),
        ValueRow<V, [](const V& o) { return o.IsPaperLayout() ? o.Layout().paper.orientation : 0; }>(
            kxPropViewPaperOrientation),
        ValueRow<V, [](const V& o) { return o.IsPaperLayout() ? o.Layout().paper.width : 0; }>(kxPropViewPaperWidth),
        ValueRow<V, [](const V& o) { return o.IsPaperLayout() ? o.Layout().paper.height : 0; }>(kxPropViewPaperHeight),
        PaperOriginRow<&KxLayoutSettings::originX>(kxPropViewPaperOriginX),
        PaperOriginRow<&KxLayoutSettings::originY>(kxPropViewPaperOriginY),
        ValueRow<V, &V::convertUnits, &V::convertUnits>(kxPropViewConvertUnits),
    };
    // The array is static, so the span stays valid after the return.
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

// Looks the name up in the view's own drawing. With no drawing or an unknown name it answers false
// before SetBlock is reached, so the block shown stays.
bool KxDbView::BindBlockByName(std::u16string_view name)
{
    KxDbDrawing* drawing = Drawing();
    // The cast is unchecked and relies on the block table holding only KxDbBlock records.
    auto* block = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindByName(name)) : nullptr;
    return block && SetBlock(block, false);
}

} // namespace kx
