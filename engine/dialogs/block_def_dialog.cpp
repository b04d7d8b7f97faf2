/*
 * Runs the modal dialog that gathers what is needed to make or redefine a block and returns how
 * the user left it. Init fills the controls from the caller's request, and the command handler
 * writes back into that same request, so a caller can pass it again after a point pick or an
 * object selection and find the fields as they were. ReadFields has to run before Acceptable,
 * which judges the request and not the controls. The drawing may be null: the name list is then
 * empty and no existing block is found.
 */
#include "dialogs/block_def_dialog.h"

#include "database/block.h"
#include "database/block_choice.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "dialogs/view_preview.h"
#include "display/selection_previews.h"
#include "entities/block_making.h"
#include "foundation/app_name.h"
#include "foundation/dialog_item_format.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "platform/core/ascii_case.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace block_def_dialog_detail {

namespace id = block_def_dialog_id;

constexpr int kPointChars = 13;
constexpr int kHelpTopic = 28;
constexpr double kPreviewShrink = 0.97;

// EngineArea looks this up by its type, so the position outlives one call and belongs to this
// dialog alone.
struct BlockDefPlace {
    DialogScreenPosition position;
};

// Lives for one CreateBlockDialog call and refers to the caller's source and request, so edits
// reach the request at once and Cancelled does not undo them. The selected count is taken before
// the dialog opens and stays valid, because choosing objects closes the dialog first.
struct BlockDefState {
    KxDbBlock& source;
    KxDbDrawing* drawing;
    KxBlockDefRequest& request;
    int selected = 0;
    KxViewState preview;
    DialogUpdateGuard guard;
};

std::u16string Quoted(std::u16string_view name)
{
    return u"\"" + std::u16string(name) + u"\"";
}

// Returns the first block whose name matches with ASCII case ignored, so "door" finds "DOOR",
// while letters outside ASCII must match exactly. It walks the whole table without the
// IsOfferedBlock filter, so a typed name can hit a block that the list leaves out.
KxDbBlock* BlockNamed(KxDbDrawing* drawing, std::u16string_view name)
{
    if (!drawing)
        return nullptr;
    for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
        if (platform::EqualsIgnoringAsciiCase(block->Name(), name))
            return block;
    return nullptr;
}

// The fields carry four decimals and ReadFields takes the point back from them: 1.23456 is shown
// as 1.2346 and returns to the request as 1.2346, even when the user leaves the field alone.
void ShowBasePoint(platform::Window* dialog, const CGePoint3& point)
{
    for (auto [item, value] : {std::pair{id::X, point.x}, {id::Y, point.y}, {id::Z, point.z}})
        SetDlgItemFormat(dialog, item, u"%.4f", {value});
}

// Sets all three buttons on each call, since they do not clear one another. A mode that is neither
// kConvert nor kDelete shows as Retain.
void ShowObjectsMode(platform::Window* dialog, int mode)
{
    const int checked = mode == KxBlockDefRequest::kConvert ? id::Convert
        : mode == KxBlockDefRequest::kDelete                ? id::Delete
                                                            : id::Retain;
    for (int item : {id::Retain, id::Convert, id::Delete})
        platform::SetButtonCheck(platform::GetDialogItem(dialog, item), item == checked ? 1 : 0);
}

void Init(platform::Window* dialog, BlockDefState& s)
{
    SetDialogIcons(dialog);
    // Held until Init returns, because filling the controls can raise the same notifications as a
    // user's edit; RouteCloseAndCommand is given this same guard.
    DialogUpdateGuard::Hold hold(s.guard);
    platform::Window* names = platform::GetDialogItem(dialog, id::Name);
    if (s.drawing)
        for (KxDbBlock* block = s.drawing->Blocks().FirstBlock(); block; block = block->NextBlock())
            if (IsOfferedBlock(*block, false)) {
                // The combo box sorts its entries, so the position has to come from
                // ComboAddString; a running counter would attach the id to the wrong entry.
                const int index = platform::ComboAddString(names, block->Name());
                platform::ComboSetItemData(names, index, std::uintptr_t(block->id));
            }
    platform::ComboSetCurSel(names, 0);
    ShowBasePoint(dialog, s.request.basePoint);
    platform::SetDialogItemText(dialog, id::Description, s.request.description);
    if (s.selected == 0)
        platform::SetDialogItemText(dialog, id::Count, DialogText(u"DG_BLK_NSEL0"));
    else
        SetDlgItemFormat(dialog, id::Count, DialogText(u"DG_BLK_NSEL"), {s.selected});
    ShowObjectsMode(dialog, s.request.objectsMode);
    // Must follow ComboSetCurSel, which would otherwise leave the first list entry's name in the
    // edit part in place of the requested one.
    platform::SetWindowText(platform::ComboEditWindow(names), s.request.name);
    SetDialogTexts(dialog, u"DG_CREBLOCK",
                   {{id::NameLabel, u"DG_BLK_NAME"},
                    {id::BaseGroup, u"DG_BLK_BASEPNT"},
                    {id::PickPoint, u"DG_BLK_PICKBASE"},
                    {id::ObjectsGroup, u"DG_BLK_OBJECTS"},
                    {id::SelectObjects, u"DG_BLK_SELECT"},
                    {id::Retain, u"DG_BLK_RETAIN"},
                    {id::Convert, u"DG_BLK_CONVERT"},
                    {id::Delete, u"DG_BLK_DELETE"},
                    {id::PreviewGroup, u"DG_BLK_PREVIEW"},
                    {id::DescriptionLabel, u"DG_BLK_DESCR"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// A name chosen from the list: that block is the one redefined, and with nothing selected its base
// point is the one offered.
void TakeChosenName(platform::Window* dialog, BlockDefState& s)
{
    platform::Window* names = platform::GetDialogItem(dialog, id::Name);
    const int index = platform::ComboGetCurSel(names);
    if (index < 0)
        return;
    // Uses the text of the chosen entry and not the edit part, so the result does not depend on
    // whether the edit part has been updated yet.
    KxDbBlock* block = BlockNamed(s.drawing, platform::ComboGetText(names, index));
    if (!block)
        return;
    s.request.block = block;
    DialogUpdateGuard::Hold hold(s.guard);
    platform::SetDialogItemText(dialog, id::Description, block->Description());
    // With objects selected, the base point already entered belongs to them and is kept; only the
    // description is replaced.
    if (s.selected == 0) {
        s.request.basePoint = CGePoint3{block->BaseX(), block->BaseY(), block->BaseZ()};
        ShowBasePoint(dialog, s.request.basePoint);
    }
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Preview), nullptr, true);
}

// Copies the controls into the request, for OK as well as for the two buttons that leave to work
// in the drawing.
void ReadFields(platform::Window* dialog, BlockDefState& s)
{
    s.request.basePoint =
        CGePoint3{ReadDialogNumber(dialog, id::X, kPointChars), ReadDialogNumber(dialog, id::Y, kPointChars),
                  ReadDialogNumber(dialog, id::Z, kPointChars)};
    GetDlgItemFormat(s.request.description, int(KxBlockDefRequest::kMaxDescription), dialog, id::Description);
    GetDlgItemFormat(s.request.name, int(KxBlockDefRequest::kMaxName), dialog, id::Name);
    // Looked up again from the final text, because the name may have been edited after a list
    // choice: picking "DOOR" and typing on to "DOOR2" gives null unless a block "DOOR2" exists.
    s.request.block = BlockNamed(s.drawing, s.request.name);
}

platform::MessageAnswer Ask(platform::Window* dialog, std::u16string text, platform::MessageButtons buttons)
{
    platform::MessageBoxRequest request;
    request.owner = dialog;
    request.text = std::move(text);
    request.caption = GetAppNames().appName;
    request.icon = platform::MessageIcon::Warning;
    request.buttons = buttons;
    return platform::ShowMessageBox(request);
}

// What OK may close with: a name, a selection, and a block redefined only when the user agrees and
// the selection does not insert it.
bool Acceptable(platform::Window* dialog, BlockDefState& s)
{
    const std::u16string name = Quoted(s.request.name);
    if (s.request.name.empty()) {
        Ask(dialog, DialogText(u"BLK_NONAME"), platform::MessageButtons::Ok);
        return false;
    }
    if (s.selected == 0) {
        Ask(dialog, FormatPrintf(DialogText(u"BLK_NOTHING"), {name}), platform::MessageButtons::Ok);
        return false;
    }
    // A name not in use needs no more checks: there is nothing to overwrite, and no existing
    // definition that the selection could insert.
    if (!s.request.block)
        return true;
    if (Ask(dialog, FormatPrintf(DialogText(u"BLK_EXIST"), {name}), platform::MessageButtons::YesNo) !=
        platform::MessageAnswer::Yes)
        return false;
    // A block whose new contents insert the block itself would nest without end. This is tested
    // after the question, so a Yes can still be followed by a refusal.
    if (SelectionHasBlockRef(s.source, s.request.name)) {
        Ask(dialog, FormatPrintf(DialogText(u"BLK_SELFREF"), {name}), platform::MessageButtons::Ok);
        return false;
    }
    return true;
}

void OnCommand(platform::Window* dialog, BlockDefState& s, int item, std::uint32_t code)
{
    switch (item) {
    case id::Name:
        if (code == platform::notify::ComboSelChange)
            TakeChosenName(dialog, s);
        break;
    case id::Retain:
    case id::Convert:
    case id::Delete:
        // Relies on the three ids being consecutive and in the order of the mode values: 107 - 107
        // = 0 for Retain, 108 - 107 = 1 for Convert, 109 - 107 = 2 for Delete.
        s.request.objectsMode = item - id::Retain;
        ShowObjectsMode(dialog, s.request.objectsMode);
        break;
    case id::PickPoint:
    case id::SelectObjects:
        // Saves the fields without calling Acceptable, so the user can go off to pick a point or
        // objects while the name is still empty.
        ReadFields(dialog, s);
        platform::EndDialog(dialog,
                            int(item == id::PickPoint ? KxBlockDefAnswer::PickPoint : KxBlockDefAnswer::SelectObjects));
        break;
    case platform::kIdOk:
        ReadFields(dialog, s);
        if (Acceptable(dialog, s))
            platform::EndDialog(dialog, int(KxBlockDefAnswer::Confirmed));
        break;
    default:
        HandleCancelAndHelp(dialog, item, int(KxBlockDefAnswer::Cancelled), s.drawing, kHelpTopic);
        break;
    }
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Block Definition";
    t.width = 300;
    t.height = 214;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    // Plain radio buttons do not change their own check mark when clicked; ShowObjectsMode does it
    // from OnCommand.
    const std::uint32_t radio = style::TabStop | button_style::RadioButton;
    // The captions serve until Init replaces them with the DialogText entries; X:, Y: and Z: are
    // not in that table and stay as written here.
    t.controls = {
        {control_class::Static, u"Name:", id::NameLabel, 7, 9, 30, 10, 0},
        {control_class::ComboBox, u"", id::Name, 40, 7, 253, 120,
         style::TabStop | style::VScroll | combo_style::DropDown | combo_style::Sort},
        {control_class::Button, u"Base point", id::BaseGroup, 7, 24, 140, 76, button_style::GroupBox},
        {control_class::Button, u"Pick point", id::PickPoint, 14, 36, 70, 14, style::TabStop},
        {control_class::Static, u"X:", id::XLabel, 14, 54, 12, 10, 0},
        {control_class::Edit, u"", id::X, 28, 52, 112, 12, edit},
        {control_class::Static, u"Y:", id::YLabel, 14, 68, 12, 10, 0},
        {control_class::Edit, u"", id::Y, 28, 66, 112, 12, edit},
        {control_class::Static, u"Z:", id::ZLabel, 14, 82, 12, 10, 0},
        {control_class::Edit, u"", id::Z, 28, 80, 112, 12, edit},
        {control_class::Button, u"Objects", id::ObjectsGroup, 153, 24, 140, 76, button_style::GroupBox},
        {control_class::Button, u"Select objects", id::SelectObjects, 160, 36, 70, 14, style::TabStop},
        {control_class::Button, u"Retain", id::Retain, 160, 54, 120, 10, radio},
        {control_class::Button, u"Convert to block", id::Convert, 160, 66, 120, 10, radio},
        {control_class::Button, u"Delete", id::Delete, 160, 78, 120, 10, radio},
        {control_class::Static, u"", id::Count, 160, 89, 126, 10, 0},
        {control_class::Button, u"Preview", id::PreviewGroup, 7, 104, 100, 84, button_style::GroupBox},
        {control_class::Static, u"", id::Preview, 13, 116, 88, 66, static_style::OwnerDraw | static_style::Sunken},
        {control_class::Static, u"Description:", id::DescriptionLabel, 114, 106, 100, 10, 0},
        {control_class::Edit, u"", id::Description, 114, 118, 179, 70,
         style::TabStop | style::Border | style::VScroll | edit_style::MultiLine | edit_style::AutoVScroll |
             edit_style::WantReturn},
        {control_class::Button, u"OK", kIdOk, 133, 194, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 188, 194, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 243, 194, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kBlockDefTemplate, t);
}

} // namespace block_def_dialog_detail

// DialogBox returns only once the dialog has ended, which is why the handler may capture the local
// state by reference.
KxBlockDefAnswer CreateBlockDialog(KxDbBlock& source, KxDbDrawing* drawing, platform::Window* parent,
                                   KxBlockDefRequest& request)
{
    using namespace block_def_dialog_detail;
    RegisterTemplate();
    request.block = nullptr;
    BlockDefState s{source, drawing, request, source.Selection().Count(), KxViewState(drawing, nullptr), {}};
    s.preview.gridOn = false;
    s.preview.showLineweights = false;
    // Built once before the dialog opens, as the selection cannot change while it is up; later
    // paints reuse this view state.
    BuildBlockPreview(s.preview, source);
    KeptDialogPosition place(EngineArea<BlockDefPlace>().position);
    const std::intptr_t result = platform::DialogBox(
        kBlockDefTemplate, parent,
        [&](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                place.Place(dialog);
                Init(dialog, s);
                return 1;
            case platform::Message::Move:
                place.Track(dialog, kind);
                return 0;
            case platform::Message::DrawItem:
                // For DrawItem, w holds the control's id and l points to the drawing data; only
                // the preview is painted here.
                if (int(w) != id::Preview)
                    return 0;
                PaintViewPreview(s.preview, *reinterpret_cast<const platform::DrawItemInfo*>(l), false, kPreviewShrink);
                return 1;
            default:
                return RouteCloseAndCommand(
                           dialog, kind, w, s.guard, int(KxBlockDefAnswer::Cancelled),
                           [&s](platform::Window* d, int item, std::uint32_t code) { OnCommand(d, s, item, code); })
                    ? 1
                    : 0;
            }
        });
    // A result outside the answer range, such as a negative one from a dialog that could not open,
    // counts as Cancelled. The test needs Confirmed, PickPoint and Cancelled to stay between 0 and
    // SelectObjects.
    return result >= 0 && result <= int(KxBlockDefAnswer::SelectObjects) ? KxBlockDefAnswer(result)
                                                                         : KxBlockDefAnswer::Cancelled;
}

} // namespace kx
