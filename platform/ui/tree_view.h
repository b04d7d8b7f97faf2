#pragma once
// Tree views: items in levels with texts, data values and pictures, expanding and collapsing,
// editable labels and hit testing. Stand-in for the Windows tree-view control. Items are known by
// opaque handles (TreeItem*), never reused within a run. Notifications go to the parent as Notify
// with a TreeViewNotify record; selecting an item, by the user or from code, is asked first
// (SelChanging: answer non-zero to refuse) and told after (SelChanged). With DragAuto, pressing
// on a label and moving drags the item: BeginDrag may refuse (non-zero), DragOver asks whether the
// item under the pointer takes the dragged one (non-zero or `accept` set accepts, and the target is
// lit), DragDrop
// tells the accepted target on release; Escape or a lost capture cancels.
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class TreeItem;

namespace tree_view_style {
inline constexpr std::uint32_t HasButtons = 0x1, HasLines = 0x2, LinesAtRoot = 0x4, EditLabels = 0x8,
                               ShowSelectionAlways = 0x20, DragAuto = 0x40;
}
namespace tree_view_notify {
inline constexpr std::uint32_t SelChanging = 401, SelChanged = 402, ItemExpanding = 405, ItemExpanded = 406,
                               BeginLabelEdit = 410, EndLabelEdit = 411, KeyDown = 412, Click = 2, DoubleClick = 3,
                               RightClick = 5, BeginDrag = 420, DragOver = 421, DragDrop = 422;
}

struct TreeViewNotify {
    NotifyHeader header;
    TreeItem* item = nullptr;    // the item concerned (the new selection for SelChanging/SelChanged)
    TreeItem* oldItem = nullptr; // the selection before; the dragged item for DragOver/DragDrop
    std::uintptr_t data = 0;
    bool expand = false;                  // ItemExpanding/ItemExpanded: expanding (true) or collapsing
    const std::u16string* text = nullptr; // EndLabelEdit: the new label, none when cancelled
    Point point;
    std::uint32_t virtualKey = 0;
    // DragOver: the owner sets it to take the dragged item (for owners that answer nothing).
    bool accept = false;
};

enum class TreeInsert { First, Last, Sort };

TreeItem* TreeInsertItem(Window* tree, TreeItem* parent, TreeInsert where, std::u16string_view text,
                         std::uintptr_t data = 0, int image = -1, int selectedImage = -1);
bool TreeDeleteItem(Window* tree, TreeItem* item); // with its children
void TreeDeleteAll(Window* tree);
TreeItem* TreeGetRoot(Window* tree);
TreeItem* TreeGetChild(Window* tree, TreeItem* item);
TreeItem* TreeGetNextSibling(Window* tree, TreeItem* item);
TreeItem* TreeGetParent(Window* tree, TreeItem* item);
int TreeGetLevel(Window* tree, TreeItem* item); // 0 for top items, -1 for a dead handle
void TreeSetItemText(Window* tree, TreeItem* item, std::u16string_view text);
std::u16string TreeGetItemText(Window* tree, TreeItem* item);
void TreeSetItemData(Window* tree, TreeItem* item, std::uintptr_t data);
std::uintptr_t TreeGetItemData(Window* tree, TreeItem* item);
void TreeSetItemImage(Window* tree, TreeItem* item, int image, int selectedImage);
int TreeGetItemImage(Window* tree, TreeItem* item); // -1 for none or a dead handle
// Expands or collapses (notifying ItemExpanding/ItemExpanded); false for an item without children.
bool TreeExpand(Window* tree, TreeItem* item, bool expand);
bool TreeIsExpanded(Window* tree, TreeItem* item);
// An item whose children are made when it first expands shows a button and can expand while it has
// none yet (ItemExpanding is the time to add them).
void TreeSetItemHasChildren(Window* tree, TreeItem* item, bool hasChildren);
// The item being dragged, none outside a drag.
TreeItem* TreeGetDragItem(Window* tree);
// Selects (notifies); false when refused. None clears the selection.
bool TreeSelectItem(Window* tree, TreeItem* item);
TreeItem* TreeGetSelection(Window* tree);
void TreeSetDropHighlight(Window* tree, TreeItem* item);
TreeItem* TreeGetDropHighlight(Window* tree);
// The pictures items refer to by index (16 by 16 pixels).
void TreeSetImages(Window* tree, std::vector<std::shared_ptr<Bitmap>> images);

enum class TreeHitPart { Nowhere, Indent, Button, Icon, Label, RightOfLabel };
struct TreeHit {
    TreeItem* item = nullptr;
    TreeHitPart part = TreeHitPart::Nowhere;
};
TreeHit TreeHitTest(Window* tree, Point client);
Rect TreeGetItemRect(Window* tree, TreeItem* item, bool labelOnly);

// Starts editing a label (BeginLabelEdit may refuse: none); Enter or a focus change ends it,
// Escape cancels; EndLabelEdit asks the parent to accept the new text (answer non-zero).
Window* TreeEditLabel(Window* tree, TreeItem* item);
void TreeEndEditLabel(Window* tree, bool cancel);
Window* TreeGetEditWindow(Window* tree);

} // namespace platform
