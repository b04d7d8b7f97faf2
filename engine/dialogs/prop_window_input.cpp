// The property window's messages: scrolling, the split drag, collapsing groups, choosing the
// current row, the three buttons with their tooltips, the right-button table dialogs and the keys.
#include "dialogs/prop_window.h"

#include "commands/block_insert_commands.h"
#include "commands/fixed_commands.h"
#include "commands/image_command.h"
#include "commands/layer_command.h"
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"

#include <algorithm>

namespace kx {

namespace prop_window_input_detail {

// Scroll steps in content pixels, independent of the row height.
constexpr int kLineStep = 10;
constexpr int kPageStep = 50;
// No command answers the selection-options and select-by-filter buttons: the window says so.
constexpr int kSelectionOptionsCommand = 122, kSelectByFilterCommand = 123;
constexpr int kDrawingColourRow = 501;
constexpr int kBlockOfReferenceRow = 3531;

// Pairs the property ids of some rows with the command that serves them all.
struct TableDialog {
    std::initializer_list<int> rows;
    int command;
};

// The one-step command that opens the table dialog of a row.
int TableDialogCommand(int32_t propertyId)
{
    // The table is static so that the id lists its entries refer to outlive the call. For example,
    // 3014 gives the linetype command, and an id found in no list gives 0, which opens nothing.
    static const TableDialog kDialogs[] = {
        {{31}, kCmdLayout},
        {{432, 3016}, kCmdLineweight},
        {{kDrawingColourRow}, kCmdColor},
        {{511, 3013}, KxCmd_LAYER::kId},
        {{512, 3014}, kCmdLinetype},
        {{514, 3401, 3431, 3451, 3481, 3734}, kCmdStyle},
        {{515, 4001, 4502}, kCmdDims},
        {{516, 3351}, kCmdMlstyle},
        {{1406, 3551, 3566}, KxCmd_IMAGE::kId},
        {{kBlockOfReferenceRow}, KxCmd_BLOCKS::kId},
    };
    for (const TableDialog& dialog : kDialogs)
        if (std::find(dialog.rows.begin(), dialog.rows.end(), propertyId) != dialog.rows.end())
            return dialog.command;
    return 0;
}

// Indexed by the result of HitButton less one, so the order must follow the buttons from left to
// right.
constexpr std::u16string_view kButtonTips[] = {u"PROP_TIP_BUTTON1", u"PROP_TIP_BUTTON2", u"PROP_TIP_BUTTON3"};

} // namespace prop_window_input_detail

std::intptr_t KxPropWindow::HandleMessage(uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    using Message = platform::Message;
    // Painting comes before the test for a drawing, so the window is painted even when none is
    // attached.
    if (kind == Message::Paint) {
        Paint();
        return 0;
    }
    // Without a drawing the remaining messages get default handling alone, so the handlers below
    // run only with one attached.
    if (!Drawing())
        return platform::DefaultWindowProc(hwnd_, kind, wparam, lparam);
    // Decoded for every message but meaningful for the mouse ones; elsewhere lparam is a pointer
    // or something else and x and y go unused.
    const int x = platform::ParamX(lparam);
    const int y = platform::ParamY(lparam);
    switch (kind) {
    case Message::MeasureItem:
        if (int(wparam) == kInPlaceListId) {
            // Two pixels less than a row: a row height of 20 gives entries of 18.
            reinterpret_cast<platform::MeasureItemInfo*>(lparam)->itemHeight = rowHeight_ - 2;
            return 1;
        }
        break;
    case Message::DrawItem:
        if (int(wparam) == kInPlaceListId) {
            const auto* item = reinterpret_cast<const platform::DrawItemInfo*>(lparam);
            // A negative item id means there is no entry to draw. The property id comes from the
            // current row, so that row must stay the edited one while the list is open.
            if (item->itemId >= 0 && item->canvas && currentRow_ >= 0)
                DrawValue(item->rect, rows_[size_t(currentRow_)].id, int32_t(item->itemData), *item->canvas,
                          (item->state & platform::item_state::Selected) != 0);
        }
        break;
    case Message::Notify: {
        auto* header = reinterpret_cast<platform::NotifyHeader*>(lparam);
        if (header && header->from == tooltip_) {
            // The tooltip asks for its text when it needs it, so OnMouseMove just keeps
            // tooltipText_ up to date.
            if (header->code == platform::tooltip_notify::NeedText)
                reinterpret_cast<platform::ToolTipNotify*>(header)->text = tooltipText_;
            if (header->code == platform::tooltip_notify::Show) {
                const platform::Point pointer = platform::GetPointerPosition();
                const platform::Rect tip = platform::GetWindowRect(tooltip_);
                // Puts the tip 20 pixels below the pointer at its own size; returning 1 tells the
                // tooltip that its position has been set.
                platform::MoveWindow(tooltip_, pointer.x, pointer.y + 20, tip.Width(), tip.Height());
                return 1;
            }
        }
        break;
    }
    case Message::KeyDown:
        OnKeyDown(uint32_t(wparam));
        break;
    case Message::Command:
        // Both lists report through the same notification and are told apart by control id: the
        // filter rebuilds the rows, the in-place list commits a value.
        if (platform::CommandCode(wparam) == platform::notify::ComboSelChange) {
            if (platform::CommandId(wparam) == kFilterListId) {
                ShowRows();
                return 0;
            }
            if (platform::CommandId(wparam) == kInPlaceListId) {
                CommitListChoice();
                return 0;
            }
        }
        break;
    case Message::VScroll:
        // The low word is the scroll code and the rest the thumb position: 0x00780005 gives code 5
        // and position 120.
        OnScroll(uint32_t(wparam & 0xFFFF), int(wparam >> 16));
        break;
    case Message::MouseMove:
        OnMouseMove(x, y);
        break;
    case Message::LButtonDown:
        OnLButtonDown(x, y);
        break;
    case Message::LButtonUp:
        OnLButtonUp(x, y);
        break;
    case Message::RButtonDown:
        OnRButtonDown(x, y);
        break;
    default:
        break;
    }
    return platform::DefaultWindowProc(hwnd_, kind, wparam, lparam);
}

void KxPropWindow::OnScroll(uint32_t code, int position)
{
    using namespace prop_window_input_detail;
    using platform::ScrollCode;
    // The editor sits at a fixed place over its cell, so it is closed before the rows move, and
    // text typed but not committed is dropped.
    EndEdit(false);
    bool down = false;
    switch (ScrollCode(code)) {
    case ScrollCode::LineUp:
        scrollOffset_ -= kLineStep;
        break;
    case ScrollCode::LineDown:
        scrollOffset_ += kLineStep;
        down = true;
        break;
    case ScrollCode::PageUp:
        scrollOffset_ -= kPageStep;
        break;
    case ScrollCode::PageDown:
        scrollOffset_ += kPageStep;
        down = true;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        // The thumb position is used directly as the content offset.
        scrollOffset_ = position;
        down = true;
        break;
    default:
        return;
    }
    scrollOffset_ = std::max(0, scrollOffset_);
    // Stops a downward move shortly after the last row. With content 500 and a view of 200, a page
    // down from 280 gives 330, leaving 170 to show, so the offset becomes 303, three pixels past
    // the exact end.
    if (down && contentHeight_ - scrollOffset_ < rowsHeight_)
        scrollOffset_ = contentHeight_ - rowsHeight_ + 3;
    UpdateScrollBar();
    Repaint();
}

int KxPropWindow::HitRow(int y) const
{
    // Carries the state of the latest header to the rows after it; headers themselves can be hit
    // even when collapsed.
    bool collapsed = false;
    for (int i = 0; i < rowCount_; ++i) {
        const KxPropRow& row = rows_[size_t(i)];
        if (row.IsHeader())
            collapsed = row.collapsed;
        else if (collapsed)
            continue;
        const int top = row.y - scrollOffset_;
        // Both bounds are exclusive, so the lines between rows hit nothing: a top of 40 and a
        // height of 20 accept y from 42 to 59.
        if (top + 1 < y && y < top + rowHeight_)
            return i;
    }
    return -1;
}

bool KxPropWindow::OverSplit(int x, int y) const
{
    const int split = SplitX();
    // The grip is five pixels wide: a line at 120 is caught from 118 to 122.
    if (x < split - 2 || x > split + 2)
        return false;
    const int hit = HitRow(y);
    // Headers have no name and value columns, so the line cannot be grabbed on them.
    return hit >= 0 && !rows_[size_t(hit)].IsHeader();
}

int KxPropWindow::HitButton(int x, int y) const
{
    // With a size of 20, y from 7 to 24 counts as on the buttons.
    if (y <= 6 || y >= buttonSize_ + 5)
        return 0;
    const int l0 = buttonsLeft_ + 1;
    // Buttons follow each other at their size plus 4. With buttonsLeft_ at 100 and size 20 the
    // three accept x from 102 to 120, 126 to 144 and 150 to 168.
    const int l1 = l0 + buttonSize_ + 4;
    const int l2 = l1 + buttonSize_ + 4;
    if (l0 < x && x < l0 + buttonSize_)
        return 1;
    if (l1 < x && x < l1 + buttonSize_)
        return 2;
    if (l2 < x && x < l2 + buttonSize_)
        return 3;
    return 0;
}

void KxPropWindow::OnMouseMove(int x, int y)
{
    using namespace prop_window_input_detail;
    if (draggingSplit_) {
        // Unsigned, so that a point left of the margin gives a ratio far above the bounds.
        const double ratio = double(unsigned(x - leftMargin_)) / rowsWidth_;
        if (SetSplit(ratio))
            Repaint();
        return;
    }
    overSplit_ = false;
    platform::SetCursor(platform::Cursor::Arrow);
    if (OverSplit(x, y)) {
        // Remembered so that the next button press starts a drag.
        overSplit_ = true;
        platform::SetCursor(platform::Cursor::SizeWE);
        return;
    }
    const std::u16string old = tooltipText_;
    tooltipText_.clear();
    const int button = HitButton(x, y);
    // The button clicked last shows no tip while the pointer stays on it. Moving elsewhere clears
    // that mark, and tips appear again.
    if (button - 1 != pressedButton_) {
        pressedButton_ = -1;
        if (button > 0)
            tooltipText_ = GetLangText(kButtonTips[button - 1]);
    }
    // The tooltip is notified only when its text has changed, not at every move.
    if (tooltipText_ != old && tooltip_)
        platform::ToolTipUpdate(tooltip_);
}

void KxPropWindow::OnLButtonDown(int x, int y)
{
    // Must come before currentRow_ changes, because EndEdit writes the typed text into the current
    // row.
    EndEdit(true);
    if (overSplit_ || OverSplit(x, y)) {
        draggingSplit_ = true;
        // Capture keeps the moves and the release coming to this window when the pointer leaves it
        // during the drag.
        platform::SetCapture(hwnd_);
        return;
    }
    const int right = RightBorder();
    const int hit = HitRow(y);
    // The collapse box lies at the right end of a header: with the border at 200 it takes x from
    // 182 to 197.
    if (right - 19 < x && x < right - 2 && hit >= 0 && rows_[size_t(hit)].IsHeader()) {
        rows_[size_t(hit)].collapsed = !rows_[size_t(hit)].collapsed;
        // Collapsing changes the positions of the rows that follow, so they are laid out again
        // before painting.
        Layout();
        Repaint();
        return;
    }
    if (leftMargin_ + 1 < x && x < right - 1 && hit >= 0 && !rows_[size_t(hit)].IsHeader()) {
        // Taken before the row becomes current: the first click selects and a second on the same
        // row activates, which pattern and switch rows require.
        const bool wasCurrent = currentRow_ == hit;
        currentRow_ = hit;
        // A read-only row still becomes current, so its description can be shown, but opens no
        // editor.
        if (!rows_[size_t(hit)].readOnly)
            BeginEdit(wasCurrent);
        Repaint();
        return;
    }
    if (const int button = HitButton(x, y)) {
        pressedButton_ = button - 1;
        buttonPressed_[size_t(button - 1)] = true;
        Repaint();
    }
}

void KxPropWindow::OnLButtonUp(int x, int y)
{
    using namespace prop_window_input_detail;
    // The release that ends a drag does nothing else, even above a button.
    if (draggingSplit_) {
        platform::ReleaseCapture();
        draggingSplit_ = false;
        return;
    }
    const int button = HitButton(x, y);
    if (!button)
        return;
    pressedButton_ = button - 1;
    // All three are raised, since the press may have been on a different button from the release.
    buttonPressed_.fill(false);
    if (button == 1) {
        // The first button flips the option directly and needs no drawing window; the other two
        // run a command in it.
        CurrentOptions().pickAdd = !CurrentOptions().pickAdd;
    } else if (KxWindow* window = DrawingWindow()) {
        window->ExecCommand(button == 2 ? kSelectionOptionsCommand : kSelectByFilterCommand, 0);
    }
    Repaint();
}

void KxPropWindow::OnRButtonDown(int x, int y)
{
    EndEdit(false);
    const int hit = HitRow(y);
    // Read-only rows are accepted too, since this opens a table dialog rather than editing the
    // value.
    if (leftMargin_ + 1 < x && x < RightBorder() - 1 && hit >= 0 && !rows_[size_t(hit)].IsHeader()) {
        OpenRowTableDialog(hit);
        Repaint();
    }
}

void KxPropWindow::OpenRowTableDialog(int rowIndex)
{
    using namespace prop_window_input_detail;
    const KxPropRow& row = rows_[size_t(rowIndex)];
    const int command = TableDialogCommand(row.id);
    KxWindow* window = DrawingWindow();
    if (!command || !window)
        return;
    // The block named by the row's serial is made current first, so that the command runs with it
    // as the current block.
    if (row.id == kBlockOfReferenceRow)
        if (KxDbDrawing* drawing = Drawing())
            drawing->SetCurrentBlock(static_cast<KxDbBlock*>(drawing->Blocks().FindBySerial(row.intValue)));
    window->ExecCommand(command, 0);
    // The colour dialog changes no row set: its values are read again only.
    if (command == kCmdColor)
        RefreshValues();
    else
        Update(true);
}

void KxPropWindow::SetCurrentRow(int index)
{
    // The index is stored unchecked: it must be a valid row or -1 for none, and an open edit
    // should be ended before the change.
    currentRow_ = index;
    Repaint();
}

void KxPropWindow::MoveUp()
{
    // With no current row the loop does not run, so moving up selects nothing.
    for (int i = currentRow_ - 1; i >= 0; --i) {
        const KxPropRow& row = rows_[size_t(i)];
        if (row.IsHeader() || row.readOnly)
            continue;
        // Going up, whether the row is hidden is read from its group's header.
        int header = i;
        while (header >= 0 && !rows_[size_t(header)].IsHeader())
            --header;
        if (header >= 0 && rows_[size_t(header)].collapsed)
            continue;
        currentRow_ = i;
        break;
    }
    UpdateScrollBar();
    Repaint();
}

void KxPropWindow::MoveDown()
{
    bool collapsed = false;
    // Starts at the top rather than at the current row, so the collapsed state is known when the
    // current row is passed. With row 3 current, a collapsed header at 4 hiding 5 and 6, and an
    // open one at 7, an editable row 8 is chosen.
    for (int i = 0; i < rowCount_; ++i) {
        const KxPropRow& row = rows_[size_t(i)];
        if (row.IsHeader()) {
            collapsed = row.collapsed;
            continue;
        }
        if (i <= currentRow_ || collapsed || row.readOnly)
            continue;
        currentRow_ = i;
        break;
    }
    UpdateScrollBar();
    Repaint();
}

void KxPropWindow::OnKeyDown(uint32_t key)
{
    namespace vk = platform::key;
    // Read before any EndEdit below, which clears the pointer.
    const bool editing = editor_ != nullptr;
    switch (key) {
    case vk::Return:
        if (editing)
            EndEdit(true);
        else if (currentRow_ >= 0 && !rows_[size_t(currentRow_)].readOnly)
            BeginEdit(true);
        break;
    case vk::Tab:
        if (editing) {
            // Commits first, because the text belongs to the row that is current before the move.
            // Without an open editor Tab does nothing here.
            EndEdit(true);
            MoveDown();
        }
        break;
    case vk::Down:
        // With no editor open this merely returns, so the arrows also move between rows outside an
        // edit.
        EndEdit(true);
        MoveDown();
        break;
    case vk::Up:
        EndEdit(true);
        MoveUp();
        break;
    case vk::Escape:
        // Closes the editor and leaves the row and the drawing with their earlier value.
        EndEdit(false);
        break;
    default:
        break;
    }
}

} // namespace kx
