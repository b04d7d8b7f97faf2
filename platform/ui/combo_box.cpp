/*
 * Implements a drop-down box with two cooperating windows: the closed box, which holds the items,
 * the selection and an optional edit child, and a popup list that exists only while open. The list
 * keeps no items; it paints from the box through a back pointer and hands clicks to Choose, while
 * ShowDrop creates and destroys it. Select changes the selection without telling the parent, and
 * Choose adds the notices that a user's choice causes. The free functions at the end look up the
 * control behind a window and forward to it.
 */
#include "platform/ui/combo_box.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/item_list_control.h"
#include "platform/ui/popup_place.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <utility>

namespace platform {

using namespace ui_detail;

namespace combo_box_detail {

constexpr int kEditId = 1001;
constexpr char16_t kDropClass[] = u"ComboDropList";

class ComboControl : public ItemListControl {
public:
    using ItemListControl::ItemListControl;

    // The height of the field and the open list together; ShowDrop takes the field off before
    // counting rows.
    int droppedHeight_ = 100;
    // Doubles as the open flag: null means that the list is closed.
    Window* drop_ = nullptr;
    Window* edit_ = nullptr;
    // Set around the changes the box itself makes to the edit, so that the Command branch doesn't
    // report them as typing.
    bool settingEdit_ = false;

    std::uint32_t Type() const { return Style() & combo_style::TypeMask; }
    bool OwnerDraw() const { return Style() & combo_style::OwnerDrawFixed; }
    int FieldHeight() const { return itemHeight_ + 6; }

    void ShowSelectionText()
    {
        const ListItem* item = items_.At(selected_);
        FindWindow(Self())->text = item ? item->text : u"";
        if (edit_) {
            settingEdit_ = true;
            SetWindowText(edit_, item ? item->text : u"");
            settingEdit_ = false;
        }
        Redraw();
    }

    bool Sorted() const override { return Style() & combo_style::Sort; }

    void Select(int index) override
    {
        selected_ = items_.Valid(index) ? index : -1;
        ShowSelectionText();
    }

    void RowsMoved(int at, int delta) override
    {
        // Worked out before the base class runs, since that call may change selected_. The text
        // needs a refresh only if the selected row itself was removed; when other rows move, it is
        // still right.
        const bool currentGone = delta < 0 && selected_ == at;
        ItemListControl::RowsMoved(at, delta);
        if (currentGone)
            ShowSelectionText();
    }

    void Emptied() override { Select(-1); }

    // The parent hears ComboSelEndOk, then ComboCloseUp if the list was open, then ComboSelChange;
    // the selection is already the new one at the first of them. An index that is no item changes
    // nothing and sends nothing.
    void Choose(int index)
    {
        if (!items_.Valid(index))
            return;
        Select(index);
        NotifyCommand(notify::ComboSelEndOk);
        if (drop_)
            ShowDrop(false);
        NotifyCommand(notify::ComboSelChange);
    }

    void ShowDrop(bool show);
    void NotifyCancel() const { NotifyCommand(notify::ComboSelEndCancel); }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Create: {
            auto* spec = reinterpret_cast<const WindowSpec*>(lparam);
            MeasureItems(ControlType::ComboBox, OwnerDraw());
            droppedHeight_ = std::max(FieldHeight(), spec->height);
            WindowObject* w = FindWindow(Self());
            // The height asked for went to droppedHeight_, so the window is cut down to one line.
            // With items 16 high the field is 22, plus the frame twice.
            w->rect.bottom = w->rect.top + FieldHeight() + 2 * GetFrameWidth(Self());
            if (Type() != combo_style::DropDownList) {
                WindowSpec e;
                e.className = control_class::Edit;
                e.style = style::Child | style::Visible | edit_style::AutoHScroll;
                e.parent = Self();
                e.id = kEditId;
                e.x = 1;
                e.y = 1;
                // Leaves room for the arrow button. Without a frame, at width 100 and field height
                // 22, the edit is 76 wide and ends at 77, and the button starts at 78.
                e.width = std::max(0, spec->width - FieldHeight() - 2);
                e.height = FieldHeight() - 2;
                edit_ = CreateWindow(e);
            }
            return 0;
        }
        case Message::Size: {
            // The height a caller gives is the open list's; the box stays one line high.
            WindowObject* w = FindWindow(Self());
            const int wanted = FieldHeight() + 2 * GetFrameWidth(Self());
            // A height equal to the closed one says nothing about the list, so droppedHeight_ is
            // kept; a box moved at its own size therefore keeps its list height.
            if (w->rect.Height() != wanted) {
                droppedHeight_ = std::max(FieldHeight(), w->rect.Height());
                w->rect.bottom = w->rect.top + wanted;
            }
            if (edit_)
                MoveWindow(edit_, 1, 1, std::max(0, w->rect.Width() - FieldHeight() - 2), FieldHeight() - 2);
            Redraw();
            return 0;
        }
        case Message::Paint:
            Paint();
            return 0;
        case Message::Command:
            if (reinterpret_cast<Window*>(lparam) == edit_ && CommandCode(wparam) == notify::EditChange &&
                !settingEdit_) {
                // The box's own text follows the edit before the parent is told, so a handler that
                // reads it gets what was typed.
                FindWindow(Self())->text = GetWindowText(edit_);
                NotifyCommand(notify::ComboEditChange);
            }
            return 0;
        case Message::SetText:
            FindWindow(Self())->text = lparam ? reinterpret_cast<const char16_t*>(lparam) : u"";
            if (edit_) {
                settingEdit_ = true;
                SetWindowText(edit_, GetWindowText(Self()));
                settingEdit_ = false;
            }
            Redraw();
            return 1;
        case Message::LButtonDown:
        case Message::LButtonDoubleClick:
            SetFocus(edit_ ? edit_ : Self());
            ShowDrop(!drop_);
            return 0;
        case Message::SetFocus:
            if (edit_)
                SetFocus(edit_);
            NotifyCommand(notify::ComboSetFocus);
            Redraw();
            return 0;
        case Message::KillFocus:
            // wparam is the window gaining the focus. Passing the focus on to the box's own edit
            // must not close the list.
            if (drop_ && reinterpret_cast<Window*>(wparam) != edit_)
                ShowDrop(false);
            NotifyCommand(notify::ComboKillFocus);
            Redraw();
            return 0;
        case Message::KeyDown:
            OnKey(static_cast<std::uint32_t>(wparam));
            return 0;
        case Message::Destroy:
            // The list's parent is the top-level window, not the box, so it has to be taken down
            // here; otherwise it could outlive the box it points to.
            if (drop_)
                DestroyWindow(std::exchange(drop_, nullptr));
            return 0;
        default:
            return std::nullopt;
        }
    }

    void OnKey(std::uint32_t vk)
    {
        const int last = items_.Count() - 1;
        if (vk == key::F4 || (vk == key::Down && IsKeyDown(key::Alt))) {
            ShowDrop(!drop_);
            return;
        }
        if (drop_ && (vk == key::Return || vk == key::Escape)) {
            if (vk == key::Return)
                Choose(selected_);
            else {
                NotifyCommand(notify::ComboSelEndCancel);
                ShowDrop(false);
            }
            return;
        }
        int next = selected_;
        // Movement stops at the ends. In an empty box last is -1, so Down and End give -1 while Up
        // and Home give 0; the test below turns both away.
        if (vk == key::Up)
            next = std::max(0, selected_ - 1);
        else if (vk == key::Down)
            next = std::min(last, selected_ + 1);
        else if (vk == key::Home)
            next = 0;
        else if (vk == key::End)
            next = last;
        else
            return;
        if (next == selected_ || !items_.Valid(next))
            return;
        Select(next);
        // While the list is open the arrows send no notice; ComboSelChange waits until Return goes
        // through Choose.
        if (drop_)
            InvalidateRect(drop_, nullptr, true);
        else
            NotifyCommand(notify::ComboSelChange);
    }

private:
    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        const bool enabled = IsEnabled(Self());
        c.FillRect(box, Brush::SolidColor(enabled ? kWindowBackground : kWindowFace));
        FrameRect(c, box, kShadow);
        const Rect button{box.right - FieldHeight(), box.top + 1, box.right - 1, box.bottom - 1};
        c.FillRect(button, Brush::SolidColor(kWindowFace));
        DrawRaisedEdge(c, button, drop_ != nullptr);
        DrawArrow(c, button, ArrowDirection::Down, enabled ? kText : kGrayText);
        if (edit_)
            return;
        const Rect field{box.left + 2, box.top + 2, button.left - 1, box.bottom - 2};
        const bool focused = GetFocus() == Self();
        if (OwnerDraw()) {
            // info is a local and points to the canvas of this paint, so the parent has to draw
            // before SendMessage returns. With no selection itemId is -1 and itemData is 0.
            DrawItemInfo info;
            info.type = ControlType::ComboBox;
            info.controlId = Id();
            info.itemId = selected_;
            info.state = item_state::ComboBoxEdit | (focused ? item_state::Selected | item_state::Focus : 0) |
                (enabled ? 0 : item_state::Disabled);
            info.control = Self();
            info.canvas = &c;
            info.rect = field;
            info.itemData = items_.Valid(selected_) ? items_.At(selected_)->data : 0;
            SendMessage(Parent(), Message::DrawItem, static_cast<std::uintptr_t>(Id()),
                        reinterpret_cast<std::intptr_t>(&info));
            return;
        }
        if (focused)
            c.FillRect(field, Brush::SolidColor(kSelection));
        DrawTextInBox(c, GetWindowText(Self()), {field.left + 2, field.top, field.right, field.bottom},
                      draw_text::kLeft | draw_text::kVCenter, focused ? kSelectionText : (enabled ? kText : kGrayText));
    }
};

// The open list: a popup below the box that holds the pointer until something is chosen.
class DropList : public Control {
public:
    using Control::Control;
    // Null until ShowDrop sets it after creating the window; messages that arrive earlier are left
    // unhandled.
    ComboControl* combo_ = nullptr;
    int top_ = 0;

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t, std::intptr_t lparam) override
    {
        if (!combo_)
            return std::nullopt;
        switch (kind) {
        case Message::Paint: {
            PaintSession paint(Self());
            ItemPainting how{ControlType::ComboBox,
                             combo_->WindowHandle(),
                             GetParent(combo_->WindowHandle()),
                             combo_->OwnerDraw(),
                             combo_->itemHeight_,
                             top_,
                             combo_->selected_,
                             true};
            PaintItems(paint.Canvas(), GetClientRect(Self()), combo_->items_, how);
            return 0;
        }
        case Message::LButtonDown:
        case Message::LButtonUp: {
            const Point p = ParamPoint(lparam);
            // The list holds the capture, so a press elsewhere comes here too and cancels. A
            // release outside is ignored: the press on the box that opened the list is followed by
            // its release, which would otherwise close the list at once.
            if (!GetClientRect(Self()).Contains(p)) {
                if (kind == Message::LButtonDown) {
                    combo_->NotifyCancel();
                    combo_->ShowDrop(false);
                }
                return 0;
            }
            // The choice is made on release. With top_ 3 and items 16 high, a release at y = 40
            // gives 3 + 40 / 16 = 5; Choose ignores a row past the last item.
            if (kind == Message::LButtonUp)
                combo_->Choose(top_ + p.y / std::max(1, combo_->itemHeight_));
            return 0;
        }
        default:
            return std::nullopt;
        }
    }
};

void ComboControl::ShowDrop(bool show)
{
    if (show == (drop_ != nullptr))
        return;
    if (!show) {
        // drop_ is cleared first, so a nested ShowDrop(false), say from a focus change during the
        // destruction, returns at once, and the box already counts as closed when ComboCloseUp is
        // sent.
        Window* drop = std::exchange(drop_, nullptr);
        ReleaseCapture();
        DestroyWindow(drop);
        NotifyCommand(notify::ComboCloseUp);
        Redraw();
        return;
    }
    // Sent before the items are counted, so a parent can fill the box in answer.
    NotifyCommand(notify::ComboDropDown);
    const Rect r = GetWindowRect(Self());
    // With droppedHeight_ 122, a field of 22 and items 16 high, (122 - 22) / 16 = 6 rows fit; 4
    // items give 4 rows, and an empty list still shows one.
    const int rows = std::max(1, std::min(items_.Count(), (droppedHeight_ - FieldHeight()) / std::max(1, itemHeight_)));
    WindowSpec spec;
    spec.className = kDropClass;
    spec.style = style::Popup | style::Visible | style::Border;
    spec.exStyle = ex_style::TopMost;
    spec.width = r.Width();
    spec.height = rows * itemHeight_ + 2;
    // Below the field, or above it where the screen ends.
    const Point at = PlacePopup({r.left, r.bottom}, {r.right, r.top}, {spec.width, spec.height}, GetWorkArea());
    spec.x = at.x;
    spec.y = at.y;
    spec.parent = GetTopLevel(Self());
    drop_ = CreateWindow(spec);
    if (auto* list = ControlOf<DropList>(drop_)) {
        list->combo_ = this;
        // Scrolls just far enough to make the selected row the last visible one: selected_ 9 with
        // 6 rows and 20 items gives 4, showing rows 4 to 9. No selection gives 0.
        list->top_ = std::clamp(selected_ - rows + 1, 0, std::max(0, items_.Count() - rows));
        SetCapture(drop_);
    }
    Redraw();
}

ComboControl* ComboOf(Window* w)
{
    return ControlOf<ComboControl>(w);
}

} // namespace combo_box_detail

using combo_box_detail::ComboOf;

int ComboAddString(Window* combo, std::u16string_view text)
{
    return AddItem(ComboOf(combo), text);
}

int ComboInsertString(Window* combo, int index, std::u16string_view text)
{
    return InsertItem(ComboOf(combo), index, text);
}

bool ComboDeleteString(Window* combo, int index)
{
    return DeleteItem(ComboOf(combo), index);
}

void ComboResetContent(Window* combo)
{
    ResetItems(ComboOf(combo));
}

int ComboGetCount(Window* combo)
{
    return ItemCount(ComboOf(combo));
}

std::u16string ComboGetText(Window* combo, int index)
{
    return ItemText(ComboOf(combo), index);
}

void ComboSetItemData(Window* combo, int index, std::uintptr_t data)
{
    SetItemData(ComboOf(combo), index, data);
}

std::uintptr_t ComboGetItemData(Window* combo, int index)
{
    return ItemData(ComboOf(combo), index);
}

void ComboSetCurSel(Window* combo, int index)
{
    SetCurrentItem(ComboOf(combo), index);
}

int ComboGetCurSel(Window* combo)
{
    return CurrentItem(ComboOf(combo));
}

int ComboFindString(Window* combo, int start, std::u16string_view text, bool exact)
{
    return FindItem(ComboOf(combo), start, text, exact);
}

void ComboSetItemHeight(Window* combo, int height)
{
    if (auto* c = ComboOf(combo); c && height > 0) {
        c->itemHeight_ = height;
        InvalidateRect(combo, nullptr, true);
    }
}

void ComboShowDropDown(Window* combo, bool show)
{
    if (auto* c = ComboOf(combo))
        c->ShowDrop(show);
}

bool ComboIsDropped(Window* combo)
{
    return ComboOf(combo) && ComboOf(combo)->drop_;
}
// The pointer is good only until the list closes, as closing destroys the window.
Window* ComboDropWindow(Window* combo)
{
    return ComboOf(combo) ? ComboOf(combo)->drop_ : nullptr;
}
// Null for a box of type DropDownList, which is created without an edit.
Window* ComboEditWindow(Window* combo)
{
    return ComboOf(combo) ? ComboOf(combo)->edit_ : nullptr;
}

void ComboChooseItem(Window* combo, int index)
{
    auto* c = ComboOf(combo);
    if (!c || !IsEnabled(combo))
        return;
    c->ShowDrop(true);
    // Looked up again, since a parent's handler for ComboDropDown could have destroyed the box.
    if (auto* still = ComboOf(combo))
        still->Choose(index);
}

namespace ui_detail {
WindowProc ComboBoxProcedure()
{
    return &ControlProc<combo_box_detail::ComboControl>;
}
// Windows of class kDropClass must run this procedure, because ShowDrop looks for a DropList
// behind the window it creates.
WindowProc ComboDropProcedure()
{
    return &ControlProc<combo_box_detail::DropList>;
}
} // namespace ui_detail

} // namespace platform
