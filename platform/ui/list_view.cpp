/*
 * Draws and runs a table of rows under a header of columns, with optional check boxes, column
 * resizing, sort arrows and painting by the parent. Rows hold their own texts, data and state
 * bits, and both the selection and the focus are read from those bits. Handle turns mouse and key
 * input into state changes; the parent is asked before a change and told after it, and its
 * handlers may alter the rows meanwhile. ColumnLeft and CellRect give the geometry that painting
 * shares with the mouse code. The free functions accept a window that has no such control and then
 * do nothing or return a neutral value.
 */
#include "platform/ui/list_view.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/item_list.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

using namespace ui_detail;

namespace list_view_detail {

// The header takes this strip at the top of the client area, so row positions start below it and
// row counts leave it out.
constexpr int kHeaderHeight = 20;
constexpr int kCheckSide = 13;
// The mouse has to move by more than this on one axis before a press becomes a drag: 4 pixels do
// not count, 5 do.
constexpr int kDragDistance = 4;

// The alignment flag applies to the cells below; the title in the header is drawn left-aligned
// either way.
struct Column {
    std::u16string title;
    int width = 50;
    bool right = false;
    SortArrow arrow = SortArrow::None;
    std::shared_ptr<const Bitmap> bitmap;
};

// The texts may be fewer than the columns; missing ones read and paint as empty. The state holds
// list_view_state bits, so selection, focus and check marks travel with the row when rows are
// inserted, deleted or sorted.
struct Row {
    std::vector<std::u16string> texts;
    std::uintptr_t data = 0;
    std::uint32_t state = 0;
};

class ListViewControl : public Control {
public:
    using Control::Control;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::uint32_t exStyle_ = 0;
    int top_ = 0;
    // Holds until Create measures the font. It has to stay above zero because Visible and HitTest
    // divide by it.
    int rowHeight_ = 18;

    bool Valid(int item) const { return item >= 0 && item < static_cast<int>(rows_.size()); }
    bool HasChecks() const { return exStyle_ & list_view_ex_style::CheckBoxes; }
    // Whole rows that fit below the header, at least 1: a client height of 200 with rows of 18
    // gives 180 / 18 = 10.
    int Visible() const { return std::max(1, (GetClientRect(Self()).Height() - kHeaderHeight) / rowHeight_); }

    // Adds up the widths before the column. Passing column + 1 therefore gives its right edge, and
    // passing the column count gives the total width: with widths 50, 80 and 30, ColumnLeft(2) is
    // 130 and ColumnLeft(3) is 160.
    int ColumnLeft(int column) const
    {
        int x = 0;
        for (int i = 0; i < column && i < static_cast<int>(columns_.size()); ++i)
            x += columns_[i].width;
        return x;
    }

    // A negative column asks for the whole row, which spans the client width or the columns,
    // whichever is wider. Rows above the top give an empty rectangle, but rows below the window
    // still get a real one, and Paint uses that to know where to stop. With top 2 and rows of 18,
    // row 4 starts at 20 + 2 * 18 = 56.
    Rect CellRect(int item, int column) const
    {
        if (!Valid(item) || item < top_)
            return {};
        const int y = kHeaderHeight + (item - top_) * rowHeight_;
        if (column < 0)
            return {0, y, std::max(ColumnLeft(static_cast<int>(columns_.size())), GetClientRect(Self()).Width()),
                    y + rowHeight_};
        if (column >= static_cast<int>(columns_.size()))
            return {};
        return {ColumnLeft(column), y, ColumnLeft(column) + columns_[column].width, y + rowHeight_};
    }

    ListViewHit HitTest(Point p) const
    {
        ListViewHit hit;
        // Must come before the division, which rounds toward zero and would place a point in the
        // header on the top row.
        if (p.y < kHeaderHeight)
            return hit;
        const int item = top_ + (p.y - kHeaderHeight) / rowHeight_;
        if (!Valid(item))
            return hit;
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            // The left edge belongs to the column and the right edge to the next one, so a border
            // point matches one column and a column of zero width matches nothing.
            if (p.x >= ColumnLeft(c) && p.x < ColumnLeft(c + 1)) {
                hit.item = item;
                hit.subItem = c;
            }
        }
        // With FullRowSelect the space right of the last column counts as the first cell; without
        // it a click there hits no item.
        if (hit.item < 0 && p.x >= 0 && (exStyle_ & list_view_ex_style::FullRowSelect))
            hit = {item, 0, false};
        // The zone is the first 2 + 13 + 2 = 17 pixels of the first column over the full row
        // height, the same width that Paint keeps free before the text.
        hit.onCheckBox = hit.item >= 0 && HasChecks() && hit.subItem == 0 && p.x < 2 + kCheckSide + 2;
        return hit;
    }

    // The step to take after rows, sizes or the top index change. It limits the top so that the
    // last page stays full, for example to 20 for 30 rows with 10 visible, and callers may
    // therefore set top_ without checking it.
    void Changed()
    {
        top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(rows_.size()) - Visible()));
        if (Style() & style::VScroll)
            SetScrollInfo(Self(), ScrollBarKind::Vertical,
                          {0, static_cast<int>(rows_.size()) - 1, Visible(), top_, top_});
        Redraw();
    }

    // Fills one notification and returns the parent's answer, which matters for ItemChanging,
    // where nonzero refuses the change. An item of -1 is allowed and carries data 0.
    std::intptr_t Send(std::uint32_t code, int item, int subItem = 0, Point p = {}, std::uint32_t newState = 0,
                       std::uint32_t oldState = 0, std::uint32_t vk = 0)
    {
        ListViewNotify n;
        n.header.code = code;
        n.item = item;
        n.subItem = subItem;
        n.point = p;
        n.newState = newState;
        n.oldState = oldState;
        // The exclusive or leaves the bits that differ: old 1 and new 3 give 2.
        n.changed = newState ^ oldState;
        n.data = Valid(item) ? rows_[item].data : 0;
        n.virtualKey = vk;
        return NotifyParent(n.header);
    }

    // Changes the bits in mask and keeps the others: old 011 with state 100 and mask 110 gives
    // 101. Returns false for a bad index or a refused change, and true without notifying when
    // nothing would change.
    bool SetState(int item, std::uint32_t state, std::uint32_t mask)
    {
        if (!Valid(item))
            return false;
        const std::uint32_t old = rows_[item].state;
        const std::uint32_t next = (old & ~mask) | (state & mask);
        if (next == old)
            return true;
        if (Send(list_view_notify::ItemChanging, item, 0, {}, next, old) != 0)
            return false;
        // The parent's handler has just run and may have deleted rows, so the index is checked
        // again before it is used.
        if (!Valid(item))
            return false;
        rows_[item].state = next;
        Redraw();
        Send(list_view_notify::ItemChanged, item, 0, {}, next, old);
        return true;
    }

    // Makes the item the selected and focused one, as a click or an arrow key does.
    void MakeCurrent(int item)
    {
        if (!Valid(item))
            return;
        const std::uint32_t both = list_view_state::Selected | list_view_state::Focused;
        // The parent is asked before the other rows are cleared, so a refusal leaves the whole
        // selection as it was. A row that already has both bits skips the question.
        if ((rows_[item].state & both) != both) {
            const std::uint32_t old = rows_[item].state;
            if (Send(list_view_notify::ItemChanging, item, 0, {}, old | both, old) != 0)
                return;
        }
        // The size is read again on each pass because SetState notifies the parent, which may
        // remove rows. Rows without either bit pass through without a notification.
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
            if (i != item)
                SetState(i, 0, both);
        if (!Valid(item))
            return;
        // Read afresh, since the handlers called above may have changed the row.
        const std::uint32_t old = rows_[item].state;
        // Written directly rather than through SetState, which would ask the parent a second time.
        rows_[item].state |= both;
        if (old != rows_[item].state)
            Send(list_view_notify::ItemChanged, item, 0, {}, rows_[item].state, old);
        // Also brings the repaint, because the state was written above without a Redraw.
        EnsureVisible(item);
    }

    // Scrolls by the least amount: with 10 visible rows and top 0, item 12 makes the top 3.
    // Changed runs even when no scrolling was needed, and MakeCurrent relies on it to repaint. The
    // index is not checked here, so callers do that.
    void EnsureVisible(int item)
    {
        if (item < top_)
            top_ = item;
        else if (item >= top_ + Visible())
            top_ = item - Visible() + 1;
        Changed();
    }

    // Searched for in the state bits rather than stored as an index, so nothing has to be
    // corrected when rows move. Returns -1 when no row has the focus.
    int Focused() const
    {
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
            if (rows_[i].state & list_view_state::Focused)
                return i;
        return -1;
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        // Decoded up front for the mouse cases; for other messages the value has no meaning as a
        // point and is not used.
        const Point p = ParamPoint(lparam);
        switch (kind) {
        case Message::Create:
            // Text height plus 4 pixels of room, and at least 1 because the height is used as a
            // divisor.
            rowHeight_ = std::max(1, GetWindowCanvas(Self())->GetTextMetrics().height + 4);
            if (Style() & list_view_style::OwnerDrawFixed) {
                MeasureItemInfo m;
                m.type = ControlType::ListView;
                m.controlId = Id();
                // The default goes in first, so a parent that leaves the field alone keeps the
                // height taken from the font.
                m.itemHeight = rowHeight_;
                SendMessage(Parent(), Message::MeasureItem, static_cast<std::uintptr_t>(Id()),
                            reinterpret_cast<std::intptr_t>(&m));
                rowHeight_ = std::max(1, m.itemHeight);
            }
            return std::nullopt;
        case Message::Paint:
            Paint();
            return 0;
        case Message::Size:
            Changed();
            return std::nullopt;
        case Message::LButtonDown:
        case Message::RButtonDown: {
            SetFocus(Self());
            // A press in the header takes the focus but does not touch the rows; a right press
            // there ends without a notification.
            if (p.y < kHeaderHeight) {
                if (kind == Message::LButtonDown)
                    HeaderPress(p);
                return 0;
            }
            const ListViewHit hit = HitTest(p);
            // A left click on the box changes the check mark and leaves the selection alone. A
            // right click on the same spot selects the row like a click elsewhere on it.
            if (hit.onCheckBox && kind == Message::LButtonDown) {
                const bool checked = rows_[hit.item].state & list_view_state::Checked;
                SetState(hit.item, checked ? 0 : list_view_state::Checked, list_view_state::Checked);
            } else if (hit.item >= 0) {
                MakeCurrent(hit.item);
            }
            // Remembers the press so that MouseMove can tell a drag from a click.
            if (kind == Message::LButtonDown && hit.item >= 0) {
                pressItem_ = hit.item;
                pressPoint_ = p;
                dragged_ = false;
            }
            // Sent after the state has changed, so the parent sees the new selection. It is also
            // sent when no item was hit, which lets the parent notice clicks on empty space.
            Send(kind == Message::LButtonDown ? list_view_notify::Click : list_view_notify::RightClick, hit.item,
                 hit.subItem, p);
            return 0;
        }
        case Message::LButtonDoubleClick: {
            const ListViewHit hit = HitTest(p);
            Send(list_view_notify::DoubleClick, hit.item, hit.subItem, p);
            return 0;
        }
        case Message::MouseMove:
            // Resizing comes first and ends the message here, so it cannot also start a row drag.
            // The width is the distance from the column's left edge: an edge at 130 and the mouse
            // at 210 give 80, and left of the edge it stays at 0.
            if (resizing_ >= 0) {
                ListViewSetColumnWidthInternal(resizing_, std::max(0, p.x - ColumnLeft(resizing_)));
                return 0;
            }
            // The button is tested as well because a press on a row takes no capture here, so its
            // release outside the window may not arrive and pressItem_ may still be set.
            if ((wparam & mouse_keys::Left) && pressItem_ >= 0 && !dragged_ &&
                (std::abs(p.x - pressPoint_.x) > kDragDistance || std::abs(p.y - pressPoint_.y) > kDragDistance)) {
                dragged_ = true;
                // Reports the point of the press, not the present one, so the parent gets the spot
                // where the row was grabbed. dragged_ keeps this to one notification per press.
                Send(list_view_notify::BeginDrag, pressItem_, 0, pressPoint_);
            }
            return std::nullopt;
        case Message::LButtonUp:
            pressItem_ = -1;
            // The capture was taken for resizing, so it is given back just in that case.
            if (resizing_ >= 0) {
                resizing_ = -1;
                ReleaseCapture();
            }
            return std::nullopt;
        case Message::KeyDown:
            OnKey(static_cast<std::uint32_t>(wparam));
            return 0;
        case Message::VScroll: {
            // The result may lie outside the rows; Changed brings it back into range, as it does
            // for the wheel below.
            top_ = ScrolledTopRow(wparam, top_, Visible());
            Changed();
            return 0;
        }
        case Message::MouseWheel:
            top_ += WheelDelta(wparam) > 0 ? -3 : 3;
            Changed();
            return 0;
        // The colour of the selection depends on the focus, so the rows are drawn again.
        case Message::SetFocus:
        case Message::KillFocus:
        case Message::Enable:
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }

    // Does not check the column, so callers must pass a valid one. A redraw is enough because
    // widths do not affect the vertical scroll bar.
    void ListViewSetColumnWidthInternal(int column, int width)
    {
        columns_[column].width = width;
        Redraw();
    }

private:
    // The column whose right border is being dragged, or -1. While it is set the control holds the
    // mouse capture.
    int resizing_ = -1;
    // The row under the last left press, or -1 once the button is up; MouseMove needs it to start
    // a drag.
    int pressItem_ = -1;
    Point pressPoint_;
    bool dragged_ = false;

    // Decides between resizing and a column click. The border is tested first and reaches 3 pixels
    // to both sides: with an edge at 50, a press at 52 resizes the left column although it lies in
    // the next one. The capture keeps the mouse moves coming when the pointer leaves the window.
    void HeaderPress(Point p)
    {
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            const int right = ColumnLeft(c + 1);
            if (std::abs(p.x - right) <= 3) {
                resizing_ = c;
                SetCapture(Self());
                return;
            }
            if (p.x >= ColumnLeft(c) && p.x < right) {
                Send(list_view_notify::ColumnClick, -1, c, p);
                return;
            }
        }
    }

    void OnKey(std::uint32_t vk)
    {
        Send(list_view_notify::KeyDown, Focused(), 0, {}, 0, 0, vk);
        // Asked again rather than reused from the line above, because the parent's KeyDown handler
        // may have moved the focus or removed rows.
        const int current = Focused();
        // A key that leads to a row moves the selection there. Otherwise Space flips the check
        // mark of the focused row through SetState, so the parent can refuse that too.
        if (const auto row = KeyTargetRow(vk, current, static_cast<int>(rows_.size()) - 1, Visible()))
            MakeCurrent(*row);
        else if (vk == key::Space && HasChecks() && Valid(current))
            SetState(current, (rows_[current].state & list_view_state::Checked) ? 0 : list_view_state::Checked,
                     list_view_state::Checked);
    }

    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(kWindowBackground));
        const bool focused = GetFocus() == Self();
        const bool ownerDraw = Style() & list_view_style::OwnerDrawFixed;
        // Runs until a row starts below the window instead of counting Visible() rows, so the row
        // cut off at the bottom is painted as well.
        for (int i = top_; i < static_cast<int>(rows_.size()); ++i) {
            const Rect row = CellRect(i, -1);
            if (row.top >= box.bottom)
                break;
            const Row& r = rows_[i];
            const bool selected = r.state & list_view_state::Selected;
            // The parent paints the whole row, so check marks, cell texts and grid lines are
            // skipped. The focus flag is passed on just while the control itself has the focus.
            if (ownerDraw) {
                SendDrawItem(c, {ControlType::ListView, Self(), Parent()}, i, row,
                             (selected ? item_state::Selected : 0) |
                                 ((r.state & list_view_state::Focused) && focused ? item_state::Focus : 0),
                             r.data);
                continue;
            }
            const bool full = exStyle_ & list_view_ex_style::FullRowSelect;
            // Without the focus a selected row is shown only under ShowSelectionAlways, and then
            // in the shadow colour.
            const bool highlight = selected && (focused || (Style() & list_view_style::ShowSelectionAlways));
            if (highlight)
                c.FillRect(full ? row : CellRect(i, 0), Brush::SolidColor(focused ? kSelection : kShadow));
            for (int col = 0; col < static_cast<int>(columns_.size()); ++col) {
                Rect cell = CellRect(i, col);
                if (col == 0 && HasChecks()) {
                    // Centres the box in the row: with a height of 18 the offset is (18 - 13) / 2
                    // = 2.
                    const int y = cell.top + (cell.Height() - kCheckSide) / 2;
                    DrawCheckMark(c, {cell.left + 2, y, cell.left + 2 + kCheckSide, y + kCheckSide},
                                  (r.state & list_view_state::Checked) ? 1 : 0, false, true);
                    // Moves the text past the box by 13 + 4 = 17 pixels, which matches the zone
                    // HitTest treats as the box. Change both together.
                    cell.left += kCheckSide + 4;
                }
                // The fallback makes a temporary string, which the const reference keeps alive
                // until the end of this pass.
                const std::u16string& text = col < static_cast<int>(r.texts.size()) ? r.texts[col] : u"";
                // The light text colour has to follow the highlighted area, which is just the
                // first cell unless FullRowSelect is set.
                const bool light = highlight && (full || col == 0);
                DrawTextInBox(c, text, {cell.left + 3, cell.top, cell.right - 3, cell.bottom},
                              (columns_[col].right ? draw_text::kRight : draw_text::kLeft) | draw_text::kVCenter,
                              light ? kSelectionText : kText);
                if (exStyle_ & list_view_ex_style::GridLines)
                    FrameRect(c, cell, Rgb(191, 192, 193));
            }
        }
        // Comes last so that the header covers whatever the rows have drawn into its strip.
        PaintHeader(c, box);
    }

    // Shares out the room from right to left: arrow, bitmap, then the title in what remains. In a
    // column from 0 to 100 the text area is 4 to 96; the arrow takes 86 to 96, a bitmap 16 wide
    // takes 68 to 84, and the title ends at 66.
    void PaintHeader(Canvas& c, const Rect& box)
    {
        c.FillRect({box.left, 0, box.right, kHeaderHeight}, Brush::SolidColor(kWindowFace));
        for (int col = 0; col < static_cast<int>(columns_.size()); ++col) {
            const Rect cell{ColumnLeft(col), 0, ColumnLeft(col + 1), kHeaderHeight};
            DrawRaisedEdge(c, cell, false);
            Rect text{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
            if (columns_[col].arrow != SortArrow::None) {
                const Rect arrow{text.right - 10, cell.top, text.right, cell.bottom};
                DrawArrow(c, arrow, columns_[col].arrow == SortArrow::Up ? ArrowDirection::Up : ArrowDirection::Down,
                          kText);
                text.right -= 12;
            }
            if (const Bitmap* picture = columns_[col].bitmap.get()) {
                const int x = text.right - picture->Width();
                c.Blit({x, cell.top + (cell.Height() - picture->Height()) / 2}, *picture,
                       {0, 0, picture->Width(), picture->Height()});
                text.right = x - 2;
            }
            DrawTextInBox(c, columns_[col].title, text, draw_text::kLeft | draw_text::kVCenter, kText);
        }
    }
};

ListViewControl* ListViewOf(Window* w)
{
    return ControlOf<ListViewControl>(w);
}

} // namespace list_view_detail

using list_view_detail::ListViewOf;

// The index is clamped, so a large one appends, and the place really used is returned: 9 with
// three columns gives 3.
int ListViewInsertColumn(Window* view, int index, std::u16string_view title, int width, bool alignRight)
{
    auto* v = ListViewOf(view);
    if (!v)
        return -1;
    index = std::clamp(index, 0, static_cast<int>(v->columns_.size()));
    v->columns_.insert(v->columns_.begin() + index,
                       {std::u16string(title), width, alignRight, SortArrow::None, nullptr});
    // Rows that have a text at or after the new column get an empty one there, so their later
    // texts stay under their own columns. Shorter rows need no change because missing texts count
    // as empty.
    for (auto& row : v->rows_)
        if (static_cast<int>(row.texts.size()) > index)
            row.texts.insert(row.texts.begin() + index, u"");
    v->Changed();
    return index;
}

int ListViewColumnCount(Window* view)
{
    return ListViewOf(view) ? static_cast<int>(ListViewOf(view)->columns_.size()) : 0;
}

void ListViewSetColumnTitle(Window* view, int column, std::u16string_view title)
{
    if (auto* v = ListViewOf(view); v && column >= 0 && column < static_cast<int>(v->columns_.size())) {
        v->columns_[column].title = title;
        v->Changed();
    }
}

int ListViewGetColumnWidth(Window* view, int column)
{
    auto* v = ListViewOf(view);
    return v && column >= 0 && column < static_cast<int>(v->columns_.size()) ? v->columns_[column].width : 0;
}

// Negative widths become 0, which hides the column but keeps its texts.
void ListViewSetColumnWidth(Window* view, int column, int width)
{
    if (auto* v = ListViewOf(view); v && column >= 0 && column < static_cast<int>(v->columns_.size()))
        v->ListViewSetColumnWidthInternal(column, std::max(0, width));
}

// Sets the arrow of this column alone; a caller that moves the arrow has to clear the old one
// itself.
void ListViewSetSortArrow(Window* view, int column, SortArrow arrow)
{
    if (auto* v = ListViewOf(view); v && column >= 0 && column < static_cast<int>(v->columns_.size())) {
        v->columns_[column].arrow = arrow;
        v->Changed();
    }
}

SortArrow ListViewGetSortArrow(Window* view, int column)
{
    auto* v = ListViewOf(view);
    return v && column >= 0 && column < static_cast<int>(v->columns_.size()) ? v->columns_[column].arrow
                                                                             : SortArrow::None;
}

// The column shares ownership of the bitmap, so it lives as long as it is shown. A null pointer
// removes it, since PaintHeader skips columns without one.
void ListViewSetColumnBitmap(Window* view, int column, std::shared_ptr<const Bitmap> bitmap)
{
    if (auto* v = ListViewOf(view); v && column >= 0 && column < static_cast<int>(v->columns_.size())) {
        v->columns_[column].bitmap = std::move(bitmap);
        v->Changed();
    }
}

std::shared_ptr<const Bitmap> ListViewGetColumnBitmap(Window* view, int column)
{
    auto* v = ListViewOf(view);
    return v && column >= 0 && column < static_cast<int>(v->columns_.size()) ? v->columns_[column].bitmap : nullptr;
}

// A negative index appends and one past the end is clamped to the end. The result is the row's
// actual index, or -1 without a control.
int ListViewInsertItem(Window* view, int index, std::u16string_view text, std::uintptr_t data)
{
    auto* v = ListViewOf(view);
    if (!v)
        return -1;
    index = std::clamp(index < 0 ? static_cast<int>(v->rows_.size()) : index, 0, static_cast<int>(v->rows_.size()));
    list_view_detail::Row row;
    row.texts.push_back(std::u16string(text));
    row.data = data;
    v->rows_.insert(v->rows_.begin() + index, std::move(row));
    v->Changed();
    return index;
}

bool ListViewDeleteItem(Window* view, int item)
{
    auto* v = ListViewOf(view);
    if (!v || !v->Valid(item))
        return false;
    // The state bits go with the row, so no other row becomes selected in its place, and no
    // notification is sent.
    v->rows_.erase(v->rows_.begin() + item);
    v->Changed();
    return true;
}

void ListViewDeleteAllItems(Window* view)
{
    if (auto* v = ListViewOf(view)) {
        v->rows_.clear();
        v->top_ = 0;
        v->Changed();
    }
}

int ListViewItemCount(Window* view)
{
    return ListViewOf(view) ? static_cast<int>(ListViewOf(view)->rows_.size()) : 0;
}

void ListViewSetItemText(Window* view, int item, int subItem, std::u16string_view text)
{
    auto* v = ListViewOf(view);
    if (!v || !v->Valid(item) || subItem < 0)
        return;
    auto& texts = v->rows_[item].texts;
    // Fills the gap with empty texts: a row with one text that gets subitem 3 grows to four, with
    // 1 and 2 empty. Texts beyond the last column are kept but not painted.
    if (static_cast<int>(texts.size()) <= subItem)
        texts.resize(subItem + 1);
    texts[subItem] = text;
    v->Changed();
}

std::u16string ListViewGetItemText(Window* view, int item, int subItem)
{
    auto* v = ListViewOf(view);
    if (!v || !v->Valid(item) || subItem < 0 || subItem >= static_cast<int>(v->rows_[item].texts.size()))
        return {};
    return v->rows_[item].texts[subItem];
}

void ListViewSetItemData(Window* view, int item, std::uintptr_t data)
{
    if (auto* v = ListViewOf(view); v && v->Valid(item))
        v->rows_[item].data = data;
}

std::uintptr_t ListViewGetItemData(Window* view, int item)
{
    auto* v = ListViewOf(view);
    return v && v->Valid(item) ? v->rows_[item].data : 0;
}

// Takes the same path as a check box click, so the parent is asked and notified for changes from
// code too. False means a refusal, a bad index or no control.
bool ListViewSetItemState(Window* view, int item, std::uint32_t state, std::uint32_t mask)
{
    auto* v = ListViewOf(view);
    return v && v->SetState(item, state, mask);
}

std::uint32_t ListViewGetItemState(Window* view, int item, std::uint32_t mask)
{
    auto* v = ListViewOf(view);
    return v && v->Valid(item) ? v->rows_[item].state & mask : 0;
}

// Several rows may be selected, because SetState does not clear the others; this returns the
// topmost.
int ListViewSelectedItem(Window* view)
{
    auto* v = ListViewOf(view);
    if (!v)
        return -1;
    for (int i = 0; i < static_cast<int>(v->rows_.size()); ++i)
        if (v->rows_[i].state & list_view_state::Selected)
            return i;
    return -1;
}

int ListViewFindData(Window* view, std::uintptr_t data)
{
    auto* v = ListViewOf(view);
    if (!v)
        return -1;
    for (int i = 0; i < static_cast<int>(v->rows_.size()); ++i)
        if (v->rows_[i].data == data)
            return i;
    return -1;
}

// Replaces the whole set of bits. To add one, combine it with what ListViewGetExStyle returns.
void ListViewSetExStyle(Window* view, std::uint32_t exStyle)
{
    if (auto* v = ListViewOf(view)) {
        v->exStyle_ = exStyle;
        v->Changed();
    }
}

std::uint32_t ListViewGetExStyle(Window* view)
{
    return ListViewOf(view) ? ListViewOf(view)->exStyle_ : 0;
}

void ListViewEnsureVisible(Window* view, int item)
{
    if (auto* v = ListViewOf(view); v && v->Valid(item))
        v->EnsureVisible(item);
}

int ListViewTopIndex(Window* view)
{
    return ListViewOf(view) ? ListViewOf(view)->top_ : 0;
}
int ListViewRowHeight(Window* view)
{
    return ListViewOf(view) ? ListViewOf(view)->rowHeight_ : 0;
}

void ListViewSetRowHeight(Window* view, int height)
{
    // Refuses zero and negative heights, since the row height is used as a divisor.
    if (auto* v = ListViewOf(view); v && height > 0) {
        v->rowHeight_ = height;
        v->Changed();
    }
}

Rect ListViewCellRect(Window* view, int item, int column)
{
    return ListViewOf(view) ? ListViewOf(view)->CellRect(item, column) : Rect{};
}
ListViewHit ListViewHitTest(Window* view, Point client)
{
    return ListViewOf(view) ? ListViewOf(view)->HitTest(client) : ListViewHit{};
}

// The comparison gets the data values of two rows, not their texts, and a negative result puts the
// first one ahead. Whole rows move, so selection and check marks stay with their items. The sort
// is stable: rows that compare equal keep their order, so sorting by a minor key and then by a
// major one gives a combined order.
void ListViewSort(Window* view, const std::function<int(std::uintptr_t, std::uintptr_t)>& compare)
{
    auto* v = ListViewOf(view);
    if (!v)
        return;
    std::stable_sort(v->rows_.begin(), v->rows_.end(),
                     [&](const auto& a, const auto& b) { return compare(a.data, b.data) < 0; });
    v->Changed();
}

// The height is the same for all list views, so the window is not looked at and may be null.
int ListViewHeaderHeight(Window*)
{
    return list_view_detail::kHeaderHeight;
}

namespace ui_detail {
WindowProc ListViewProcedure()
{
    return &ControlProc<list_view_detail::ListViewControl>;
}
} // namespace ui_detail

} // namespace platform
