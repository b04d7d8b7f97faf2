// The grid's set-up, its rows, sorting, and what it does with the list's notifications: the current
// row and cell, the marking, keys and clicks.
#include "dialogs/grid_control.h"

#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"

#include <algorithm>

namespace kx {

namespace grid_control_detail {

constexpr char16_t kClassName[] = u"VyGridWnd";
// The current row carries both states, so they are set and cleared as a pair.
constexpr std::uint32_t kFocusedAndSelected = platform::list_view_state::Focused | platform::list_view_state::Selected;

// True only for the change from unfocused to focused. Moving to another row also notifies for the
// row that loses the focus, and that one must not count as a new current row.
bool GainsFocus(const platform::ListViewNotify& note)
{
    return (note.newState & platform::list_view_state::Focused) &&
        !(note.oldState & platform::list_view_state::Focused);
}

} // namespace grid_control_detail

CVyCtrlGrid::CVyCtrlGrid() : listExStyle(platform::ex_style::ClientEdge) {}

// Fills the next slot of the fixed column array and answers false once kMaxColumns are in use. The
// list window sees the column only at the next Rebuild.
bool CVyCtrlGrid::AddColumn(int32_t kind, int32_t id, std::u16string_view title, int32_t width, bool sortable)
{
    if (columnCount >= kMaxColumns)
        return false;
    CVyGridColumn& column = columns[size_t(columnCount)];
    column.id = id;
    column.SetTitle(title);
    column.width = width;
    // The low byte of kind is the column type and the bits above it are flags, so only the low
    // byte is compared. With a type beyond OwnerPainted the slot keeps the kind it had.
    if ((kind & 0xFF) <= grid_kind::OwnerPainted)
        column.kind = kind;
    column.sortable = sortable;
    ++columnCount;
    return true;
}

// Builds two windows: an outer one that receives the notifications, and inside it the list that
// shows the rows. Rows and columns are not shown until Rebuild.
bool CVyCtrlGrid::Create(int x, int y, int width, int height, platform::Window* parent, int controlId)
{
    using namespace grid_control_detail;
    // A window class is registered once and then serves later grids, so a second registration is
    // skipped.
    if (!platform::IsWindowClassRegistered(kClassName)) {
        platform::WindowClass windowClass;
        windowClass.name = kClassName;
        windowClass.procedure = &CVyCtrlGrid::StaticWndProc;
        windowClass.cursor = platform::Cursor::Arrow;
        if (!platform::RegisterWindowClass(windowClass))
            return false;
    }
    platform::WindowSpec spec;
    spec.className = kClassName;
    spec.style = platform::style::Child | platform::style::Visible;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.parent = parent;
    spec.id = controlId;
    hwnd = platform::CreateWindow(spec);
    if (!hwnd)
        return false;
    // Must come before the list is created: StaticWndProc finds the grid through this pointer, and
    // an owner-drawn list asks its parent for the line height while it is being created.
    platform::SetUserData(hwnd, reinterpret_cast<std::uintptr_t>(this));
    platform::WindowSpec listSpec;
    listSpec.className = platform::control_class::ListView;
    listSpec.style = platform::style::Child | platform::style::Visible | platform::list_view_style::Report |
        platform::list_view_style::SingleSelection | platform::list_view_style::ShowSelectionAlways |
        platform::list_view_style::OwnerDrawFixed;
    listSpec.exStyle = listExStyle;
    listSpec.width = width;
    listSpec.height = height;
    listSpec.parent = hwnd;
    listSpec.id = grid_id::List;
    list = platform::CreateWindow(listSpec);
    if (!list)
        return false;
    arrowDown = MakeGridSortArrow(false);
    arrowUp = MakeGridSortArrow(true);
    return true;
}

// Brings the list window in line with columns and rows, and is needed after either was changed
// directly. The first call inserts the columns; a later one finds them there and only updates
// title and width.
void CVyCtrlGrid::Rebuild()
{
    for (int c = 0; c < columnCount; ++c) {
        const CVyGridColumn& column = columns[size_t(c)];
        if (c < platform::ListViewColumnCount(list)) {
            platform::ListViewSetColumnTitle(list, c, column.title);
            platform::ListViewSetColumnWidth(list, c, column.width);
        } else {
            platform::ListViewInsertColumn(list, c, column.title, column.width);
        }
    }
    platform::ListViewSetExStyle(list, platform::list_view_ex_style::FullRowSelect);
    platform::ListViewDeleteAllItems(list);
    int line = 0;
    for (CVyObject* row = rows.Head(); row; row = row->Next()) {
        // The item's data is the row's address, which GetRowAt and FindRowIndex use to get from
        // line to row and back. The list is owner-drawn, so the "!" is not the row's text.
        platform::ListViewInsertItem(list, line, u"!", reinterpret_cast<std::uintptr_t>(row));
        for (int c = 1; c < columnCount; ++c)
            platform::ListViewSetItemText(list, line, c, u"!");
        ++line;
    }
    // The items were just inserted in the order of the row list, so an active sort has to be
    // applied again.
    if (sortColumn >= 0) {
        Sort();
        ShowSortArrow(sortColumn);
    }
}

// Makes the row current and scrolls to it; false if it is null or not in the list, with nothing
// changed.
bool CVyCtrlGrid::SelectRow(CVyTRow* row)
{
    using namespace grid_control_detail;
    int line = -1;
    for (int n = 0; n < rowCount; ++n)
        if (row && GetRowAt(n) == row)
            line = n;
    if (line < 0)
        return false;
    CVyTRow* before = currentRow;
    // Set before the list's states change, because those changes come back through ItemChanged. It
    // then finds the row already current and does not call OnCurrentRowChanged a second time.
    currentRow = row;
    currentRowIndex = line;
    for (int n = 0; n < platform::ListViewItemCount(list); ++n)
        if (n != line && platform::ListViewGetItemState(list, n, kFocusedAndSelected))
            platform::ListViewSetItemState(list, n, 0, kFocusedAndSelected);
    platform::ListViewSetItemState(list, line, kFocusedAndSelected, kFocusedAndSelected);
    platform::ListViewEnsureVisible(list, line);
    if (before != currentRow && OnCurrentRowChanged)
        OnCurrentRowChanged(*this, currentRow);
    return true;
}

// The list items go first, as they hold the addresses of the rows. The callback comes last, when
// the grid is empty and consistent, and only if there was a current row to lose.
void CVyCtrlGrid::DeleteAllRows()
{
    platform::ListViewDeleteAllItems(list);
    rows.Clear();
    rowCount = 0;
    currentRowIndex = 0;
    const bool hadCurrent = currentRow != nullptr;
    currentRow = nullptr;
    draggedRow = nullptr;
    if (hadCurrent && OnCurrentRowChanged)
        OnCurrentRowChanged(*this, nullptr);
}

bool CVyCtrlGrid::DeleteRow(CVyTRow* row)
{
    const int line = FindRowIndex(row);
    if (line < 0)
        return false;
    // The pointers to the row are dropped before it leaves the list, so notifications sent during
    // the removal can't lead to it. Unlike DeleteAllRows, this does not call OnCurrentRowChanged.
    if (row == currentRow)
        currentRow = nullptr;
    if (row == draggedRow)
        draggedRow = nullptr;
    platform::ListViewDeleteItem(list, line);
    if (!rows.Delete(row))
        return false;
    --rowCount;
    return true;
}

// Translates a line as displayed, which after sorting differs from the position in the row list.
// Null for a line outside the list.
CVyTRow* CVyCtrlGrid::GetRowAt(int line) const
{
    if (line < 0 || line >= platform::ListViewItemCount(list))
        return nullptr;
    return reinterpret_cast<CVyTRow*>(platform::ListViewGetItemData(list, line));
}

int CVyCtrlGrid::FindRowIndex(const CVyTRow* row) const
{
    return row ? platform::ListViewFindData(list, reinterpret_cast<std::uintptr_t>(row)) : -1;
}

void CVyCtrlGrid::ClearMarks()
{
    for (CVyObject* row = rows.Head(); row; row = row->Next())
        static_cast<CVyTRow*>(row)->marked = false;
}

// Reorders only the list's items; the row list keeps its order, which is why Rebuild has to sort
// again.
bool CVyCtrlGrid::Sort()
{
    platform::ListViewSort(list, [this](std::uintptr_t a, std::uintptr_t b) {
        return CompareRows(reinterpret_cast<const CVyTRow*>(a), reinterpret_cast<const CVyTRow*>(b));
    });
    return true;
}

int CVyCtrlGrid::CompareRows(const CVyTRow* first, const CVyTRow* second) const
{
    if (sortColumn < 0 || sortColumn >= columnCount || !first || !second)
        return 0;
    // The row gets the column's id, not its index, and the direction too, so Compare itself has to
    // turn the order round for a descending sort.
    return first->Compare(*second, columns[size_t(sortColumn)].id, sortAscending);
}

void CVyCtrlGrid::ShowSortArrow(int column)
{
    platform::ListViewSetColumnBitmap(list, column, sortAscending ? arrowUp : arrowDown);
}

// A click on the sorted column reverses it; a click on another sortable one starts ascending. The
// old arrow is removed while sortColumn still names the old column.
void CVyCtrlGrid::HeaderClick(int column)
{
    if (column < 0 || column >= columnCount || !columns[size_t(column)].sortable)
        return;
    if (sortColumn >= 0)
        platform::ListViewSetColumnBitmap(list, sortColumn, nullptr);
    if (column == sortColumn) {
        sortAscending = !sortAscending;
    } else {
        sortColumn = column;
        sortAscending = true;
    }
    ShowSortArrow(sortColumn);
    Sort();
}

std::intptr_t CVyCtrlGrid::StaticWndProc(platform::Window* window, std::uint32_t kind, std::uintptr_t w,
                                         std::intptr_t l)
{
    auto* grid = reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(window));
    // Messages sent while the window is being created arrive before the pointer is stored and get
    // default handling, as do those of a window the grid no longer uses.
    if (!grid || grid->hwnd != window)
        return platform::DefaultWindowProc(window, kind, w, l);
    return grid->WndProc(kind, w, l);
}

// Cases that return have answered the message; those that break still pass it on to the default
// procedure.
std::intptr_t CVyCtrlGrid::WndProc(std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
{
    using platform::Message;
    switch (kind) {
    case Message::DrawItem: {
        const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
        if (item.controlId == grid_id::List)
            PaintRow(item);
        else if (item.controlId == grid_id::DropDown && OnDropDownPaint)
            PaintDropDownItem(item);
        return 1;
    }
    case Message::MeasureItem: {
        auto& measure = *reinterpret_cast<platform::MeasureItemInfo*>(l);
        if (measure.controlId == grid_id::List)
            measure.itemHeight = kLineHeight;
        else if (measure.controlId == grid_id::DropDown)
            measure.itemHeight = kDropDownEntryHeight;
        return 1;
    }
    case Message::Notify: {
        const auto& header = *reinterpret_cast<const platform::NotifyHeader*>(l);
        // Only the list's own notifications are read as ListViewNotify; from another sender the
        // larger structure might not be there.
        if (header.from == list)
            return OnListNotify(*reinterpret_cast<const platform::ListViewNotify*>(l));
        break;
    }
    case Message::KeyDown:
        OnEditorKey(std::uint32_t(w));
        break;
    case Message::Command:
        if (platform::CommandId(w) == grid_id::DropDown && platform::CommandCode(w) == platform::notify::ComboSelEndOk)
            CommitDropDown();
        break;
    case Message::Timer:
        if (w == grid_id::Edit)
            WatchEdit();
        break;
    case Message::MouseMove:
        if (dragging)
            DragMove(l, false);
        break;
    case Message::LButtonUp:
        if (dragging)
            DragMove(l, true);
        break;
    case Message::LButtonDown:
        // A press that reaches the grid while the drop-down is open closes it without committing,
        // then is posted on to the list so that the same click still acts on a row.
        if (platform::IsWindow(dropDown)) {
            CloseEditor(false);
            platform::PostMessage(list, kind, w, l);
        }
        break;
    case Message::Destroy:
        ForgetWindows();
        break;
    default:
        break;
    }
    return platform::DefaultWindowProc(hwnd, kind, w, l);
}

// The dialog that holds the grid is going: no editor, timer or capture outlives its windows.
void CVyCtrlGrid::ForgetWindows()
{
    // The editor may belong to another grid, and that one must be left open.
    if (ActiveEditingGrid() == this)
        CloseEditor(false);
    if (dragging)
        platform::ReleaseCapture();
    dragging = false;
    draggedRow = nullptr;
    edit = dropDown = nullptr;
    editRow = editColumn = -1;
}

std::intptr_t CVyCtrlGrid::OnListNotify(const platform::ListViewNotify& note)
{
    namespace code = platform::list_view_notify;
    switch (note.header.code) {
    case code::ItemChanging:
        // The list takes 1 as a veto and 0 as consent, the reverse of ItemChanging's answer.
        return ItemChanging(note) ? 0 : 1;
    case code::ItemChanged:
        ItemChanged(note);
        return 0;
    case code::ColumnClick:
        HeaderClick(note.subItem);
        return 0;
    case code::KeyDown:
        return ListKey(note.virtualKey);
    case code::Click:
    case code::RightClick:
        ListClick(note, note.header.code == code::RightClick);
        return 0;
    case code::DoubleClick:
        ListDoubleClick(note);
        return 0;
    case code::BeginDrag:
        if (dropTarget)
            BeginDrag(note.item);
        return 0;
    default:
        return 0;
    }
}

// Goes by where the pointer is at this moment, not by the notification being handled.
int CVyCtrlGrid::ColumnUnderPointer() const
{
    const platform::Point at = platform::ScreenToClient(list, platform::GetPointerPosition());
    return platform::ListViewHitTest(list, at).subItem;
}

bool CVyCtrlGrid::InActionColumn() const
{
    const int column = ColumnUnderPointer();
    return column >= 0 && column < columnCount && (columns[size_t(column)].kind & grid_kind::Action);
}

// Ctrl + click in an ordinary column toggles the row's mark and keeps the current row.
bool CVyCtrlGrid::ItemChanging(const platform::ListViewNotify& note)
{
    // True lets the change go ahead. Only a row about to gain the focus with Ctrl held is stopped,
    // so the list's selection stays where it was while the mark changes.
    if (InActionColumn() || !platform::IsKeyDown(platform::key::Control) ||
        !(note.newState & platform::list_view_state::Focused))
        return true;
    if (CVyTRow* row = GetRowAt(note.item)) {
        row->marked = !row->marked;
        row->shownMarked = row->marked;
        RepaintList();
    }
    return false;
}

void CVyCtrlGrid::ItemChanged(const platform::ListViewNotify& note)
{
    CVyTRow* before = currentRow;
    if (grid_control_detail::GainsFocus(note)) {
        CloseEditor(false);
        const bool control = platform::IsKeyDown(platform::key::Control);
        const bool shift = platform::IsKeyDown(platform::key::Shift);
        CVyTRow* row = GetRowAt(note.item);
        if (!control && !shift) {
            // A plain click normally leaves just the clicked row marked. In an action column of an
            // already marked row the marks stay, so a click there doesn't undo a multiple marking.
            if (!(InActionColumn() && row && row->marked))
                ClearMarks();
            if (row)
                row->marked = row->shownMarked = true;
        } else if (shift) {
            const int first = std::min(note.item, currentRowIndex);
            const int last = std::max(note.item, currentRowIndex);
            for (int line = first; line <= last; ++line)
                if (CVyTRow* inRange = GetRowAt(line))
                    inRange->marked = inRange->shownMarked = true;
        }
        currentRowIndex = note.item;
        currentRow = row;
        RepaintList();
    }
    if (currentRow != before && OnCurrentRowChanged)
        OnCurrentRowChanged(*this, currentRow);
}

std::intptr_t CVyCtrlGrid::ListKey(std::uint32_t key)
{
    namespace vk = platform::key;
    // Callbacks get a column id; 0 stands in when no valid column is current.
    const int32_t columnId = currentColumn >= 0 && currentColumn < columnCount ? columns[size_t(currentColumn)].id : 0;
    switch (key) {
    case vk::Tab:
    case vk::PageUp:
    case vk::PageDown:
    case vk::Down:
        return OnNavigationKey && OnNavigationKey(*this, currentRow, columnId, key) ? 1 : 0;
    case vk::Return:
        // A read-only row ignores Enter. A missing current row does not, so OnEnterKey must accept
        // a null row.
        if (currentRow && currentRow->readOnly)
            return 0;
        if (!OnEnterKey) {
            EditCurrent();
        } else if (currentColumn >= 0 && currentColumn < columnCount &&
                   (columns[size_t(currentColumn)].kind & 0xFF) == grid_kind::DropDown) {
            OpenDropDown(true);
        } else {
            bool startEdit = false;
            OnEnterKey(*this, currentRow, columnId, startEdit);
            if (startEdit)
                EditCurrent();
            else
                platform::SetFocus(list);
        }
        return 0;
    case vk::Left:
    case vk::Right:
        // With three columns the index stays within 0 to 2, so Right on the last one does nothing.
        // Without columns the inner max keeps the upper bound at 0, as clamp requires.
        currentColumn = std::clamp(currentColumn + (key == vk::Left ? -1 : 1), 0, std::max(0, columnCount - 1));
        RepaintList();
        return 0;
    case vk::Insert:
        if (OnInsertKey)
            OnInsertKey(*this, currentRow);
        return 0;
    case vk::Delete: {
        CVyTRow* row = currentRow;
        // Cleared before the callback, which may delete the row; the grid then keeps no pointer to
        // it. The callback gets the row as its argument, null if none was current.
        currentRow = nullptr;
        if (OnDeleteKey)
            OnDeleteKey(*this, row);
        return 0;
    }
    case 'A':
        if (platform::IsKeyDown(vk::Control)) {
            // Ctrl+A marks the rows but leaves the current row as it is.
            for (CVyObject* row = rows.Head(); row; row = row->Next())
                static_cast<CVyTRow*>(row)->marked = static_cast<CVyTRow*>(row)->shownMarked = true;
            RepaintList();
        }
        return 0;
    default:
        return 0;
    }
}

// Handles both buttons. Right clicks are reported for read-only rows too, while a left click acts
// only on a row that can be changed.
void CVyCtrlGrid::ListClick(const platform::ListViewNotify& note, bool right)
{
    using namespace grid_control_detail;
    CloseEditor(false);
    // A click beside the rows would leave the list without a selection, so the current line gets
    // its focus and selection back. A right click there is still reported, with a null row and
    // column 0.
    if (note.item < 0) {
        if (platform::ListViewItemCount(list) > 0 && currentRowIndex >= 0) {
            platform::ListViewSetItemState(list, currentRowIndex, kFocusedAndSelected, kFocusedAndSelected);
            platform::ListViewEnsureVisible(list, currentRowIndex);
        }
        if (right && OnRightClick)
            OnRightClick(*this, nullptr, 0);
        return;
    }
    // Stored before any callback runs, because OpenEdit, the drop-down and the Enter key work on
    // currentColumn.
    currentColumn = std::clamp(note.subItem, 0, std::max(0, columnCount - 1));
    if (OnCellClick || OnRightClick) {
        CVyTRow* row = GetRowAt(note.item);
        const CVyGridColumn& column = columns[size_t(currentColumn)];
        if (right) {
            if (OnRightClick)
                OnRightClick(*this, row, column.id);
        } else if (row && !row->readOnly) {
            if ((column.kind & 0xFF) == grid_kind::DropDown) {
                OpenDropDown(false);
                return;
            }
            // The edit box stays closed unless the callback sets this flag.
            bool startEdit = false;
            if (OnCellClick)
                OnCellClick(*this, row, column.id, startEdit);
            if (startEdit)
                OpenEdit(note.item, currentColumn);
        }
    }
    RepaintList();
}

void CVyCtrlGrid::ListDoubleClick(const platform::ListViewNotify& note)
{
    CVyTRow* row = GetRowAt(note.item);
    if (!row || row->readOnly || !OnDoubleClick || note.subItem < 0 || note.subItem >= columnCount)
        return;
    bool startEdit = false;
    OnDoubleClick(*this, row, columns[size_t(note.subItem)].id, startEdit);
    // The callback is told the column that was double-clicked, while the edit box opens in
    // currentColumn, which ListClick sets.
    if (startEdit)
        OpenEdit(note.item, currentColumn);
    RepaintList();
}

void CVyCtrlGrid::RepaintList()
{
    // The null rectangle covers the whole list, and false leaves the background unerased before
    // the rows are painted over it.
    platform::InvalidateRect(list, nullptr, false);
}

} // namespace kx
