/*
 * Loads a second drawing file, lets the user tick entries of it in an owner-drawn list, and copies
 * the ticked ones into the open drawing. AddBlocksFromFileDialog builds one SelectBlocksState on
 * its stack, and the dialog handlers work on it through a reference: selection and button commands
 * change the marks and the current item, and the drawing handlers read them back. CopyMarked reads
 * the same state after the dialog has closed with OK. The loaded drawing is a local of
 * AddBlocksFromFileDialog, so the copying has to happen before that function returns.
 */
#include "dialogs/add_blocks_from_file_dialog.h"

#include "database/block.h"
#include "database/block_choice.h"
#include "database/block_reload.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/view_preview.h"
#include "foundation/dialog_item_format.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace add_blocks_from_file_dialog_detail {

namespace id = select_blocks_id;

constexpr char16_t kPreviewViewName[] = u"*@# Block Preview #@*";
constexpr double kPreviewShrink = 0.9;
// The name starts at 14, just right of the 13 wide check box, and the click range in the header
// ends at 13 too. Change these together, or clicks stop matching the picture.
constexpr int kCheckWidth = 13, kCheckHeight = 14, kNameLeft = 14;
constexpr platform::Color kMarkedText = 0x0000FF; // red

// One index serves the list box rows, items and marked alike, so none of the three may be sorted
// or shortened alone. Entry 0 is the model space, which MarkAll and CopyMarked rely on.
struct SelectBlocksState {
    // A local of AddBlocksFromFileDialog; the pointers in items lead into its block table.
    KxDbDrawing& source;
    std::u16string fileName;
    std::vector<KxDbBlock*> items; // the model space first, then the ordinary blocks in list order
    std::vector<bool> marked;
    int current = 0;
    // Null when the view could not be added, so each use tests it first.
    KxDbView* preview = nullptr;
    DialogUpdateGuard guard;
};

platform::Window* List(platform::Window* dialog)
{
    return platform::GetDialogItem(dialog, id::List);
}

// Shows the number of marks and the position counted from 1: with five items and current at 2 the
// counter reads 3/5. The list and the preview are painted by this code, so both are invalidated
// here to make a new mark or a new current block visible.
void ShowCounts(platform::Window* dialog, SelectBlocksState& s)
{
    SetDlgItemFormat(dialog, id::Selected, u"%d", {int(std::count(s.marked.begin(), s.marked.end(), true))});
    SetDlgItemFormat(dialog, id::Counter, u"%d/%d", {s.current + 1, int(s.items.size())});
    platform::InvalidateRect(List(dialog), nullptr, true);
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
}

// The item chosen becomes current; a click on its check box picture marks or unmarks it.
void OnSelChange(platform::Window* dialog, SelectBlocksState& s)
{
    platform::Window* list = List(dialog);
    const int index = platform::ListGetCurSel(list);
    // No selection gives a negative index, which must be caught before the cast to size_t.
    if (index < 0 || size_t(index) >= s.items.size())
        return;
    s.current = index;
    if (s.preview)
        s.preview->SetBlock(s.items[size_t(index)], true);
    // The selection message carries no position, so the pointer is read now and turned into list
    // coordinates. At x = 10 over the chosen row the mark flips; at x = 40 the row only becomes
    // current. The row under the pointer must also be the chosen one, so a selection made while
    // the pointer rests over another row changes no mark.
    const platform::Point at = platform::ScreenToClient(list, platform::GetPointerPosition());
    if (at.x >= kSelectBlocksCheckLeft && at.x <= kSelectBlocksCheckRight &&
        platform::ListItemFromPoint(list, at) == index)
        s.marked[size_t(index)] = !s.marked[size_t(index)];
    ShowCounts(dialog, s);
}

// Every block, the model space never.
void MarkAll(platform::Window* dialog, SelectBlocksState& s, bool mark)
{
    // Starting one past the beginning is valid because the model space is put into items before
    // the dialog runs. A mark the user gave the model space survives both buttons.
    std::fill(s.marked.begin() + 1, s.marked.end(), mark);
    ShowCounts(dialog, s);
}

// Fills the box, then draws its frame and, if marked, the tick with the same pen. For a top left
// of (0, 0) the fill covers 13 by 14, the frame runs to (12, 13), and the tick goes through (3,
// 7), (5, 10) and (10, 3).
void DrawCheckBox(platform::Canvas& canvas, platform::Point topLeft, bool marked)
{
    const platform::Rect box{topLeft.x, topLeft.y, topLeft.x + kCheckWidth, topLeft.y + kCheckHeight};
    canvas.FillRect(box, platform::Brush::SolidColor(platform::kWindowBackground));
    canvas.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, platform::kText});
    const int right = box.right - 1, bottom = box.bottom - 1;
    // The first corner is repeated at the end to close the frame, as a polyline does not close
    // itself.
    const platform::Point frame[] = {
        {box.left, box.top}, {right, box.top}, {right, bottom}, {box.left, bottom}, {box.left, box.top}};
    canvas.Polyline(frame);
    if (!marked)
        return;
    const platform::Point tick[] = {
        {box.left + 3, box.top + 7}, {box.left + 5, box.top + 10}, {box.left + 10, box.top + 3}};
    canvas.Polyline(tick);
}

// Paints one row from the state rather than from the list box's strings: background, check box,
// name, then the focus rectangle on top.
void DrawItem(const platform::DrawItemInfo& item, SelectBlocksState& s)
{
    platform::Canvas& canvas = *item.canvas;
    const bool hasFocus = item.state & platform::item_state::Focus;
    // A pure focus change, or an id with no item behind it, gets at most the focus rectangle. The
    // range test also protects the indexing of marked and items below.
    if (item.itemId < 0 || size_t(item.itemId) >= s.items.size() || item.action == platform::item_action::Focus) {
        if (hasFocus)
            platform::DrawFocusRect(canvas, item.rect);
        return;
    }
    const bool selected = item.state & platform::item_state::Selected;
    const bool marked = s.marked[size_t(item.itemId)];
    canvas.FillRect(item.rect,
                    platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
    // Centres the box in the row and moves it down by one: a row 20 high puts it (20 - 14) / 2 + 1
    // = 4 below the row's top.
    DrawCheckBox(canvas, {item.rect.left, item.rect.top + (item.rect.Height() - kCheckHeight) / 2 + 1}, marked);
    canvas.SelectFont(platform::Font::DefaultGui());
    canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // Selection wins over the mark, so a marked row shows red only while it is not selected; the
    // tick shows in both cases.
    canvas.SetTextColor(selected ? platform::kSelectionText : marked ? kMarkedText : platform::kText);
    canvas.TextOut({item.rect.left + kNameLeft, item.rect.top + 1}, s.items[size_t(item.itemId)]->Name());
    if (hasFocus)
        platform::DrawFocusRect(canvas, item.rect);
}

void PaintPreview(const platform::DrawItemInfo& item, SelectBlocksState& s)
{
    // Without a view or a block in it there is nothing to draw, so the area is filled with the
    // window's face colour.
    if (!s.preview || !s.preview->Block()) {
        item.canvas->FillRect(item.rect, platform::Brush::SolidColor(platform::kWindowFace));
        return;
    }
    KxViewState& state = s.preview->State();
    // Set at every paint, before the view is drawn, on the preview view's own state.
    state.showBlockBasePoint = false;
    PaintViewPreview(state, item, false, kPreviewShrink);
}

void Init(platform::Window* dialog, SelectBlocksState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_ADDBLOCKF",
                   {{id::SelectedLabel, u"DG_BLF_NSEL"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::SelectAll, u"DG_BLF_SELALL"},
                    {id::UnselectAll, u"DG_BLF_UNSELALL"}});
    platform::SetWindowText(dialog, DialogText(u"DG_ADDBLOCKF") + u":  " + GetFileTitle(s.fileName, true));
    platform::Window* list = List(dialog);
    {
        // The guard is the one RouteCloseAndCommand is given in SelectBlocks; it is held while the
        // list is filled and its first row selected, and released before the counts are shown.
        DialogUpdateGuard::Hold hold(s.guard);
        // Added in the order of items, and the template gives the list no sorting style, so a row
        // number can be used directly as an index.
        for (KxDbBlock* block : s.items)
            platform::ListAddString(list, block->Name());
        // Row 0 agrees with the initial current of 0 and with the preview view, which was created
        // on the model space.
        platform::ListSetCurSel(list, 0);
    }
    ShowCounts(dialog, s);
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Add blocks from file";
    t.width = 260;
    t.height = 170;
    const std::uint32_t button = style::TabStop;
    // The captions here are English; Init replaces those it has language keys for. The list and
    // the preview carry owner-draw styles, which is what brings their DrawItem messages to
    // SelectBlocks.
    t.controls = {
        {control_class::Static, u"Selected:", id::SelectedLabel, 7, 7, 40, 10, 0},
        {control_class::Static, u"0", id::Selected, 48, 7, 30, 10, 0},
        {control_class::Static, u"", id::Counter, 90, 7, 40, 10, 0},
        {control_class::ListBox, u"", id::List, 7, 19, 123, 124,
         style::TabStop | style::VScroll | list_box_style::Notify | list_box_style::OwnerDrawFixed |
             list_box_style::HasStrings},
        {control_class::Static, u"", id::Preview, 136, 19, 117, 100, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"Select All", id::SelectAll, 136, 125, 56, 14, button},
        {control_class::Button, u"Unselect All", id::UnselectAll, 197, 125, 56, 14, button},
        {control_class::Button, u"OK", kIdOk, 136, 149, 56, 14, button | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 197, 149, 56, 14, button},
    };
    RegisterDialogTemplate(kSelectBlocksTemplate, t);
}

// Runs the dialog and answers true only for OK. The state is captured by reference, so the caller
// finds the marks in it afterwards.
bool SelectBlocks(platform::Window* parent, SelectBlocksState& s)
{
    RegisterTemplate();
    return platform::DialogBox(
               kSelectBlocksTemplate, parent,
               [&s](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
                   if (kind == platform::Message::InitDialog) {
                       Init(dialog, s);
                       return 1;
                   }
                   if (kind == platform::Message::DrawItem) {
                       // For this message l carries the address of the drawing data and w the
                       // control's identifier, which tells the list from the preview.
                       const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
                       if (int(w) == id::List)
                           DrawItem(item, s);
                       else if (int(w) == id::Preview)
                           PaintPreview(item, s);
                       return 1;
                   }
                   return RouteCloseAndCommand(dialog, kind, w, s.guard, platform::kIdCancel,
                                               [&s](platform::Window* d, int item, std::uint32_t code) {
                                                   if (item == id::List && code == platform::notify::ListSelChange)
                                                       OnSelChange(d, s);
                                                   else if (item == id::SelectAll || item == id::UnselectAll)
                                                       MarkAll(d, s, item == id::SelectAll);
                                                   else if (item == platform::kIdOk || item == platform::kIdCancel)
                                                       platform::EndDialog(d, item);
                                               })
                       ? 1
                       : 0;
               }) == platform::kIdOk;
}

// The marked blocks copied in list order; the model space marked makes one block of the whole file
// instead. The last block made answers.
KxDbBlock* CopyMarked(platform::Window* parent, KxDbDrawing& drawing, SelectBlocksState& s)
{
    constexpr int kAskToReload = 2;
    constexpr size_t kMaxBlockName = 159;
    drawing.ClearBlockFlags();
    const BlockReloadOperation operation; // an answer to all holds for every block of this addition
    KxDbBlock* last = nullptr;
    // The model space takes precedence: once it is marked, the marks on single blocks are not
    // looked at.
    if (s.marked.front()) {
        // The new block is named after the file's title, cut to 159 characters.
        const std::u16string name = GetFileTitle(s.fileName, false).substr(0, kMaxBlockName);
        last = drawing.Blocks().AddFromDrawing(name, parent, s.source, kAskToReload);
    } else {
        // Starts at 1 because the model space was dealt with above. A copy that yields null leaves
        // last at the previous block made, so one failure in the middle does not lose the answer.
        for (size_t i = 1; i < s.items.size(); ++i)
            if (s.marked[i])
                if (KxDbBlock* copy = drawing.Blocks().CopyBlock(s.items[i], kAskToReload, parent))
                    last = copy;
    }
    // Done once after all copies rather than per block.
    drawing.UpdateBlockRefs(nullptr, true);
    drawing.ClearBlockFlags();
    return last;
}

} // namespace add_blocks_from_file_dialog_detail

KxDbBlock* AddBlocksFromFileDialog(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace add_blocks_from_file_dialog_detail;
    std::u16string fileName;
    if (!ChooseDrawingOpenFile(parent, fileName))
        return nullptr;
    KxDbDrawing source;
    char16_t errorText[256] = {};
    // A failed load ends here, before the target drawing has been touched.
    if (!source.LoadFile(fileName, errorText)) {
        ShowErrorBox(FormatPrintf(GetLangText(u"APP_CANT_OPEN_FILE"), {fileName}));
        return nullptr;
    }
    SelectBlocksState s{source, fileName, {}, {}, 0, nullptr, {}};
    KxDbBlockTable& blocks = source.Blocks();
    KxDbBlock* model = blocks.FirstBlock();
    if (!model)
        return nullptr;
    // Pushed before the loop so that it gets index 0, whatever place sorting gives it in the
    // table.
    s.items.push_back(model);
    blocks.Sort();
    for (int i = 0; i < blocks.IndexCount(); ++i) {
        auto* block = static_cast<KxDbBlock*>(blocks.IndexAt(i));
        if (IsOfferedBlock(*block, true))
            s.items.push_back(block);
    }
    // Sized after items is complete, so both have the same length, with nothing marked.
    s.marked.assign(s.items.size(), false);
    if (IsOfferedBlock(*model, false))
        blocks.SetActive(model);
    // The view is added to the loaded drawing, not to the one being edited, and starts on the
    // model space.
    s.preview = source.Views().Add(kPreviewViewName, model);
    if (s.preview)
        s.preview->State().gridOn = false;
    // Cancel returns null without calling CopyMarked, so the target drawing stays as it was.
    return SelectBlocks(parent, s) ? CopyMarked(parent, drawing, s) : nullptr;
}

} // namespace kx
