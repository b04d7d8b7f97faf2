// The grid's in-place editors: an edit box over a cell, committed by Enter or an arrow key and
// dropped by anything else, and a drop-down list of values given by the owner. While one is open a
// keyboard hook hands the keys that end or move the edit back to the grid.
#include "dialogs/grid_control.h"

#include "foundation/engine_context.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"

namespace kx {

namespace grid_editors_detail {

constexpr std::uint32_t kWatchPeriodMs = 100;
constexpr int kEditHeight = 15;
// The height given to a drop-down combo box covers its opened list as well as the closed field.
constexpr int kDropDownHeight = 300;

// One in-place editor of a grid in the whole process: the hook, its grid and its key count.
struct GridEditHook {
    std::uintptr_t handle = 0;
    CVyCtrlGrid* grid = nullptr;
    int events = 0;
};

// The hook callback captures nothing, so it finds its grid through this shared record, as does
// ActiveEditingGrid.
GridEditHook& Hook()
{
    return EngineArea<GridEditHook>();
}

// Clearing the whole record also makes ActiveEditingGrid return null and sets the event count back
// to 0 for the next editor. Without an installed hook the handle is 0 and only the clearing
// happens.
void RemoveHook()
{
    GridEditHook& hook = Hook();
    if (hook.handle)
        platform::RemoveKeyboardHook(hook.handle);
    hook = GridEditHook{};
}

// The drop-down list keeps Up and Down for itself, to move its selection. The edit box hands them
// back, because there they commit the text and change the row.
bool HandsBack(const CVyCtrlGrid& grid, std::uint32_t key)
{
    namespace vk = platform::key;
    if (platform::IsWindow(grid.edit))
        return key == vk::Return || key == vk::Up || key == vk::Down || key == vk::Tab || key == vk::Escape;
    if (platform::IsWindow(grid.dropDown))
        return key == vk::Return || key == vk::Tab || key == vk::Escape;
    return false;
}

// An editor still open in another grid loses its hook here, as there is one record for the whole
// process.
void InstallHook(CVyCtrlGrid& grid)
{
    RemoveHook();
    GridEditHook& hook = Hook();
    hook.grid = &grid;
    hook.handle = platform::InstallKeyboardHook([](std::uint32_t, std::uint32_t key, std::intptr_t) {
        GridEditHook& state = Hook();
        // The first event after opening is the release of the key that opened the editor.
        if (++state.events <= 1 || !state.grid || !HandsBack(*state.grid, key))
            return false;
        // The message is sent, not posted, so the grid may close the editor and clear this record
        // before the call returns. Nothing of state may be relied on after it.
        platform::SendMessage(state.grid->hwnd, platform::Message::KeyDown, key, 0);
        return true;
    });
}

} // namespace grid_editors_detail

CVyCtrlGrid* ActiveEditingGrid()
{
    return grid_editors_detail::Hook().grid;
}

void CVyCtrlGrid::EditCurrent()
{
    if (currentRowIndex >= 0 && currentColumn >= 0 && GetRowAt(currentRowIndex))
        OpenEdit(currentRowIndex, currentColumn);
}

// Opens the edit box over a cell, filled with the row's own text. The hook goes in before the
// window is created, so a failed creation has to take it out again. A line without a row or a
// column out of range opens nothing.
void CVyCtrlGrid::OpenEdit(int line, int column)
{
    using namespace grid_editors_detail;
    CVyTRow* row = GetRowAt(line);
    if (!row || column < 0 || column >= columnCount)
        return;
    std::u16string text = row->GetCellText(*this, columns[size_t(column)].id);
    if (text.size() > kMaxCellText)
        text.resize(kMaxCellText);
    // WatchEdit compares the cell's later rectangle with this one to notice a scroll or a changed
    // column width.
    editRect = platform::ListViewCellRect(list, line, column);
    InstallHook(*this);
    platform::WindowSpec spec;
    spec.className = platform::control_class::Edit;
    spec.style = platform::style::Child | platform::style::Visible | platform::edit_style::AutoHScroll;
    spec.text = text;
    // The list is the parent, so the cell's list coordinates serve unchanged. With 2 pixels left
    // free on each side, a cell at 50 in a column 100 wide gets a box from 52 to 148.
    spec.x = editRect.left + 2;
    spec.y = editRect.top + 2;
    spec.width = platform::ListViewGetColumnWidth(list, column) - 4;
    spec.height = kEditHeight;
    spec.parent = list;
    spec.id = grid_id::Edit;
    edit = platform::CreateWindow(spec);
    if (!edit) {
        RemoveHook();
        return;
    }
    // The whole text is selected, so the first typed character replaces it.
    platform::SetEditSelection(edit, 0, -1);
    platform::SetWindowFont(edit, platform::Font::DefaultGui());
    platform::ShowWindow(edit, true);
    platform::SetFocus(edit);
    // From here on PaintRow leaves out this cell's text, which the box covers.
    editRow = line;
    editColumn = column;
    platform::SetTimer(hwnd, grid_id::Edit, kWatchPeriodMs);
}

// Leaving the edit box by any other way than Enter or an arrow key discards the typed text: the
// focus went elsewhere, or the list scrolled or a column changed width under the box.
void CVyCtrlGrid::WatchEdit()
{
    if (!platform::IsWindow(edit))
        return;
    // If the list scrolls by one line of 18 pixels, a cell top of 40 becomes 22, the rectangles
    // differ and the box closes without a commit.
    if (platform::GetFocus() != edit || platform::ListViewCellRect(list, editRow, editColumn) != editRect)
        CloseEditor(false);
}

// Closes whichever editor is open. The commit flag matters for the edit box only: a drop-down
// value reaches the owner through CommitDropDown, so closing the list here always drops the
// choice.
void CVyCtrlGrid::CloseEditor(bool commit)
{
    using namespace grid_editors_detail;
    if (platform::IsWindow(edit)) {
        // Timer and hook go before EditCell runs, so that neither can act on the box while the
        // row's code is at work.
        platform::KillTimer(hwnd, grid_id::Edit);
        RemoveHook();
        if (commit) {
            std::u16string text = platform::GetWindowText(edit);
            if (text.size() > kMaxCellText)
                text.resize(kMaxCellText);
            CVyTRow* row = GetRowAt(editRow);
            if (row && editColumn >= 0 && editColumn < columnCount)
                row->EditCell(*this, columns[size_t(editColumn)].id, text);
        }
        platform::Window* box = edit;
        // The member is cleared before the window is destroyed, so code that runs during the
        // destruction already finds no open editor.
        edit = nullptr;
        platform::DestroyWindow(box);
    } else if (platform::IsWindow(dropDown)) {
        RemoveHook();
        // The list was disabled while the drop-down was open and must be enabled before it can
        // take the focus below.
        platform::EnableWindow(list, true);
        platform::Window* box = dropDown;
        dropDown = nullptr;
        platform::DestroyWindow(box);
    } else {
        // No editor window is left, but its hook may be. Only this grid's own hook is removed, so
        // an editor open in another grid keeps working.
        if (Hook().grid == this)
            RemoveHook();
        return;
    }
    // Destroying the focused editor would leave the keys to nobody: they go back to the list.
    if (!platform::GetFocus())
        platform::SetFocus(list);
    // With the edited cell forgotten, the repaint draws its text again.
    editRow = editColumn = -1;
    platform::InvalidateRect(list, nullptr, false);
}

void CVyCtrlGrid::OnEditorKey(std::uint32_t key)
{
    namespace vk = platform::key;
    if (platform::IsWindow(edit)) {
        if (key == vk::Return) {
            CloseEditor(true);
        } else if (key == vk::Escape) {
            CloseEditor(false);
        } else if (key == vk::Up || key == vk::Down) {
            // The commit comes first, while editRow still names the edited line. At the first or
            // last row there is no neighbour, and the box just closes.
            CloseEditor(true);
            if (currentRow) {
                CVyObject* next = key == vk::Up ? currentRow->Prev() : currentRow->Next();
                if (next)
                    SelectRow(static_cast<CVyTRow*>(next));
            }
        }
    } else if (platform::IsWindow(dropDown)) {
        if (key == vk::Tab || key == vk::Escape)
            CloseEditor(false);
        else if (key == vk::Return)
            CommitDropDown();
    }
}

void CVyCtrlGrid::OpenDropDown(bool drop)
{
    using namespace grid_editors_detail;
    if (platform::IsWindow(dropDown) || currentRowIndex < 0 || currentColumn < 0 || currentColumn >= columnCount)
        return;
    const platform::Rect cell = platform::ListViewCellRect(list, currentRowIndex, currentColumn);
    InstallHook(*this);
    platform::WindowSpec spec;
    spec.className = platform::control_class::ComboBox;
    spec.style = platform::style::Child | platform::style::Visible | platform::style::VScroll |
        platform::combo_style::DropDownList | platform::combo_style::OwnerDrawFixed;
    spec.x = cell.left;
    spec.y = cell.top;
    spec.width = platform::ListViewGetColumnWidth(list, currentColumn);
    spec.height = kDropDownHeight;
    // The parent is the grid's window, not the list: the list is disabled below, and a child of a
    // disabled window gets no input.
    spec.parent = hwnd;
    spec.id = grid_id::DropDown;
    dropDown = platform::CreateWindow(spec);
    if (!dropDown) {
        RemoveHook();
        return;
    }
    const int32_t columnId = columns[size_t(currentColumn)].id;
    int count = 0;
    if (OnDropDownCount)
        OnDropDownCount(*this, columnId, count);
    // Without an entry reported as current nothing is selected, and CommitDropDown then commits
    // nothing. If several are reported, the last one wins.
    int chosen = -1;
    for (int n = 0; n < count && OnDropDownItem; ++n) {
        std::uintptr_t value = 0;
        bool isCurrent = false;
        OnDropDownItem(*this, currentRow, columnId, n, value, isCurrent);
        // The string is never shown: PaintDropDownItem has the owner paint each entry from the
        // value stored as its item data.
        const int entry = platform::ComboAddString(dropDown, u"!");
        platform::ComboSetItemData(dropDown, entry, value);
        if (isCurrent)
            chosen = entry;
    }
    platform::ComboSetCurSel(dropDown, chosen);
    platform::SetWindowFont(dropDown, platform::Font::DefaultGui());
    platform::EnableWindow(list, false);
    platform::ShowWindow(dropDown, true);
    platform::SetFocus(dropDown);
    if (drop)
        platform::ComboShowDropDown(dropDown, true);
}

void CVyCtrlGrid::CommitDropDown()
{
    using namespace grid_editors_detail;
    if (!platform::IsWindow(dropDown))
        return;
    const int entry = platform::ComboGetCurSel(dropDown);
    if (entry >= 0 && OnDropDownCommit && currentRow && currentColumn >= 0 && currentColumn < columnCount)
        OnDropDownCommit(*this, currentRow, columns[size_t(currentColumn)].id,
                         platform::ComboGetItemData(dropDown, entry));
    RemoveHook();
    platform::EnableWindow(list, true);
    // Close is posted, so the combo box outlives this call and dropDown keeps its pointer; the
    // other methods therefore test it with IsWindow.
    platform::PostMessage(dropDown, platform::Message::Close);
    platform::SetFocus(list);
}

} // namespace kx
