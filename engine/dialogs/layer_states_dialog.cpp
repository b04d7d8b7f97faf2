/*
 * Runs the modal list of a drawing's layer states. LayerStatesDialog sorts the states and opens
 * the dialog; LayerStatesRun receives its messages, and its commands change the drawing's layer
 * table and then refill the list from it. Rows carry state ids rather than pointers, and the id
 * last chosen lives in LayerStatesMemory beyond the dialog. Renaming puts an edit control over the
 * row and a keyboard hook beside it, and EndRename must take both down before the dialog goes.
 * Only Restore ends the dialog with the OK result.
 */
#include "dialogs/layer_states_dialog.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_states.h"
#include "database/layer_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/kept_dialog_position.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "foundation/printf_text.h"
#include "platform/core/ascii_case.h"
#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace kx {

namespace layer_states_dialog_detail {

namespace id = layer_states_id;

constexpr int kHelpTopic = 9;
constexpr int kLastNumber = 98;

// Kept in the engine's area, so it outlives a single dialog. The state is remembered by id, with 0
// for none, because a pointer would dangle once the state is deleted or the drawing closed.
struct LayerStatesMemory {
    uint64_t chosenId = 0;
    DialogScreenPosition position;
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Layer States Manager";
    t.width = 250;
    t.height = 150;
    // The list is owner-drawn, so its rows appear through DrawItem and PaintRow. The name editor
    // is absent here because BeginRename creates it when needed.
    t.controls = {
        {control_class::ListBox, u"", id::List, 7, 7, 170, 136,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify | list_box_style::OwnerDrawFixed},
        {control_class::Button, u"New", id::New, 186, 7, 57, 14, style::TabStop},
        {control_class::Button, u"Delete", id::Delete, 186, 25, 57, 14, style::TabStop},
        {control_class::Button, u"Rename", id::Rename, 186, 43, 57, 14, style::TabStop},
        {control_class::Button, u"Restore", id::Restore, 186, 61, 57, 14, style::TabStop},
        {control_class::Button, u"Close", id::Close, 186, 111, 57, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 186, 129, 57, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLayerStatesTemplate, t);
}

// "Layer states N" with the first N from 1 that no state has (any case); empty when up to 98 are
// all taken.
std::u16string FreeStateName(const KxDbLayerTable& table)
{
    const std::u16string base = DialogText(u"DG_LAY_STATENAME");
    for (int number = 1; number <= kLastNumber; ++number) {
        const std::u16string name = FormatPrintf(u"%s %d", {base, number});
        bool taken = false;
        // Stops at the first state with this name. The numbers are tried from 1 each time, so gaps
        // are filled: with 1 and 3 taken the result ends in 2.
        for (const KxLayStates* state = table.FirstLayerState(); state && !taken;
             state = static_cast<const KxLayStates*>(state->Next()))
            taken = platform::EqualsIgnoringAsciiCase(state->Name(), name);
        if (!taken)
            return name;
    }
    return {};
}

// One showing of the dialog. It refers to the drawing and the memory without owning them, so both
// must outlive it.
class LayerStatesRun {
public:
    LayerStatesRun(KxDbDrawing& drawing, LayerStatesMemory& memory)
        : drawing_(drawing),
          memory_(memory),
          place_(memory.position)
    {
    }
    // The hook's callback captures this object, so a hook left by an unfinished rename has to go
    // before the object does.
    ~LayerStatesRun()
    {
        if (editor_)
            platform::RemoveKeyboardHook(hook_);
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            // Must come before Fill and the text setup, since List() finds its control through
            // this pointer.
            dialog_ = dialog;
            place_.Place(dialog);
            SetDialogIcons(dialog);
            Fill();
            SetDialogTexts(dialog, u"DG_LAYSTATMAN",
                           {{id::New, u"DG_LSM_NEW"},
                            {id::Delete, u"DG_LSM_DELETE"},
                            {id::Rename, u"DG_RENAME"},
                            {id::Restore, u"DG_LSM_RESTORE"},
                            {id::Close, u"DG_CLOSE"},
                            {id::Help, u"DG_HELP"}});
            return 0;
        case platform::Message::Move:
            place_.Track(dialog, kind);
            return 0;
        case platform::Message::DrawItem:
            // For this message l carries the address of the drawing details, valid while the
            // message is handled.
            PaintRow(*reinterpret_cast<const platform::DrawItemInfo*>(l));
            return 1;
        case platform::Message::Command:
            Command(platform::CommandId(w), platform::CommandCode(w));
            return 1;
        case platform::Message::Close:
            CloseAsTitleBar();
            return 1;
        default:
            return 0;
        }
    }

private:
    platform::Window* List() const { return platform::GetDialogItem(dialog_, id::List); }
    KxDbLayerTable& Table() const { return drawing_.Layers(); }

    // Goes from the selected row to the id stored in it and from there to the table, so no state
    // pointer is held between messages. Null when no row is selected.
    KxLayStates* Selected() const
    {
        const int item = platform::ListGetCurSel(List());
        return item < 0 ? nullptr : Table().FindLayerState(platform::ListGetItemData(List(), item));
    }

    // Rebuilds the list from the table and selects the remembered state. Callers that add or
    // delete a state set chosenId first, so that the right row ends up selected.
    void Fill()
    {
        platform::Window* list = List();
        platform::ListResetContent(list);
        // Row 0 is the fallback when chosenId matches no state, as with a memory still holding an
        // id from another drawing. An empty list gets -1, no selection.
        int selected = 0;
        for (const KxLayStates* state = Table().FirstLayerState(); state;
             state = static_cast<const KxLayStates*>(state->Next())) {
            const int item = platform::ListAddString(list, state->Name());
            // The id must go onto the row just added: both Selected and PaintRow find the state by
            // it.
            platform::ListSetItemData(list, item, std::uintptr_t(state->id));
            if (state->id == memory_.chosenId)
                selected = item;
        }
        platform::ListSetCurSel(list, platform::ListGetCount(list) > 0 ? selected : -1);
    }

    void PaintRow(const platform::DrawItemInfo& item)
    {
        // An item number below 0 stands for an empty list, where there is no row data to read.
        if (item.controlId != id::List || item.itemId < 0)
            return;
        const KxLayStates* state = Table().FindLayerState(item.itemData);
        const bool selected = (item.state & platform::item_state::Selected) != 0;
        // The background is painted before the state is tested, so a row whose state isn't found
        // is still cleared.
        item.canvas->FillRect(
            item.rect, platform::Brush::SolidColor(selected ? platform::kSelection : platform::kWindowBackground));
        if (state)
            platform::DrawTextInBox(*item.canvas, state->Name(),
                                    {item.rect.left + 1, item.rect.top + 2, item.rect.right, item.rect.bottom}, 0,
                                    selected ? platform::kSelectionText : platform::kText);
    }

    // An open rename is dropped, not kept, and its hook removed while the dialog still exists.
    void CloseAsTitleBar()
    {
        EndRename(false);
        platform::EndDialog(dialog_, kClosedResult);
    }

    // Closing and Help are dealt with ahead of the read-only test, so they work on any drawing;
    // everything that touches the states comes after it.
    void Command(int control, std::uint32_t code)
    {
        // Escape, which the dialog has no Cancel button for, closes it as the title bar does.
        if (control == platform::kIdCancel) {
            CloseAsTitleBar();
            return;
        }
        if (control == id::Close) {
            EndRename(false);
            platform::EndDialog(dialog_, id::Close);
            return;
        }
        if (control == id::Help) {
            FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing_), kHelpTopic);
            return;
        }
        // This also skips the list's notifications, so on a read-only drawing a click doesn't
        // change the remembered state and a double click restores nothing.
        if (drawing_.readOnly)
            return;
        switch (control) {
        case id::List:
            if (code == platform::notify::ListSelChange) {
                // The editor lies over the row that was selected before, so its text is thrown
                // away before another state becomes the chosen one.
                EndRename(false);
                if (const KxLayStates* state = Selected())
                    memory_.chosenId = state->id;
            } else if (code == platform::notify::ListDoubleClick) {
                Restore();
            }
            break;
        case id::New:
            New();
            break;
        case id::Delete:
            Delete();
            break;
        case id::Restore:
            Restore();
            break;
        case id::Rename:
            BeginRename();
            break;
        default:
            break;
        }
    }

    // Does nothing when FreeStateName finds no free number. Otherwise the new state's id is
    // remembered before Fill, which then selects its row.
    void New()
    {
        const std::u16string name = FreeStateName(Table());
        if (name.empty())
            return;
        memory_.chosenId = Table().AddLayerState(name)->id;
        // The states are saved with the drawing.
        drawing_.MarkModified();
        Fill();
    }

    void Delete()
    {
        KxLayStates* state = Selected();
        if (!state)
            return;
        Table().DeleteLayerState(state);
        // Asked for after the deletion, so the deleted state can't be picked again. The selection
        // goes to the first state left, not to a neighbour: deleting B from A, B, C selects A.
        const KxLayStates* first = Table().FirstLayerState();
        memory_.chosenId = first ? first->id : 0;
        drawing_.MarkModified();
        Fill();
    }

    // Applies the selected state to the layers one by one, then ends the dialog with the OK
    // result, which LayerStatesDialog turns into true. Without a selection the dialog stays open.
    void Restore()
    {
        const KxLayStates* state = Selected();
        if (!state)
            return;
        for (KxDbLayer* layer = Table().FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord()))
            state->ApplyToLayer(*layer);
        EndRename(false);
        platform::EndDialog(dialog_, platform::kIdOk);
    }

    // Opens an edit control with the present name over the selected row. A second call while one
    // is open does nothing, so there is a single editor and a single hook at a time.
    void BeginRename()
    {
        const KxLayStates* state = Selected();
        if (!state || editor_)
            return;
        platform::Window* list = List();
        const int item = platform::ListGetCurSel(list);
        const int height = platform::ListGetItemHeight(list);
        const platform::Rect client = platform::GetClientRect(list);
        // The editor is a child of the list, so its place counts from the first visible row: item
        // 5 with row 2 on top and rows 16 high gives 48.
        const int top = (item - platform::ListGetTopIndex(list)) * height;
        platform::WindowSpec spec;
        spec.className = platform::control_class::Edit;
        spec.text = state->Name();
        spec.style = platform::style::Child | platform::style::Visible | platform::style::Border |
            platform::edit_style::AutoHScroll;
        spec.x = 0;
        spec.y = top;
        spec.width = client.Width();
        // Four pixels more than the row, so the editor reaches a little into the next one.
        spec.height = height + 4;
        spec.parent = list;
        spec.id = id::NameEditor;
        editor_ = platform::CreateWindow(spec);
        if (!editor_)
            return;
        // Selects the whole name, so typing replaces it.
        platform::SetEditSelection(editor_, 0, -1);
        platform::SetFocus(editor_);
        // New, Delete and Restore would refill the list or end the dialog under the open editor,
        // so the buttons stay off until EndRename.
        EnableButtons(false);
        // Return keeps the new name and Escape drops it. Both are reported as handled, since
        // Escape would otherwise close the dialog through Command; other keys go on to the editor.
        hook_ = platform::InstallKeyboardHook([this](std::uint32_t kind, std::uint32_t key, std::intptr_t) {
            if (kind != platform::Message::KeyDown || (key != platform::key::Return && key != platform::key::Escape))
                return false;
            EndRename(key == platform::key::Return);
            return true;
        });
    }

    // Takes the editor down and, with keep, stores its text. Without an open editor it returns at
    // once, so the closing paths call it unconditionally.
    void EndRename(bool keep)
    {
        if (!editor_)
            return;
        platform::RemoveKeyboardHook(hook_);
        // The text has to be read before the window holding it is destroyed.
        const std::u16string text = platform::GetWindowText(editor_);
        platform::DestroyWindow(editor_);
        editor_ = nullptr;
        EnableButtons(true);
        KxLayStates* state = Table().FindLayerState(memory_.chosenId);
        // An empty text leaves the old name as it is.
        if (keep && state && !text.empty()) {
            state->SetName(text);
            drawing_.MarkModified();
            Fill();
        }
    }

    // The list isn't among these: choosing another row during a rename stays possible and ends the
    // rename through Command.
    void EnableButtons(bool on)
    {
        for (int control : {id::New, id::Delete, id::Rename, id::Restore, id::Close, id::Help})
            platform::EnableWindow(platform::GetDialogItem(dialog_, control), on);
    }

    KxDbDrawing& drawing_;
    LayerStatesMemory& memory_;
    KeptDialogPosition place_;
    platform::Window* dialog_ = nullptr;
    // Set while a name is being edited and null otherwise; hook_ means something only while this
    // is set.
    platform::Window* editor_ = nullptr;
    std::uintptr_t hook_ = 0;
};

} // namespace layer_states_dialog_detail

bool LayerStatesDialog(platform::Window* parent, KxDbDrawing& drawing)
{
    using namespace layer_states_dialog_detail;
    RegisterTemplate();
    // Done before the dialog opens because Fill lists the states in the table's order.
    drawing.Layers().SortLayerStates();
    // The callback below refers to this local object, which works because DialogBox returns only
    // after the dialog has ended.
    LayerStatesRun run(drawing, EngineArea<LayerStatesMemory>());
    return platform::DialogBox(kLayerStatesTemplate, parent,
                               [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                   return run.Handle(dialog, kind, w, l);
                               }) == platform::kIdOk;
}

} // namespace kx
