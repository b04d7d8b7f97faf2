/*
 * Ties one engine drawing to the window that shows it, and carries out file, view and conversion
 * work on the pair through the engine's API. The constructor creates the drawing and joins the
 * list of open views; CreateDrawingWindow must follow before the window methods have a window to
 * act on. NewDrawing lets other parts release the old drawing before the engine replaces it. The
 * list finds a view by window or drawing handle, and the free functions write the status bar and
 * begin long work.
 */
#include "app/view/open_drawings.h"

#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/gis/drawing_conversion.h"
#include "app/model/engine_api.h"
#include "app/model/engine_events.h"
#include "app/model/entity.h"
#include "app/model/undo_step.h"
#include "app/tables/converted_layer_systems.h"
#include "app/view/bulk_work.h"
#include "app/view/engine_pane.h"
#include "app/view/kept_takeoffs.h"
#include "app/view/view_hooks.h"

#include "platform/core/message_box.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <exception>
#include <map>

namespace open_drawings_detail {

constexpr int kDefaultWindowStyle = 263;

} // namespace open_drawings_detail

using namespace open_drawings_detail;

// The surroundings parameter is moved into surroundings_, so the body must read only the member:
// the parameter's handler and starter may be empty by then.
ccOrv::ccOrv(ProgramContext& program, platform::forms::Form* owner, ViewSurroundings surroundings)
    : program_(program),
      surroundings_(std::move(surroundings))
{
    drawing_ = EngineApi::kxCreateDrawing();
    if (surroundings_.registerEventHandlers)
        surroundings_.registerEventHandlers();
    if (surroundings_.views)
        surroundings_.views->Add(this);
    ownerForm = owner;
    // The folder and the name are joined as they are, so the folder's text must end in a
    // separator. ConvertDrawing later asks this converter for the definition of the destination
    // system.
    converter.LoadSystemsFile(GetProgramFolder() + u"france.txt");
}

ccOrv::~ccOrv()
{
    // Runs while both engine handles still exist, because the forgetters receive drawing_ and the
    // listeners are looked up by window_.
    ClearDrawingState();
    CanClose();
    if (surroundings_.views)
        surroundings_.views->Remove(this);
    {
        // Through the program's switch, which a pause later gives back: the events stay as they were.
        const EngineEventsPause quiet;
        // The engine window shows the drawing's view: it goes first (its host panel only takes its frame).
        EngineApi::kxDeleteWindow(window_);
        EngineApi::kxDeleteDrawing(drawing_);
    }
    window_ = nullptr;
    activeWindow = nullptr;
}

void ccOrv::DropKeptTakeoffs()
{
    if (surroundings_.keptTakeoffs)
        surroundings_.keptTakeoffs->Drop();
}

bool ccOrv::CreateDrawingWindow(platform::Window* host, int x, int y, int width, int height, int style)
{
    // Events stay off until the window, its panes and the first drawing are set up, so that
    // handlers do not meet a half-built view.
    SwitchEngineEvents(false);
    host_ = host;
    window_ = EngineApi::kxCreateWindow(static_cast<KxHandle>(host), style == 0 ? kDefaultWindowStyle : style, x, y,
                                        width, height);
    activeWindow = window_;
    EngineApi::kxWndSetPropwin(window_, surroundings_.propertyPane ? surroundings_.propertyPane->handle : nullptr);
    EngineApi::kxWndSetCmdwin(window_, surroundings_.commandPane ? surroundings_.commandPane->handle : nullptr);
    // Needs window_ already set: NewDrawing passes it to the engine and reaches the view's grid
    // property through it.
    NewDrawing(u"");
    SetWindowName(u"DESSIN");
    // NewDrawing turns the grid off before it calls kxDrwNew; this turns it off once more for the
    // view the window has after that call.
    EngineApi::kxPropPutBool(GetView(), kxPropViewGrid, 0);
    SwitchEngineEvents(true);
    return drawing_ != nullptr;
}

KxHandle ccOrv::GetView() const
{
    return EngineApi::kxPropGetHandle(window_, kxPropWindowView);
}

KxHandle ccOrv::GetFirstBlock() const
{
    return EngineApi::kxDrwGetFirstObject(drawing_, kxRecordBlock);
}

bool ccOrv::IsModified() const
{
    return EngineApi::kxPropGetBool(drawing_, kxPropDrawingModified) != 0;
}

std::u16string ccOrv::GetDrawingName() const
{
    return EngineApi::kxPropGetStr(drawing_, kxPropDrawingFileName);
}

void ccOrv::SetDrawingName(const std::u16string& name)
{
    EngineApi::kxPropPutStr(drawing_, kxPropDrawingFileName, name.empty() ? u" " : name.c_str());
}

// Old state goes first and the starters are called last: take-offs and forgetters run while the
// previous content is still there, and what shows the new drawing runs only after kxDrwNew.
int ccOrv::NewDrawing(const std::u16string& name)
{
    DropKeptTakeoffs();
    ClearDrawingState();
    EngineApi::kxPropPutInt(drawing_, kxPropDrawingBackModelColor, 16777215); // white
    EngineApi::kxPropPutInt(drawing_, kxPropDrawingForeModelColor, 0);        // black
    EngineApi::kxPropPutInt(drawing_, kxPropDrawingCursorModelColor, 255);    // red
    EngineApi::kxPropPutBool(GetView(), kxPropViewGrid, 0);
    EngineApi::kxDrwNew(drawing_, name.c_str(), window_);
    view_hooks::DrawingStarted(program_);
    return 1;
}

// Each known code makes one engine call. An answer of 0 brings the error message unless the engine
// reports that the user cancelled, and the focus then returns to the drawing window. An unknown
// code returns before that test, so an error left by an earlier call raises no message.
int ccOrv::RunFileCommand(int code)
{
    KxHandle parent = ownerForm ? static_cast<KxHandle>(ownerForm->Handle()) : nullptr;
    int answer = 0;
    switch (code) {
    case kOpenFile:
        answer = EngineApi::kxDrwLoad(drawing_, u"<Dialog>", parent, window_);
        break;
    case kOpenRecent:
        answer = EngineApi::kxDrwLoad(drawing_, u"<Recent>", parent, window_);
        break;
    case kNewFile:
        DropKeptTakeoffs();
        answer = EngineApi::kxDrwNew(drawing_, u"", window_);
        break;
    case kInsertFile:
        answer = EngineApi::kxDrwInsert(drawing_, u"<Dialog>", 2, parent);
        break;
    case kPurge:
        answer = EngineApi::kxDrwPurge(drawing_);
        break;
    case kRegenerate:
        answer = EngineApi::kxDrwRegenViews(drawing_, nullptr);
        break;
    default:
        SetFocus();
        return 0;
    }
    if (answer == 0 && EngineApi::kxGetErrorCode() != kxErrorUserCancelled)
        platform::ShowMessageBox({ownerForm ? ownerForm->Handle() : nullptr, u"Impossible de charger le fichier",
                                  u"Brevanne", platform::MessageIcon::Error, platform::MessageButtons::Ok});
    SetFocus();
    return answer;
}

void ccOrv::ClearDrawingState()
{
    view_hooks::ForgetDrawing(program_, drawing_);
    paint.Clear();
    // The list is null until the workspace gives one, which may be after the first NewDrawing.
    // Only listeners bound to this window are removed.
    if (listeners)
        listeners->RemoveTargetListeners(window_);
}

void ccOrv::Redraw()
{
    EngineApi::kxWndRedraw(window_);
}

void ccOrv::Regen(KxHandle block)
{
    // A given block is regenerated by a direct call; without one, the window is sent a command,
    // which waits while another command runs. Code that needs the result straight away calls
    // kxDrwRegenViews itself, as ConvertDrawing does.
    if (block)
        EngineApi::kxDrwRegenViews(drawing_, block);
    else
        EngineApi::kxWndExeCommand(window_, kxCmdRegenerate, 0);
}

void ccOrv::ClearSelection()
{
    EngineApi::kxWndExeCommand(window_, kxCmdClearSelection, 0);
    Redraw();
}

void ccOrv::ZoomAll()
{
    EngineApi::kxWndExeCommand(window_, kxCmdZoomExtents, 0);
}

int ccOrv::ConvertDrawing()
{
    return ConvertDrawing(converter);
}

int ccOrv::ConvertDrawing(const GeoConversion::CConversion& through)
{
    return ConvertDrawing(through, surroundings_.longWorks);
}

int ccOrv::ConvertDrawing(const GeoConversion::CConversion& through, const LongWorkStarter& works)
{
    // The layers' new systems are taken back with the coordinates.
    const UndoStep undoStep(GetFirstBlock());
    GeoConversion::DrawingConversionResult result;
    try {
        // The long work is a temporary that ends with this statement, on success and on an
        // exception alike, so the refresh and the messages below come after it has closed.
        result = GeoConversion::ConvertBlockEntities(GetFirstBlock(), through,
                                                     *BeginLongWork(works, u"Conversion du dessin"));
    } catch (const std::exception&) {
        // The entities are back where they were: the view shows them so.
        Regen(nullptr);
        ShowInfoMessage(u"La conversion du dessin a échoué : le dessin est resté tel qu'il était.", u"");
        return 0;
    }
    // The work has ended and the engine's events flow again: the view is refreshed once, at once (a
    // REGEN command would wait for SYSCONVERT to end, and the zoom below would miss the new extents).
    EngineApi::kxDrwRegenViews(drawing_, nullptr);
    if (result.cancelled) {
        SetStatusText(this, 2, u"Conversion annulée");
        return 0;
    }
    // The view's converter read the systems file; SYSCONVERT's own one only borrows the library.
    RecordConvertedSystem(drawing_, platform::NativePath(MifSystemTablePath(program_.generalFolder)),
                          converter.SystemDefinition(through.GetDestName()), result.layersLeft);
    ZoomAll();
    if (!result.leftTypes.empty()) {
        // Counts the entities left for each type; a code seen for the first time starts at 0.
        // Codes 7, 3, 7 give 3 with 1 and 7 with 2, and the message lists them in that ascending
        // order.
        std::map<int, int> countByType;
        for (int typeCode : result.leftTypes)
            ++countByType[typeCode];
        std::u16string kinds;
        // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        for (const auto& [typeCode, count] : countByType)
            kinds += u"\n" + EntityTypeLabel(typeCode) + u" : " + platform::FormatInteger(count);
#pragma GCC diagnostic pop
        ShowInfoMessage(u"Objets non convertis :" + kinds, u"");
    }
    // A 0 can mean a failure, a cancelled run or nothing converted.
    return result.converted;
}

void ccOrv::ZoomToSelection()
{
    EngineApi::kxWndExeCommand(window_, kxCmdZoomSelection, 0);
}

void ccOrv::Redisplay()
{
    EngineApi::kxWndExeCommand(window_, kxCmdEscape, 0);
}

void ccOrv::SetFocus()
{
    EngineApi::kxWndSetFocus(window_);
}

void ccOrv::SetWindowName(const std::u16string& text)
{
    EngineApi::kxPropPutStr(window_, kxPropWindowText, text.c_str());
}

bool ccOrv::CanClose()
{
    return true;
}

int ccOrv::AddListener(int owner, int event, ListenerCallback callback, KxHandle target)
{
    return listeners ? listeners->AddListener(owner, event, callback, target) : 0;
}

int ccOrv::RemoveListener(int owner, int event, KxHandle target)
{
    return listeners ? listeners->RemoveListener(owner, event, target) : 0;
}

std::vector<ListenerCallback> ccOrv::CollectListeners(int event, KxHandle target) const
{
    return listeners ? listeners->CollectListeners(event, target) : std::vector<ListenerCallback>{};
}

void cLV::Remove(ccOrv* view)
{
    // Removes every entry for this view and does nothing if there is none. The others keep their
    // order, which matters because the finders return the first match.
    std::erase(views_, view);
}

ccOrv* cLV::Current() const
{
    return current_.View();
}

ccOrv* cLV::FindByWindow(KxHandle window) const
{
    for (ccOrv* view : views_)
        if (view->GetWindow() == window)
            return view;
    return Current();
}

ccOrv* cLV::FindByDrawing(KxHandle drawing) const
{
    for (ccOrv* view : views_)
        if (view->GetDrawing() == drawing)
            return view;
    return Current();
}

platform::Window* MainWindowHandle(const ccOrv* view)
{
    return view && view->ownerForm ? view->ownerForm->Handle() : nullptr;
}

LongWorkStarter ShownLongWork(const ViewInUse& view, RunningBulkWork& running)
{
    // Both references are captured, not copied, so the view holder and the running work must
    // outlive every copy of the starter. The main window is looked up when a work begins, not when
    // the starter is made.
    return [&view, &running](const std::u16string& caption) -> std::unique_ptr<LongWork> {
        return std::make_unique<BulkWork>(running, MainWindowHandle(view.View()), caption);
    };
}

void SetStatusText(const ccOrv* view, int panel, const std::u16string& text)
{
    if (!view || !view->statusBar)
        return;
    // The handlers of the engine's events set the same text again at every event while entities are
    // built: painting the bar again would cost more than the event itself.
    platform::forms::StatusBar& bar = *view->statusBar;
    // The range test comes first so that Panel is never asked for an index outside the bar.
    if (panel >= 0 && panel < bar.PanelCount() && bar.Panel(panel).text == text)
        return;
    bar.SetPanelText(panel, text);
    platform::UpdateWindow(bar.Handle());
}

std::u16string CursorCoordinateText(char16_t separator, double x, double y)
{
    return FormatDecimal(separator, 3, false, x) + u"   " + FormatDecimal(separator, 3, false, y);
}

std::u16string CursorCoordinateText(char16_t separator, const GeoConversion::CConversion& converter, double x, double y)
{
    double convertedX = 0, convertedY = 0;
    // The switch is tested first, so a converter turned off does no conversion. A point that fails
    // to convert is shown unconverted and without a system name.
    if (converter.displaySwitch == 0 || converter.ConvertPoint(x, y, convertedX, convertedY) == 0)
        return CursorCoordinateText(separator, x, y);
    // One millionth of a degree of latitude is about 11 cm on the ground; with three decimals a
    // step would be about 111 m.
    const int decimals = converter.DestinationIndex() == GeoConversion::kWgs84Index ? 6 : 3;
    return converter.GetDestName() + u"  " + FormatDecimal(separator, decimals, false, convertedX) + u"   " +
        FormatDecimal(separator, decimals, false, convertedY);
}
