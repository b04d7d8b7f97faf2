/*
 * Holds a tree of text items, draws the rows that expanded parents reveal and turns mouse and keys
 * into selection, expanding, label editing and dragging. Items live in the nodes_ map under opaque
 * handles, while roots_ and each node's children keep their order. Painting, hit tests and key
 * moves all work on the flat list that Rows builds afresh, starting at top_. Select, Expand,
 * BeginEdit and EndEdit ask or tell the parent window through Send, so TreeSelectItem and
 * TreeExpand notify it just as the user's clicks do.
 */
#include "platform/ui/tree_view.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {

using namespace ui_detail;

namespace tree_view_detail {

// Pixels for each level of nesting, and also the width of the column that holds an expand button.
constexpr int kIndent = 19;
constexpr int kImageSide = 16;
// How far the pointer moves, pressed, before a drag starts.
constexpr int kDragThreshold = 4;

// One item's record. Its parent and children are handles to look up in nodes_, not pointers to
// follow.
struct Node {
    std::u16string text;
    std::uintptr_t data = 0;
    // Indexes into images_. -1 draws no image, and a selectedImage of -1 falls back to image while
    // the item is selected.
    int image = -1, selectedImage = -1;
    TreeItem* parent = nullptr;
    std::vector<TreeItem*> children;
    bool expanded = false;
    // Makes an item expandable before it has children, so the parent window can add them when
    // ItemExpanding arrives.
    bool childrenToCome = false;
    bool Expandable() const { return !children.empty() || childrenToCome; }
};

// One line of the tree as shown: an item and its depth, 0 for a root.
struct Row {
    TreeItem* item;
    int level;
};

class TreeControl : public Control {
public:
    using Control::Control;
    ~TreeControl() override
    {
        // A label edit still open at this point has its keyboard hook installed, and the hook must
        // not outlive the tree.
        if (hook_)
            RemoveKeyboardHook(hook_);
    }

    // A std::map leaves its nodes in place when others come and go, so a Node pointer lasts as
    // long as its item.
    std::map<TreeItem*, Node> nodes_;
    std::vector<TreeItem*> roots_;
    // Handles are these numbers cast to TreeItem*. Starting at 1 keeps null free for no item, and
    // since the count is not set back even by TreeDeleteAll, an old handle fails in Find instead
    // of naming a newer item.
    std::uintptr_t next_ = 1;
    TreeItem* selected_ = nullptr;
    TreeItem* dropHighlight_ = nullptr;
    std::vector<std::shared_ptr<Bitmap>> images_;
    // Index in Rows() of the first row drawn, so the tree scrolls by whole rows.
    int top_ = 0;
    int rowHeight_ = 18;
    // BeginEdit sets the edit window, its item and the hook together, and EndEdit clears them
    // together.
    Window* edit_ = nullptr;
    TreeItem* editing_ = nullptr;
    std::uintptr_t hook_ = 0;
    // Pressed on a label and perhaps dragging it.
    TreeItem* pressed_ = nullptr;
    // Where the press began; DragTo measures the drag threshold from here.
    Point pressPoint_;
    bool dragging_ = false;

    // Null for a null, unknown or deleted handle. Indexing nodes_ with [] would add an empty node
    // instead, so that form is only for handles known to exist.
    Node* Find(TreeItem* item)
    {
        auto it = nodes_.find(item);
        return it == nodes_.end() ? nullptr : &it->second;
    }

    // A null parent stands for the top level. Another parent must already be in nodes_.
    std::vector<TreeItem*>& SiblingsOf(TreeItem* parent) { return parent ? nodes_[parent].children : roots_; }

    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        std::vector<std::pair<TreeItem*, int>> stack;
        // A depth-first walk with its own stack. Siblings are pushed in reverse so that the first
        // comes off first: with roots A and D, and A expanded over B and C, the stack holds D, A;
        // taking A pushes C, B, and the rows come out as A, B, C, D. Children of a collapsed item
        // are not listed.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            stack.push_back({*it, 0});
        while (!stack.empty()) {
            auto [item, level] = stack.back();
            stack.pop_back();
            rows.push_back({item, level});
            const Node& n = nodes_[item];
            if (n.expanded)
                for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
                    stack.push_back({*it, level + 1});
        }
        return rows;
    }

    int LabelLeft(int level) const
    {
        // With LinesAtRoot a level 1 label starts at (1 + 1) * 19 + 2 = 40 without images and at
        // 38 + 20 = 58 with them.
        const int indent = (level + ((Style() & tree_view_style::LinesAtRoot) ? 1 : 0)) * kIndent;
        return indent + (images_.empty() ? 2 : kImageSide + 4);
    }

    int TextWidth(const std::u16string& text) { return GetWindowCanvas(Self())->TextExtent(text).width + 4; }

    Rect ItemRect(TreeItem* item, bool label)
    {
        const auto rows = Rows();
        // An item scrolled off above top_ or inside a collapsed parent gets an empty rectangle;
        // one below the bottom edge still gets its place.
        for (int i = top_; i < static_cast<int>(rows.size()); ++i) {
            if (rows[i].item != item)
                continue;
            const int y = (i - top_) * rowHeight_;
            if (!label)
                return {0, y, GetClientRect(Self()).Width(), y + rowHeight_};
            const int left = LabelLeft(rows[i].level);
            return {left, y, left + TextWidth(nodes_[item].text), y + rowHeight_};
        }
        return {};
    }

    TreeHit HitTest(Point p)
    {
        const auto rows = Rows();
        // Integer division rounds towards zero, so without the sign test a y of -5 would land on
        // the top row.
        const int index = top_ + (p.y >= 0 ? p.y / rowHeight_ : -1);
        if (p.y < 0 || index >= static_cast<int>(rows.size()))
            return {};
        const Row& row = rows[index];
        const int indentEnd = (row.level + ((Style() & tree_view_style::LinesAtRoot) ? 1 : 0)) * kIndent;
        const int labelLeft = LabelLeft(row.level);
        const int labelRight = labelLeft + TextWidth(nodes_[row.item].text);
        // From the left a row has its indent, with the button in the last 19 pixels of it, then
        // the icon, the label and the rest. A level 0 row without LinesAtRoot has no indent and so
        // no button. With no images, the 2 pixel gap before the label still counts as Icon.
        TreeHitPart part = TreeHitPart::RightOfLabel;
        if (p.x < indentEnd)
            part = (p.x >= indentEnd - kIndent && nodes_[row.item].Expandable()) ? TreeHitPart::Button
                                                                                 : TreeHitPart::Indent;
        else if (p.x < labelLeft)
            part = TreeHitPart::Icon;
        else if (p.x < labelRight)
            part = TreeHitPart::Label;
        return {row.item, part};
    }

    // Returns the parent's answer, which callers read by code: non-zero refuses SelChanging,
    // ItemExpanding, BeginLabelEdit and BeginDrag, stops the default action of DoubleClick, but
    // accepts the text of EndLabelEdit.
    std::intptr_t Send(std::uint32_t code, TreeItem* item, TreeItem* old = nullptr, bool expand = false,
                       const std::u16string* text = nullptr, Point p = {}, std::uint32_t vk = 0)
    {
        TreeViewNotify n;
        n.header.code = code;
        n.item = item;
        n.oldItem = old;
        // An item that is null or gone is reported with data 0.
        n.data = Find(item) ? Find(item)->data : 0;
        n.expand = expand;
        n.text = text;
        n.point = p;
        n.virtualKey = vk;
        return NotifyParent(n.header);
    }

    // Null clears the selection. False means an unknown item or a refusal; choosing the selected
    // item again succeeds without a notification.
    bool Select(TreeItem* item)
    {
        if (item && !Find(item))
            return false;
        if (item == selected_)
            return true;
        if (Send(tree_view_notify::SelChanging, item, selected_) != 0)
            return false;
        TreeItem* old = selected_;
        selected_ = item;
        // Opens the ancestors directly, without ItemExpanding or ItemExpanded. It has to happen
        // before EnsureVisible, which finds an item only among the rows shown.
        for (TreeItem* p = item ? nodes_[item].parent : nullptr; p; p = nodes_[p].parent)
            nodes_[p].expanded = true;
        EnsureVisible(item);
        Redraw();
        Send(tree_view_notify::SelChanged, item, old);
        return true;
    }

    bool Expand(TreeItem* item, bool expand)
    {
        Node* n = Find(item);
        if (!n || !n->Expandable())
            return false;
        // Already being in the wanted state counts as success and notifies nothing.
        if (n->expanded == expand)
            return true;
        if (Send(tree_view_notify::ItemExpanding, item, nullptr, expand) != 0)
            return false;
        n->expanded = expand;
        // A selection below the collapsed item would end up on a hidden row, so it moves up to
        // that item unless the parent refuses. Select opens only the ancestors of its item, so it
        // does not undo this collapse.
        if (!expand && selected_)
            for (TreeItem* p = nodes_[selected_].parent; p; p = nodes_[p].parent)
                if (p == item)
                    Select(item);
        Redraw();
        Send(tree_view_notify::ItemExpanded, item, nullptr, expand);
        return true;
    }

    void EnsureVisible(TreeItem* item)
    {
        const auto rows = Rows();
        // Counts whole rows only, and at least one so that a very low control can still scroll.
        const int visible = std::max(1, GetClientRect(Self()).Height() / rowHeight_);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            if (rows[i].item != item)
                continue;
            // Scrolls no further than needed: with 5 rows visible from top_ 0, row 7 gives 7 - 5 +
            // 1 = 3 and becomes the last one in view. An item that has no row leaves top_ alone.
            if (i < top_)
                top_ = i;
            else if (i >= top_ + visible)
                top_ = i - visible + 1;
        }
    }

    void Remove(TreeItem* item)
    {
        Node* n = Find(item);
        if (!n)
            return;
        // Children go first, over a copy, because each nested call takes its item out of
        // n->children.
        for (TreeItem* child : std::vector<TreeItem*>(n->children))
            Remove(child);
        auto& siblings = SiblingsOf(n->parent);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
        // Each member that may hold this handle lets go of it before the node is erased. The
        // selection is dropped without SelChanged.
        if (selected_ == item)
            selected_ = nullptr;
        if (dropHighlight_ == item)
            dropHighlight_ = nullptr;
        if (pressed_ == item)
            EndDrag(false, {});
        // Runs while the node is still in the map, so the parent gets its EndLabelEdit, with a
        // null text for the cancel.
        if (editing_ == item)
            EndEdit(true);
        nodes_.erase(item);
    }

    Window* BeginEdit(TreeItem* item)
    {
        // Only one label can be edited at a time; a second request gets null.
        if (!Find(item) || edit_)
            return nullptr;
        if (Send(tree_view_notify::BeginLabelEdit, item) != 0)
            return nullptr;
        // ItemRect gives an empty rectangle for a row above top_, so the item is scrolled into
        // view before it is measured.
        EnsureVisible(item);
        Rect r = ItemRect(item, true);
        WindowSpec spec;
        spec.className = control_class::Edit;
        spec.style = style::Child | style::Visible | style::Border | edit_style::AutoHScroll;
        spec.parent = Self();
        spec.x = r.left;
        spec.y = r.top;
        // Leaves room to type: a label 60 wide gets an edit of 100, and one of 30 gets the minimum
        // of 80.
        spec.width = std::max(r.Width() + 40, 80);
        spec.height = r.Height();
        spec.text = nodes_[item].text;
        edit_ = CreateWindow(spec);
        editing_ = item;
        SetFocus(edit_);
        SetEditSelection(edit_, 0, -1);
        Window* self = Self();
        // The focus is in the edit, so the tree's own KeyDown handling does not see Return and
        // Escape; this hook makes Return offer the text and Escape cancel. It captures the window
        // and looks the control up on each call, so it notices when the tree is gone. For other
        // keys, or with the focus elsewhere, it answers false.
        hook_ = InstallKeyboardHook([self](std::uint32_t kind, std::uint32_t vk, std::intptr_t) {
            auto* tree = ControlOf<TreeControl>(self);
            if (!tree || !tree->edit_ || GetFocus() != tree->edit_ || (vk != key::Return && vk != key::Escape))
                return false;
            if (kind == Message::KeyDown)
                tree->EndEdit(vk == key::Escape);
            return true;
        });
        return edit_;
    }

    void EndEdit(bool cancel)
    {
        if (!edit_)
            return;
        // The members are emptied before the calls below. Moving the focus away or destroying the
        // edit can bring EditKillFocus and so a nested EndEdit, which then finds edit_ null and
        // returns at once.
        Window* edit = std::exchange(edit_, nullptr);
        TreeItem* item = std::exchange(editing_, nullptr);
        RemoveKeyboardHook(std::exchange(hook_, 0));
        // Must be read while the edit window still exists.
        const std::u16string text = GetWindowText(edit);
        if (GetFocus() == edit)
            SetFocus(Self());
        DestroyWindow(edit);
        if (!Find(item))
            return;
        // The new text is stored only if the parent answers non-zero, so a parent that ignores the
        // message keeps the old label. A null text tells it of a cancel, and then the answer does
        // not matter.
        if (Send(tree_view_notify::EndLabelEdit, item, nullptr, false, cancel ? nullptr : &text) != 0 && !cancel)
            nodes_[item].text = text;
        Redraw();
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        const Point p = ParamPoint(lparam);
        switch (kind) {
        case Message::Create:
            // A row must hold a 16 pixel image with 2 to spare as well as the font with 4: a font
            // 13 high gives max(18, 17) = 18.
            rowHeight_ = std::max(kImageSide + 2, GetWindowCanvas(Self())->GetTextMetrics().height + 4);
            return std::nullopt;
        case Message::Paint:
            Paint();
            return 0;
        case Message::LButtonDown: {
            // A press in the tree finishes an open edit and offers its text, before the hit test
            // looks at the labels.
            if (edit_)
                EndEdit(false);
            SetFocus(Self());
            pressed_ = nullptr;
            const TreeHit hit = HitTest(p);
            if (hit.part == TreeHitPart::Button)
                Expand(hit.item, !nodes_[hit.item].expanded);
            else if (hit.item && hit.part != TreeHitPart::Indent) {
                // Taken before Select, which would make any pressed item the selected one. Only a
                // press on the label of an item already selected starts an edit, and with
                // EditLabels set such a press does not prepare a drag.
                const bool again = hit.item == selected_ && hit.part == TreeHitPart::Label;
                Select(hit.item);
                if (again && (Style() & tree_view_style::EditLabels))
                    BeginEdit(hit.item);
                else if (hit.part == TreeHitPart::Label && (Style() & tree_view_style::DragAuto)) {
                    // Only remembers the press; DragTo starts the drag once the pointer has moved
                    // far enough.
                    pressed_ = hit.item;
                    pressPoint_ = p;
                }
            }
            // Sent for each press after its effect on the tree, with a null item when it hits no
            // row.
            Send(tree_view_notify::Click, hit.item, nullptr, false, nullptr, p);
            return 0;
        }
        case Message::MouseMove:
            if (pressed_ && (wparam & mouse_keys::Left))
                DragTo(p);
            else if (pressed_ && !dragging_)
                pressed_ = nullptr; // released where the tree did not hear it
            return 0;
        case Message::LButtonUp:
            if (pressed_)
                EndDrag(dragging_, p);
            return 0;
        case Message::CaptureChanged:
            // Another window took the capture, so the drag ends without a drop. The release in
            // EndDrag does not come through here again, as dragging_ is off by then.
            if (dragging_ && reinterpret_cast<Window*>(lparam) != Self())
                EndDrag(false, {});
            return 0;
        case Message::LButtonDoubleClick: {
            const TreeHit hit = HitTest(p);
            // A non-zero answer means the parent dealt with the double click itself; 0 lets it
            // toggle the item.
            if (hit.item && Send(tree_view_notify::DoubleClick, hit.item, nullptr, false, nullptr, p) == 0)
                Expand(hit.item, !nodes_[hit.item].expanded);
            return 0;
        }
        case Message::RButtonDown:
            SetFocus(Self());
            // The parent learns which item was hit, but the selection stays where it is.
            Send(tree_view_notify::RightClick, HitTest(p).item, nullptr, false, nullptr, p);
            return 0;
        case Message::KeyDown:
            OnKey(static_cast<std::uint32_t>(wparam));
            return 0;
        case Message::MouseWheel:
            // Three rows for each message, whatever the size of the delta. The last row can reach
            // the top but not leave it, and an empty tree stays at 0.
            top_ = std::clamp(top_ + (WheelDelta(wparam) > 0 ? -3 : 3), 0,
                              std::max(0, static_cast<int>(Rows().size()) - 1));
            Redraw();
            return 0;
        case Message::Command:
            // Losing the focus offers the text, as a press elsewhere in the tree does.
            if (reinterpret_cast<Window*>(lparam) == edit_ && CommandCode(wparam) == notify::EditKillFocus)
                EndEdit(false);
            return 0;
        case Message::SetFocus:
        case Message::KillFocus:
            // The focus decides whether and in what colour the selection is drawn.
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }

    // Ends a press or a drag, dropping on the target the point accepts when asked to.
    void EndDrag(bool drop, Point p)
    {
        // Cleared before ReleaseCapture, whose CaptureChanged message could otherwise end the same
        // drag twice.
        TreeItem* source = std::exchange(pressed_, nullptr);
        const bool wasDragging = std::exchange(dragging_, false);
        dropHighlight_ = nullptr;
        if (!wasDragging)
            return;
        if (GetCapture() == Self())
            ReleaseCapture();
        Redraw();
        // The parent is asked again at the release point, so a yes from an earlier move is not
        // enough for a drop. DragDrop carries the target as its item and the dragged one as
        // oldItem.
        if (drop && Find(source))
            if (TreeItem* target = AcceptingTarget(source, p))
                Send(tree_view_notify::DragDrop, target, source, false, nullptr, p);
    }

private:
    // The item under the point when the parent lets it take the dragged one.
    TreeItem* AcceptingTarget(TreeItem* source, Point p)
    {
        const TreeHit hit = HitTest(p);
        // The dragged item itself is not offered as a target. Items below it are, so the parent
        // has to refuse those it does not want.
        if (!hit.item || hit.item == source)
            return nullptr;
        // Filled here and not through Send, because a yes can come back in n.accept as well as in
        // the return value.
        TreeViewNotify n;
        n.header.code = tree_view_notify::DragOver;
        n.item = hit.item;
        n.oldItem = source;
        n.data = nodes_[hit.item].data;
        n.point = p;
        return NotifyParent(n.header) != 0 || n.accept ? hit.item : nullptr;
    }

    void DragTo(Point p)
    {
        if (!dragging_) {
            // Up to 4 pixels on both axes still counts as a click; 5 on either one starts the
            // drag.
            if (std::abs(p.x - pressPoint_.x) <= kDragThreshold && std::abs(p.y - pressPoint_.y) <= kDragThreshold)
                return;
            if (Send(tree_view_notify::BeginDrag, pressed_, nullptr, false, nullptr, p) != 0) {
                // Forgets the press, so the parent is not asked again on each further move.
                pressed_ = nullptr;
                return;
            }
            dragging_ = true;
            // With the capture, moves and the release arrive even when the pointer leaves the
            // tree.
            SetCapture(Self());
        }
        TreeItem* target = AcceptingTarget(pressed_, p);
        if (target != dropHighlight_) {
            dropHighlight_ = target;
            Redraw();
        }
    }

    void OnKey(std::uint32_t vk)
    {
        // During a press or drag Escape only cancels it, and the parent gets no KeyDown.
        if (vk == key::Escape && pressed_) {
            EndDrag(false, {});
            return;
        }
        Send(tree_view_notify::KeyDown, selected_, nullptr, false, nullptr, {}, vk);
        // Built after the notification, so it includes what the parent's handler may have changed.
        const auto rows = Rows();
        // Stays -1 without a selection, and then both Up, max(0, -2), and Down, min(last, 0),
        // choose the first row.
        int index = -1;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[i].item == selected_)
                index = i;
        const int last = static_cast<int>(rows.size()) - 1;
        if (rows.empty())
            return;
        switch (vk) {
        case key::Up:
            Select(rows[std::max(0, index - 1)].item);
            break;
        case key::Down:
            Select(rows[std::min(last, index + 1)].item);
            break;
        case key::Home:
            Select(rows[0].item);
            break;
        case key::End:
            Select(rows[last].item);
            break;
        // Closes an open item first and goes to its parent on the next press; a closed root stays
        // put.
        case key::Left:
            if (selected_ && nodes_[selected_].expanded)
                Expand(selected_, false);
            else if (selected_ && nodes_[selected_].parent)
                Select(nodes_[selected_].parent);
            break;
        // Opens a closed item first and steps to its first child on the next press.
        case key::Right:
            if (selected_ && !nodes_[selected_].expanded)
                Expand(selected_, true);
            else if (selected_ && !nodes_[selected_].children.empty())
                Select(nodes_[selected_].children.front());
            break;
        // The code after F1 is F2, the usual key for renaming.
        case key::F1 + 1:
            if (selected_ && (Style() & tree_view_style::EditLabels))
                BeginEdit(selected_);
            break;
        default:
            break;
        }
    }

    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(kWindowBackground));
        // The label's edit counts as focus in the tree, so the selection keeps its colour during
        // an edit.
        const bool focused = GetFocus() == Self() || (edit_ && GetFocus() == edit_);
        const auto rows = Rows();
        for (int i = top_; i < static_cast<int>(rows.size()); ++i) {
            const int y = (i - top_) * rowHeight_;
            if (y >= box.bottom)
                break;
            const Row& row = rows[i];
            const Node& n = nodes_[row.item];
            const int indentEnd = (row.level + ((Style() & tree_view_style::LinesAtRoot) ? 1 : 0)) * kIndent;
            // A root without LinesAtRoot has an indentEnd of 0 and no column for a button, so none
            // is drawn.
            if (n.Expandable() && (Style() & tree_view_style::HasButtons) && indentEnd >= kIndent) {
                // A 9 by 9 box centred in its 19 pixel column: with a row height of 18, the first
                // row and an indentEnd of 19 it runs from 5 to 14 both ways.
                const Rect button{indentEnd - kIndent + 5, y + rowHeight_ / 2 - 4, indentEnd - kIndent + 14,
                                  y + rowHeight_ / 2 + 5};
                c.FillRect(button, Brush::SolidColor(kWindowBackground));
                FrameRect(c, button, kShadow);
                // This bar alone makes a minus; the upright one added for a closed item turns it
                // into a plus.
                c.FillRect({button.left + 2, button.top + 4, button.right - 2, button.top + 5},
                           Brush::SolidColor(kText));
                if (!n.expanded)
                    c.FillRect({button.left + 4, button.top + 2, button.left + 5, button.bottom - 2},
                               Brush::SolidColor(kText));
            }
            const int image = row.item == selected_ && n.selectedImage >= 0 ? n.selectedImage : n.image;
            // An index outside images_ or a null bitmap draws nothing, but the label keeps its
            // distance.
            if (image >= 0 && image < static_cast<int>(images_.size()) && images_[image])
                c.Blit({indentEnd + 1, y + (rowHeight_ - kImageSide) / 2}, *images_[image],
                       {0, 0, images_[image]->Width(), images_[image]->Height()});
            const int left = LabelLeft(row.level);
            const Rect label{left, y, left + TextWidth(n.text), y + rowHeight_};
            // Without the focus the selection shows only with ShowSelectionAlways, and then in the
            // shadow colour. A drop target has the full selection colour either way.
            const bool selected =
                row.item == selected_ && (focused || (Style() & tree_view_style::ShowSelectionAlways));
            const bool lit = selected || row.item == dropHighlight_;
            if (lit)
                c.FillRect(label, Brush::SolidColor(focused || row.item == dropHighlight_ ? kSelection : kShadow));
            DrawTextInBox(c, n.text, {label.left + 2, label.top, label.right, label.bottom},
                          draw_text::kLeft | draw_text::kVCenter, lit ? kSelectionText : kText);
        }
    }
};

TreeControl* TreeOf(Window* w)
{
    return ControlOf<TreeControl>(w);
}

} // namespace tree_view_detail

using tree_view_detail::TreeOf;

TreeItem* TreeInsertItem(Window* tree, TreeItem* parent, TreeInsert where, std::u16string_view text,
                         std::uintptr_t data, int image, int selectedImage)
{
    auto* t = TreeOf(tree);
    // Null alone means the top level; a parent that is not in this tree makes the insertion fail.
    if (!t || (parent && !t->Find(parent)))
        return nullptr;
    TreeItem* item = reinterpret_cast<TreeItem*>(t->next_++);
    tree_view_detail::Node node;
    node.text = text;
    node.data = data;
    node.image = image;
    node.selectedImage = selectedImage;
    node.parent = parent;
    auto& siblings = t->SiblingsOf(parent);
    // The end serves for the remaining values of where. Sort places the item before the first
    // sibling with a greater text, so after equal ones; it relies on the siblings being in order
    // already and compares code units, which puts "Z" before "a".
    auto at = siblings.end();
    if (where == TreeInsert::First)
        at = siblings.begin();
    else if (where == TreeInsert::Sort)
        at = std::find_if(siblings.begin(), siblings.end(), [&](TreeItem* s) { return t->nodes_[s].text > node.text; });
    siblings.insert(at, item);
    // The node is moved away only now, because Sort still compares its text above.
    t->nodes_.emplace(item, std::move(node));
    InvalidateRect(tree, nullptr, true);
    return item;
}

bool TreeDeleteItem(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    if (!t || !t->Find(item))
        return false;
    // Takes everything below the item with it.
    t->Remove(item);
    InvalidateRect(tree, nullptr, true);
    return true;
}

void TreeDeleteAll(Window* tree)
{
    if (auto* t = TreeOf(tree)) {
        // The edit and the drag end while the items still exist, so EndEdit finds its item and can
        // tell the parent. The selection then goes without a notification.
        t->EndEdit(true);
        t->EndDrag(false, {});
        t->nodes_.clear();
        t->roots_.clear();
        t->selected_ = t->dropHighlight_ = nullptr;
        t->top_ = 0;
        InvalidateRect(tree, nullptr, true);
    }
}

TreeItem* TreeGetRoot(Window* tree)
{
    auto* t = TreeOf(tree);
    return t && !t->roots_.empty() ? t->roots_.front() : nullptr;
}

TreeItem* TreeGetChild(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n && !n->children.empty() ? n->children.front() : nullptr;
}

TreeItem* TreeGetNextSibling(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    if (!n)
        return nullptr;
    // A root has a null parent, which makes this the list of roots.
    const auto& siblings = t->SiblingsOf(n->parent);
    auto it = std::find(siblings.begin(), siblings.end(), item);
    return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : nullptr;
}

TreeItem* TreeGetParent(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n ? n->parent : nullptr;
}

int TreeGetLevel(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    // -1 tells an unknown item from a root, whose level is 0.
    if (!t || !t->Find(item))
        return -1;
    int level = 0;
    for (TreeItem* p = t->nodes_[item].parent; p; p = t->nodes_[p].parent)
        ++level;
    return level;
}

void TreeSetItemText(Window* tree, TreeItem* item, std::u16string_view text)
{
    auto* t = TreeOf(tree);
    if (auto* n = t ? t->Find(item) : nullptr) {
        n->text = text;
        InvalidateRect(tree, nullptr, true);
    }
}

std::u16string TreeGetItemText(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n ? n->text : std::u16string();
}

void TreeSetItemData(Window* tree, TreeItem* item, std::uintptr_t data)
{
    auto* t = TreeOf(tree);
    // No repaint, as the data is not drawn.
    if (auto* n = t ? t->Find(item) : nullptr)
        n->data = data;
}

std::uintptr_t TreeGetItemData(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n ? n->data : 0;
}

int TreeGetItemImage(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n ? n->image : -1;
}

void TreeSetItemImage(Window* tree, TreeItem* item, int image, int selectedImage)
{
    auto* t = TreeOf(tree);
    if (auto* n = t ? t->Find(item) : nullptr) {
        n->image = image;
        n->selectedImage = selectedImage;
        InvalidateRect(tree, nullptr, true);
    }
}

bool TreeExpand(Window* tree, TreeItem* item, bool expand)
{
    auto* t = TreeOf(tree);
    return t && t->Expand(item, expand);
}

bool TreeIsExpanded(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    auto* n = t ? t->Find(item) : nullptr;
    return n && n->expanded;
}

void TreeSetItemHasChildren(Window* tree, TreeItem* item, bool hasChildren)
{
    auto* t = TreeOf(tree);
    if (auto* n = t ? t->Find(item) : nullptr) {
        n->childrenToCome = hasChildren;
        InvalidateRect(tree, nullptr, true);
    }
}

TreeItem* TreeGetDragItem(Window* tree)
{
    auto* t = TreeOf(tree);
    // pressed_ is set from the press on, so dragging_ must confirm that the threshold was passed.
    return t && t->dragging_ ? t->pressed_ : nullptr;
}

bool TreeSelectItem(Window* tree, TreeItem* item)
{
    auto* t = TreeOf(tree);
    return t && t->Select(item);
}

TreeItem* TreeGetSelection(Window* tree)
{
    return TreeOf(tree) ? TreeOf(tree)->selected_ : nullptr;
}

void TreeSetDropHighlight(Window* tree, TreeItem* item)
{
    if (auto* t = TreeOf(tree)) {
        // A null or unknown item clears the highlight. During a drag the next pointer move sets it
        // anew.
        t->dropHighlight_ = t->Find(item) ? item : nullptr;
        InvalidateRect(tree, nullptr, true);
    }
}

TreeItem* TreeGetDropHighlight(Window* tree)
{
    return TreeOf(tree) ? TreeOf(tree)->dropHighlight_ : nullptr;
}

void TreeSetImages(Window* tree, std::vector<std::shared_ptr<Bitmap>> images)
{
    if (auto* t = TreeOf(tree)) {
        t->images_ = std::move(images);
        // Labels may shift as well, since LabelLeft keeps room for an image only while the list is
        // not empty.
        InvalidateRect(tree, nullptr, true);
    }
}

TreeHit TreeHitTest(Window* tree, Point client)
{
    return TreeOf(tree) ? TreeOf(tree)->HitTest(client) : TreeHit{};
}
Rect TreeGetItemRect(Window* tree, TreeItem* item, bool labelOnly)
{
    return TreeOf(tree) ? TreeOf(tree)->ItemRect(item, labelOnly) : Rect{};
}
Window* TreeEditLabel(Window* tree, TreeItem* item)
{
    return TreeOf(tree) ? TreeOf(tree)->BeginEdit(item) : nullptr;
}

void TreeEndEditLabel(Window* tree, bool cancel)
{
    if (auto* t = TreeOf(tree))
        t->EndEdit(cancel);
}

Window* TreeGetEditWindow(Window* tree)
{
    // Null while no label is being edited.
    return TreeOf(tree) ? TreeOf(tree)->edit_ : nullptr;
}

namespace ui_detail {
WindowProc TreeViewProcedure()
{
    return &ControlProc<tree_view_detail::TreeControl>;
}
} // namespace ui_detail

} // namespace platform
