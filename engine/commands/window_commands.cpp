// Running commands in a drawing window: the fixed ids, the lookup of command objects by id, name,
// one-step table and alias, the nested message loop of an interactive command, and typed lines.
#include "commands/command_state.h"
#include "commands/fixed_commands.h"
#include "commands/one_step_command.h"
#include "commands/point_text.h"
#include "commands/user_point_command.h"
#include "commands/view_tabs.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/engine_options.h"
#include "foundation/error_box.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/printf_text.h"
#include "platform/core/ascii_case.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

#include <utility>

namespace kx {

namespace window_commands_detail {

// On a read-only drawing ExecCommand refuses ids 201 to 400, both ends included.
constexpr int kFirstDrawingEdit = 201;
constexpr int kLastDrawingEdit = 400;
// ExecCommand treats every id between these two as a view action, so a new one needs an id inside
// the range and a case in RunViewAction; without the case it would push zoom history and move
// nothing.
constexpr int kFirstViewAction = kCmdZoomIn;
constexpr int kLastViewAction = kCmdPanDown;
constexpr int kPrint = 7; // the print command, which a print preview still takes

void RunViewAction(KxViewState& state, int id)
{
    switch (id) {
    case kCmdZoomIn:
        state.ZoomIn(false, 0, 0);
        break;
    case kCmdZoomOut:
        state.ZoomOut(false, 0, 0);
        break;
    case kCmdZoomExtents:
        state.ZoomExtents(false);
        break;
    case kCmdZoomLimits:
        state.ZoomLimits();
        break;
    case kCmdZoomPrevious:
        state.ZoomPrevious();
        break;
    case kCmdZoomSelection:
        state.ZoomSelection();
        break;
    case kCmdPanLeft:
        state.PanStep(0);
        break;
    case kCmdPanRight:
        state.PanStep(2);
        break;
    case kCmdPanUp:
        state.PanStep(1);
        break;
    case kCmdPanDown:
        state.PanStep(3);
        break;
    default:
        break;
    }
}

// The first matching alias wins. Its target is looked up with aliases switched off, so an alias
// that names another alias finds nothing, and two that name each other cannot recurse.
KxCommand* FindAliasCommand(KxWindow& window, std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    for (const KxCmdAlias& alias : CommandState().aliases)
        if (platform::EqualsIgnoringAsciiCase(alias.alias, name))
            return window.FindCommand(alias.command, false);
    return nullptr;
}

} // namespace window_commands_detail

// Refuses a command whose name, matched against aliases too, or id is already in use. The refused
// command is destroyed with the argument and the caller gets null.
KxCommand* KxWindow::AddCommand(std::unique_ptr<KxCommand> command)
{
    if (!command || FindCommand(command->Name(), true) || FindCommandById(command->Id()) ||
        FindOneStepCommand(*oneStep_, u"", command->Id()))
        return nullptr;
    return commands_.Adopt(std::move(command));
}

// Added commands come first, then the one-step table, then aliases, so an alias spelled like a
// real command is never reached.
KxCommand* KxWindow::FindCommand(std::u16string_view name, bool useAliases)
{
    for (CVyObject* object = commands_.Head(); object; object = object->Next()) {
        auto* command = static_cast<KxCommand*>(object);
        if (platform::EqualsIgnoringAsciiCase(command->Name(), name))
            return command;
    }
    if (KxCommand* command = FindOneStepCommand(*oneStep_, name, 0))
        return command;
    return useAliases ? window_commands_detail::FindAliasCommand(*this, name) : nullptr;
}

// Searches the added commands alone; callers that also want one-step commands ask
// FindOneStepCommand after a null result.
KxCommand* KxWindow::FindCommandById(int id) const
{
    for (CVyObject* object = commands_.Head(); object; object = object->Next())
        if (static_cast<KxCommand*>(object)->Id() == id)
            return static_cast<KxCommand*>(object);
    return nullptr;
}

// Sorts an id into view action, fixed command or command object, in that order. View actions leave
// running_ alone, so the user can zoom or pan in the middle of a command. False does not always
// mean refused: an id queued behind a running command returns false too, and runs later.
bool KxWindow::ExecCommand(int id, int param)
{
    using namespace window_commands_detail;
    KxDbDrawing* drawing = GetDrawing();
    if (drawing && drawing->readOnly && id >= kFirstDrawingEdit && id <= kLastDrawingEdit)
        return false;
    if (!view_)
        return false;
    if (printPreview && id != kPrint && id != kCmdEscape) {
        ShowErrorBox(std::u16string(GetLangText(u"NOCMD_PRNPREVIEW")));
        return false;
    }
    if (id >= kFirstViewAction && id <= kLastViewAction) {
        KxViewState& state = view_->State();
        // Zoom previous steps back through the history, so the present view must not be pushed on
        // top of it first.
        if (id != kCmdZoomPrevious)
            state.PushZoomHistory(0);
        RunViewAction(state, id);
        UpdateScrollBars();
        Redraw();
        return true;
    }
    // An undo during a run must not act while the command's undo step is still open. It falls
    // through to the queue below and is carried out by RunCommand once that step is closed. Other
    // fixed commands, redo among them, act at once.
    if (!(id == kCmdUndo && running_) && ExecFixedCommand(id)) {
        UpdatePropWindow(true);
        return true;
    }
    if (running_) {
        // The new command cannot start inside the old one's message loop. Its id waits in
        // pendingId until RunCommand has closed the cancelled run; a second request before then
        // replaces the first.
        running_->Cancel();
        CommandState().pendingId = id;
        return false;
    }
    KxCommand* command = FindCommandById(id);
    if (!command)
        command = FindOneStepCommand(*oneStep_, u"", id);
    if (!command) {
        // A menu item or button bound to no command must not look dead.
        PrintLangLine(u"NOCMD_UNKNOWN");
        return false;
    }
    return RunCommand(*command, param);
}

// Returns whether the id is one of the switches. It reads view_ unchecked, so a view must be
// shown.
bool KxWindow::ExecToggleCommand(int id)
{
    using namespace window_commands_detail;
    KxViewState& state = view_->State();
    // Callers pass the state read back after the change, so the line printed tells what took
    // effect, not what was asked for.
    auto toggled = [this](bool on, std::u16string_view onKey, std::u16string_view offKey) {
        PrintLangLine(on ? onKey : offKey);
    };
    switch (id) {
    case kCmdGrid:
        state.gridOn = !state.gridOn;
        state.FireSwitchEvent(1381);
        toggled(state.gridOn, u"GRID_ON", u"GRID_OFF");
        Redraw();
        return true;
    case kCmdGridSnap:
        state.SetSnapOn(!state.snapOn);
        toggled(state.snapOn, u"SNAP_ON", u"SNAP_OFF");
        return true;
    case kCmdLineweightDisplay:
        // Without a drawing there is nothing to switch, but the id still counts as handled and the
        // search for a command stops.
        if (KxDbDrawing* drawing = GetDrawing()) {
            drawing->SetLineweightDisplay(!drawing->LineweightDisplay());
            toggled(drawing->LineweightDisplay(), u"LWEIGHT_ON", u"LWEIGHT_OFF");
            Redraw();
        }
        return true;
    case kCmdObjectSnap:
        state.snap.SetOn(!state.snap.IsActive());
        toggled(state.snap.IsActive(), u"OSNAP_ON", u"OSNAP_OFF");
        ShowBackBuffer();
        return true;
    case kCmdPolar:
        state.polar.SetOn(!state.polar.IsOn());
        toggled(state.polar.IsOn(), u"PSNAP_ON", u"PSNAP_OFF");
        ShowBackBuffer();
        return true;
    case kCmdSnapSettings:
        // The drafting settings on their object-snap page, as the snap menu's entry opens them.
        RunOneStepAction(*this, 109);
        Redraw();
        return true;
    case kCmdOrtho:
        state.SetOrthoOn(!state.orthoOn);
        toggled(state.orthoOn, u"ORTHO_ON", u"ORTHO_OFF");
        return true;
    default:
        return false;
    }
}

// True means that the id was recognised, not that its action succeeded: a save or a cut that fails
// still returns true. False sends the caller on to the command objects. Like ExecToggleCommand, it
// needs a view.
bool KxWindow::ExecFixedCommand(int id)
{
    using namespace window_commands_detail;
    KxViewState& state = view_->State();
    KxDbBlock* block = GetBlock();
    switch (id) {
    case kCmdSave:
        SaveDrawing(std::nullopt);
        return true;
    case kCmdSaveAs:
        SaveDrawing(u"");
        return true;
    case kCmdSelectOnLayer:
    case kCmdSelectAll:
    case kCmdClearSelection:
        if (!block)
            return true;
        if (id == kCmdClearSelection)
            block->Unselect();
        else if (id == kCmdSelectAll)
            block->SelectAll();
        else
            block->SelectAllOnLayer();
        Redraw();
        return true;
    case kCmdClipboardCut:
    case kCmdClipboardCopy:
        // A cut is one undo step like a command's erase.
        if (block)
            block->BeginUndoStep();
        CopyToClipboard(id == kCmdClipboardCut);
        if (block)
            block->EndUndoStep();
        return true;
    case kCmdUndo:
    case kCmdRedo:
        // Undo and Redo return false when they have nothing to do, and the warning then names the
        // matching direction.
        if (block && !(id == kCmdUndo ? block->Undo() : block->Redo()))
            ShowWarningBox(std::u16string(GetLangText(id == kCmdUndo ? u"UNDO_EMPTY" : u"REDO_EMPTY")));
        Redraw();
        return true;
    case kCmdShowModel:
        ShowModel();
        return true;
    case kCmdExitBlockEdit:
        ExitBlockEdit();
        return true;
    case kCmdViewportRegion:
        ShowViewportRegion();
        return true;
    case kCmdViewportOn:
    case kCmdViewportOff:
        SetViewportActive(id == kCmdViewportOn);
        return true;
    case kCmdNextView:
        NextView();
        return true;
    case kCmdPreviousView:
        PrevView();
        return true;
    case kCmdHelp:
        FireHostEvent<HostEvent::Help>(static_cast<void*>(GetDrawing()), 0);
        return true;
    case kCmdRepeat:
        // Empty text makes ExecCommandText repeat the view's last command.
        ExecCommandText(u"");
        return true;
    case kCmdEscape:
        Escape();
        return true;
    default:
        if (ExecToggleCommand(id))
            return true;
        // Tried last, for ids that are neither fixed nor switches. The mode holds until a run
        // starts or ends, as both clear oneShot, so one chosen while idle is gone by the next
        // command's first pick.
        if (const uint32_t mode = KxCommand::SnapOverrideMode(id)) {
            state.snap.oneShot = mode;
            return true;
        }
        return false;
    }
}

// Runs the point request like any command, with the slot as its start parameter, but never on top
// of a running command or a print preview.
bool KxWindow::ExecPointRequest(int slot)
{
    return view_ && !printPreview && !running_ && RunCommand(*pointRequest_, slot);
}

// Returns only when the command is over, since an interactive one is served by a nested message
// loop in here. A true result does not tell whether Start accepted. The start view and select mode
// are kept in members because EndRunningCommand may have to close the run from inside the loop.
bool KxWindow::RunCommand(KxCommand& command, int param)
{
    runStartView_ = view_;
    KxViewState& state = view_->State();
    running_ = &command;
    runSelectMode_ = selectMode;
    selectMode = 0;
    ShowBackBuffer();
    state.snap.oneShot = 0;
    if (command.GetCursor() != platform::Cursor::None)
        platform::SetCursor(command.GetCursor());
    // What the command edits becomes one undo step of the block it works on.
    if (KxDbBlock* block = GetBlock())
        block->BeginUndoStep();
    // A false Start means that there is nothing to wait for, and the run is closed at once. The
    // done flag is cleared just before the loop, so one left set by an earlier run cannot end it
    // immediately.
    if (command.Start(param)) {
        command.done = false;
        KxCommandState& shared = CommandState();
        ++shared.nestingDepth;
        // A quit that ends the loop is queued again for the loops outside: the program still ends.
        platform::RunNestedLoop(command.done, hwnd_);
        --shared.nestingDepth;
    }
    // A run whose drawing was replaced meanwhile was closed then.
    if (running_ == &command)
        CloseRun(command);
    // The id is taken out before it is acted on; left in place, it would run again when the next
    // command ends. For an undo requested during a run, this is where it happens, with that run's
    // step already closed.
    if (const int pending = std::exchange(CommandState().pendingId, 0)) {
        if (ExecFixedCommand(pending))
            return true;
        KxCommand* next = FindCommandById(pending);
        if (!next)
            next = FindOneStepCommand(*oneStep_, u"", pending);
        // Only the id was queued, so the parameter given to ExecCommand is lost and the command
        // starts with 0.
        return next && RunCommand(*next, 0);
    }
    return true;
}

// The order matters: Finish may still change the drawing, so the undo steps close after it, and
// EndCommand comes last because it clears running_.
void KxWindow::CloseRun(KxCommand& command)
{
    if (command.snapSuspended)
        command.RestoreSnap();
    command.Finish();
    // The command may have shown another block, or removed the one it began on: every block of the
    // drawing shown now closes its step and stops gathering.
    if (KxDbDrawing* drawing = GetDrawing())
        for (KxDbBlock* block = drawing->Blocks().FirstBlock(); block; block = block->NextBlock()) {
            if (block->UndoStack().StepOpen())
                block->EndUndoStep();
            else
                block->undoStepSwitch = 0;
        }
    if (KxDbBlock* block = GetBlock())
        block->Selection().BuildGrips();
    EndCommand(command, runSelectMode_, runStartView_);
}

// Resets what a run leaves in the view and the window, so that the next command starts without its
// base points, snap override or prompt. Without a view, the window's part is still reset.
void KxWindow::EndCommand(KxCommand& command, int savedSelectMode, KxDbView* startView)
{
    const auto forgetRun = [](KxDbView& view) {
        KxViewState& state = view.State();
        state.hasBasePoint = false;
        state.hasPreviousBase = false;
        state.snap.oneShot = 0;
        state.polar.ClearKeptTrackLine();
    };
    if (view_) {
        forgetRun(*view_);
        view_->lastCommand = command.Name();
        // A layout switched to during the run: the view the command began in must not keep its rubber
        // base for the next command. It is sought in the drawing, which may have dropped it.
        if (startView != view_ && GetDrawing())
            for (KxDbView* view = GetDrawing()->Views().FirstView(); view; view = view->NextView())
                if (view == startView)
                    forgetRun(*view);
    }
    prompt_.clear();
    selectMode = savedSelectMode;
    RefreshCmdLine(std::nullopt);
    running_ = nullptr;
    UpdatePropWindow(true);
    Redraw();
}

// Offers typed text to the hooked grip first, then to the running command, and takes it as a
// command name only when neither claims it. Empty text reaches a running command as it is, and
// repeats the last command when idle.
void KxWindow::ExecCommandText(std::u16string_view text)
{
    if (!CmdWindow() || !view_)
        return;
    if (gripHooked_) {
        // A typed point places the hooked grip; other text goes on as a command name.
        KxPointTextContext context;
        // The hooked grip's own point is the base handed to the parser, along with the cursor, the
        // scale and the drawing.
        context.base = hookedPoint_;
        context.cursor = Cursor();
        context.unitsPerPixel = view_->State().unitsPerPixel;
        context.drawing = GetDrawing();
        CGePoint point;
        if (ParsePointText(context, text, point, true)) {
            DropHookedGrips(point);
            return;
        }
    }
    if (running_) {
        running_->OnText(text);
        return;
    }
    const std::u16string name(text.empty() ? std::u16string_view(view_->lastCommand) : text);
    if (text.empty())
        ShowTyped(name);
    KxCommand* command = FindCommand(name, true);
    if (!command) {
        const std::u16string message = FormatPrintf(GetLangText(u"UNKNOWN_COMMAND"), {u'"', name, u'"'});
        RefreshCmdLine(message);
        RefreshCmdLine(std::nullopt);
        return;
    }
    typed_.clear();
    // Copied before the run, because a command queued meanwhile leaves its own name in
    // lastCommand. If A is typed and B is started from a button during A, the line below puts A
    // back, and an empty line repeats A.
    const std::u16string commandName = command->Name();
    ExecCommand(command->Id(), 0);
    if (view_)
        view_->lastCommand = commandName;
    Redraw();
    RefreshCmdLine(std::nullopt);
}

// Closes the run at once, from inside its own message loop. Setting done lets that loop end
// afterwards; RunCommand then finds running_ null and does not close the run a second time.
// Clearing pendingId keeps a queued command from starting after it.
void KxWindow::EndRunningCommand()
{
    if (!running_)
        return;
    running_->done = true;
    CommandState().pendingId = 0;
    CloseRun(*running_);
}

void KxWindow::LeaveDrawing()
{
    // Must come first: closing the run walks the drawing's blocks and views, which have to be
    // still attached. The view is let go last for the same reason.
    EndRunningCommand();
    ReleaseGrip();
    selectMode = CurrentOptions().autoSelect ? 1 : 0;
    // The edited block goes with its drawing: there is nothing to put back.
    editReturnView_ = nullptr;
    editedBlockId_ = 0;
    // These point into the drawing and must not outlive it.
    movingViewport_ = nullptr;
    menuEntity_ = nullptr;
    menuVertex_ = nullptr;
    menuPlanVertex_ = nullptr;
    if (tabBar_)
        tabBar_->SetDrawing(nullptr);
    SelectView(nullptr, false);
}

// Drops the grip, the selection and the snap result, then ends the command, or the print preview
// if no command runs.
void KxWindow::Escape()
{
    ReleaseGrip();
    selectMode = CurrentOptions().autoSelect ? 1 : 0;
    if (KxDbBlock* block = GetBlock(); block && block->Selection().Count() > 0) {
        block->Unselect();
        UpdatePropWindow(true);
        PrintLangLine(u"SELECT_EMPTY");
    }
    if (view_)
        view_->State().snap.ClearResult();
    // Only raises the flag. The nested loop sees it and returns to RunCommand, which closes the
    // run, so running_ is still set when Escape returns.
    if (running_)
        running_->done = true;
    else
        EndPrintPreview();
}

} // namespace kx
