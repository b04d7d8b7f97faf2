// Where the property window puts its rows, filter list, scroll bar, description box and buttons.
#include "dialogs/prop_window.h"

#include "platform/ui/paint.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/tooltip.h"

namespace kx {

namespace prop_window_layout_detail {

constexpr int kLeftMargin = 5;
constexpr int kFilterListOpenHeight = 370;
constexpr int kButtonsFromRight = 85;
// The filter list starts at x 5 and is width - 95 wide, so it ends at width - 90, five pixels left
// of the buttons at width - 85.
constexpr int kFilterListRoom = 95;

} // namespace prop_window_layout_detail

// The divider scales with the row width: with a margin of 5, rows 200 wide and a split of 0.4 it
// stands at x 85.
int KxPropWindow::SplitX() const
{
    return leftMargin_ + int(rowsWidth_ * split_);
}

int KxPropWindow::RightBorder() const
{
    return rowsWidth_ + leftMargin_ - 1;
}

// Needs width_, leftMargin_ and rowsHeight_ to be set already, as Resize does. One pass over the
// rows sums their heights, and that sum decides whether the scroll bar takes part of the width.
void KxPropWindow::Layout()
{
    {
        platform::Canvas measure;
        measure.SelectFont(font_);
        rowHeight_ = measure.GetTextMetrics().height + 4;
        // Room for two rows of text: a text height of 13 gives rows of 17 and a description height
        // of 38.
        descriptionHeight_ = 2 * rowHeight_ + 4;
    }
    int h = 0;
    bool collapsed = false;
    for (int i = 0; i < rowCount_; ++i) {
        KxPropRow& row = rows_[size_t(i)];
        // Positions leave out scrollOffset_. Rows of a collapsed group get one too, though they
        // add no height.
        row.y = rowsTop_ + h;
        if (row.IsHeader()) {
            collapsed = row.collapsed;
            h += rowHeight_;
            continue;
        }
        if (!collapsed)
            h += rowHeight_;
        // The gap before the next group stays while this group is collapsed.
        if (i + 1 < rowCount_ && rows_[size_t(i + 1)].IsHeader())
            h += kGroupGap;
    }
    contentHeight_ = h;
    scrollBarShown_ = rowsHeight_ < h;
    if (scrollBarShown_) {
        rowsWidth_ = width_ - leftMargin_ - kScrollBarWidth - 7;
    } else {
        scrollOffset_ = 0;
        rowsWidth_ = width_ - 2 * leftMargin_ - 4;
    }
    if (scrollBar_)
        platform::ShowWindow(scrollBar_, scrollBarShown_);
    UpdateScrollBar();
}

void KxPropWindow::UpdateScrollBar()
{
    if (!scrollBar_)
        return;
    platform::ScrollInfo info;
    info.min = 1;
    info.max = contentHeight_;
    info.page = rowsHeight_;
    info.pos = rowsHeight_ < contentHeight_ ? scrollOffset_ : contentHeight_ / 2;
    info.trackPos = info.pos;
    platform::SetScrollInfo(scrollBar_, platform::ScrollBarKind::Control, info);
    platform::InvalidateRect(scrollBar_, nullptr, true);
}

void KxPropWindow::Resize(int x, int y, int width, int height)
{
    using namespace prop_window_layout_detail;
    if (!visible_ || !HasWindow())
        return;
    // Ended before the window and its cells move.
    EndEdit(false);
    platform::MoveWindow(hwnd_, x, y, width, height);
    width_ = width;
    height_ = height;
    const platform::Rect list = filterList_ ? platform::GetWindowRect(filterList_) : platform::Rect{};
    const int listHeight = list.bottom - list.top + 1;
    rowsTop_ = listHeight + 14;
    leftMargin_ = kLeftMargin;
    rowsHeight_ = height - rowsTop_ - 8;
    // The description box is always shown.
    rowsHeight_ -= descriptionHeight_ + 9;
    Layout();
    if (filterList_)
        platform::MoveWindow(filterList_, 5, 6, width - kFilterListRoom, kFilterListOpenHeight);
    if (scrollBar_)
        platform::MoveWindow(scrollBar_, width - kScrollBarWidth - 6, rowsTop_, kScrollBarWidth, rowsHeight_ - 2);
    // With height 400, rowsTop_ 36 and descriptionHeight_ 38, rowsHeight_ is 309 and the box
    // starts at 351.
    descriptionTop_ = rowsTop_ + rowsHeight_ + 6;
    buttonSize_ = listHeight;
    buttonsLeft_ = width - kButtonsFromRight;
    if (tooltip_)
        platform::ToolTipSetToolRect(tooltip_, hwnd_, 0, platform::GetClientRect(hwnd_));
    Repaint();
}

} // namespace kx
