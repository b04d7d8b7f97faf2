// The property window's editors: an edit box or a drop-down list laid over the value cell, the
// question and colour editors opened from a row, and the commit of a value back to the drawing.
// While an in-place editor is open a keyboard hook hands the navigation keys back to the window.
#include "dialogs/prop_window.h"

#include "commands/view_tabs.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/prop_desc.h"
#include "database/view.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/select_hatch_pattern_dialog.h"
#include "dialogs/text_input_dialog.h"
#include "entities/hatch.h"
#include "foundation/app_name.h"
#include "foundation/color_value.h"
#include "foundation/colour_choice.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "foundation/property_ids.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"

namespace kx {

namespace prop_window_editors_detail {

// Window height of the drop-down editor, used in place of the row height so that the list has room
// to open.
constexpr int kListOpenHeight = 300;
// Longest text taken from the edit box, in UTF-16 units. EndEdit cuts to it when reading the box;
// the box itself is given no limit here.
constexpr size_t kMaxEditText = 499;
// A commit to this row also renames the current tab of the drawing window's tab bar.
constexpr int32_t kViewNameRow = 31;

// One in-place editor in the whole process: the hook, the window it serves and its key count.
struct EditHook {
    // Zero means that no hook is installed.
    std::uintptr_t handle = 0;
    KxPropWindow* window = nullptr;
    // Key events seen since the hook was installed, the first one included.
    int events = 0;
};

// Callers get a reference to the one shared state, which lets the captureless hook function reach
// it.
EditHook& Hook()
{
    return EngineArea<EditHook>();
}

// These two kinds get the multi-line form of the text dialog; the other text kinds get one line.
constexpr int kMTextKind = 122;
constexpr int kLeaderKind = 137;

// The text property that a text row of the kind edits in the text dialog; 0 for other kinds.
int32_t TextRowOfKind(int kindFilter)
{
    // The result depends on the kind chosen in the filter list, not on the row: 123 gives 3482,
    // while an unlisted kind gives 0 and the long-text row opens nothing.
    switch (kindFilter) {
    case 110:
        return 3402;
    case 111:
        return 3432;
    case kMTextKind:
        return 3452;
    case 123:
        return 3482;
    case kLeaderKind:
        return 4503;
    default:
        return 0;
    }
}

// These are the keys OnKeyDown acts on. A key added there must be added here too, or it stays with
// the editor while one is open.
bool IsNavigationKey(uint32_t key)
{
    namespace vk = platform::key;
    return key == vk::Return || key == vk::Up || key == vk::Down || key == vk::Tab || key == vk::Escape;
}

} // namespace prop_window_editors_detail

void InstallPropEditHook(bool on, KxPropWindow* window)
{
    using namespace prop_window_editors_detail;
    EditHook& hook = Hook();
    // The old hook has to go before the state is reset, because the reset loses the handle needed
    // to remove it.
    if (hook.handle)
        platform::RemoveKeyboardHook(hook.handle);
    // The reset also puts the event count back to 0, so each newly opened editor ignores its own
    // first key event.
    hook = EditHook{};
    if (!on)
        return;
    hook.window = window;
    hook.handle = platform::InstallKeyboardHook([](uint32_t, uint32_t key, std::intptr_t) {
        EditHook& state = Hook();
        // Counted before the test, so the first event sees 1 and is let through, and the second
        // sees 2 and can be acted on.
        ++state.events;
        // The first event after opening is the release of the key that opened the editor.
        if (!state.window || !platform::IsWindow(state.window->Editor()) || state.events <= 1 || !IsNavigationKey(key))
            return false;
        // The call can end the edit, which removes this hook and clears the state, so nothing of
        // the state is read after it.
        state.window->HandleMessage(platform::Message::KeyDown, key, 0);
        return true;
    });
}

void ForgetPropEditHook(const KxPropWindow* window)
{
    // The comparison keeps a closing window from removing a hook that serves another one.
    if (prop_window_editors_detail::Hook().window == window)
        InstallPropEditHook(false, nullptr);
}

std::u16string KxPropWindow::GetChoiceCaption(const KxPropRow& row)
{
    // A value outside 0 to 2 gives an empty caption rather than an index beyond the three
    // captions.
    if (row.intValue < 0 || row.intValue > 2)
        return {};
    return row.choiceCaptions[size_t(row.intValue)];
}

int32_t KxPropWindow::NextChoiceValue(const KxPropRow& row)
{
    // An empty third caption marks a two-state row. Such a row goes 0, 1, 0, while one with three
    // captions goes 0, 1, 2, 0; a value above the last also returns to 0.
    const int32_t last = row.choiceCaptions[2].empty() ? 1 : 2;
    return row.intValue >= last ? 0 : row.intValue + 1;
}

std::u16string KxPropWindow::ValueCellText(const KxPropRow& row)
{
    switch (row.kind) {
    case kPropKindText:
    case kPropKindLongText:
        return row.valueText;
    case kPropKindPattern:
        // Only the display says SOLID; the row's own text stays empty, and that empty name is what
        // the pattern dialog starts from.
        return row.valueText.empty() ? u"SOLID" : row.valueText;
    case kPropKindAssociative:
    case kPropKindSwitch:
        return GetChoiceCaption(row);
    case kPropKindColor:
        return FormatPrintf(u"%d, %d, %d",
                            {platform::RedOf(uint32_t(row.intValue)), platform::GreenOf(uint32_t(row.intValue)),
                             platform::BlueOf(uint32_t(row.intValue))});
    case kPropKindTinPointType:
        return std::u16string(GetLangText(u"PROP_CLICKHERE"));
    default:
        return {};
    }
}

void KxPropWindow::RedrawDrawingWindow()
{
    if (KxWindow* window = DrawingWindow())
        window->Redraw();
}

void KxPropWindow::FocusDrawingWindow()
{
    if (KxWindow* window = DrawingWindow())
        platform::SetFocus(window->Hwnd());
}

void KxPropWindow::CommitText(int32_t propertyId, std::u16string_view text)
{
    KxDbDrawing* drawing = Drawing();
    KxDbBlock* block = Block();
    if (!drawing || !block)
        return;
    // The kind filter goes along with the property, so the drawing knows which kind of selected
    // entity the value is meant for.
    drawing->SetPropText(text, *block, kindFilter_, propertyId);
    // The rows are read back after the write, so they show what the drawing now holds rather than
    // what was typed.
    RefreshValues();
    RedrawDrawingWindow();
}

void KxPropWindow::BeginEdit(bool activate)
{
    // A second editor is refused while one is open. Read-only rows are not tested here: the mouse
    // and key handlers do that before calling.
    if (platform::IsWindow(editor_) || currentRow_ < 0 || currentRow_ >= rowCount_)
        return;
    const KxPropRow& row = rows_[size_t(currentRow_)];
    if (row.kind != kPropKindText && row.kind != kPropKindChoice) {
        EditInDialog(row, activate);
        return;
    }
    OpenInPlaceEditor(row);
    if (!editor_)
        return;
    platform::SetWindowFont(editor_, font_);
    platform::ShowWindow(editor_, true);
    platform::UpdateWindow(editor_);
    platform::SetFocus(editor_);
    // The range from 0 to -1 selects the whole text, so typing replaces it.
    if (row.kind == kPropKindText)
        platform::SetEditSelection(editor_, 0, -1);
}

void KxPropWindow::OpenInPlaceEditor(const KxPropRow& row)
{
    using namespace prop_window_editors_detail;
    const int v = valueColumnLeft_;
    // Turns the row's content coordinate into a client one: with y 100 and offset 30, top is 71,
    // the edit box starts at 72 and the list at 70. The editor does not follow later scrolling,
    // which is why OnScroll closes it first.
    const int top = row.y - scrollOffset_ + 1;
    const int right = RightBorder();
    platform::WindowSpec spec;
    spec.parent = hwnd_;
    spec.style = platform::style::Child | platform::style::Visible;
    switch (row.kind) {
    case kPropKindText:
        InstallPropEditHook(true, this);
        spec.className = platform::control_class::Edit;
        spec.style |= platform::edit_style::AutoHScroll;
        spec.text = row.valueText;
        spec.x = v + 1;
        spec.y = top + 1;
        // With the value column at 100 and the right border at 200, the box starts at 101 and is
        // 99 wide, ending on the border.
        spec.width = right - v - 1;
        spec.height = rowHeight_ - 3;
        editor_ = platform::CreateWindow(spec);
        break;
    case kPropKindChoice: {
        InstallPropEditHook(true, this);
        using namespace platform::combo_style;
        spec.className = platform::control_class::ComboBox;
        // Owner drawing makes the list ask this window for item height and painting; HandleMessage
        // answers both by the control id, so the id set below must stay the same there.
        spec.style |= platform::style::VScroll | OwnerDrawFixed | DropDownList;
        spec.x = v;
        spec.y = top - 1;
        spec.width = right - v;
        spec.height = kListOpenHeight;
        spec.id = kInPlaceListId;
        editor_ = platform::CreateWindow(spec);
        if (!editor_)
            break;
        // The first entry is preselected when the row's value is not among its choices.
        int chosen = 0;
        for (size_t i = 0; i < row.choices.size(); ++i) {
            const int item = platform::ComboAddString(editor_, u"");
            // The entry text is empty because the value travels as item data and DrawValue paints
            // it. Going through uint32_t keeps a negative choice intact: -1 is stored as
            // 4294967295 and CommitListChoice turns it back into -1.
            platform::ComboSetItemData(editor_, item, uintptr_t(uint32_t(row.choices[i])));
            if (row.choices[i] == row.intValue)
                chosen = item;
        }
        platform::ComboSetCurSel(editor_, chosen);
        break;
    }
    default:
        break;
    }
}

void KxPropWindow::EditInDialog(const KxPropRow& row, bool activate)
{
    using namespace prop_window_editors_detail;
    switch (row.kind) {
    case kPropKindLongText: {
        // Opened at the first click, as the in-place editors are: a click that opened nothing left
        // the keys the user typed next to the command line.
        const int32_t id = TextRowOfKind(kindFilter_);
        if (id == 0)
            return;
        // The text is cut to the same limit the dialog gets, so the starting text cannot exceed
        // it.
        std::u16string text = row.valueText.substr(0, kMaxValueText);
        const bool multiLine = kindFilter_ == kMTextKind || kindFilter_ == kLeaderKind;
        if (TextInputDialog(kMaxValueText, GetLangText(u"TEXT_EDIT"), text, hwnd_, multiLine))
            CommitText(id, text);
        return;
    }
    case kPropKindPattern: {
        if (!activate)
            return;
        std::u16string name = row.valueText;
        const bool chosen = SelectHatchPatternDialog(hwnd_, Drawing(), name);
        if (chosen)
            CommitText(kxPropHatchName, name);
        // The keyboard goes to the drawing window whether a pattern was chosen or the dialog was
        // cancelled.
        FocusDrawingWindow();
        return;
    }
    // Asks at the first click regardless of activate, since the question itself guards against an
    // accidental change.
    case kPropKindAssociative: {
        platform::MessageBoxRequest question;
        question.owner = hwnd_;
        question.text = GetLangText(u"HAT_DEASSOC");
        question.caption = GetAppNames().appName;
        question.icon = platform::MessageIcon::Warning;
        question.buttons = platform::MessageButtons::YesNo;
        const bool yes = platform::ShowMessageBox(question) == platform::MessageAnswer::Yes;
        FocusDrawingWindow();
        // The new state is sent as a number in text form, as SetPropText takes text for every kind
        // of row.
        if (yes)
            CommitText(row.id, platform::FormatInteger(NextChoiceValue(row)));
        return;
    }
    case kPropKindSwitch:
        if (activate)
            CommitText(row.id, platform::FormatInteger(NextChoiceValue(row)));
        return;
    case kPropKindColor: {
        platform::Color colour = uint32_t(row.intValue);
        // The dialog is placed at the top left of the value cell, in screen coordinates.
        const platform::Point at = platform::ClientToScreen(hwnd_, {valueColumnLeft_, row.y - scrollOffset_ + 1});
        const int32_t id = row.id;
        const bool chosen = ChooseColorDialog(at, hwnd_, colour);
        if (chosen)
            CommitText(id, platform::FormatInteger(int32_t(colour)));
        FocusDrawingWindow();
        return;
    }
    default:
        return;
    }
}

void KxPropWindow::EndEdit(bool commit)
{
    using namespace prop_window_editors_detail;
    // The window may already be gone, as after CommitListChoice has asked it to close; then only
    // the stale pointer is dropped.
    if (!platform::IsWindow(editor_)) {
        editor_ = nullptr;
        return;
    }
    InstallPropEditHook(false, nullptr);
    // Only text rows are written back here. A drop-down commits when its selection changes, so
    // ending it with commit set merely closes it.
    if (commit && currentRow_ >= 0 && currentRow_ < rowCount_ && rows_[size_t(currentRow_)].kind == kPropKindText) {
        KxPropRow& row = rows_[size_t(currentRow_)];
        const std::u16string text = platform::GetWindowText(editor_).substr(0, kMaxEditText);
        if (text != row.valueText) {
            // The row takes the text first and so keeps it even when no drawing is attached.
            SetValueText(row, text);
            if (Drawing()) {
                const int32_t id = row.id;
                CommitText(id, text);
                if (KxWindow* window = DrawingWindow(); window && window->TabBar() && id == kViewNameRow)
                    window->TabBar()->RenameCurrent();
            }
        }
    }
    platform::Window* editor = editor_;
    // Cleared before the window is destroyed, so that a call to EndEdit arriving meanwhile finds
    // no editor and returns.
    editor_ = nullptr;
    // An edit entered with the keys leaves the keyboard in the window (its arrows, Ctrl+Z), not
    // nowhere; one ended by a click elsewhere leaves it where the click put it.
    const bool hadKeyboard = platform::GetFocus() == editor;
    platform::DestroyWindow(editor);
    if (hadKeyboard)
        platform::SetFocus(hwnd_);
}

bool KxPropWindow::PickListColour(int32_t& value)
{
    KxDbDrawing* drawing = Drawing();
    KxWindow* window = DrawingWindow();
    if (!drawing)
        return false;
    uint32_t colour = kColorByBlock;
    KxViewState* view = window && window->View() ? &window->View()->State() : nullptr;
    // A read-only drawing keeps its colours: the dialog hands back its starting colour then.
    if (!ColorDialog(colour, hwnd_, drawing, view, true) || drawing->readOnly)
        return false;
    // A negative position means that the colour is not in the list yet.
    if (ColorListPosition(drawing, colour) < 0 && drawing->ColorList().size() < KxDbDrawing::kMaxColorListSize) {
        drawing->AddColorToList(colour);
        // Rebuilds the rows so they are made from the longer list. This invalidates references
        // into them, so the caller copies what it needs beforehand.
        ShowRows();
    }
    // For the drawing's own row, value keeps the code of the picking entry; the colour itself has
    // already been set on the drawing.
    if (value == kChoicePickDrawingColor) {
        drawing->SetColor(colour);
        return true;
    }
    // A full list without the colour has no position that names it.
    value = ColorListPosition(drawing, colour);
    return value >= 0;
}

void KxPropWindow::CommitListChoice()
{
    if (!platform::IsWindow(editor_) || currentRow_ < 0 || currentRow_ >= rowCount_)
        return;
    const int item = platform::ComboGetCurSel(editor_);
    // No selection counts as value 0.
    int32_t value = item < 0 ? 0 : int32_t(uint32_t(platform::ComboGetItemData(editor_, item)));
    // The id and the rebuild flag are copied now because picking a colour can rebuild the rows.
    const int32_t id = rows_[size_t(currentRow_)].id;
    const bool rebuild = rows_[size_t(currentRow_)].rebuildOnChange;
    const bool picksColour = value == kChoicePickDrawingColor || value == kChoicePickColor;
    // A cancelled colour choice skips the write and the refresh, but the editor is still closed
    // below.
    if (!picksColour || PickListColour(value)) {
        if (KxDbDrawing* drawing = Drawing(); drawing && Block())
            drawing->SetPropText(platform::FormatInteger(value), *Block(), kindFilter_, id);
        if (rebuild)
            ShowRows();
        RefreshValues();
    }
    InstallPropEditHook(false, nullptr);
    // This runs inside a notification from the list itself, so the close is posted and handled
    // after that notification has returned.
    platform::PostMessage(editor_, platform::Message::Close);
    if (KxWindow* window = DrawingWindow(); window && platform::IsWindow(window->Hwnd())) {
        window->Redraw();
        // Focus is moved only when the drawing window does not have it already.
        if (!window->hasFocus) {
            platform::SetFocus(window->Hwnd());
            window->ShowBackBuffer();
        }
    }
}

} // namespace kx
