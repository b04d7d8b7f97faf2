/*
 * Holds three click-driven commands that add points, set a block's base point and build faces.
 * Each starts by setting a step, and its click handler reads that step or the block and then
 * either asks for the next point or cancels the run. Coordinates typed through the menu are handed
 * on as clicks, so they take the same path as the mouse. The entities and the base point are
 * placed at z 0 or from the clicked point.
 */
#include "commands/point_face_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "entities/entity_creation.h"
#include "entities/face.h"
#include "entities/point.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/menu.h"

namespace kx {

namespace point_face_commands_detail {

constexpr int kExit = 1;
// Menu ids need to be distinct only within one menu, so 3 can also stand for the three-corner
// entry of the face menu.
constexpr int kPointInput = 3;
constexpr int kFace3 = 3;
constexpr int kFace4 = 4;
constexpr int kFaceInput = 5;

const char16_t* const kFacePrompts[] = {u"FACE_POINT_1", u"FACE_POINT_2", u"FACE_POINT_3", u"FACE_POINT_4"};

// The menu POINT and BASEPOINT share: Exit, the coordinate dialog and the snap overrides.
void PointMenu(KxCommand& command)
{
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kExit, GetLangText(u"POINT_MENU_FINISH"));
    command.AppendInputEntries(menu, kPointInput);
    const int id = command.TrackMenu(menu);
    if (id == kExit)
        command.Cancel();
    else if (id == kPointInput)
        command.InputCoordinateAsClick();
}

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_POINT::kId, &MakeBuiltIn<KxCmd_POINT>);
    RegisterBuiltInCommand(KxCmd_BASEPOINT::kId, &MakeBuiltIn<KxCmd_BASEPOINT>);
    RegisterBuiltInCommand(KxCmd_FACE::kId, &MakeBuiltIn<KxCmd_FACE>);
    return true;
}();

} // namespace point_face_commands_detail

// ---- POINT ----

KxCmd_POINT::KxCmd_POINT(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

bool KxCmd_POINT::Start(int)
{
    SetStep(kFirstPoint, u"POINT_POS");
    return true;
}

void KxCmd_POINT::OnLButtonDown(const CGePoint& point)
{
    // A second click on the point just made is taken for a double click, not a new point.
    if (step == kNextPoint && SamePoint(point, last_))
        return;
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    last_ = point;
    if (KxDbEntity* made = AddPoint(*block, point))
        CommitEntity(*made);
    // The rubber base and the step move on even when no entity was made.
    SetRubberBase(&point);
    SetStep(kNextPoint, u"POINT_POS");
}

void KxCmd_POINT::OnRButtonDown(const CGePoint&)
{
    point_face_commands_detail::PointMenu(*this);
}

void KxCmd_POINT::DrawPreview(platform::Canvas&, int, const CGePoint&)
{
    Prompt(u"POINT_POS");
}

// ---- BASEPOINT ----

KxCmd_BASEPOINT::KxCmd_BASEPOINT(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

bool KxCmd_BASEPOINT::Start(int)
{
    KxDbBlock* block = GetBlock();
    // Without a block there is no base point to show or set, so the command does not start.
    if (!block)
        return false;
    const std::u16string shown = FormatReal(block->BaseX(), 5) + u", " + FormatReal(block->BaseY(), 5);
    SetStep(kPointStep, FormatPrintf(GetLangText(u"BASEPT_SPEC"), {shown}));
    return true;
}

void KxCmd_BASEPOINT::OnLButtonDown(const CGePoint& point)
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    // The block gets the point before the view is told to take it over; in the other order the
    // view would take the old one.
    block->SetBasePoint(point.x, point.y, 0);
    if (KxDbView* view = GetView()) {
        view->TakeBlockBasePoint();
        view->State().showBlockBasePoint = true;
    }
    Cancel();
    if (KxWindow* window = Window())
        window->Redraw();
}

void KxCmd_BASEPOINT::OnRButtonDown(const CGePoint&)
{
    point_face_commands_detail::PointMenu(*this);
}

void KxCmd_BASEPOINT::DrawPreview(platform::Canvas&, int, const CGePoint&)
{
    if (step == kPointStep)
        Prompt(u"BASEPT_CUR_1");
}

// ---- 3DFACE ----

KxCmd_FACE::KxCmd_FACE(std::u16string_view name, KxWindow& window) : KxCmdPointInput(name, kId, window) {}

bool KxCmd_FACE::Start(int param)
{
    // The parameter is one above the mode: 1 gives kThreePoints (0) and 2 gives kFourPoints (1).
    if (param == 1 || param == 2)
        mode = param - 1;
    SetStep(kFirstCorner, u"FACE_POINT_1");
    return true;
}

void KxCmd_FACE::MakeFace()
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return;
    // Corners are clicked in the plane, so each gets z 0. The fourth corner is read only in
    // four-point mode, as three-point runs do not set it.
    auto flat = [this](int k) { return CGePoint3{corners_[k].x, corners_[k].y, 0}; };
    KxDbEntity* made = mode == kFourPoints ? AddFace4(*block, flat(0), flat(1), flat(2), flat(3), 0)
                                           : AddFace(*block, flat(0), flat(1), flat(2), 0);
    if (made)
        CommitEntity(*made);
}

void KxCmd_FACE::OnLButtonDown(const CGePoint& point)
{
    // The step indexes corners_ and the prompts, so values outside 1 to 4 must not get past this
    // test.
    if (step < kFirstCorner || step > kFourthCorner)
        return;
    corners_[step - 1] = point;
    const int corners = mode == kFourPoints ? 4 : 3;
    // The last corner ends the run, whether or not a face could be made. In three-point mode this
    // happens at step 3, so step 4 is not reached.
    if (step == corners) {
        // Coincident or collinear corners are taken as given.
        MakeFace();
        Cancel();
        return;
    }
    SetRubberBase(&point);
    // The prompts count from 0 and the steps from 1, so the current step is the index of the next
    // prompt: after corner 1, kFacePrompts[1] asks for corner 2.
    SetStep(step + 1, point_face_commands_detail::kFacePrompts[step]);
}

void KxCmd_FACE::OnRButtonDown(const CGePoint&)
{
    using namespace point_face_commands_detail;
    platform::Menu* menu = platform::CreatePopupMenu();
    platform::AppendMenuItem(menu, kExit, GetLangText(u"ENT_MENU_EXIT"));
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, kFace3, GetLangText(u"FACE_MENU_3P"),
                             mode == kThreePoints ? platform::menu_flag::Checked : 0);
    platform::AppendMenuItem(menu, kFace4, GetLangText(u"FACE_MENU_4P"),
                             mode == kFourPoints ? platform::menu_flag::Checked : 0);
    AppendInputEntries(menu, kFaceInput);
    const int choice = TrackMenu(menu);
    if (choice == kExit) {
        Cancel();
    } else if (choice == kFace3 || choice == kFace4) {
        // Choosing either kind, even the current one, starts again at the first corner. This keeps
        // the step from standing beyond the corner count of the new mode.
        mode = choice == kFace3 ? kThreePoints : kFourPoints;
        SetRubberBase(nullptr);
        SetStep(kFirstCorner, u"FACE_POINT_1");
    } else if (choice == kFaceInput) {
        InputCoordinateAsClick();
    }
}

void KxCmd_FACE::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (step < kFirstCorner || step > kFourthCorner)
        return;
    Prompt(point_face_commands_detail::kFacePrompts[step - 1]);
    KxDbView* view = GetView();
    // At the first corner there is nothing placed to draw an outline from, so only the prompt is
    // shown.
    if (!view || step == kFirstCorner)
        return;
    // The cursor stands in for the corner of the step.
    CGePoint outline[4];
    for (int k = 0; k + 1 < step; ++k)
        outline[k] = corners_[k];
    outline[step - 1] = point;
    // The outline closes once the cursor stands for the last corner. At step 3 it holds two placed
    // corners and the cursor: a closed triangle in three-point mode, an open line in four-point
    // mode.
    const bool closed = step == kFourthCorner || (step == kThirdCorner && mode == kThreePoints);
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    DrawViewPolyline(view->State(), dc, std::span<const CGePoint>(outline, step), closed);
    for (int k = 0; k + 1 < step; ++k)
        DrawMarker(dc, corners_[k]);
}

} // namespace kx
