// The property window's object, its filter list and how its rows are built from the selection.
#include "dialogs/prop_window.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/prop_desc.h"
#include "database/sel_set.h"
#include "foundation/lang_tables.h"
#include "foundation/live_objects.h"
#include "foundation/printf_text.h"
#include "platform/core/number_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"

#include <algorithm>

namespace kx {

namespace prop_window_detail {

constexpr char16_t kClassName[] = u"KxPropWnd";
constexpr int kFirstSize = 100;
constexpr int kModelRows = 19;
constexpr int kPaperRows = 26;

KxPropWindow* PropWindowOf(platform::Window* hwnd)
{
    return reinterpret_cast<KxPropWindow*>(platform::GetUserData(hwnd));
}

std::intptr_t Procedure(platform::Window* hwnd, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    // The object is attached only after the window has been created and is detached before the
    // destructor destroys it, so messages sent at those times take the default route.
    if (KxPropWindow* window = PropWindowOf(hwnd))
        return window->HandleMessage(kind, wparam, lparam);
    return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
}

platform::Window* MakeChild(std::u16string_view className, platform::Window* parent, uint32_t style, int id, int width,
                            int height)
{
    platform::WindowSpec spec;
    spec.className = className;
    spec.style = platform::style::Child | platform::style::Visible | style;
    spec.parent = parent;
    spec.id = id;
    spec.width = width;
    spec.height = height;
    return platform::CreateWindow(spec);
}

// The first selected entity of the kind (any kind for kSelKindAll).
const KxDbEntity* FirstOfKind(const KxDbBlock& block, int kindFilter)
{
    for (const KxEntPtr* member = block.Selection().First(); member; member = member->NextPtr())
        if (kindFilter == kSelKindAll || member->entity->TypeCode() == kindFilter)
            return member->entity;
    return nullptr;
}

// The kind's name in the user's language: the heading its rows start with; the name files keep
// (an English word) only for a kind without one.
std::u16string KindName(const KxDbEntity& entity)
{
    KxPropDesc heading;
    if (entity.ListProps(0, heading) && heading.kind == kPropKindHeader && !heading.caption.empty())
        return heading.caption;
    return std::u16string(entity.TypeName());
}

} // namespace prop_window_detail

KxPropWindow::KxPropWindow(platform::Window* parent, int x, int y, int width, int height)
    : rows_(size_t(kMaxRows)),
      font_(platform::Font::DefaultGui())
{
    using namespace prop_window_detail;
    // Together with the size of rows_ this sets the storage aside up front: AddFilterItem and the
    // row builders stop at these limits, so neither vector has to grow.
    filterItems_.reserve(size_t(kMaxFilterItems));
    width_ = 0;
    height_ = 0;
    if (!platform::IsWindowClassRegistered(kClassName))
        platform::RegisterWindowClass({kClassName, &Procedure, 0, platform::Cursor::Arrow});
    platform::WindowSpec spec;
    spec.className = kClassName;
    spec.style = platform::style::Child | platform::style::Visible | platform::style::Border;
    spec.exStyle = platform::ex_style::ClientEdge;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.parent = parent;
    hwnd_ = platform::CreateWindow(spec);
    // Construction can end here without a window; the sizes then stay 0 and callers find out
    // through HasWindow.
    if (!hwnd_)
        return;
    width_ = kFirstSize;
    height_ = kFirstSize;
    platform::SetUserData(hwnd_, reinterpret_cast<uintptr_t>(this));
    using namespace platform::combo_style;
    filterList_ = MakeChild(platform::control_class::ComboBox, hwnd_, platform::style::VScroll | DropDownList,
                            kFilterListId, kFirstSize, kFirstSize);
    if (filterList_)
        platform::SetWindowFont(filterList_, font_);
    // With a combo box in place this reaches Layout through ShowRows, before the scroll bar and
    // the tooltip are created.
    FillFilterCombo();
    scrollBar_ = MakeChild(platform::control_class::ScrollBar, hwnd_, 1, 0, kScrollBarWidth, kFirstSize);
    platform::ShowWindow(hwnd_, true);
    tooltip_ = platform::CreateToolTip(hwnd_);
    if (tooltip_) {
        platform::ToolTipAddTool(tooltip_, hwnd_, 0, platform::GetClientRect(hwnd_), u"", true);
        platform::ToolTipSetDelay(tooltip_, 500);
        platform::ToolTipActivate(tooltip_, true);
    }
}

KxPropWindow::~KxPropWindow()
{
    EndEdit(false);
    ForgetPropEditHook(this);
    // The window may already have gone with its parent, hence the test. The user data is cleared
    // first so that messages sent during destruction no longer reach this object.
    if (platform::IsWindow(hwnd_)) {
        platform::SetUserData(hwnd_, 0);
        platform::DestroyWindow(hwnd_);
    }
    if (platform::IsWindow(tooltip_))
        platform::DestroyWindow(tooltip_);
}

bool KxPropWindow::HasWindow() const
{
    return platform::IsWindow(hwnd_);
}

KxWindow* KxPropWindow::DrawingWindow() const
{
    // The host may delete the drawing window without detaching it first.
    return IsLiveObject(drawingWindow_, LiveObjectKind::Window) ? drawingWindow_ : nullptr;
}

// Null when no live drawing window is attached. The window can disappear between calls, so ask
// again and test the result at each use instead of keeping it.
KxDbDrawing* KxPropWindow::Drawing() const
{
    const KxWindow* window = DrawingWindow();
    return window ? window->GetDrawing() : nullptr;
}

KxDbBlock* KxPropWindow::Block() const
{
    const KxWindow* window = DrawingWindow();
    return window ? window->GetBlock() : nullptr;
}

// Only the pointer changes here; the filter and the rows keep their earlier contents until
// Update(true) runs.
void KxPropWindow::SetDrawingWindow(KxWindow* window)
{
    drawingWindow_ = window;
}

void KxPropWindow::Repaint()
{
    if (HasWindow())
        platform::InvalidateRect(hwnd_, nullptr, false);
}

// Without rebuild, only values and locks are read again for the same rows. With it, the selection
// is counted by kind, and FillFilterCombo and ShowRows derive the entries and rows from that
// count; the combo goes back to its first entry. Nothing happens while the window is hidden, so
// after showing it an Update is needed to pick up what changed meanwhile.
void KxPropWindow::Update(bool rebuild)
{
    if (!visible_)
        return;
    if (Drawing()) {
        platform::EnableWindow(filterList_, true);
        if (!rebuild) {
            RefreshValues();
            return;
        }
        filterItems_.clear();
        filterTotal_ = 0;
        if (const KxDbBlock* block = Block())
            for (const KxEntPtr* member = block->Selection().First(); member; member = member->NextPtr())
                AddFilterItem(member->entity->TypeCode(), prop_window_detail::KindName(*member->entity));
        FillFilterCombo();
        Layout();
    } else {
        filterItems_.clear();
        filterTotal_ = 0;
        ClearRows();
        platform::EnableWindow(filterList_, false);
    }
    Repaint();
}

void KxPropWindow::DropCurrentRow()
{
    EndEdit(false);
    currentRow_ = -1;
    Repaint();
}

// Counts by type code, so the name passed with the first entity of a kind is the one kept. Once
// kMaxFilterItems kinds are listed, an entity of a further kind is neither listed nor added to the
// total.
void KxPropWindow::AddFilterItem(int32_t typeCode, std::u16string_view typeName)
{
    for (KxPropFilterItem& item : filterItems_)
        if (item.typeCode == typeCode) {
            ++item.count;
            ++filterTotal_;
            return;
        }
    if (int(filterItems_.size()) >= kMaxFilterItems)
        return;
    filterItems_.push_back({typeCode, std::u16string(typeName.substr(0, KxPropFilterItem::kMaxName)), 1});
    ++filterTotal_;
}

// ShowRows turns the chosen position back into a kind, so the order of entries here must match it.
// With 3 entities of one kind and 2 of another the entries count 5, 3 and 2; a single kind gets no
// entry for all, and a count of 1 is not written.
void KxPropWindow::FillFilterCombo()
{
    EndEdit(false);
    if (!filterList_)
        return;
    platform::ComboResetContent(filterList_);
    auto counted = [](std::u16string_view name, int count) { return FormatPrintf(u"%s (%d)", {name, count}); };
    if (filterItems_.empty()) {
        platform::ComboAddString(filterList_, GetLangText(u"PROP_NOSEL"));
    } else if (filterItems_.size() == 1) {
        const KxPropFilterItem& item = filterItems_.front();
        platform::ComboAddString(filterList_, item.count == 1 ? item.typeName : counted(item.typeName, item.count));
    } else {
        platform::ComboAddString(filterList_, counted(GetLangText(u"PROP_ALL"), filterTotal_));
        for (const KxPropFilterItem& item : filterItems_)
            platform::ComboAddString(filterList_, counted(item.typeName, item.count));
    }
    // ShowRows reads the choice back from the combo, so it has to be set first.
    platform::ComboSetCurSel(filterList_, 0);
    ShowRows();
}

// Resets the slots but keeps the vector at full length, since the row builders write by index and
// rowCount_ alone says how many are in use.
void KxPropWindow::ClearRows()
{
    for (KxPropRow& row : rows_)
        row = KxPropRow{};
    rowCount_ = 0;
    currentRow_ = -1;
}

// The answer depends on kindFilter_, which ShowRows sets before asking. The index counts the
// block's property list, not the rows on display.
bool KxPropWindow::ListRow(int index, KxPropDesc& descriptor) const
{
    const KxDbBlock* block = Block();
    return block && block->ListSelProps(index, kindFilter_, descriptor);
}

bool KxPropWindow::RowValueText(int32_t propertyId, std::u16string& text) const
{
    const KxDbBlock* block = Block();
    return block && block->GetSelPropText(kindFilter_, propertyId, text);
}

// Turns the combo's choice into kindFilter_ and a number of indexes to ask for, then asks the
// block about each index in turn and keeps a row for each one it grants.
void KxPropWindow::ShowRows()
{
    using namespace prop_window_detail;
    const int chosen = filterList_ ? platform::ComboGetCurSel(filterList_) : -1;
    kindFilter_ = kSelKindNone;
    rowsAsked_ = 0;
    if (chosen < 0)
        return;
    ClearRows();
    const KxDbBlock* block = Block();
    if (!filterItems_.empty()) {
        const bool all = filterItems_.size() > 1 && chosen == 0;
        // With several kinds entry 0 stands for all, so choice 2 means filterItems_[1]; a single
        // kind has no such entry and is item 0.
        size_t item = filterItems_.size() == 1 ? 0 : size_t(std::max(0, chosen - 1));
        if (item >= filterItems_.size())
            item = 0;
        kindFilter_ = all ? kSelKindAll : filterItems_[item].typeCode;
        // For all kinds together only the common properties are asked. A single kind adds its own,
        // counted on its first selected entity.
        rowsAsked_ = KxDbEntity::kCommonPropRows;
        if (!all && block)
            if (const KxDbEntity* first = FirstOfKind(*block, kindFilter_))
                rowsAsked_ += first->GetSubCount();
    } else if (Drawing()) {
        // With nothing selected the rows describe the drawing: 26 indexes are asked in paper
        // space, otherwise 19.
        rowsAsked_ = block && block->Type() == kBlockPaperSpace ? kPaperRows : kModelRows;
    }
    KxPropDesc descriptor;
    std::u16string text;
    for (int i = 0; i < rowsAsked_ && rowCount_ < kMaxRows; ++i) {
        descriptor = KxPropDesc{};
        if (!ListRow(i, descriptor))
            continue;
        if (descriptor.id == 0) {
            AddGroupRow(descriptor.caption);
        } else {
            text.clear();
            const bool answered = RowValueText(descriptor.id, text);
            AddRow(descriptor, answered ? &text : nullptr);
        }
        // The block may refuse an index, so row number and index drift apart: if only index 3 is
        // refused, index 4 lands in rows_[3]. RefreshValues needs the index to ask for the same
        // property again. The loop condition guarantees a free slot, so the last row is the one
        // just added.
        rows_[size_t(rowCount_ - 1)].listIndex = i;
    }
    Layout();
    Repaint();
}

// A null valueText means the block gave no answer, and an asterisk is passed on in its place. A
// locked property becomes read-only and has its value hidden as well.
void KxPropWindow::AddRow(const KxPropDesc& descriptor, const std::u16string* valueText)
{
    if (rowCount_ >= kMaxRows)
        return;
    KxPropRow& row = rows_[size_t(rowCount_++)];
    row = KxPropRow{};
    row.id = descriptor.id;
    row.name = descriptor.caption;
    row.description = descriptor.help;
    row.readOnly = descriptor.readOnly || descriptor.locked;
    row.rebuildOnChange = descriptor.relist;
    row.hiddenValue = descriptor.locked;
    row.kind = descriptor.kind;
    row.choices = descriptor.choices;
    for (size_t i = 0; i < row.choiceCaptions.size(); ++i)
        row.choiceCaptions[i] = descriptor.choiceCaptions[i].substr(0, KxPropDesc::kMaxChoiceCaption);
    SetValueText(row, valueText ? std::u16string_view(*valueText) : std::u16string_view(u"*"));
}

void KxPropWindow::AddGroupRow(std::u16string_view name)
{
    if (rowCount_ >= kMaxRows)
        return;
    KxPropRow& row = rows_[size_t(rowCount_++)];
    row = KxPropRow{};
    row.name = name;
    row.kind = 0;
    row.readOnly = true;
}

void KxPropWindow::SetValueText(KxPropRow& row, std::u16string_view text)
{
    // The marker for differing values is compared before any cut and replaced by words in the
    // user's language; other text is cut to kMaxValueText. The number is parsed from the stored
    // text, so after that cut.
    row.varies = text == kSelTextVaries;
    row.valueText =
        row.varies ? std::u16string(GetLangText(u"PROP_VARIES")) : std::u16string(text.substr(0, kMaxValueText));
    row.intValue = platform::ParseInt(row.valueText);
}

// Rereads texts and locks in place, without adding, removing or renaming rows; when the set of
// rows may differ, Update(true) is needed. A row whose text the block does not answer for keeps
// its old one.
void KxPropWindow::RefreshValues()
{
    KxPropDesc descriptor;
    std::u16string text;
    for (int i = 0; i < rowCount_; ++i) {
        KxPropRow& row = rows_[size_t(i)];
        if (row.IsHeader())
            continue;
        descriptor = KxPropDesc{};
        if (!ListRow(row.listIndex, descriptor))
            continue;
        row.readOnly = descriptor.readOnly || descriptor.locked;
        row.hiddenValue = descriptor.locked;
        text.clear();
        if (RowValueText(descriptor.id, text))
            SetValueText(row, text);
    }
    Repaint();
}

bool KxPropWindow::SetSplit(double ratio)
{
    // Both bounds are excluded, and the negated test also refuses NaN, which a plain out-of-range
    // comparison would let through.
    if (!(ratio > 0.2 && ratio < 0.8))
        return false;
    split_ = ratio;
    return true;
}

void KxPropWindow::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    EndEdit(false);
    if (HasWindow())
        platform::ShowWindow(hwnd_, visible);
}

KxPropWindow* LivePropWindowOf(void* handle)
{
    // The handle must have been made from a KxPropWindowLink pointer, since the cast from void
    // adjusts nothing. The cast down to KxPropWindow uses only what LivePropWindow returned, and
    // an object whose window is gone also gives null.
    KxPropWindowLink* link = LivePropWindow(static_cast<KxPropWindowLink*>(handle));
    auto* window = static_cast<KxPropWindow*>(link);
    return window && window->HasWindow() ? window : nullptr;
}

} // namespace kx
