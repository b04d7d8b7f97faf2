/*
 * Runs the dialog that lists a drawing's blocks and lets the user rename, delete, add, comment on
 * or choose one. The block in s.current ties the parts together: FillList rebuilds the list around
 * it, ShowDetails moves it to the selected row and refreshes the fields, preview and buttons, and
 * the commands act on it. The preview is drawn through a view that is put in the drawing's view
 * table for the run and taken out afterwards. Changes to blocks take effect at once, while
 * inserting and editing are left to the caller through the returned code.
 */
#include "dialogs/blocks_dialog.h"

#include "database/block.h"
#include "database/block_choice.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/add_blocks_from_file_dialog.h"
#include "dialogs/delete_block_dialog.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/preview_dialog_box.h"
#include "dialogs/view_preview.h"
#include "foundation/app_name.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/core/ascii_case.h"
#include "platform/core/message_box.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <string>

namespace kx {

namespace blocks_dialog_detail {

namespace id = blocks_dialog_id;

// Names a view that stands in the drawing's own view table while the dialog runs, so it should
// stay unlike a name a user would give a view.
constexpr char16_t kPreviewViewName[] = u"*@# Block Preview #@*";
constexpr int kCommentChars = 500;
constexpr size_t kNameCapacity = 160;
constexpr size_t kLongName = 40;
constexpr double kPreviewShrink = 0.9;

// Both pointers may be null: current when no block is listed, preview when the view could not be
// added. With browse set, Insert and Edit stay disabled.
struct BlocksState {
    KxDbDrawing& drawing;
    bool browse;
    KxDbBlock* current = nullptr;
    KxDbView* preview = nullptr;
    DialogUpdateGuard guard;
};

void Enable(platform::Window* dialog, int item, bool on)
{
    platform::EnableWindow(platform::GetDialogItem(dialog, item), on);
}

platform::Window* List(platform::Window* dialog)
{
    return platform::GetDialogItem(dialog, id::List);
}

// The blocks the list offers, in listing order.
template <class Visit>
void ForListedBlocks(KxDbDrawing& drawing, Visit visit)
{
    KxDbBlockTable& blocks = drawing.Blocks();
    // The index has to be sorted before the loop reads it by position, since the list box adds no
    // order of its own. A visitor must not add or remove blocks during the walk.
    blocks.Sort();
    for (int i = 0; i < blocks.IndexCount(); ++i) {
        auto* block = static_cast<KxDbBlock*>(blocks.IndexAt(i));
        if (IsOfferedBlock(*block, CurrentOptions().showHiddenBlocks))
            visit(*block);
    }
}

// Writes the field to s.current, not to the selected row, so it must run before s.current moves on
// to another block.
void StoreComment(platform::Window* dialog, BlocksState& s)
{
    if (!s.current)
        return;
    std::u16string comment;
    GetDlgItemFormat(comment, kCommentChars, dialog, id::Comment);
    s.current->SetDescription(comment);
}

// Pass storeComment as true only while the field still shows the text of s.current, as when the
// user picks another row. FillList passes false, because s.current may by then be a different
// block and would receive its neighbour's comment.
void ShowDetails(platform::Window* dialog, BlocksState& s, bool storeComment)
{
    platform::Window* list = List(dialog);
    const int index = platform::ListGetCurSel(list);
    if (index >= 0) {
        if (storeComment)
            StoreComment(dialog, s);
        // Rows hold ids, not pointers, so a block that can no longer be found gives null, and the
        // buttons below are then disabled.
        s.current = static_cast<KxDbBlock*>(s.drawing.Blocks().FindById(platform::ListGetItemData(list, index)));
        if (s.preview)
            s.preview->SetBlock(s.current, true);
        if (s.current) {
            DialogUpdateGuard::Hold hold(s.guard);
            const KxDbBlock& block = *s.current;
            SetDlgItemFormat(dialog, id::Objects, u"%d", {block.CountEnts()});
            SetDlgItemFormat(dialog, id::References, u"%d", {block.useCount});
            // A long name may not fit the list's width, so it is shown in the comment field when
            // the block has no description: 40 characters qualify, 39 leave the field empty.
            const bool nameForComment = block.Description().empty() && block.Name().size() >= kLongName;
            platform::SetDialogItemText(dialog, id::Comment, nameForComment ? block.Name() : block.Description());
        }
    }
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
    const bool any = s.current != nullptr;
    for (int item : {id::ShowBase, id::ReferencesLabel, id::References, id::ObjectsLabel, id::Objects, id::CommentLabel,
                     id::Comment, id::Rename})
        Enable(dialog, item, any);
    // The test of any comes first and keeps a null s.current from being read. Only a block with no
    // references can be deleted.
    Enable(dialog, id::Delete, any && s.current->useCount <= 0);
    // A block without entities has nothing to insert, so it can be edited but not inserted.
    Enable(dialog, id::Insert, any && !s.browse && s.current->FirstEntity() != nullptr);
    Enable(dialog, id::Edit, any && !s.browse);
}

// The caption counts the blocks listed.
void FillList(platform::Window* dialog, BlocksState& s)
{
    platform::Window* list = List(dialog);
    {
        // The inner braces release this hold before ShowDetails runs, which takes its own.
        DialogUpdateGuard::Hold hold(s.guard);
        platform::ListResetContent(list);
        int selected = -1;
        int count = 0;
        ForListedBlocks(s.drawing, [&](KxDbBlock& block) {
            ++count;
            // With no current block, as after a deletion, the first one listed takes its place.
            if (!s.current)
                s.current = &block;
            const int index = platform::ListAddString(list, block.Name());
            platform::ListSetItemData(list, index, std::uintptr_t(block.id));
            // The list box has no sort style, so rows are appended and an index noted here stays
            // right as more follow.
            if (&block == s.current)
                selected = index;
        });
        platform::ListSetCurSel(list, selected);
        platform::SetWindowText(dialog, FormatPrintf(u"%s  (%d)", {DialogText(u"DG_BLOCKS"), count}));
    }
    ShowDetails(dialog, s, false);
}

void Init(platform::Window* dialog, BlocksState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    SetDialogTexts(dialog, u"DG_BLOCKS",
                   {{id::NameLabel, u"DG_BLKS_NAME2"},
                    {id::ViewLabel, u"DG_BLKS_VIEW"},
                    {id::ShowBase, u"DG_BLKS_SHOWBASE"},
                    {id::ShowHidden, u"DG_BLKS_HIDDEN"},
                    {id::ObjectsLabel, u"DG_BLKS_NENTS"},
                    {id::ReferencesLabel, u"DG_BLKS_NREFS"},
                    {id::CommentLabel, u"DG_BLKS_COMMENT"},
                    {id::Insert, u"DG_BLKS_INSERT"},
                    {id::Rename, u"DG_BLKS_RENAME"},
                    {id::Delete, u"DG_DELETE"},
                    {id::Add, u"DG_BLKS_ADD"},
                    {id::Edit, u"DG_BLKS_EDIT"},
                    {id::Close, u"DG_CLOSE"},
                    {id::Help, u"DG_HELP"}});
    platform::SetButtonCheck(platform::GetDialogItem(dialog, id::ShowBase), CurrentOptions().showBlockBasePoint);
    platform::SetButtonCheck(platform::GetDialogItem(dialog, id::ShowHidden), CurrentOptions().showHiddenBlocks);
    // Must come after SetDialogTexts, because FillList replaces the caption set there with one
    // that includes the count, such as "Blocks  (12)".
    FillList(dialog, s);
}

// Compares against the whole table, not just the listed blocks. Blocks marked as deleted are still
// in it, so their names remain taken, and so does the present name of the block being renamed.
bool NameTaken(KxDbDrawing& drawing, std::u16string_view name)
{
    for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
        if (platform::EqualsIgnoringAsciiCase(block->Name(), name))
            return true;
    return false;
}

void ShowBox(platform::Window* owner, std::u16string text, std::u16string caption, platform::MessageIcon icon)
{
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = std::move(text);
    request.caption = std::move(caption);
    request.icon = icon;
    platform::ShowMessageBox(request);
}

// Needs a current block; OnCommand checks that. The loop hands the same string back to the input
// box, so a refused name can be corrected instead of typed again, and cancelling leaves the block
// as it was.
void Rename(platform::Window* dialog, BlocksState& s)
{
    const std::u16string title = DialogText(u"DG_BLKS_RENAMEBLK");
    std::u16string name = s.current->Name();
    while (InputValueDialog(-1, -1, dialog, title, DialogText(u"DG_BLKS_NEWNAME"), name, kNameCapacity)) {
        if (!NameTaken(s.drawing, name)) {
            s.drawing.Blocks().MakeUniqueName(s.current, name);
            // The new name can change the block's place in the order, so the list is rebuilt;
            // s.current keeps the block selected.
            FillList(dialog, s);
            return;
        }
        ShowBox(dialog, DialogText(u"DG_BLKS_DUPNAME"), title, platform::MessageIcon::Warning);
    }
}

void Delete(platform::Window* dialog, BlocksState& s)
{
    const KxBlockDeletion answer = DeleteBlockDialog(dialog, s.current->Name());
    if (answer == KxBlockDeletion::None)
        return;
    if (answer == KxBlockDeletion::AllUnused) {
        // Blocks deleted before are marked already: only those this deletion marks are counted.
        auto countDeleted = [&s] {
            int count = 0;
            for (KxDbBlock* block = s.drawing.Blocks().FirstBlock(); block; block = block->NextBlock())
                count += block->IsTemporary() ? 1 : 0;
            return count;
        };
        const int before = countDeleted();
        s.drawing.DeleteUnusedObjects(false);
        // Deleted blocks stay in the table with their mark, so the difference is what counts: 3
        // marked before and 5 after reports 2.
        const int deleted = countDeleted() - before;
        ShowBox(dialog, FormatPrintf(DialogText(u"DG_BLKS_NUMDELETED"), {deleted}), GetAppNames().appName,
                platform::MessageIcon::Information);
    } else {
        // A single deletion only marks the block; the object itself remains and pointers to it
        // stay valid.
        s.current->SetTemporary(true);
        s.drawing.MarkModified();
    }
    // Cleared in both cases, as the current block may be among those deleted; FillList then picks
    // the first one listed.
    s.current = nullptr;
    FillList(dialog, s);
}

void OnCommand(platform::Window* dialog, BlocksState& s, int item, std::uint32_t code)
{
    // A reference to the shared options, so both check boxes change settings that last beyond this
    // dialog.
    EngineOptions& options = CurrentOptions();
    switch (item) {
    case id::List:
        if (code == platform::notify::ListSelChange)
            ShowDetails(dialog, s, true);
        break;
    case id::ShowBase:
        options.showBlockBasePoint = !options.showBlockBasePoint;
        platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
        break;
    case id::ShowHidden:
        options.showHiddenBlocks = !options.showHiddenBlocks;
        // A hidden block is about to drop out of the list. If it stayed current, no row would be
        // selected while the buttons still acted on it.
        if (!options.showHiddenBlocks && s.current && !IsOfferedBlock(*s.current, false))
            s.current = nullptr;
        FillList(dialog, s);
        break;
    case id::Rename:
        if (s.current)
            Rename(dialog, s);
        break;
    case id::Delete:
        if (s.current)
            Delete(dialog, s);
        break;
    case id::Add:
        // The comment is saved first because s.current may change to an added block and FillList
        // overwrites the field.
        StoreComment(dialog, s);
        if (KxDbBlock* added = AddBlocksFromFileDialog(dialog, s.drawing))
            s.current = added;
        // Runs before the list is refilled, since ShowDetails shows useCount and decides from it
        // whether Delete is enabled.
        s.drawing.MarkUsedObjects();
        FillList(dialog, s);
        break;
    case id::Edit:
        StoreComment(dialog, s);
        platform::EndDialog(dialog, kBlocksEdit);
        break;
    case id::Insert:
        if (s.current)
            platform::EndDialog(dialog, kBlocksInsert);
        break;
    case id::Close:
        StoreComment(dialog, s);
        platform::EndDialog(dialog, kBlocksClosed);
        break;
    case platform::kIdCancel:
        // Unlike Close, this drops what was typed in the comment field since the last store;
        // comments stored earlier remain.
        platform::EndDialog(dialog, kBlocksClosed);
        break;
    default:
        break;
    }
}

void PaintPreview(const platform::DrawItemInfo& item, BlocksState& s)
{
    // An empty drawing area would keep old pixels, so it is filled with plain grey when there is
    // no view or no block to show.
    if (!s.preview || !s.preview->Block()) {
        item.canvas->FillRect(item.rect, platform::Brush::SolidColor(0x808080));
        return;
    }
    KxViewState& state = s.preview->State();
    // Copied at each paint, which is why toggling the option needs no more than an invalidated
    // preview.
    state.showBlockBasePoint = CurrentOptions().showBlockBasePoint;
    PaintViewPreview(state, item, CurrentOptions().showBlockBasePoint, kPreviewShrink);
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Blocks";
    t.width = 330;
    t.height = 220;
    // These boxes flip their own check mark on a click, so OnCommand flips only the option; the
    // two agree because Init sets the marks from the options.
    const std::uint32_t check = style::TabStop | button_style::AutoCheckBox;
    t.controls = {
        {control_class::Static, u"Name", id::NameLabel, 7, 7, 120, 10, 0},
        {control_class::ListBox, u"", id::List, 7, 19, 130, 194,
         style::TabStop | style::VScroll | list_box_style::Notify},
        {control_class::Static, u"View", id::ViewLabel, 143, 7, 90, 10, 0},
        {control_class::Static, u"", id::Preview, 143, 19, 100, 80, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Button, u"Display base point", id::ShowBase, 143, 103, 100, 10, check},
        {control_class::Button, u"Display hidden blocks", id::ShowHidden, 143, 115, 100, 10, check},
        {control_class::Static, u"Objects:", id::ObjectsLabel, 143, 130, 50, 10, 0},
        {control_class::Static, u"", id::Objects, 195, 130, 48, 10, 0},
        {control_class::Static, u"References:", id::ReferencesLabel, 143, 142, 50, 10, 0},
        {control_class::Static, u"", id::References, 195, 142, 48, 10, 0},
        {control_class::Static, u"Comment :", id::CommentLabel, 143, 156, 100, 10, 0},
        {control_class::Edit, u"", id::Comment, 143, 168, 100, 45,
         style::TabStop | style::Border | edit_style::MultiLine | edit_style::AutoVScroll | edit_style::WantReturn},
        {control_class::Button, u"Insert into this drawing", id::Insert, 249, 19, 74, 14, style::TabStop},
        {control_class::Button, u"Rename", id::Rename, 249, 39, 74, 14, style::TabStop},
        {control_class::Button, u"Delete", id::Delete, 249, 57, 74, 14, style::TabStop},
        {control_class::Button, u"Add from other file", id::Add, 249, 75, 74, 14, style::TabStop},
        {control_class::Button, u"Edit", id::Edit, 249, 93, 74, 14, style::TabStop},
        {control_class::Button, u"Close", id::Close, 249, 181, 74, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 249, 199, 74, 14, style::TabStop},
    };
    RegisterDialogTemplate(kBlocksTemplate, t);
}

} // namespace blocks_dialog_detail

int BlocksDialog(KxDbDrawing& drawing, bool browse, platform::Window* parent)
{
    using namespace blocks_dialog_detail;
    RegisterTemplate();
    // Stays in force until the function returns, so it also covers activating the block and
    // removing the view.
    ScopedEventsOff eventsOff;
    BlocksState s{drawing, browse, nullptr, nullptr, {}};
    KxDbBlockTable& blocks = drawing.Blocks();
    KxDbBlock* current = blocks.Current();
    // A current block of another type is not taken over; s.current then starts null and FillList
    // chooses the first listed block.
    s.current = current && current->Type() == kBlockOrdinary ? current : nullptr;
    // Has to precede the dialog, whose reference counts and Delete button depend on useCount.
    drawing.MarkUsedObjects();
    KxDbViewTable& views = drawing.Views();
    s.preview = views.Add(kPreviewViewName, s.current);
    if (s.preview) {
        s.preview->State().gridOn = false;
        s.preview->State().showLineweights = false;
    }
    const std::intptr_t result = RunPreviewDialog(
        parent,
        {kBlocksTemplate, id::Preview, kBlocksClosed, s.guard, [&s](platform::Window* dialog) { Init(dialog, s); },
         [&s](const platform::DrawItemInfo& item) { PaintPreview(item, s); },
         [&s](platform::Window* d, int item, std::uint32_t code) { OnCommand(d, s, item, code); }});
    // Applies whatever the result, so even cancelling makes the last chosen block the active one.
    // The false excludes hidden blocks, including when the list was showing them.
    if (s.current && IsOfferedBlock(*s.current, false))
        blocks.SetActive(s.current);
    // The temporary view must not outlive the dialog, or it would remain among the drawing's
    // views.
    if (s.preview)
        views.Remove(s.preview);
    if (parent)
        platform::InvalidateRect(parent, nullptr, true);
    return int(result);
}

} // namespace kx
