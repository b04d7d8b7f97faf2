#include "app/workspace/event_routing.h"

#include "app/commands/command_list.h"
#include "app/desktop/help.h"
#include "app/layer_panel/layer_manager.h"
#include "app/layer_panel/layer_tables.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/references/external_references.h"
#include "app/view/bulk_work.h"
#include "app/view/kept_takeoffs.h"
#include "app/view/open_drawings.h"
#include "app/view/view_hooks.h"
#include "app/workspace/program_door.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace event_routing_detail {

// A part of the running program's workspace; none without a program or before its workspace made it.
template <class Part>
Part* FindPart(Part* WorkspaceParts::*part)
{
    const WorkspaceParts* parts = FindWorkspaceParts();
    return parts ? parts->*part : nullptr;
}

TTFLayer* FindLayerPanel()
{
    return FindPart(&WorkspaceParts::layerPanel);
}

cXRef* FindReferences()
{
    return FindPart(&WorkspaceParts::references);
}

// The innermost bulk work that runs; none outside any.
BulkWork* RunningWork()
{
    const WorkspaceParts* parts = FindWorkspaceParts();
    return parts ? parts->runningWork.innermost : nullptr;
}

// The view the running program's user works in, which its list of views knows; none without a
// program, its views or a view in use.
ccOrv* CallbackView()
{
    const cLV* views = FindPart(&WorkspaceParts::views);
    return views ? views->Current() : nullptr;
}

// Panel i of the running program's status bar := text.
void ShowStatus(int panel, const std::u16string& text)
{
    SetStatusText(CallbackView(), panel, text);
}

namespace ev = program_event;

// The layer manager's windows of the drawing go (nothing while there is no layer manager).
void DestroyLayerTables(KxHandle drawing)
{
    if (TTFLayer* panel = FindLayerPanel())
        panel->Tables.DestroyOf(drawing);
}

// The view of a window or of a drawing in the running program's list (its current view when none
// has it); none without a program or its views.
ccOrv* ViewOfWindow(KxHandle window)
{
    const cLV* views = FindPart(&WorkspaceParts::views);
    return views ? views->FindByWindow(window) : nullptr;
}

ccOrv* ViewOfDrawing(KxHandle drawing)
{
    const cLV* views = FindPart(&WorkspaceParts::views);
    return views ? views->FindByDrawing(drawing) : nullptr;
}

// Calls the listeners of one event with its arguments and answers the sum of their answers. Each
// dispatch collects into a list of its own, so a listener that causes another event does not cut
// this series short.
template <class... Arguments>
int CallListeners(const ccOrv& view, int event, KxHandle target, Arguments... arguments)
{
    if (!view.listeners || !view.listeners->MayListen(event))
        return 0;
    int sum = 0;
    for (ListenerCallback callback : view.CollectListeners(event, target))
        sum += reinterpret_cast<int (*)(Arguments...)>(callback)(arguments...);
    return sum;
}

// Window events: the view of the window (the current view when none has it), the listeners of that
// window, their sum as the engine's answer.
template <class... Arguments>
void RouteWindowEvent(int event, KxHandle window, Arguments... arguments)
{
    ccOrv* view = ViewOfWindow(window);
    if (!view)
        return;
    EngineApi::kxEventReturnCode(CallListeners(*view, event, window, window, arguments...));
}

// Whether the listeners of any view may hear the event. Entity events come for every change of an
// entity (two for each vertex of a polyline built one at a time): without a listener of theirs the
// engine is not even asked for the entity's drawing.
bool AnyListens(int event)
{
    const cLV* views = FindPart(&WorkspaceParts::views);
    if (!views)
        return false;
    const auto listens = [event](const ccOrv* view) {
        return view && view->listeners && view->listeners->MayListen(event);
    };
    return listens(views->Current()) || std::any_of(views->Views().begin(), views->Views().end(), listens);
}

// Entity events: the view of the entity's drawing, every listener of the event.
template <class... Arguments>
void RouteEntityEvent(int event, bool answers, KxHandle entity, Arguments... arguments)
{
    if (!AnyListens(event))
        return;
    ccOrv* view = ViewOfDrawing(EngineApi::kxPropGetHandle(entity, kxPropEntOwnerDrawing));
    if (!view)
        return;
    const int sum = CallListeners(*view, event, nullptr, entity, arguments...);
    if (answers)
        EngineApi::kxEventReturnCode(sum);
}

void HandleEventMouseMove(KxHandle window, int buttons, int keys, int px, int py, double x, double y)
{
    if (ccOrv* view = ViewOfWindow(window))
        ShowStatus(0, CursorCoordinateText(FindProgram()->decimalSeparator, view->converter, x, y));
    RouteWindowEvent(ev::MouseMove, window, buttons, keys, px, py, x, y);
}

void HandleEventMouseDown(KxHandle window, int button, int keys, int px, int py, double x, double y)
{
    const ProgramContext* program = FindProgram();
    if (!ViewOfWindow(window))
        return;
    if (button == 2 && keys == 2 && program->openSnapMenu) {
        // Control with the context button opens the snap menu; the engine leaves the press alone.
        EngineApi::kxEventReturnCode(1);
        program->openSnapMenu();
        return;
    }
    RouteWindowEvent(ev::MouseDown, window, button, keys, px, py, x, y);
}

void HandleEventMouseUp(KxHandle window, int button, int keys, int px, int py, double x, double y)
{
    RouteWindowEvent(ev::MouseUp, window, button, keys, px, py, x, y);
}

void HandleEventMouseDblClk(KxHandle window, int buttons, int keys, int px, int py, double x, double y)
{
    RouteWindowEvent(ev::MouseDblClk, window, buttons, keys, px, py, x, y);
}

void HandleEventMouseSnap(KxHandle window, double aperture, double* x, double* y)
{
    RouteWindowEvent(ev::MouseSnap, window, aperture, x, y);
}

void HandleEventMouseLeave(KxHandle window)
{
    RouteWindowEvent(ev::MouseLeave, window);
}

void HandleEventMouseWheel()
{
    // The engine names no window: the current view's listeners hear it.
    if (ccOrv* view = CallbackView())
        EngineApi::kxEventReturnCode(CallListeners(*view, ev::MouseWheel, view->GetWindow()));
}

void HandleEventKeyDown(KxHandle window, int virtualKey, int keyData, int control, int shift)
{
    RouteWindowEvent(ev::KeyDown, window, virtualKey, keyData, control, shift);
}

void HandleEventPaint(KxHandle window, KxHandle view, int phase, KxHandle deviceContext, int left, int top, int right,
                      int bottom)
{
    RouteWindowEvent(ev::Paint, window, view, phase, deviceContext, left, top, right, bottom);
    // The program's highlights go over whatever the engine and the listeners drew.
    if (ccOrv* shown = ViewOfWindow(window))
        shown->paint.Paint(window, deviceContext);
}

void HandleEventZoom(KxHandle window, double xMin, double yMin, double xMax, double yMax, double unitsPerPixel)
{
    RouteWindowEvent(ev::Zoom, window, xMin, yMin, xMax, yMax, unitsPerPixel);
}

void HandleEventSelectView(KxHandle window, KxHandle view)
{
    RouteWindowEvent(ev::SelectView, window, view);
}

void HandleEventGetPoint(KxHandle window, KxHandle view, int request, double x, double y)
{
    RouteWindowEvent(ev::GetPoint, window, view, request, x, y);
}

// The program's own commands: registered for the first window that asks, and every command event
// goes to the command list whatever view is current.
cLCmd* ProgramCommands()
{
    return FindPart(&WorkspaceParts::commands);
}
void HandleEventAddCommand(KxHandle window)
{
    if (cLCmd* commands = ProgramCommands())
        commands->RegisterAll(window);
}
void HandleEventCmdStart(KxHandle command, int param)
{
    if (cLCmd* commands = ProgramCommands())
        EngineApi::kxEventReturnCode(commands->Start(command, param));
}
void HandleEventCmdFinish(KxHandle command)
{
    if (cLCmd* commands = ProgramCommands())
        commands->Finish(command);
}
void HandleEventCmdMouseDown(KxHandle command, int button, int keys, int px, int py, double x, double y)
{
    if (cLCmd* commands = ProgramCommands())
        commands->MouseDown(command, button, keys, px, py, x, y);
}
void HandleEventCmdMouseUp(KxHandle command, int button, int keys, int px, int py, double x, double y)
{
    if (cLCmd* commands = ProgramCommands())
        commands->MouseUp(command, button, keys, px, py, x, y);
}
void HandleEventCmdMouseMove(KxHandle command, KxHandle dc, int flags, int px, int py, double x, double y)
{
    if (cLCmd* commands = ProgramCommands())
        commands->MouseMove(command, dc, flags, px, py, x, y);
}
void HandleEventCmdString(KxHandle command, const KxChar* text)
{
    if (cLCmd* commands = ProgramCommands())
        commands->String(command, text ? std::u16string(text) : std::u16string());
}

void HandleEventAddEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    if (TTFLayer* panel = FindLayerPanel())
        panel->FollowDrawing(); // the layers' counts, and a layer an import made
    if (ccOrv* view = CallbackView())
        CallListeners(*view, ev::AddEntity, drawing, drawing, block, entity);
}

void HandleEventRegen(KxHandle, KxHandle, int percent)
{
    // A regeneration inside long work (the end of an open or of an import) keeps its progress window
    // alive, and stops when the user cancelled work that puts back what it did.
    if (BulkWork* work = RunningWork(); work && !work->Regenerating(percent))
        EngineApi::kxEventReturnCode(1);
    ccOrv* view = CallbackView();
    if (!view || !view->progressBar)
        return;
    if (percent == 0) {
        ShowStatus(2, u"Regénération ...");
        view->progressBar->SetRange(0, 100);
        view->progressBar->Show(true);
    }
    if (percent > 99) {
        ShowStatus(2, u"");
        view->progressBar->Show(false);
    } else {
        view->progressBar->SetPosition(percent);
    }
}

// A read announces how many items follow, then counts them one by one: a million entities of a
// drawing would move the gauges a million times, so they move by a five-hundredth of the count, as
// fine as they can show. At each move the work that runs may have been cancelled. The next count
// that moves them is kept, so that an item between two moves costs a comparison.
void StartFileItems(ProgramContext& program, int total)
{
    const int stride = std::max(1, total / 500);
    program.fileItems = {total, stride, stride};
}

// Whether the work that runs goes on after the item; moves the gauges now and then.
bool FollowFileItem(ProgramContext& program, platform::forms::ProgressBar* bar, int done)
{
    ProgramContext::FileItems& count = program.fileItems;
    if (done < count.nextMove && done < count.total)
        return true;
    count.nextMove = done - done % count.stride + count.stride;
    if (bar)
        bar->SetPosition(done);
    BulkWork* work = RunningWork();
    return !work || work->Step(done, count.total);
}

void HandleEventFioProgress(KxHandle drawing, int stage, int value, const KxChar* path)
{
    ProgramContext* program = FindProgram();
    ccOrv* view = CallbackView();
    if (!view)
        return;
    CallListeners(*view, ev::FioProgress, drawing, drawing, stage, value, path);
    platform::forms::ProgressBar* bar = view->progressBar;
    if (stage == 3) {
        // One per item read or written: kept to a comparison between two moves of the gauges.
        if (!FollowFileItem(*program, bar, value))
            EngineApi::kxEventReturnCode(1); // the engine stops reading and keeps the drawing as it was
        return;
    }
    if (stage == 2)
        StartFileItems(*program, value);
    if (!bar)
        return;
    if ((stage == 0 || stage == 1) && value == 0) {
        // The entities the kept take-offs name are still those of the content about to be replaced.
        if (KeptTakeoffs* kept = FindPart(&WorkspaceParts::keptTakeoffs);
            kept && stage == 0 && drawing == view->GetDrawing())
            kept->Drop();
        ShowStatus(2, stage == 0 ? u"Chargement ..." : u"Sauvegarde ...");
        bar->Show(true);
        bar->SetMin(0);
        bar->SetPosition(0);
    } else if (stage == 0 || stage == 1) {
        ShowStatus(2, u"");
        bar->Show(false);
        // Only the drawing that was read lost its links: a reference read into a drawing of its own
        // leaves the open tables of the current drawing alone, and a cancelled read the whole drawing.
        const BulkWork* work = RunningWork();
        if (stage == 0 && !(work && work->Cancelled())) {
            // The layers the windows showed went with the drawing's former content.
            DestroyLayerTables(drawing);
            ClearLayerTables(drawing);
            if (cXRef* references = FindReferences(); references && ViewOfDrawing(drawing))
                references->TakeUpSaved(drawing);
            if (TTFLayer* panel = FindLayerPanel())
                panel->BuildLayerTree();
        }
    } else if (stage == 2) {
        bar->SetMax(value);
    }
}

void HandleEventSelection(KxHandle drawing, KxHandle block, int mode, int changed, KxHandle entity, int count)
{
    if (ccOrv* view = ViewOfDrawing(drawing))
        CallListeners(*view, ev::Selection, drawing, drawing, block, mode, changed, entity, count);
    if (cXRef* references = FindReferences())
        references->OnSelection(drawing);
}

void HandleEventPropChanged(KxHandle object, int number, KxHandle second)
{
    // Changes come two for each vertex of a polyline built one vertex at a time: the parts are
    // looked up once.
    const WorkspaceParts* parts = FindWorkspaceParts();
    ccOrv* view = parts && parts->views ? parts->views->FindByDrawing(object) : nullptr;
    if (!view)
        return;
    if (view == parts->views->Current()) {
        // Every change of the drawing (an undo or redo, a layer renamed, made current or switched
        // off in the layers manager) reaches the layer panel and its current layer once the queue
        // is idle.
        if (parts->layerPanel)
            parts->layerPanel->FollowDrawing();
        // Whatever named the drawing, the program's saves or the drawing window's own Ctrl+S, the
        // title follows.
        if (const ProgramContext* program = number == kxPropDrawingFileName ? FindProgram() : nullptr;
            program && program->showDrawingName)
            program->showDrawingName();
    }
    CallListeners(*view, ev::PropChanged, object, object, number, second);
}

// While the layer panel waits to follow the drawing and no listener hears drawing changes, a change
// asks nothing more of the program unless it names the drawing anew (the title follows).
void HandleEventPropChangedWhileFollowed(KxHandle object, int number, KxHandle second)
{
    if (number == kxPropDrawingFileName)
        HandleEventPropChanged(object, number, second);
}

void HandleEventGripSelect(KxHandle entity, int grip, double x, double y)
{
    RouteEntityEvent(ev::GripSelect, false, entity, grip, x, y);
}

void HandleEventGripMove(KxHandle entity, int grip, double* x, double* y, double* angle, int preview)
{
    RouteEntityEvent(ev::GripMove, true, entity, grip, x, y, angle, preview);
}

void HandleEventEntErase(KxHandle entity)
{
    if (TTFLayer* panel = FindLayerPanel())
        panel->FollowDrawing();
    RouteEntityEvent(ev::EntErase, true, entity);
}

void HandleEventEntMove(KxHandle entity, double dx, double dy, int preview)
{
    RouteEntityEvent(ev::EntMove, true, entity, dx, dy, preview);
}

void HandleEventEntRotate(KxHandle entity, double x, double y, double angle, int preview)
{
    RouteEntityEvent(ev::EntRotate, true, entity, x, y, angle, preview);
}

void HandleEventEntScale(KxHandle entity, double x, double y, double factor, int preview)
{
    RouteEntityEvent(ev::EntScale, true, entity, x, y, factor, preview);
}

void HandleEventEntMirror(KxHandle entity, double x1, double y1, double x2, double y2, int preview)
{
    RouteEntityEvent(ev::EntMirror, true, entity, x1, y1, x2, y2, preview);
}

void HandleEventEntProp(KxHandle entity, int property)
{
    RouteEntityEvent(ev::EntProp, true, entity, property);
}

void HandleEventHelp(KxHandle, int topic)
{
    if (const ProgramContext* program = FindProgram())
        ShowHelpTopic(program->helpFile, topic);
}

// The engine's string and font notices need nothing of the program.
void HandleEventAddStr() {}
void HandleEventFontReplace() {}

} // namespace event_routing_detail

void HandleProgramAddedEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    event_routing_detail::HandleEventAddEntity(drawing, block, entity);
}

namespace event_routing_detail {

// The view's hooks are plain functions too: a drawing that goes takes the references and the layer
// manager's windows with it, and a new one shows in the layer tree.
void ForgetDrawingParts(KxHandle drawing)
{
    if (cXRef* references = FindReferences())
        references->RemoveAll(nullptr);
    DestroyLayerTables(drawing);
}

void ShowStartedDrawing()
{
    if (TTFLayer* panel = FindLayerPanel())
        panel->BuildLayerTree();
}

} // namespace event_routing_detail

void RegisterDrawingHooks(ProgramContext& program)
{
    view_hooks::OnDrawingForgotten(program, &event_routing_detail::ForgetDrawingParts);
    view_hooks::OnDrawingStarted(program, &event_routing_detail::ShowStartedDrawing);
}

void RegisterEventHandlers()
{
    using namespace event_routing_detail;
    EngineApi::kxOnEventMouseMove(&HandleEventMouseMove);
    EngineApi::kxOnEventMouseDown(&HandleEventMouseDown);
    EngineApi::kxOnEventMouseUp(&HandleEventMouseUp);
    EngineApi::kxOnEventMouseDblClk(&HandleEventMouseDblClk);
    EngineApi::kxOnEventMouseSnap(&HandleEventMouseSnap);
    EngineApi::kxOnEventMouseLeave(&HandleEventMouseLeave);
    EngineApi::kxOnEventMouseWheel(&HandleEventMouseWheel);
    EngineApi::kxOnEventKeyDown(&HandleEventKeyDown);
    EngineApi::kxOnEventPaint(&HandleEventPaint);
    EngineApi::kxOnEventZoom(&HandleEventZoom);
    EngineApi::kxOnEventSelectView(&HandleEventSelectView);
    EngineApi::kxOnEventGetPoint(&HandleEventGetPoint);
    EngineApi::kxOnEventAddCommand(&HandleEventAddCommand);
    EngineApi::kxOnEventCmdStart(&HandleEventCmdStart);
    EngineApi::kxOnEventCmdFinish(&HandleEventCmdFinish);
    EngineApi::kxOnEventCmdMouseDown(&HandleEventCmdMouseDown);
    EngineApi::kxOnEventCmdMouseUp(&HandleEventCmdMouseUp);
    EngineApi::kxOnEventCmdMouseMove(&HandleEventCmdMouseMove);
    EngineApi::kxOnEventCmdString(&HandleEventCmdString);
    EngineApi::kxOnEventAddEntity(&HandleEventAddEntity);
    EngineApi::kxOnEventRegen(&HandleEventRegen);
    EngineApi::kxOnEventFioProgress(&HandleEventFioProgress);
    EngineApi::kxOnEventSelection(&HandleEventSelection);
    EngineApi::kxOnEventEntErase(&HandleEventEntErase);
    EngineApi::kxOnEventHelp(&HandleEventHelp);
    EngineApi::kxOnEventAddStr(&HandleEventAddStr);
    EngineApi::kxOnEventFontReplace(&HandleEventFontReplace);
    FollowListenedEvents();
}

void FollowListenedEvents()
{
    using namespace event_routing_detail;
    const auto heard = [](int event, auto handler) { return AnyListens(event) ? handler : nullptr; };
    EngineApi::kxOnEventGripSelect(heard(ev::GripSelect, &HandleEventGripSelect));
    EngineApi::kxOnEventGripMove(heard(ev::GripMove, &HandleEventGripMove));
    EngineApi::kxOnEventEntMove(heard(ev::EntMove, &HandleEventEntMove));
    EngineApi::kxOnEventEntRotate(heard(ev::EntRotate, &HandleEventEntRotate));
    EngineApi::kxOnEventEntScale(heard(ev::EntScale, &HandleEventEntScale));
    EngineApi::kxOnEventEntMirror(heard(ev::EntMirror, &HandleEventEntMirror));
    EngineApi::kxOnEventEntProp(heard(ev::EntProp, &HandleEventEntProp));
    const TTFLayer* panel = FindLayerPanel();
    const bool followed = panel && panel->FollowPending() && !AnyListens(ev::PropChanged);
    EngineApi::kxOnEventPropChanged(followed ? &HandleEventPropChangedWhileFollowed : &HandleEventPropChanged);
}
