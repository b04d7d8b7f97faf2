/*
 * Lets the user pick a block and set where, how large and how turned it is to be inserted. The
 * dialog works directly on the caller's reference, the drawing's current block and the shared
 * BlockInsertion options, not on copies. A chosen block and a ticked box take effect at once,
 * while the numeric fields are read only by Apply on OK. InsertBlockDialog therefore records the
 * starting values before the dialog opens, and Restore puts them back when it ends any other way.
 */
#include "dialogs/insert_block_dialog.h"

#include "commands/block_insertion.h"
#include "database/block.h"
#include "database/block_choice.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "dialogs/blocks_dialog.h"
#include "dialogs/dialog_conventions.h"
#include "entities/block_ref.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "foundation/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

namespace kx {

namespace insert_block_dialog_detail {

namespace id = insert_block_id;

constexpr int kDecimals = 6;
// The most characters read from a number field; the angle field has its own, longer limit.
constexpr int kNumberChars = 12;
constexpr int kAngleChars = 62;
constexpr int kHelpTopic = 23;

// What the dialog may change, as it was when it opened.
struct InsertBlockKept {
    KxDbBlock* block;
    CGePoint position;
    double scaleX;
    double scaleY;
    double rotation;
    // A copy by value: BlockInsertion() hands out the live options, which the check boxes change
    // while the dialog is open.
    KxBlockInsertion options;
    // Null when there is no drawing or it has no current block; Restore then leaves the table
    // alone.
    KxDbBlock* current;
};

// What the handlers share during one run. The reference is the caller's own object, so a write
// through it is visible outside before OK; the drawing may be null.
struct InsertBlockState {
    KxDbDrawing* drawing;
    KxDbBlockRef& reference;
    DialogUpdateGuard guard;
};

// Gives the live flag behind a check box, so the same call serves to show it and to flip it. An id
// without a case falls to explode, so a new check box needs a case of its own.
bool& OptionOf(int item)
{
    KxBlockInsertion& options = BlockInsertion();
    switch (item) {
    case id::PointOnScreen:
        return options.askPoint;
    case id::ScaleOnScreen:
        return options.askScale;
    case id::AngleOnScreen:
        return options.askAngle;
    case id::Uniform:
        return options.uniformScale;
    default:
        return options.explode;
    }
}

// The check boxes ShowFields ticks from the options.
constexpr int kOptionItems[] = {id::PointOnScreen, id::ScaleOnScreen, id::AngleOnScreen, id::Uniform, id::Explode};

void Enable(platform::Window* dialog, int item, bool on)
{
    platform::EnableWindow(platform::GetDialogItem(dialog, item), on);
}

// A value to be asked for on screen has its fields greyed here. ScaleY needs two conditions: with
// askScale off and uniformScale on, ScaleX can be edited and ScaleY cannot. Only the enabling
// changes; the texts stay.
void RefreshEnabling(platform::Window* dialog)
{
    const KxBlockInsertion& options = BlockInsertion();
    for (int item : {id::X, id::Y, id::Z})
        Enable(dialog, item, !options.askPoint);
    Enable(dialog, id::Angle, !options.askAngle);
    Enable(dialog, id::ScaleX, !options.askScale);
    Enable(dialog, id::Uniform, !options.askScale);
    Enable(dialog, id::ScaleY, !options.askScale && !options.uniformScale);
}

// Takes no hold itself, so the caller must be holding the guard.
void ShowScales(platform::Window* dialog, const KxDbBlockRef& reference)
{
    platform::SetDialogItemText(dialog, id::ScaleX, FormatReal(reference.scaleX, kDecimals));
    platform::SetDialogItemText(dialog, id::ScaleY, FormatReal(reference.scaleY, kDecimals));
}

// Rewrites the fields from the reference and the ticks from the options, so text typed but not yet
// taken by Apply is replaced.
void ShowFields(platform::Window* dialog, InsertBlockState& s)
{
    DialogUpdateGuard::Hold hold(s.guard);
    const KxDbBlockRef& reference = s.reference;
    platform::SetDialogItemText(dialog, id::X, FormatReal(reference.position.x, kDecimals));
    platform::SetDialogItemText(dialog, id::Y, FormatReal(reference.position.y, kDecimals));
    platform::SetDialogItemText(dialog, id::Z, FormatReal(reference.Z(), kDecimals));
    ShowScales(dialog, reference);
    platform::SetDialogItemText(dialog, id::Angle,
                                FormatAngle(kAngleUnitOfDrawing, s.drawing, true, reference.rotation));
    for (int item : kOptionItems)
        platform::SetButtonCheck(platform::GetDialogItem(dialog, item), OptionOf(item) ? 1 : 0);
}

// The list's block becomes the reference's and, when it may be inserted, the table's current one.
void TakeChosenBlock(platform::Window* dialog, InsertBlockState& s)
{
    if (!s.drawing)
        return;
    platform::Window* names = platform::GetDialogItem(dialog, id::Name);
    const int index = platform::ComboGetCurSel(names);
    // No selection, as with an empty list, leaves the reference and the table as they are.
    if (index < 0)
        return;
    KxDbBlockTable& blocks = s.drawing->Blocks();
    // The list sorts its names, so an index in it says nothing about a place in the table. The
    // block is found by the id FillList stored with the item.
    for (KxDbBlock* block = blocks.FirstBlock(); block; block = block->NextBlock())
        if (block->id == platform::ComboGetItemData(names, index)) {
            s.reference.SetBlock(block);
            // FillList passes the showHiddenBlocks option where this passes false: a block listed
            // only because of that option goes into the reference but does not become current.
            if (IsOfferedBlock(*block, false))
                blocks.SetActive(block);
            return;
        }
}

void FillList(platform::Window* dialog, InsertBlockState& s)
{
    DialogUpdateGuard::Hold hold(s.guard);
    platform::Window* names = platform::GetDialogItem(dialog, id::Name);
    // Emptied first because the list is filled again after the blocks dialog, and the names would
    // otherwise appear twice.
    platform::ComboResetContent(names);
    if (s.drawing)
        for (KxDbBlock* block = s.drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
            if (IsOfferedBlock(*block, CurrentOptions().showHiddenBlocks)) {
                // In a sorted list the new name can land anywhere, so the id is attached at the
                // index the call returns, not at a running count.
                const int index = platform::ComboAddString(names, block->Name());
                platform::ComboSetItemData(names, index, std::uintptr_t(block->id));
            }
    const KxDbBlock* inserted = s.reference.InsertedBlock();
    const int found = inserted ? platform::ComboFindString(names, -1, inserted->Name(), false) : -1;
    // When the reference has no block, or its block is not listed, the first entry is selected.
    // The reference does not follow by itself, which is why the callers run TakeChosenBlock
    // afterwards.
    platform::ComboSetCurSel(names, found >= 0 ? found : 0);
}

void Init(platform::Window* dialog, InsertBlockState& s)
{
    CentreDialogOnScreen(dialog);
    SetDialogIcons(dialog);
    FillList(dialog, s);
    ShowFields(dialog, s);
    // Selecting an entry from code raises no ComboSelChange, so the entry FillList selected is
    // taken explicitly; otherwise the list could show one block while the reference holds another.
    TakeChosenBlock(dialog, s);
    RefreshEnabling(dialog);
    SetDialogTexts(dialog, u"DG_INSBLOCK",
                   {{id::NameLabel, u"DG_INS_NAME"},
                    {id::Browse, u"DG_INS_BROWSE"},
                    {id::PointGroup, u"DG_INS_INSPNT"},
                    {id::PointOnScreen, u"DG_INS_ONSCR"},
                    {id::ScaleGroup, u"DG_INS_SCALE"},
                    {id::ScaleOnScreen, u"DG_INS_ONSCR"},
                    {id::Uniform, u"DG_INS_UNISCALE"},
                    {id::AngleGroup, u"DG_INS_ROT"},
                    {id::AngleOnScreen, u"DG_INS_ONSCR"},
                    {id::AngleLabel, u"DG_INS_ANGLE"},
                    {id::Explode, u"DG_INS_EXPLODE"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// The fields are taken whether or not they are enabled.
void Apply(platform::Window* dialog, InsertBlockState& s)
{
    KxDbBlockRef& reference = s.reference;
    reference.SetPosition(
        CGePoint(ReadDialogNumber(dialog, id::X, kNumberChars), ReadDialogNumber(dialog, id::Y, kNumberChars)));
    reference.SetZ(ReadDialogNumber(dialog, id::Z, kNumberChars));
    const double scaleX = ReadDialogNumber(dialog, id::ScaleX, kNumberChars);
    // With uniform scale on, ScaleX serves both axes and the ScaleY text is not read: fields of 2
    // and 3 give SetScale(2), and with it off SetScaleXY(2, 3).
    if (BlockInsertion().uniformScale)
        reference.SetScale(scaleX);
    else
        reference.SetScaleXY(scaleX, ReadDialogNumber(dialog, id::ScaleY, kNumberChars));
    std::u16string angleText;
    GetDlgItemFormat(angleText, kAngleChars, dialog, id::Angle);
    // Text that is not an angle leaves the rotation as it was.
    if (const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, s.drawing, angleText, false))
        reference.SetAngle(*angle);
}

void OnCommand(platform::Window* dialog, InsertBlockState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::Name:
        if (code == platform::notify::ComboSelChange)
            TakeChosenBlock(dialog, s);
        break;
    case id::Browse:
        if (!s.drawing)
            break;
        // The blocks dialog works on the same table, so the list is rebuilt when it returns,
        // however it was closed.
        BlocksDialog(*s.drawing, true, dialog);
        // Done before FillList, which selects the reference's block: this is how the table's
        // current block becomes the selected entry.
        if (KxDbBlock* chosen = s.drawing->Blocks().Current())
            s.reference.SetBlock(chosen);
        FillList(dialog, s);
        ShowFields(dialog, s);
        TakeChosenBlock(dialog, s);
        break;
    case id::PointOnScreen:
    case id::ScaleOnScreen:
    case id::AngleOnScreen:
    case id::Explode:
        // The box is an AutoCheckBox and flips its own tick, so only the flag is flipped here. The
        // two stay in step because ShowFields set the tick from the flag.
        OptionOf(item) = !OptionOf(item);
        RefreshEnabling(dialog);
        break;
    case id::Uniform:
        OptionOf(item) = !OptionOf(item);
        // Turning uniform on brings the stored scales together at once: 2 by 3 becomes 2 by 2, and
        // both fields show it. Turning it off changes no scale and only frees ScaleY again.
        if (OptionOf(item)) {
            s.reference.SetScale(s.reference.scaleX);
            // Keeps the two writes from coming back as commands.
            DialogUpdateGuard::Hold hold(s.guard);
            ShowScales(dialog, s.reference);
        }
        RefreshEnabling(dialog);
        break;
    case platform::kIdOk:
        // The fields have to be read before the dialog ends.
        Apply(dialog, s);
        platform::EndDialog(dialog, platform::kIdOk);
        break;
    default:
        // Cancelling undoes nothing at this point; InsertBlockDialog restores once DialogBox has
        // returned, so other ways of closing get the same treatment.
        HandleCancelAndHelp(dialog, item, platform::kIdCancel, s.drawing, kHelpTopic);
        break;
    }
}

// Puts back what the dialog may have changed. Z is not among the kept values: in this dialog only
// Apply sets it, and Apply runs only on the way to OK.
void Restore(const InsertBlockKept& kept, KxDbBlockRef& reference, KxDbDrawing* drawing)
{
    if (kept.block)
        reference.SetBlock(kept.block);
    reference.position = kept.position;
    reference.scaleX = kept.scaleX;
    reference.scaleY = kept.scaleY;
    reference.rotation = kept.rotation;
    BlockInsertion() = kept.options;
    // The same test as in TakeChosenBlock, so a block that may not be offered is not made current
    // here either.
    if (drawing && kept.current && IsOfferedBlock(*kept.current, false))
        drawing->Blocks().SetActive(kept.current);
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Insert Block";
    t.width = 310;
    t.height = 150;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t check = style::TabStop | button_style::AutoCheckBox;
    // The name list has the Sort style, which is why entries are tied to blocks by item data and
    // not by position. The axis labels keep the texts given here, as Init sets none for them.
    t.controls = {
        {control_class::Static, u"Name:", id::NameLabel, 7, 9, 30, 10, 0},
        {control_class::ComboBox, u"", id::Name, 40, 7, 180, 120,
         style::TabStop | style::VScroll | combo_style::DropDownList | combo_style::Sort},
        {control_class::Button, u"Blocks...", id::Browse, 228, 6, 75, 14, style::TabStop},
        {control_class::Button, u"Insertion point", id::PointGroup, 7, 26, 96, 80, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::PointOnScreen, 13, 38, 86, 10, check},
        {control_class::Static, u"X:", id::XLabel, 13, 54, 12, 10, 0},
        {control_class::Edit, u"", id::X, 27, 52, 70, 12, edit},
        {control_class::Static, u"Y:", id::YLabel, 13, 70, 12, 10, 0},
        {control_class::Edit, u"", id::Y, 27, 68, 70, 12, edit},
        {control_class::Static, u"Z:", id::ZLabel, 13, 86, 12, 10, 0},
        {control_class::Edit, u"", id::Z, 27, 84, 70, 12, edit},
        {control_class::Button, u"Scale", id::ScaleGroup, 107, 26, 96, 80, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::ScaleOnScreen, 113, 38, 86, 10, check},
        {control_class::Static, u"X:", id::ScaleXLabel, 113, 54, 12, 10, 0},
        {control_class::Edit, u"", id::ScaleX, 127, 52, 70, 12, edit},
        {control_class::Static, u"Y:", id::ScaleYLabel, 113, 70, 12, 10, 0},
        {control_class::Edit, u"", id::ScaleY, 127, 68, 70, 12, edit},
        {control_class::Button, u"Uniform scale", id::Uniform, 113, 88, 86, 10, check},
        {control_class::Button, u"Rotation", id::AngleGroup, 207, 26, 96, 80, button_style::GroupBox},
        {control_class::Button, u"Specify on-screen", id::AngleOnScreen, 213, 38, 86, 10, check},
        {control_class::Static, u"Angle:", id::AngleLabel, 213, 54, 30, 10, 0},
        {control_class::Edit, u"", id::Angle, 245, 52, 52, 12, edit},
        {control_class::Button, u"Explode", id::Explode, 7, 112, 96, 10, check},
        {control_class::Button, u"OK", kIdOk, 143, 130, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 198, 130, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 253, 130, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kInsertBlockTemplate, t);
}

} // namespace insert_block_dialog_detail

bool InsertBlockDialog(KxDbDrawing* drawing, KxDbBlockRef& reference, platform::Window* parent)
{
    using namespace insert_block_dialog_detail;
    RegisterTemplate();
    // Must be taken before DialogBox: Init already calls TakeChosenBlock, which can change the
    // reference's block and the table's current one before the user touches anything.
    const InsertBlockKept kept{reference.InsertedBlock(),
                               reference.position,
                               reference.scaleX,
                               reference.scaleY,
                               reference.rotation,
                               BlockInsertion(),
                               drawing ? drawing->Blocks().Current() : nullptr};
    InsertBlockState s{drawing, reference, {}};
    const std::intptr_t result = platform::DialogBox(
        kInsertBlockTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                Init(dialog, s);
                return 1;
            default:
                // Closing and commands share one route, which is given the guard that FillList and
                // ShowFields hold and kIdCancel as the result for closing.
                return RouteCloseAndCommand(
                           dialog, kind, w, s.guard, platform::kIdCancel,
                           [&s](platform::Window* d, int item, std::uint32_t code) { OnCommand(d, s, item, code); })
                    ? 1
                    : 0;
            }
        });
    // After OK the reference and the options already hold the final values, so there is nothing to
    // copy out. Any other result goes on to Restore.
    if (result == platform::kIdOk)
        return true;
    Restore(kept, reference, drawing);
    return false;
}

} // namespace kx
